// Making objects from templates under a canvas. "At the origin with no rotation" means, for a UI
// template, at the origin of its parent's layout: the copy keeps its own anchors and offsets, so a
// full-screen panel covers the screen. Other templates go to the world origin under the parent.
#pragma once

namespace pb {

class SceneNode;

struct UiTemplate {
    static SceneNode* InstantiateAtOrigin(const SceneNode& templ, SceneNode* parent);
};

}  // namespace pb
