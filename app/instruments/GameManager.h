// The controller of the free-play instruments scene: wires the keyboard, the pop-up spawner, the
// instrument list and selector buttons together when the scene opens, shows the banner while
// it is open and leads back home through the interstitial flow.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Texture.h"

namespace pb {
class Button;
}
class InstrumentManager;
class KeyboardController;

namespace Instruments {

class GameManager : public pb::Component {
    PB_COMPONENT(GameManager)
  public:
    static constexpr const char* SectionName = "Instruments";

    struct InstrumentData {
        std::string name;
        std::shared_ptr<const pb::Sprite> icon;  // shown on the selector button
        pb::Handle<pb::SceneNode> characterTemplate;
        std::vector<std::shared_ptr<pb::AudioClip>> sounds;  // one per key, in key order
    };

    pb::Handle<InstrumentManager> instrumentManager;
    pb::Handle<KeyboardController> keyboardController;
    std::vector<pb::Handle<pb::Button>> instrumentButtons;
    std::vector<pb::Handle<pb::Button>> keyboardButtons;
    pb::Handle<pb::SceneNode> characterContainer;
    std::vector<pb::Handle<pb::SceneNode>> templatesToSpawn;
    bool setupTemplateSpawnerAutomatically = true;
    std::vector<InstrumentData> instrumentsData;

    void GoBackHome();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SetupInstrumentManager();
};

}  // namespace Instruments
