// Remote-configuration documents from anywhere: parsing and reading every value must neither
// crash nor hang, and a document that parses gives values that read back the same way twice.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/ConfigValue.h"
#include "engine/services/RemoteConfigParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view doc(reinterpret_cast<const char*>(data), size);
    auto values = pb::RemoteConfigParser::Parse(doc);
    if (!values.ok()) return 0;
    for (const auto& [key, text] : values.value()) {
        pb::ConfigValue v(text, pb::ConfigSource::Remote);
        auto d = v.DoubleValue();
        auto again = v.DoubleValue();
        if (d.ok() != again.ok()) __builtin_trap();
        (void)v.LongValue();
        (void)v.BooleanValue();
    }
    return 0;
}
