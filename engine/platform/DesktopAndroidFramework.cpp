/*
 * Answers framework calls without any device behind them: those that return a Result fail with the
 * same message, while the permission check succeeds and the permission request does nothing. No
 * state is kept and the arguments are ignored, so null references do no harm here.
 */
#include "engine/platform/DesktopAndroidFramework.h"

namespace pb {

Result<AndroidRef> DesktopAndroidFramework::FindClass(const std::string&) {
    return Result<AndroidRef>::Fail(kNoActivity);
}
// A failed Result still carries a default value, here 0, so test ok() before taking the value for
// an API level.
Result<int> DesktopAndroidFramework::GetStaticInt(const AndroidRef&, const std::string&) {
    return Result<int>::Fail(kNoActivity);
}
Result<std::string> DesktopAndroidFramework::GetStaticString(const AndroidRef&, const std::string&) {
    return Result<std::string>::Fail(kNoActivity);
}
Result<AndroidRef> DesktopAndroidFramework::CurrentActivity() {
    return Result<AndroidRef>::Fail(kNoActivity);
}
Result<AndroidRef> DesktopAndroidFramework::GetSystemService(const AndroidRef&, const std::string&) {
    return Result<AndroidRef>::Fail(kNoActivity);
}
Result<AndroidRef> DesktopAndroidFramework::GetDefaultVibrator(const AndroidRef&) {
    return Result<AndroidRef>::Fail(kNoActivity);
}
// The value is false here too, but ok() tells this failure from a device that answers that it has
// no vibrator.
Result<bool> DesktopAndroidFramework::HasVibrator(const AndroidRef&) {
    return Result<bool>::Fail(kNoActivity);
}
Result<AndroidRef> DesktopAndroidFramework::CreatePredefined(const AndroidRef&, int) {
    return Result<AndroidRef>::Fail(kNoActivity);
}
Result<AndroidRef> DesktopAndroidFramework::CreateOneShot(const AndroidRef&, int64_t, int) {
    return Result<AndroidRef>::Fail(kNoActivity);
}
Result<void> DesktopAndroidFramework::Vibrate(const AndroidRef&, const AndroidRef&) {
    return Result<void>::Fail(kNoActivity);
}
Result<void> DesktopAndroidFramework::Vibrate(const AndroidRef&, int64_t) {
    return Result<void>::Fail(kNoActivity);
}
bool DesktopAndroidFramework::HasUserAuthorizedPermission(const std::string&) {
    return true;
}
// Nothing to ask for, since HasUserAuthorizedPermission already returns true.
void DesktopAndroidFramework::RequestUserPermission(const std::string&) {}

}  // namespace pb
