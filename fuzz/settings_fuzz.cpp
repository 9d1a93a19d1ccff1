// Loads arbitrary bytes as a settings file: it must give a store (maybe empty), never a crash,
// and whatever it holds must save and load back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/playband-settings-fuzz-" + std::to_string(getpid()) + ".json";
    pb::Log::SetStderr(false);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    pb::SettingsStore store(path);
    store.SetInt("fuzz.marker", 1);
    if (store.Save()) {
        pb::SettingsStore again(path);
        if (again.GetInt("fuzz.marker") != 1) __builtin_trap();
    }
    return 0;
}
