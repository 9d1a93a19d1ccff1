// Reads a remote-configuration document into key -> text. Two shapes are accepted:
//
//   {"ad_frequency": 300, "ad_first_time": "90", "flag": true}            (flat)
//   {"parameters": {"ad_frequency": {"defaultValue": {"value": "300"}}}}   (a template export)
//
// Numbers keep their written form, flags become "true"/"false", objects and arrays their JSON
// text; null values are skipped. Documents over kMaxBytes, that aren't a JSON object, or that
// have an empty or over-long key are refused with a message.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/platform/Result.h"

namespace pb {

class RemoteConfigParser {
  public:
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr size_t kMaxKeyLength = 256;

    static Result<std::map<std::string, std::string>> Parse(std::string_view document);
};

}  // namespace pb
