// Our public-domain children's tunes, written out by hand.
#pragma once

#include <vector>

#include "tools/make_tunes/Tune.h"

namespace tunes {

const std::vector<Tune>& AllTunes();

}  // namespace tunes
