#include "platform/sdl/pictures.h"

#include <SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/image_decode.h"

namespace yt {

void SurfaceFree::operator()(SDL_Surface* s) const {
    if (s) SDL_FreeSurface(s);
}

namespace {

// Width and height from a PNG's header; false when the file is not a PNG.
bool pngSize(const std::string& path, int& w, int& h) {
    unsigned char b[24];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t n = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n != sizeof b || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    w = be(16);
    h = be(20);
    return true;
}

// A surface of its own with a copy of RGBA8 pixels.
SurfacePtr fromRgba(const uint8_t* pixels, int w, int h) {
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!view) return nullptr;
    SurfacePtr copy(SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(view);
    return copy;
}

// The alpha-weighted mean of n pixels with whole-number weights; alpha is
// the byte at `ashift`, and the three colours may sit in any order.
Uint32 mix(const Uint32* p, const Uint32* weight, int n, int ashift) {
    uint64_t alpha = 0, total = 0, lanes[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        uint64_t pa = ((p[i] >> ashift) & 0xFF) * uint64_t{weight[i]};
        alpha += pa;
        total += weight[i];
        for (int lane = 0; lane < 4; ++lane) lanes[lane] += ((p[i] >> (8 * lane)) & 0xFF) * pa;
    }
    if (alpha == 0 || total == 0) return 0;
    Uint32 out = 0;
    for (int lane = 0; lane < 4; ++lane) {
        uint64_t v = 8 * lane == ashift ? (alpha + total / 2) / total : (lanes[lane] + alpha / 2) / alpha;
        out |= static_cast<Uint32>(std::min<uint64_t>(v, 255)) << (8 * lane);
    }
    return out;
}

const Uint32* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}
Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Half the size (rounded up), each pixel the mean of the up to four it covers.
SurfacePtr halve(const SDL_Surface* from) {
    int w = (from->w + 1) / 2, h = (from->h + 1) / 2, ashift = from->format->Ashift;
    SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, from->format->format));
    if (!to) return nullptr;
    static const Uint32 ones[4] = {1, 1, 1, 1};
    const Uint32 opaque = 0xFFu << ashift;
    for (int y = 0; y < h; ++y) {
        const Uint32 *r0 = row(from, 2 * y), *r1 = row(from, std::min(2 * y + 1, from->h - 1));
        Uint32* out = row(to.get(), y);
        for (int x = 0; x < w; ++x) {
            int x0 = 2 * x, x1 = std::min(2 * x + 1, from->w - 1);
            const Uint32 p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            if ((p[0] & p[1] & p[2] & p[3] & opaque) == opaque) {
                // All four opaque, as most of a picture is: the plain mean, byte by byte.
                Uint32 lo = ((p[0] & 0x00FF00FF) + (p[1] & 0x00FF00FF) + (p[2] & 0x00FF00FF) + (p[3] & 0x00FF00FF) +
                             0x00020002) >> 2;
                Uint32 hi = (((p[0] >> 8) & 0x00FF00FF) + ((p[1] >> 8) & 0x00FF00FF) + ((p[2] >> 8) & 0x00FF00FF) +
                             ((p[3] >> 8) & 0x00FF00FF) + 0x00020002) >> 2;
                out[x] = (lo & 0x00FF00FF) | ((hi & 0x00FF00FF) << 8);
            } else {
                out[x] = mix(p, ones, 4, ashift);
            }
        }
    }
    return to;
}

