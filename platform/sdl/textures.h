// Textures of sprites for one SDL renderer, cached by sprite id. Art comes
// from the rendered PNGs (content/art beside the SVGs when installed, the
// build's art folder when running from the source tree); run-time pictures
// come from their RGBA pixels. A missing or bad picture is a content error,
// reported once; the sprite then draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace yt {

class Engine;

// Folders that may hold the rendered PNGs for a content folder, in search order.
std::vector<std::string> renderedArtFolders(const std::string& contentDir);

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, Engine& engine);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a sprite's whole image and its size in pixels (the
    // sprite's rectangle is in the asset), or null when it cannot be had.
    SDL_Texture* get(const SpriteAsset& sprite, int* w = nullptr, int* h = nullptr);
    // Drops textures of run-time pictures nobody holds any more.
    void sweep();
    size_t size() const { return entries_.size(); }
    size_t bytes() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: failed, and reported
        std::weak_ptr<const std::vector<uint8_t>> pixels;  // run-time pictures
        bool runtime = false;
        int w = 0, h = 0;
    };
    Entry load(const SpriteAsset& s);
    SDL_Renderer* renderer_;
    Engine& engine_;
    std::vector<std::string> folders_;
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace yt
