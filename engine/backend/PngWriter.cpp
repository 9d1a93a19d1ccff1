/*
 * Encodes pixels to PNG in memory first and only then touches the disk, so an encoding failure
 * leaves an existing file alone. Write wraps Encode and adds the folder, the file and the log
 * messages.
 */
#include "engine/backend/PngWriter.h"

#include <png.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace pb {

namespace {

// libpng calls this for each chunk of output; the io pointer is the vector that Encode passed to
// png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

std::optional<std::vector<uint8_t>> PngWriter::Encode(int width, int height, const uint32_t* rgba) {
    if (width < 1 || height < 1 || !rgba) return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> bytes;
    // Declared before setjmp so that a jump back still finds it alive and the return destroys it
    // normally.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    // libpng reports errors by longjmp; nothing with a destructor is created below this point.
    if (!info || setjmp(png_jmpbuf(png))) {
        // Also reached when info is null; libpng accepts that and frees only the write struct.
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);  // screenshots are written often; speed over size
    // libpng wants one pointer per row. They point into the caller's pixels, which are only read,
    // so the const_cast is harmless. Widening y first keeps the product from overflowing int.
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(rgba + size_t(y) * width));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

bool PngWriter::Write(const std::string& path, int width, int height, const uint32_t* rgba) {
    auto bytes = Encode(width, height, rgba);
    if (!bytes) {
        Log::Error("Screenshot: cannot encode a " + std::to_string(width) + "x" + std::to_string(height) +
                   " image");
        return false;
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !Paths::CreateDirectories(parent.string())) {
        Log::Error("Screenshot: cannot create folder '" + parent.string() + "'");
        return false;
    }
    if (!Paths::WriteAllBytes(path, bytes->data(), bytes->size())) {
        Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace pb