// Linearly filtered to a size at most twice smaller (weights in 1/256ths).
SurfacePtr resample(const SDL_Surface* from, int w, int h) {
    SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, from->format->format));
    if (!to) return nullptr;
    int ashift = from->format->Ashift;
    float kx = static_cast<float>(from->w) / static_cast<float>(w), ky = static_cast<float>(from->h) / static_cast<float>(h);
    auto at = [](int i, float k, int size, int& i0, int& i1) {
        float v = std::clamp((static_cast<float>(i) + 0.5f) * k - 0.5f, 0.0f, static_cast<float>(size - 1));
        i0 = static_cast<int>(v);
        i1 = std::min(i0 + 1, size - 1);
        return static_cast<Uint32>(std::lround((v - static_cast<float>(i0)) * 256));
    };
    for (int y = 0; y < h; ++y) {
        int y0, y1;
        Uint32 fy = at(y, ky, from->h, y0, y1);
        const Uint32 *r0 = row(from, y0), *r1 = row(from, y1);
        Uint32* out = row(to.get(), y);
        for (int x = 0; x < w; ++x) {
            int x0, x1;
            Uint32 fx = at(x, kx, from->w, x0, x1);
            const Uint32 p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            const Uint32 wt[4] = {(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy, fx * fy};
            out[x] = mix(p, wt, 4, ashift);
        }
    }
    return to;
}

}  // namespace

SurfacePtr shrink(SDL_Surface* from, int w, int h) {
    SurfacePtr current;
    SDL_Surface* at = from;
    // Halving to within a few percent of the size is close enough: the last
    // filtering would cost as much again.
    auto near = [&](int have, int want) { return have >= want && have <= want + want / 16 + 1; };
    while (at->w >= 2 * w && at->h >= 2 * h && !(near(at->w, w) && near(at->h, h))) {
        SurfacePtr half = halve(at);
        if (!half) return nullptr;
        current = std::move(half);
        at = current.get();
    }
    if (current && near(at->w, w) && near(at->h, h)) return current;
    if (at->w == w && at->h == h) {
        if (current) return current;
        return SurfacePtr(SDL_ConvertSurfaceFormat(from, from->format->format, 0));
    }
    return resample(at, w, h);
}

PictureData loadPicture(const SpriteAsset& s, const std::string& file, float scale) {
    PictureData out;
    if (s.encoded) {
        Picture p;
        if (!decodePicture(*s.encoded, kMaxPictureSide, p, out.error)) return out;
        out.surface = fromRgba(p.rgba->data(), p.width, p.height);
    } else if (s.rgba) {
        int w = s.imageWidth, h = s.imageHeight;
        if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide || s.rgba->size() < size_t(w) * size_t(h) * 4) {
            out.error = "it has " + std::to_string(s.rgba->size()) + " bytes for " + std::to_string(w) + "x" +
                        std::to_string(h) + " pixels";
            return out;
        }
        out.surface = fromRgba(s.rgba->data(), w, h);
    } else {
        int w = 0, h = 0, channels = 0;
        if (!pngSize(file, w, h) || w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
            out.error = file + " is not a PNG of at most " + std::to_string(kMaxPictureSide) + " pixels a side";
            return out;
        }
        // stb_image keeps no state between calls, so it decodes on any thread.
        out.storage.reset(stbi_load(file.c_str(), &w, &h, &channels, 4), stbi_image_free);
        if (!out.storage) {
            out.error = "cannot read " + file + ": " + stbi_failure_reason();
            return out;
        }
        out.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(out.storage.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
    }
    if (!out.surface) {
        out.storage.reset();
        out.error = SDL_GetError();
        return out;
    }
    SDL_Surface* full = out.surface.get();
    out.fullWidth = full->w;
    // The size it is drawn at, in the picture's own pixels (which differ from
    // the sprite's when the art was rendered at another size).
    float nominalW = s.imageWidth > 0 ? static_cast<float>(s.imageWidth) : static_cast<float>(full->w);
    float k = std::min(1.0f, scale * nominalW / static_cast<float>(full->w));
    int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(full->w) * k - 0.01f)));
    int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(full->h) * k - 0.01f)));
    if (w >= full->w || h >= full->h) return out;
    SurfacePtr small = shrink(full, w, h);
    out.storage.reset();  // after shrink: it may show the buffer
    out.surface = std::move(small);
    if (!out.surface) out.error = std::string("cannot shrink it: ") + SDL_GetError();
    return out;
}

}  // namespace yt
