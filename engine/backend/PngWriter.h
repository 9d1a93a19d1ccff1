// Writes RGBA images as PNG files (screenshots) through libpng.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pb {

class PngWriter {
  public:
    // `rgba`: width * height pixels, bytes R, G, B, A, rows top to bottom. The file is replaced
    // atomically and its folder created; false, with an error in the log, on failure.
    static bool Write(const std::string& path, int width, int height, const uint32_t* rgba);
    // The PNG file's bytes; nothing for a bad size.
    static std::optional<std::vector<uint8_t>> Encode(int width, int height, const uint32_t* rgba);
};

}  // namespace pb
