// Pictures made ready for a texture: a PNG of the rendered art or a picture
// made or fetched at run time, decoded and shrunk to the size it is drawn at.
// Nothing here touches a renderer or the engine; art may be decoded on another
// thread (while the window opens, or while a scene's first frame is drawn).
#pragma once

#include <memory>
#include <string>

#include "platform/assets.h"

struct SDL_Surface;

namespace yt {

// SDL works out the CPU's features on first use, and two threads doing it at
// once can leave it believing the CPU has no SSE2; its sound conversion then
// has nothing to convert with, and every Ogg sound of the run is unreadable.
// Called on the main thread before our threads may touch SDL.
void learnTheCpu();

// Bigger pictures are refused before they are decoded.
constexpr int kMaxPictureSide = 8192;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A picture drawn at most this much larger than its half-size rendering
// (NAME.half.png beside NAME.png) is made from that rendering, which holds a
// quarter of the pixels: on a 720-pixel screen the scenes' art, backgrounds
// included, comes from it (the menus' buttons, drawn a third larger than
// their half, do not). A quarter's stretch does not show on the art's soft
// shapes; the texture cache makes a picture again past the same growth.
constexpr float kHalfStretch = 1.25f;

// Decoded pixels, RGBA8.
struct PictureData {
    SurfacePtr surface;  // null: not to be had, and `error` says why
    int fullWidth = 0;   // the picture's own width, before shrinking
    std::string error;
};

// The picture of a sprite at most `scale` times the size the sprite was made
// for (its imageWidth by imageHeight), and never larger than the picture
// itself. Art is read from `file`, a PNG (safe on any thread); pictures made
// at run time from the sprite's pixels or fetched bytes (the engine's thread).
// A big picture is never held whole when it is shrunk.
PictureData loadPicture(const SpriteAsset& sprite, const std::string& file, float scale);

// A copy of a 32-bit surface at the given smaller size, each pixel the mean
// of the area it covers (no pixel is skipped), colours weighted by their
// alpha so that transparent pixels leave no dark rim. PNGs of the art are
// shrunk the same way a row at a time as they are read.
SurfacePtr shrink(SDL_Surface* from, int w, int h);

}  // namespace yt
