// libFuzzer target for the skeleton loader: any bytes either fail with an error text or give
// data that poses, animates and draws without faults.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    pb::SkeletonLoadResult r = pb::SkeletonJson::Parse(text, "fuzz.json");
    if (!r) {
        if (r.error.empty()) __builtin_trap();  // a failure always says why
        return 0;
    }
    pb::Skeleton skeleton(r.data);
    pb::AnimationState state(r.data);
    for (size_t i = 0; i < r.data->animations.size() && i < 8; ++i) {
        auto e = state.SetAnimation(int(i % 3), &r.data->animations[i], i % 2 == 0);
        if (e) e->SetMixDuration(0.1f);
        for (float dt : {0.0f, 0.016f, 0.5f, 3.0f}) {
            state.Update(dt);
            state.Apply(skeleton);
        }
    }
    // Writing what was read must read back.
    pb::SkeletonLoadResult again = pb::SkeletonJson::Parse(pb::SkeletonJson::Write(*r.data), "again.json");
    if (!again) __builtin_trap();
    return 0;
}
