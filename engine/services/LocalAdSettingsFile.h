// The local ad network's settings for one run of the app, from a small JSON file, so a scripted
// run can show a slow, failing or missing ad:
//
//   {"fillRate": 0, "noFillMessage": "No fill.", "loadDelay": 3, "failShows": true}
//
// The keys are LocalAdSettings' field names; a key left out keeps its default. An unknown key, a
// value of the wrong type or out of range (negative delays, a fill rate outside 0..1) refuses
// the whole file with the reason.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Result.h"
#include "engine/services/LocalAdNetwork.h"

namespace pb {

struct LocalAdSettingsFile {
    static constexpr size_t kMaxBytes = 64 << 10;

    static Result<LocalAdSettings> Parse(std::string_view document);
    static Result<LocalAdSettings> Load(const std::string& path);
};

}  // namespace pb
