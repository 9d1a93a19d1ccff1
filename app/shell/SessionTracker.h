// Reports a section visit: when the section starts it names the section to the ad manager and
// logs "section_entered"; when its scene is torn down it logs "section_exited" with the time spent.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/WallClock.h"

class SessionTracker : public pb::Component {
    PB_COMPONENT(SessionTracker)
  public:
    std::string sectionName;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    pb::WallClock::TimePoint sectionStartTime{};
    bool started_ = false;
};
