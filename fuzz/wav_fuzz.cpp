// Feeds arbitrary bytes to the WAV reader: it must return a clip or an error, never crash, hang
// or read outside the input. A clip it returns must be internally consistent.
#include <cstdint>
#include <cstdlib>

#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = pb::WavFile::Decode(data, size, "fuzz", &error);
    if (clip) {
        const size_t expected = size_t(clip->samples()) * size_t(clip->channels());
        if (clip->samples() <= 0 || clip->data().size() != expected || expected > size) std::abort();
        // Whatever was read must write back out.
        auto bytes = pb::WavFile::Encode16(*clip);
        if (bytes.size() != 44 + 2 * expected) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
