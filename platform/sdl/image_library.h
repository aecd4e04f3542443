// SDL2_image, opened when the game first decodes a fetched picture or writes
// a screenshot: its decoders bring a dozen libraries (TIFF, WebP, JPEG ...)
// that the first frame does not need.
#pragma once

#include <SDL_image.h>

#include <string>

namespace yt {

struct ImageLibrary {
    decltype(&IMG_LoadTyped_RW) LoadTyped_RW;
    decltype(&IMG_SavePNG) SavePNG;
};

// The library, opened on the first call; null when it cannot be, with the reason in `why`.
const ImageLibrary* imageLibrary(std::string& why);

}  // namespace yt
