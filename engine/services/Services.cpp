#include "engine/services/Services.h"

#include "engine/core/Engine.h"
#include "engine/services/ContinuationQueue.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalPushMessaging.h"
#include "engine/services/LocalRemoteConfig.h"

namespace pb {

// The continuation queue is made first so that it outlives the services that post to it.
Services::Services() {
    ContinuationQueue::Get();
}

Services::~Services() {
    // The ad network's worker stops before anything it might call back into goes.
    ads_.reset();
}

Services& Services::Get() {
    return Engine::Current().Service<Services>();
}

AdNetwork& Services::ads() {
    if (!ads_) ads_ = std::make_unique<LocalAdNetwork>();
    return *ads_;
}

Analytics& Services::analytics() {
    if (!analytics_) analytics_ = std::make_unique<LocalAnalytics>();
    return *analytics_;
}

RemoteConfig& Services::remoteConfig() {
    if (!remoteConfig_) remoteConfig_ = std::make_unique<LocalRemoteConfig>();
    return *remoteConfig_;
}

PushMessaging& Services::push() {
    if (!push_) push_ = std::make_unique<LocalPushMessaging>();
    return *push_;
}

}  // namespace pb
