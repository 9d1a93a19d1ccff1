// Makes a vertical list endless: as the content scrolls past one item, the item that left the
// view at one end moves to the other end and the content shifts back by one item, so the
// content's y stays between 0 and one item height while the items circulate.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

class InfiniteScroll : public pb::Component {
    PB_COMPONENT(InfiniteScroll)
  public:
    pb::Handle<pb::ScrollView> scrollRect;
    pb::Handle<pb::RectTransform> content;
    pb::Handle<pb::VerticalLayoutGroup> layout;
    float itemHeight = 0;  // the first item's height plus the spacing, computed at start

    // The scroll view's value-changed handler.
    void OnScroll(pb::Vec2 normalizedPosition);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    std::optional<pb::ListenerToken> listening_;
};
