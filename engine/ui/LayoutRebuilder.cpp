#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/SceneNode.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/LayoutSource.h"

namespace pb {

namespace {

template <class F>
void BottomUp(SceneNode* n, F&& f) {
    if (!n->activeInHierarchy() && n->scene()) return;
    for (int i = 0; i < n->childCount(); ++i) BottomUp(n->GetChild(i), f);
    for (auto& c : n->components())
        if (auto* s = ComponentCast<LayoutSource>(c.get()); s && c->isActiveAndEnabled()) f(*s);
}

template <class F>
void TopDown(SceneNode* n, F&& f) {
    if (!n->activeInHierarchy() && n->scene()) return;
    for (int pass = 0; pass < 2; ++pass)
        for (auto& c : n->components())
            if (auto* l = ComponentCast<LayoutController>(c.get());
                l && c->isActiveAndEnabled() && l->controlsSelf() == (pass == 0))
                f(*l);
    for (int i = 0; i < n->childCount(); ++i) TopDown(n->GetChild(i), f);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    SceneNode* n = root.node();
    if (!n) return;
    BottomUp(n, [](LayoutSource& s) { s.CalculateLayoutInputHorizontal(); });
    TopDown(n, [](LayoutController& l) { l.SetLayoutHorizontal(); });
    BottomUp(n, [](LayoutSource& s) { s.CalculateLayoutInputVertical(); });
    TopDown(n, [](LayoutController& l) { l.SetLayoutVertical(); });
}

}  // namespace pb
