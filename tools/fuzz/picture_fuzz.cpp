// Any bytes as a fetched picture: the header check and the decoder must never
// crash, and nothing past the cap may be decoded. Run with -malloc_limit_mb
// (tools/fuzz-feed does): a picture decoded past the cap shows as a huge malloc.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kCap = 512;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int w = 0, h = 0;
    std::string why;
    bool sized = yt::pictureSize(bytes, w, h, why);
    if (sized && (w <= 0 || h <= 0)) __builtin_trap();
    yt::Picture p;
    if (yt::decodePicture(bytes, kCap, p, why)) {
        if (!sized || p.width != w || p.height != h || w > kCap || h > kCap) __builtin_trap();
        if (p.rgba->size() != static_cast<size_t>(w) * h * 4) __builtin_trap();
    }
    return 0;
}
