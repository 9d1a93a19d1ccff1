#include "engine/anim/kit/Clip.h"

#include <cmath>

#include "engine/anim/kit/Shapes.h"
#include "engine/core/Mathf.h"

namespace pb::kit {

template <class T>
void Clip::Replace(std::vector<T>& list, T& tl) {
    for (T& t : list)
        if (t.slot == tl.slot) {
            t = std::move(tl);
            return;
        }
    list.push_back(std::move(tl));
}

void Clip::Rot(const char* bone, const Keys& keys) {
    BoneTimeline& tl = Timeline(bone, BoneProperty::Rotate);
    if (tl.bone < 0) return;
    for (auto& [f, v] : keys) tl.keys.push_back({f * dur_, v, 0, kEase});
}

void Clip::RotWave(const char* bone, int n, const std::function<float(float)>& fn) {
    Keys k;
    for (int i = 0; i <= n; ++i) k.push_back({float(i) / n, fn(float(i) / n)});
    Rot(bone, k);
    Linear(bone, BoneProperty::Rotate);
}

void Clip::MoveWave(const char* bone, int n, const std::function<Vec2(float)>& fn) {
    Keys2 k;
    for (int i = 0; i <= n; ++i) {
        Vec2 v = fn(float(i) / n);
        k.push_back({float(i) / n, v.x, v.y});
    }
    Move(bone, k);
    Linear(bone, BoneProperty::Translate);
}

void Clip::ScaleWave(const char* bone, int n, const std::function<Vec2(float)>& fn) {
    Keys2 k;
    for (int i = 0; i <= n; ++i) {
        Vec2 v = fn(float(i) / n);
        k.push_back({float(i) / n, v.x, v.y});
    }
    Scale(bone, k);
    Linear(bone, BoneProperty::Scale);
}

void Clip::Attach(const std::string& slot, const std::vector<std::pair<float, std::string>>& keys) {
    int s = d_.FindSlot(slot);
    if (s < 0) return;
    AttachmentTimeline tl{s, {}};
    for (auto& [f, name] : keys) {
        int att = name.empty() ? -1 : d_.slots[s].FindAttachment(name);
        if (!name.empty() && att < 0) continue;
        tl.keys.push_back({f * dur_, att});
    }
    if (tl.keys.empty()) return;
    Replace(a_.attachments, tl);
}

void Clip::Tint(const std::string& slot, const std::vector<std::pair<float, Color>>& keys) {
    int s = d_.FindSlot(slot);
    if (s < 0) return;
    SlotColorTimeline tl{s, {}};
    for (auto& [f, c] : keys) tl.keys.push_back({f * dur_, c, kEase});
    Replace(a_.colors, tl);
}

BoneTimeline& Clip::Timeline(const char* bone, BoneProperty p) {
    static BoneTimeline none{-1, BoneProperty::Rotate, {}};
    int b = d_.FindBone(bone);
    if (b < 0) return none = {-1, p, {}};
    for (BoneTimeline& tl : a_.bones)
        if (tl.bone == b && tl.property == p) {
            tl.keys.clear();  // a later template step replaces an earlier one
            return tl;
        }
    a_.bones.push_back({b, p, {}});
    return a_.bones.back();
}

void Clip::Put(const char* bone, BoneProperty p, const Keys2& keys) {
    BoneTimeline& tl = Timeline(bone, p);
    if (tl.bone < 0) return;
    for (auto& [f, x, y] : keys) tl.keys.push_back({f * dur_, x, y, kEase});
}

void Clip::Linear(const char* bone, BoneProperty p) {
    int b = d_.FindBone(bone);
    for (BoneTimeline& tl : a_.bones)
        if (tl.bone == b && tl.property == p)
            for (BoneKey& k : tl.keys) k.curve = {};
}

float Sin(float f, float cycles, float phase) {
    return std::sin(2 * Mathf::Pi * (f * cycles + phase));
}

}  // namespace pb::kit
