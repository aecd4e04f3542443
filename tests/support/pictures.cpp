/*
 * Encodes single-colour images to PNG or JPEG in a string, and can rewrite the size in such a
 * file's header without touching its pixel data. Both encoders share one pixel buffer builder and
 * one callback that appends each piece they write to the output string.
 */
#include "support/pictures.h"

#include <vector>

#include <stb_image_write.h>
#include <zlib.h>

namespace yt::test {

namespace {
std::vector<uint8_t> pixels(int w, int h, uint32_t rgb) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < px.size(); i += 3) {
        // Red is the high byte: 0x112233 gives 0x11, 0x22, 0x33.
        px[i] = static_cast<uint8_t>(rgb >> 16);
        px[i + 1] = static_cast<uint8_t>(rgb >> 8);
        px[i + 2] = static_cast<uint8_t>(rgb);
    }
    return px;
}
void append(void* out, void* data, int n) { static_cast<std::string*>(out)->append(static_cast<char*>(data), n); }
}  // namespace

std::string pngOf(int w, int h, uint32_t rgb) {
    std::string out;
    auto px = pixels(w, h, rgb);
    stbi_write_png_to_func(append, &out, w, h, 3, px.data(), w * 3);
    return out;
}

std::string jpegOf(int w, int h, uint32_t rgb) {
    std::string out;
    auto px = pixels(w, h, rgb);
    stbi_write_jpg_to_func(append, &out, w, h, 3, px.data(), 95);
    return out;
}

std::string withClaimedSize(std::string file, int w, int h) {
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    auto put16 = [&](size_t at, uint32_t v) {
        file[at] = static_cast<char>(v >> 8);
        file[at + 1] = static_cast<char>(v);
    };
    if (file[0] == '\x89') {  // PNG: IHDR width and height follow the signature and chunk head
        put32(16, static_cast<uint32_t>(w));
        put32(20, static_cast<uint32_t>(h));
        // The chunk's checksum covers its 4 type bytes and 13 data bytes, from offset 12, so it
        // must be computed after both sizes are in place.
        put32(29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(file.data() + 12), 17)));
    } else {  // JPEG: height and width in the frame header (SOF0 here)
        size_t sof = file.find("\xFF\xC0");
        // After the marker come two length bytes and one precision byte, which puts height at 5
        // and width at 7.
        put16(sof + 5, static_cast<uint32_t>(h));
        put16(sof + 7, static_cast<uint32_t>(w));
    }
    return file;
}

}  // namespace yt::test
