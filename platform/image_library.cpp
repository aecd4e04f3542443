/*
 * Opens SDL2_image on the first call and keeps the outcome, good or bad, so later calls repeat
 * that answer and do not try again.
 */
#include "platform/image_library.h"

#include "platform/shared_library.h"

namespace yt {

const ImageLibrary* imageLibrary(std::string& why) {
    static SharedLibrary so{"libSDL2_image-2.0.so.0", "libSDL2_image.so"};
    static struct Loaded {
        ImageLibrary lib{};
        bool ok = false;
        std::string why;
    } const loaded = [] {
        Loaded l;
        // The single & looks up both functions even when the first fails.
        if (so.open(l.why))
            l.ok = so.find("IMG_LoadTyped_RW", l.lib.LoadTyped_RW, l.why) & so.find("IMG_SavePNG", l.lib.SavePNG, l.why);
        return l;
    }();
    why = loaded.why;
    return loaded.ok ? &loaded.lib : nullptr;
}

}  // namespace yt
