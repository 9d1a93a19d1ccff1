#include "app/shell/SessionTracker.h"

#include "app/ads/AdManager.h"
#include "engine/services/Services.h"

void SessionTracker::Start() {
    // The ad manager lives from the splash on; a section opened without it (a test, a tool)
    // still reports its visit.
    if (AdManager* ads = AdManager::Instance()) ads->currentScene = sectionName;
    sectionStartTime = pb::WallClock::Now();
    started_ = true;
    pb::Services::Get().analytics().LogEvent("section_entered", "section_name", sectionName);
}

void SessionTracker::OnDestroy() {
    if (!started_) return;
    float seconds = static_cast<float>(pb::WallClock::SecondsBetween(sectionStartTime, pb::WallClock::Now()));
    pb::Services::Get().analytics().LogEvent(
        "section_exited", {pb::AnalyticsParameter("section_name", sectionName),
                           pb::AnalyticsParameter("session_length", static_cast<double>(seconds))});
}
