// The browser build links SDL2_image, SDL2_mixer and SDL2_ttf into the wasm
// (a page cannot load libraries of its own): the loader answers from this
// table, so the code that opens them lazily on a desktop works unchanged.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstring>

#include "platform/shared_library.h"

namespace yt {

namespace {
struct Linked {
    const char* name;
    void* function;
};
#define YT_LINKED(f) \
    { #f, reinterpret_cast < void*>(&f) }
const Linked kLinked[] = {
    YT_LINKED(IMG_LoadTyped_RW),
    YT_LINKED(IMG_SavePNG),
    YT_LINKED(Mix_OpenAudio),
    YT_LINKED(Mix_CloseAudio),
    YT_LINKED(Mix_Init),
    YT_LINKED(Mix_Quit),
    YT_LINKED(Mix_AllocateChannels),
    YT_LINKED(Mix_LoadWAV_RW),
    YT_LINKED(Mix_FreeChunk),
    YT_LINKED(Mix_PlayChannelTimed),
    YT_LINKED(Mix_HaltChannel),
    YT_LINKED(Mix_Playing),
    YT_LINKED(Mix_Volume),
    YT_LINKED(Mix_GetChunk),
    YT_LINKED(TTF_Init),
    YT_LINKED(TTF_Quit),
    YT_LINKED(TTF_OpenFont),
    YT_LINKED(TTF_CloseFont),
    YT_LINKED(TTF_SetFontWrappedAlign),
    YT_LINKED(TTF_RenderUTF8_Blended_Wrapped),
};
#undef YT_LINKED
const char* const kLibraries[] = {"SDL2_image", "SDL2_mixer", "SDL2_ttf"};
}  // namespace

void* openSharedObject(const char* file) {
    for (const char* l : kLibraries)
        if (std::strstr(file, l)) return const_cast<char*>(l);
    SDL_SetError("%s is not part of the page", file);  // libcurl: the page fetches through the browser
    return nullptr;
}

void* sharedObjectFunction(void*, const char* name) {
    for (const Linked& l : kLinked)
        if (std::strcmp(l.name, name) == 0) return l.function;
    return nullptr;
}

const char* sharedObjectError() { return SDL_GetError(); }

}  // namespace yt
