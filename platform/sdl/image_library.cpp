/*
 * Opens SDL2_image at run time under either of two file names and looks up the two functions that
 * ImageLibrary holds.
 */
#include "platform/sdl/image_library.h"

#include "platform/shared_library.h"

namespace yt {

const ImageLibrary* imageLibrary(std::string& why) {
    static SharedLibrary so{"libSDL2_image-2.0.so.0", "libSDL2_image.so"};
    return so.functions<ImageLibrary>(why, [](SharedLibrary& so, ImageLibrary& f, std::string& w) {
        so.find("IMG_LoadTyped_RW", f.LoadTyped_RW, w);
        so.find("IMG_SavePNG", f.SavePNG, w);
    });
}

}  // namespace yt
