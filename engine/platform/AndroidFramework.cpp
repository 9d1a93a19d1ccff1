/*
 * Finds the version class, then reads its field, handing back whichever step's error came first.
 */
#include "engine/platform/AndroidFramework.h"

namespace pb {

Result<int> AndroidFramework::ApiLevel() {
    auto cls = FindClass(kBuildVersionClass);
    if (!cls.ok()) return Result<int>::Fail(cls.error());
    return GetStaticInt(cls.value(), "SDK_INT");
}

}  // namespace pb
