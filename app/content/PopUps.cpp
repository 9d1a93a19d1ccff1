/*
 * Builds five small floating pictures, three shapes spread over five colours, as detached nodes
 * kept by name in the template library, and returns a handle to each.
 */
#include "app/content/PopUps.h"

#include <string>
#include <utility>

#include "app/content/InstrumentArt.h"
#include "app/content/Palette.h"
#include "app/content/UiKit.h"
#include "app/instruments/PopUpFloat.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Image.h"

using namespace pb;

std::vector<Handle<SceneNode>> PopUps::Templates() {
    const std::pair<const char*, Color> kinds[] = {
        {"star", Palette::Sun},    {"note", Palette::Berry}, {"heart", Palette::Grape},
        {"star", Palette::Orange}, {"note", Palette::Ocean},
    };
    std::vector<Handle<SceneNode>> out;
    int i = 0;
    for (auto& [shape, color] : kinds) {
        // The number keeps the keys apart: star and note each occur twice, so a key made from the
        // shape alone would return the first star again for the orange one.
        std::string name = "Key Pop " + std::to_string(i++);
        out.emplace_back(TemplateLibrary::GetOrBuild(name, [&, shape = shape, color = color] {
            auto root = SceneNode::CreateDetached(name);
            UiKit::Place(root.get(), {-70, -70, 140, 140});
            auto* img = root->AddComponent<Image>();
            img->sprite = InstrumentArt::PopUp(shape, color);
            // A pop-up rises over the things being touched, so it must not take the next touch
            // itself.
            img->raycastTarget = false;
            root->AddComponent<PopUpFloat>()->lifetime = Lifetime;
            return root;
        }));
    }
    return out;
}
