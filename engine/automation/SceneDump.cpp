/*
 * Turns the current engine's live nodes and playing sounds into one JSON snapshot and saves it as
 * text. Build walks down from the live roots and makes an object of each node through NodeJson,
 * then adds the sounds. Write calls Build, so what lands on disk is the state at the moment of the
 * call.
 */
#include "engine/automation/SceneDump.h"

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"

namespace pb {

namespace {

// Rounded so that float noise (959.99994) does not show in files that tools compare.
double Round(double v, double step) {
    // With step 0.01, 959.99994 becomes 95999.994, rounds to 96000 and comes back as 960. The step
    // must not be 0.
    return std::round(v / step) * step;
}

nlohmann::ordered_json NodeJson(SceneNode* node) {
    nlohmann::ordered_json j;
    j["path"] = node->path();
    j["name"] = node->name();
    j["tag"] = node->tag();
    j["active"] = node->activeInHierarchy();
    Rect r;
    if (node->transform().ScreenRect(r)) {
        // Each axis has its own scale: on a 1280 x 720 screen both are 1.5, so an x of 100 is
        // written as 150.
        double sx = double(kReferenceWidth) / Screen::width(),
               sy = double(kReferenceHeight) / Screen::height();
        j["rect"] = {Round(r.x * sx, 0.01), Round(r.y * sy, 0.01), Round(r.width * sx, 0.01),
                     Round(r.height * sy, 0.01)};
    } else {
        j["rect"] = nullptr;
    }
    // Set before the components are read: it fixes the key's place in the ordered object, and null
    // marks that no text was found yet. An empty string from a component counts as found and ends
    // the search.
    j["text"] = nullptr;
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& c : node->components()) {
        components.push_back(c->TypeName());
        if (j["text"].is_null())
            if (const std::string* text = c->DisplayText()) j["text"] = *text;
    }
    j["components"] = std::move(components);
    return j;
}

}  // namespace

nlohmann::ordered_json SceneDump::Build() {
    Engine& engine = Engine::Current();
    nlohmann::ordered_json dump;
    dump["scene"] = engine.scenes().activeSceneName();
    dump["time"] = Round(engine.clock().time(), 1e-4);
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (SceneNode* root : SceneNode::LiveRoots())
        root->Walk([&](SceneNode* n) { nodes.push_back(NodeJson(n)); });
    dump["nodes"] = std::move(nodes);
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const AudioSource::PlayingSound& s : AudioSource::Playing())
        sounds.push_back({{"node", s.node}, {"clip", s.clip}, {"time", Round(s.time, 1e-4)}});
    dump["sounds"] = std::move(sounds);
    return dump;
}

bool SceneDump::Write(const std::string& path) {
    // Invalid UTF-8 in a name must not abort the dump: replace it.
    std::string text = Build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // A bare file name has an empty parent, and then there is no folder to create.
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) Paths::CreateDirectories(parent.string());
    if (!Paths::WriteAllBytes(path, text.data(), text.size())) {
        Log::Error("Dump: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace pb
