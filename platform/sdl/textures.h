// Textures of sprites for one SDL renderer, by sprite id. Art comes from the
// rendered PNGs (content/art beside the SVGs when installed, the build's art
// folder when running from the source tree); run-time pictures from their
// pixels or fetched bytes. A missing or bad picture is a content error,
// reported once; the sprite then draws nothing.
//
// What a texture costs is kept down three ways:
//  - it is made at the size the picture is drawn at on the largest screen so
//    far (never larger than the picture; from the half-size rendering up to
//    a quarter smaller, pictures.h), and made again larger only when it
//    comes to be drawn a quarter larger than it is;
//  - the art a new scene does not show is let go when the scene changes (the
//    painter says which sprites the shown objects show); run-time pictures
//    go when nobody holds them;
//  - the decoded pixels are dropped once the texture has them.
// Art asked for ahead (prefetch) is decoded on other threads; the texture is
// made when it is first drawn.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/assets.h"
#include "platform/sdl/pictures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace yt {

class Engine;

// Folders that may hold the rendered PNGs for a content folder, in search order.
std::vector<std::string> renderedArtFolders(const std::string& contentDir);

// Whether a renderer is SDL's software one, on which the painter draws its
// quads itself (raster.h).
bool drawsInSoftware(SDL_Renderer* renderer);
// A texture of a surface's pixels, blended and linearly scaled; on a software
// renderer a streaming ARGB8888 one, whose pixels the painter reads.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* pixels);

class TextureCache {
public:
    // The renderer may come later (setRenderer): until then nothing is drawn,
    // but art may be asked for ahead.
    TextureCache(SDL_Renderer* renderer, Engine& engine);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

    // The texture of a sprite's whole image for drawing it at `scale` screen
    // pixels per pixel of the sprite, and the texture's size in pixels (the
    // sprite's rectangle is in the asset's pixels); null when it cannot be had.
    SDL_Texture* get(const SpriteAsset& sprite, float scale, int* w = nullptr, int* h = nullptr);
    // Starts decoding art on other threads for get() calls to come; decoding
    // begins at startDecoding(), or at the first get() that needs it.
    void prefetch(const SpriteAsset& sprite, float scale);
    void startDecoding();
    bool loaded(const SpriteAsset& sprite) const { return entries_.count(sprite.id) != 0; }

    // Lets go of the art whose sprite is not among `shown` (a new scene).
    void keepOnly(const std::unordered_set<uint64_t>& shown);
    // Lets go of run-time pictures nobody holds any more.
    void sweep();

    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    size_t peakBytes() const { return peak_; }
    void resetPeak() { peak_ = bytes_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: failed and reported, or still decoding
        std::future<PictureData> decoding;
        std::weak_ptr<const void> holder;  // run-time pictures: their pixels or bytes
        bool runtime = false;
        int w = 0, h = 0;   // the texture's size
        int fullWidth = 0;  // the picture's own: it cannot grow past that
        float scale = 0;    // what it was made for
    };
    struct Job {
        SpriteAsset sprite;
        std::string file;
        float scale;
        std::promise<PictureData> done;
    };

    std::string fileOf(const SpriteAsset& s, bool report);
    void load(Entry& e, const SpriteAsset& s, float scale);
    void make(Entry& e, const SpriteAsset& s, PictureData picture);
    void release(Entry& e);

    SDL_Renderer* renderer_;
    Engine& engine_;
    std::vector<std::string> folders_;
    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<std::unique_ptr<Job>> queued_;
    std::vector<std::future<void>> workers_;
    size_t bytes_ = 0, peak_ = 0;
};

}  // namespace yt
