/*
 * Checks the Android recording permission once at start and requests it only if it is not yet
 * granted.
 */
#include "app/moregames/penguinjump/MicrophonePermissionHandler.h"

#include "engine/platform/Platform.h"

using namespace pb;

void MicrophonePermissionHandler::Start() {
    AndroidFramework& android = Platform::Get().android();
    if (!android.HasUserAuthorizedPermission(AndroidFramework::kRecordAudio))
        android.RequestUserPermission(AndroidFramework::kRecordAudio);
}
