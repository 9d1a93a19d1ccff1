/*
 * Scrolls a strip and its copy sideways without end. Awake measures the strip and sets the copy
 * one segment length behind it, against the direction of travel. Update then shifts both by the
 * same offset, which wraps at the segment length, so the copy stands where the strip began just as
 * both jump back. Without a copy nothing moves.
 */
#include "app/melody/MelodyLoopingHorizontalMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace pb;

namespace {
constexpr float kMinLength = 0.001f;
}

void MelodyLoopingHorizontalMover::Awake() {
    CheckHierarchy();
    if (autoCalculateSegmentLength) {
        float width = 0;
        if (TryGetWidth(node(), width))
            segmentLength = width;
        else
            Log::Warning(Format("Could not auto-calculate segment length on {0}. Using configured value: {1}",
                                node()->name(), segmentLength));
    }
    // Kept above zero because Update divides by it; it must be settled before the copy is placed
    // below.
    segmentLength = std::max(segmentLength, kMinLength);

    const Vec3 own = transform().position();
    if (SceneNode* copy = loopCopyTransform.Get()) {
        // With a length of 10, direction 1 and the strip at x 0, the copy starts at -10.
        copy->transform().SetPosition({own.x - segmentLength * float(direction), own.y, own.z});
        copyStartPosition_ = copy->transform().position();
    } else {
        Log::Warning("Loop copy transform is missing on " + node()->name() +
                     ". Endless movement is disabled.");
        copyStartPosition_ = {};
    }
    primaryStartPosition_ = own;
    traveledDistance_ = 0;
    isPlaying_ = !startPaused;
}

void MelodyLoopingHorizontalMover::CheckHierarchy() const {
    SceneNode* copy = loopCopyTransform.Get();
    if (!copy) return;
    if (copy == node() || copy->IsChildOf(node()) || node()->IsChildOf(copy))
        Log::Warning("Loop copy '" + copy->name() + "' should not be parent/child of '" + node()->name() +
                     "'. Keep both as siblings so they can recycle independently.");
    if (copy->GetComponent<MelodyLoopingHorizontalMover>() && copy != node())
        Log::Warning("Loop copy '" + copy->name() +
                     "' also has MelodyLoopingHorizontalMover. Keep the mover only on the primary object.");
}

// Takes the edges from the rect's world corners, else from the sprite's bounds, else from
// segmentLength centred on the node. In that last case the width measured in Awake is simply the
// configured length.
bool MelodyLoopingHorizontalMover::TryGetSegmentEdges(SceneNode* strip, float& minX, float& maxX) const {
    if (auto* rect = dynamic_cast<RectTransform*>(&strip->transform())) {
        Vec3 corners[4];
        rect->GetWorldCorners(corners);
        minX = corners[0].x;
        maxX = corners[2].x;
    } else if (auto* r = strip->GetComponent<SpriteRenderer>(); r && r->bounds().width > 0) {
        const Rect b = r->bounds();
        minX = b.center().x - b.width / 2;
        maxX = b.center().x + b.width / 2;
    } else {
        const float x = strip->transform().position().x;
        minX = x - segmentLength / 2;
        maxX = x + segmentLength / 2;
    }
    return true;
}

bool MelodyLoopingHorizontalMover::TryGetWidth(SceneNode* strip, float& width) const {
    float minX = 0, maxX = 0;
    TryGetSegmentEdges(strip, minX, maxX);
    width = maxX - minX;
    return width > 0;
}

bool MelodyLoopingHorizontalMover::TryGetCanvasWidth(float& width) {
    // The canvas found is remembered, so later calls skip the search, which begins at the parent
    // and not at this node.
    if (!canvasRectTransform) {
        SceneNode* parent = node()->parent();
        if (Canvas* canvas = parent ? parent->GetComponentInParent<Canvas>() : nullptr)
            canvasRectTransform = canvas->node();
    }
    SceneNode* canvas = canvasRectTransform.Get();
    auto* rect = canvas ? dynamic_cast<RectTransform*>(&canvas->transform()) : nullptr;
    if (!rect) return false;
    // Scaled to world size so that it can be compared with the strip's world width; the absolute
    // value keeps a mirrored canvas positive.
    width = rect->rect().width * std::abs(rect->lossyScale().x);
    return width > 0;
}

float MelodyLoopingHorizontalMover::Speed() {
    float canvasWidth = 0, stripWidth = 0;
    float cycle = segmentLength;
    // The free room beside the strip sets the pace when there is some: a canvas of 1920, a strip
    // of 400 and 10 seconds give 152 units per second. Otherwise one segment length is covered per
    // cycle. The wrap distance in Update is segmentLength either way.
    if (TryGetCanvasWidth(canvasWidth) && TryGetWidth(node(), stripWidth) && canvasWidth - stripWidth > 0)
        cycle = canvasWidth - stripWidth;
    return cycle / std::max(secondsPerCycle, kMinLength) * float(direction);
}

void MelodyLoopingHorizontalMover::Update() {
    SceneNode* copy = loopCopyTransform.Get();
    if (!isPlaying_ || !copy) return;
    const float speed = Speed();
    if (std::abs(speed) <= 1e-6f) return;
    traveledDistance_ += std::abs(speed) * Time::deltaTime();
    // Removes whole segments: 25 travelled with a length of 10 leaves 5. The clamp below catches
    // rounding at the borders.
    float offset = traveledDistance_ - segmentLength * std::floor(traveledDistance_ / segmentLength);
    offset = std::clamp(offset, 0.0f, segmentLength) * float(direction);
    // Both positions are worked out from their start points, not from the last frame, so the gap
    // between strip and copy cannot drift.
    transform().SetPosition(primaryStartPosition_ + Vec3{offset, 0, 0});
    copy->transform().SetPosition(copyStartPosition_ + Vec3{offset, 0, 0});
}
