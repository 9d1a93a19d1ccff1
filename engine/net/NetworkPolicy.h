// Which hosts this engine's requests may reach (one per engine, Engine::Service<NetworkPolicy>()).
// Headless runs (tests and scripted tours) keep to this machine, so a probe of a public site
// fails at once as if offline instead of leaving the machine.
#pragma once

namespace pb {

struct NetworkPolicy {
    bool loopbackOnly = false;
};

}  // namespace pb
