/*
 * Samples the clips of each layer's current state and writes the blended result to transforms and
 * colours. Bind turns every curve's path and property into an index into bindings_, remembering
 * the value found there as the default. Play selects a state and a time, Update advances the
 * times, and Write rebuilds each bound value from its default before storing it. Bind runs on the
 * first Play or Update, and Rebind repeats it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ColorTarget.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SpriteRenderer.h"

namespace pb {
namespace {

// Atomic, so animators created on different threads still get different ids.
std::atomic<int> g_nextInstanceId{1};

// Built at compile time: each entry carries its index through eight shift steps, so StringToHash
// can take a whole byte at once. Index 128 shifts down to 1 in seven steps, and the eighth turns
// it into 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kCrcTable = MakeCrcTable();

// The colour a clip drives: a ColorTarget component, else the node's SpriteRenderer.
bool GetColor(SceneNode* node, Color& out) {
    for (auto& c : node->components()) {
        if (auto* t = dynamic_cast<ColorTarget*>(c.get())) {
            out = t->GetColor();
            return true;
        }
    }
    if (auto* sr = node->GetComponent<SpriteRenderer>()) {
        out = sr->color;
        return true;
    }
    // `out` is untouched here, so Read keeps the white it started with.
    return false;
}

// Searches in the same order as GetColor, so a read followed by a write reaches the same object.
void SetColor(SceneNode* node, Color c) {
    for (auto& comp : node->components()) {
        if (auto* t = dynamic_cast<ColorTarget*>(comp.get())) {
            t->SetColor(c);
            return;
        }
    }
    if (auto* sr = node->GetComponent<SpriteRenderer>()) sr->color = c;
}

float Read(SceneNode* node, int property) {
    Transform& t = node->transform();
    switch (ClipProperty(property)) {
        case ClipProperty::PositionX:
            return t.localPosition().x;
        case ClipProperty::PositionY:
            return t.localPosition().y;
        case ClipProperty::Rotation:
            return t.localRotation();
        case ClipProperty::ScaleX:
            return t.localScale().x;
        case ClipProperty::ScaleY:
            return t.localScale().y;
        default:
            break;
    }
    Color c = Color::White();
    GetColor(node, c);
    switch (ClipProperty(property)) {
        case ClipProperty::ColorR:
            return c.r;
        case ClipProperty::ColorG:
            return c.g;
        case ClipProperty::ColorB:
            return c.b;
        default:
            return c.a;
    }
}

// Sets one component and keeps its neighbours, which is why the current vectors are read first. A
// colour property on a node without any colour is ignored.
void WriteValue(SceneNode* node, int property, float v) {
    Transform& t = node->transform();
    Vec3 p = t.localPosition(), s = t.localScale();
    switch (ClipProperty(property)) {
        case ClipProperty::PositionX:
            t.SetLocalPosition({v, p.y, p.z});
            return;
        case ClipProperty::PositionY:
            t.SetLocalPosition({p.x, v, p.z});
            return;
        case ClipProperty::Rotation:
            t.SetLocalRotation(v);
            return;
        case ClipProperty::ScaleX:
            t.SetLocalScale({v, s.y, s.z});
            return;
        case ClipProperty::ScaleY:
            t.SetLocalScale({s.x, v, s.z});
            return;
        default:
            break;
    }
    Color c;
    if (!GetColor(node, c)) return;
    switch (ClipProperty(property)) {
        case ClipProperty::ColorR:
            c.r = v;
            break;
        case ClipProperty::ColorG:
            c.g = v;
            break;
        case ClipProperty::ColorB:
            c.b = v;
            break;
        default:
            c.a = v;
            break;
    }
    SetColor(node, c);
}

}  // namespace

// The result is negative when the top bit is set: "a" hashes to 0xE8B7BE43, returned as
// -390611389. Compare hashes for equality only.
int Animator::StringToHash(std::string_view name) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char ch : name) c = kCrcTable[(c ^ ch) & 0xFF] ^ (c >> 8);
    return int(c ^ 0xFFFFFFFFu);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

Animator::Animator() : instanceId_(g_nextInstanceId++) {}

// The copy takes over the current states and times but gets its own id. Bindings are left out
// because they point at the source's nodes; bound_ stays false, so the copy binds to its own node
// on first use.
Animator::Animator(const Animator& o)
    : Component(o),
      controller(o.controller),
      speed(o.speed),
      instanceId_(g_nextInstanceId++),
      layers_(o.layers_) {}

int Animator::layerCount() const {
    return controller ? int(controller->layers.size()) : 0;
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller && layer >= 0 && layer < layerCount() &&
           controller->layers[layer].FindState(stateHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// Only records the state and its start time; the pose changes at the next Update. Playing the
// state that is already current restarts it.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!bound_) Bind();
    int found = -1, l = layer;
    if (layer < 0) {
        for (l = 0; l < layerCount() && found < 0; ++l) found = controller->layers[l].FindState(stateHash);
        // The loop steps `l` once more after a hit, so a state found on layer 1 leaves it at 2 and
        // this brings it back.
        --l;
    } else if (layer < layerCount()) {
        found = controller->layers[layer].FindState(stateHash);
    }
    // A layer number past the end also lands here, as nothing was searched.
    if (found < 0) {
        Log::Warning(
            Format("Animator.Play: state {0} not found on layer {1} of {2}", stateHash, layer, name()));
        return;
    }
    const AnimatorState& s = controller->layers[l].states[found];
    float len = s.clip ? s.clip->length : 0;
    if (layers_.size() <= size_t(l)) layers_.resize(size_t(l) + 1);
    // Stored in seconds: 0.5 on a 2 second clip starts at 1. A time that isn't finite starts at 0.
    layers_[l] = {found, std::isfinite(normalizedTime) ? normalizedTime * len : 0};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const AnimatorLayer& l = controller->layers[layer];
    // Before the layer has an entry, its default state at time 0 is reported.
    LayerState ls = size_t(layer) < layers_.size() ? layers_[layer] : LayerState{l.defaultState, 0};
    if (ls.state < 0 || size_t(ls.state) >= l.states.size()) return info;
    const AnimatorState& s = l.states[ls.state];
    info.shortNameHash = s.shortNameHash;
    info.fullPathHash = s.fullPathHash;
    info.speed = s.speed;
    info.length = s.clip ? s.clip->length : 0;
    info.loop = s.clip && s.clip->loop;
    // Update never clamps the time, so a clip that doesn't loop also counts past 1: 3 seconds into
    // a 2 second clip gives 1.5.
    info.normalizedTime = info.length > 0 ? ls.time / info.length : 0;
    return info;
}

// One binding per node and property, shared by all layers and states. That lets Write blend layers
// into a single value, and the default is read just once.
int Animator::BindingFor(SceneNode* target, int property) {
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].node.Get() == target && bindings_[i].property == property) return int(i);
    float v = Read(target, property);
    bindings_.push_back({Handle<SceneNode>(target), property, v, v});
    return int(bindings_.size()) - 1;
}

void Animator::Bind() {
    // Set even when there is no controller or node yet, so a controller assigned after this is not
    // bound until Rebind.
    bound_ = true;
    bindings_.clear();
    curveBindings_.clear();
    if (!controller || !node()) return;
    layers_.resize(controller->layers.size());
    for (size_t l = 0; l < controller->layers.size(); ++l) {
        const AnimatorLayer& layer = controller->layers[l];
        if (layers_[l].state < 0 || size_t(layers_[l].state) >= layer.states.size())
            layers_[l] = {layer.defaultState, 0};
        auto& perState = curveBindings_.emplace_back();
        for (const AnimatorState& s : layer.states) {
            // Added before the clip test so that states without a clip keep their place:
            // curveBindings_ is indexed by the state's own number. Missing paths store -1 for the
            // same reason, keeping curve numbers aligned.
            auto& perCurve = perState.emplace_back();
            if (!s.clip) continue;
            for (const ClipCurve& c : s.clip->curves) {
                SceneNode* target = c.path.empty() ? node() : node()->FindChild(c.path);
                perCurve.push_back(target ? BindingFor(target, int(c.property)) : -1);
            }
        }
    }
}

void Animator::Restore() {
    for (const Binding& b : bindings_)
        if (SceneNode* n = b.node.Get()) WriteValue(n, b.property, b.defaultValue);
}

void Animator::Rebind() {
    // Must come before Bind, which takes the values it finds as defaults. If a node resting at x =
    // 0 were bound while animated to 3, then 3 would become its default.
    Restore();
    layers_.clear();
    Bind();
}

void Animator::Write() {
    // Starting from the defaults keeps blending from building up over frames, and returns
    // properties that no current clip drives.
    for (Binding& b : bindings_) b.value = b.defaultValue;
    for (size_t l = 0; l < layers_.size() && l < curveBindings_.size(); ++l) {
        const AnimatorLayer& layer = controller->layers[l];
        int si = layers_[l].state;
        if (si < 0 || size_t(si) >= layer.states.size()) continue;
        const AnimatorState& s = layer.states[si];
        if (!s.clip) continue;
        float len = s.clip->length;
        float t = layers_[l].time;
        // Looping wraps: time 5 in a 2 second clip samples 1, and -0.5 samples 1.5, so negative
        // speeds play backwards. Other clips hold their first or last pose.
        if (len > 0) t = s.clip->loop ? t - std::floor(t / len) * len : std::clamp(t, 0.0f, len);
        // The bottom layer always counts in full; its own weight is not read.
        float w = l == 0 ? 1 : std::clamp(layer.weight, 0.0f, 1.0f);
        const auto& perCurve = curveBindings_[l][si];
        for (size_t c = 0; c < s.clip->curves.size() && c < perCurve.size(); ++c) {
            if (perCurve[c] < 0) continue;
            Binding& b = bindings_[perCurve[c]];
            // Moves the value from what the layers below produced towards this clip. With 2 from
            // below, 6 from the curve and a weight of 0.25, the result is 3.
            b.value += (s.clip->curves[c].curve.Evaluate(t) - b.value) * w;
        }
    }
    // Stored only after all layers are blended, so nodes never hold a half-blended value. Nodes
    // that are gone are skipped.
    for (const Binding& b : bindings_)
        if (SceneNode* n = b.node.Get()) WriteValue(n, b.property, b.value);
}

void Animator::Update(float deltaTime) {
    if (!bound_) Bind();
    if (!controller) return;
    // A delta that isn't finite would spoil the stored times for good, so it advances nothing; the
    // pose is still written.
    if (std::isfinite(deltaTime)) {
        for (size_t l = 0; l < layers_.size(); ++l) {
            const AnimatorLayer& layer = controller->layers[l];
            int si = layers_[l].state;
            if (si >= 0 && size_t(si) < layer.states.size())
                layers_[l].time += deltaTime * speed * layer.states[si].speed;
        }
    }
    Write();
}

void Animator::OnEnable() {
    AnimationSystem::Get().Add(this);
}

// The pose and times stay as they are, so enabling again resumes from there. The engine is looked
// up with a null check because disabling may happen when none is current.
void Animator::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull()) e->Service<AnimationSystem>().Remove(this);
}

}  // namespace pb
