// An engine whose ad network and analytics are the local stand-ins with no delays, and a way to
// let the network's thread answer and the dispatcher drain.
#pragma once

#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/Services.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {

class AdTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalAdSettings s;
        s.initializeDelay = s.loadDelay = s.impressionDelay = 0;
        ads = &Services::Get().Use(std::make_unique<LocalAdNetwork>(s));
        analytics = &Services::Get().Use(std::make_unique<LocalAnalytics>());
    }
    // The network answers on its thread; the answers run on the main thread next frame.
    void Settle(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            ads->WaitIdle();
            runner.Step();
        }
    }
    int CountEvents(const std::string& name) const {
        int n = 0;
        for (auto& e : analytics->events()) n += e.name == name;
        return n;
    }

    LocalAdNetwork* ads = nullptr;
    LocalAnalytics* analytics = nullptr;
};

}  // namespace pb::test
