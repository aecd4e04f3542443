// The decoding half of platform/image_decode.h: SDL2_image's readers, into
// RGBA8 rows.
#include "platform/image_decode.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/image_library.h"

namespace yt {

// Fills `out` only on success; on failure it stays as it was and `why` tells the reason. The
// caller gives the size it expects, and the result is held to it.
bool decodeCheckedPicture(std::string_view bytes, bool png, int w, int h, Picture& out, std::string& why) {
    const ImageLibrary* img = imageLibrary(why);
    if (!img) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the loader close `rw` itself, also when it fails. Each step is skipped when the
    // one before gave null, so one test below covers them all.
    SDL_Surface* loaded = rw ? img->LoadTyped_RW(rw, 1, png ? "PNG" : "JPG") : nullptr;
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        why = std::string("the picture does not decode: ") + SDL_GetError();
        return false;
    }
    if (rgba->w != w || rgba->h != h) {  // the header said otherwise: trust neither
        SDL_FreeSurface(rgba);
        why = "the picture decodes to another size than its header says";
        return false;
    }
    auto px = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's rows may be padded: `pitch` can exceed w * 4, while the
    // output has no gaps.
    for (int y = 0; y < h; ++y)
        std::memcpy(px->data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out.width = w;
    out.height = h;
    out.rgba = std::move(px);
    return true;
}

}  // namespace yt
