#include "platform/image_decode.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

#include "platform/engine.h"

namespace yt {

namespace {
enum class Kind { None, Png, Jpeg };

Kind kindOf(std::string_view b) {
    if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return Kind::Png;
    if (b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0) return Kind::Jpeg;
    return Kind::None;
}

uint32_t be32(std::string_view b, size_t at) {
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

// SDL_image's PNG reader does not stop at the end of its bytes: libpng then
// reads on past a chunk that claims more bytes than there are, forever. Only
// PNGs whose chunks all lie inside the bytes, up to IEND, go to the decoder.
bool pngChunksInside(std::string_view b) {
    for (size_t at = 8; at + 12 <= b.size();) {
        uint32_t n = be32(b, at);
        if (n > b.size() - at - 12) return false;
        if (b.substr(at + 4, 4) == "IEND") return true;
        at += 12 + n;
    }
    return false;
}

// libjpeg goes over the whole picture again for every scan of a progressive
// JPEG: a small file with thousands of scans would hold the game for minutes.
// Pictures have a dozen at most. (FF DA cannot occur inside coded data.)
constexpr size_t kMaxJpegScans = 64;
size_t jpegScans(std::string_view b) {
    size_t n = 0;
    for (size_t at = b.find("\xFF\xDA"); at != std::string_view::npos; at = b.find("\xFF\xDA", at + 2)) ++n;
    return n;
}

// Ours when the content has no placeholder: a cream tile with a warm border.
Sprite madePlaceholder(Assets& assets) {
    constexpr int n = 96, border = 6;
    auto px = std::make_shared<std::vector<uint8_t>>(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool edge = x < border || y < border || x >= n - border || y >= n - border;
            uint8_t* p = px->data() + (y * n + x) * 4;
            p[0] = edge ? 0xF2 : 0xFF;
            p[1] = edge ? 0x9A : 0xF4;
            p[2] = edge ? 0x3E : 0xDC;
            p[3] = 0xFF;
        }
    return assets.makeSprite("placeholder_game", n, n, px);
}
}  // namespace

bool pictureSize(std::string_view bytes, int& width, int& height, std::string& why) {
    int comp = 0;
    if (kindOf(bytes) == Kind::None) {
        why = "not a PNG or JPEG";
        return false;
    }
    if (bytes.size() > INT_MAX ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                               &height, &comp) ||
        width <= 0 || height <= 0) {
        why = "the picture's header gives no size we take";  // stb refuses past 2^30 bytes too
        return false;
    }
    return true;
}

bool decodePicture(std::string_view bytes, int maxSide, Picture& out, std::string& why) {
    int w = 0, h = 0;
    if (!pictureSize(bytes, w, h, why)) return false;
    if (w > maxSide || h > maxSide) {
        why = "the picture claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
              std::to_string(maxSide) + " each way";
        return false;
    }
    if (kindOf(bytes) == Kind::Png && !pngChunksInside(bytes)) {
        why = "the picture's chunks run past its end";
        return false;
    }
    if (kindOf(bytes) == Kind::Jpeg && jpegScans(bytes) > kMaxJpegScans) {
        why = "the picture has more scans than " + std::to_string(kMaxJpegScans);
        return false;
    }
    return decodeCheckedPicture(bytes, kindOf(bytes) == Kind::Png, w, h, out, why);
}

Sprite pictureSprite(Engine& e, std::string_view bytes, const std::string& name) {
    int maxSide = static_cast<int>(e.settings().get(setting::pictureMaxSize));
    Picture p;
    std::string why;
    // Decoded once here to know it shows; the pixels are made again by the
    // texture that draws it, so that they are not held beside it.
    if (decodePicture(bytes, maxSide, p, why))
        return e.assets().makeEncodedSprite(name, p.width, p.height, std::make_shared<const std::string>(bytes));
    e.log("picture " + name + " not shown (" + why + "); a placeholder stands in");
    if (e.assets().hasSprite("placeholder_game")) return e.assets().sprite("placeholder_game");
    return madePlaceholder(e.assets());
}

}  // namespace yt
