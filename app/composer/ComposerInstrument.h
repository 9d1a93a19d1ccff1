// A character tile of the composer. In a panel, a vertical swipe scrolls the panel and any other
// drag lifts a copy that follows the finger; dropped on a slot (a node tagged "Droppable" whose
// name ends in " <number>") the copy joins the band and its first loop starts there. A tap on a
// placed tile switches between its two loops and dances; a placed tile dragged away and dropped
// outside a slot leaves the band.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerHandlers.h"

namespace pb {
class Canvas;
class CanvasGroup;
class Image;
class Puppet;
class ScrollView;
}  // namespace pb
class ComposerManager;

class ComposerInstrument : public pb::Component,
                           public pb::PointerDownHandler,
                           public pb::BeginDragHandler,
                           public pb::DragHandler,
                           public pb::PointerUpHandler {
    PB_COMPONENT(ComposerInstrument)
  public:
    static constexpr const char* BackgroundName = "ComposerCharacterTileBg";
    static constexpr const char* SlotTag = "Droppable";
    // Drawing orders of the tile's background and character, resting and while moved.
    static constexpr int RestingBackgroundOrder = 1, RestingCharacterOrder = 2;
    static constexpr int MovingBackgroundOrder = 3, MovingCharacterOrder = 4;

    std::array<std::shared_ptr<pb::AudioClip>, 2> instrumentClips;
    pb::Handle<pb::Puppet> puppet;  // may be absent
    std::array<std::string, 2> animationNames{"playing1", "playing2"};
    int audioState = 0;
    int currentIndex = -1;  // slot number of a placed tile, counted from 1
    bool isClonedInstance = false;
    pb::Handle<pb::Canvas> canvas;
    pb::Handle<pb::ScrollView> parentScrollRect;
    pb::Handle<pb::SceneNode> backgroundImage;
    pb::Vec3 scaleFactor{1, 1, 1};  // the character's local scale and position once placed
    pb::Vec3 position{0, 0, 0};
    pb::Vec3 placedBackgroundScale{1, 1, 1};
    pb::Handle<pb::SceneNode> activeObject;
    bool isDragging = false;
    bool isScrolling = false;
    bool orderedUp = false;
    pb::Handle<ComposerManager> composerManager;

    // The slot number of a "Droppable" node: the integer after the last space of its name, or -1.
    static int SlotNumber(const std::string& name);
    static pb::CanvasGroup* GetOrAddCanvasGroup(pb::SceneNode* obj);
    // The drawing order of a tile background (kept by the background's sorting helper).
    static int BackgroundOrder(pb::SceneNode* background);
    static void SetBackgroundOrder(pb::SceneNode* background, int order);

    void OnPointerDown(pb::PointerEventData& e) override;
    void OnBeginDrag(pb::PointerEventData& e) override;
    void OnDrag(pb::PointerEventData& e) override;
    void OnPointerUp(pb::PointerEventData& e) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void PlaceInSlot(pb::SceneNode* slot);
    void Toggle();
    static void SetOrders(pb::SceneNode* tile, int background, int character);
};
