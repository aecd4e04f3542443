#include "platform/sdl/textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/engine.h"

namespace yt {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxSide = 8192;  // bigger pictures are refused before they are decoded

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
}  // namespace

std::vector<std::string> renderedArtFolders(const std::string& contentDir) {
    std::vector<std::string> out{(fs::path(contentDir) / "art").string()};
#ifdef YT_RENDERED_ART_DIR
    // The source tree's content: its PNGs are rendered into the build folder.
    std::error_code ec;
    if (fs::equivalent(contentDir, YT_SOURCE_CONTENT_DIR, ec)) out.push_back(YT_RENDERED_ART_DIR);
#endif
    return out;
}

TextureCache::TextureCache(SDL_Renderer* renderer, Engine& engine)
    : renderer_(renderer), engine_(engine), folders_(renderedArtFolders(engine.contentDir())) {}

TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::get(const SpriteAsset& s, int* w, int* h) {
    auto it = entries_.find(s.id);
    if (it == entries_.end()) it = entries_.emplace(s.id, load(s)).first;
    if (w) *w = it->second.w;
    if (h) *h = it->second.h;
    return it->second.texture;
}

TextureCache::Entry TextureCache::load(const SpriteAsset& s) {
    Entry e;
    SDL_Surface* surface = nullptr;
    if (s.rgba) {
        e.runtime = true;
        e.pixels = s.rgba;
        int w = s.imageWidth, h = s.imageHeight;
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || s.rgba->size() < size_t(w) * size_t(h) * 4) {
            engine_.contentError("picture '" + s.name + "' has " + std::to_string(s.rgba->size()) +
                                 " bytes for " + std::to_string(w) + "x" + std::to_string(h) + " pixels; not drawn");
            return e;
        }
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(s.rgba->data()), w, h, 32, w * 4,
                                                     SDL_PIXELFORMAT_RGBA32);
    } else {
        std::string path;
        for (const std::string& dir : folders_) {
            std::string p = (fs::path(dir) / s.file).string();
            if (fs::exists(p)) { path = p; break; }
        }
        int w = 0, h = 0;
        if (path.empty()) {
            engine_.contentError("sprite '" + s.name + "' has no picture " + s.file + " in " + folders_.front() +
                                 (folders_.size() > 1 ? " or " + folders_.back() : "") + "; not drawn");
            return e;
        }
        if (!pngSize(path, w, h) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            engine_.contentError(path + " is not a PNG of at most " + std::to_string(kMaxSide) + " pixels a side");
            return e;
        }
        surface = IMG_Load(path.c_str());
        if (!surface) {
            engine_.contentError("cannot read " + path + ": " + IMG_GetError());
            return e;
        }
    }
    if (surface) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        e.w = surface->w;
        e.h = surface->h;
        SDL_FreeSurface(surface);
    }
    if (!e.texture) {
        engine_.contentError("cannot make a texture of sprite '" + s.name + "': " + SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.runtime && it->second.pixels.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextureCache::bytes() const {
    size_t n = 0;
    for (auto& [id, e] : entries_)
        if (e.texture) n += size_t(e.w) * size_t(e.h) * 4;
    return n;
}

}  // namespace yt
