// The desktop's loader for platform/shared_library.h: SDL's.
#include "platform/shared_library.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

namespace yt {

void* openSharedObject(const char* file) { return SDL_LoadObject(file); }
void* sharedObjectFunction(void* library, const char* name) { return SDL_LoadFunction(library, name); }
const char* sharedObjectError() { return SDL_GetError(); }

}  // namespace yt
