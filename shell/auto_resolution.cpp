#include "shell/auto_resolution.h"

#include "platform/display.h"

namespace yt {

// The scenes are laid out for a 16:9 view 14.6 units high. A landscape screen
// narrower than that would cut both sides, so there the view grows until the
// 16:9 width fits; 16:9, wider screens and portrait ones keep the plain sizes.
float AutoResolution::viewSize(int w, int h, float size) {
    if (w > h && static_cast<long long>(w) * 9 < static_cast<long long>(h) * 16)
        return size * 16.0f * static_cast<float>(h) / (9.0f * static_cast<float>(w));
    return size;
}

void AutoResolution::onStart() {
    Engine& e = *Engine::current();
    // Whole-number division: landscape screens give 0, tall phones 2 or more.
    int q = e.screenHeight() / e.screenWidth();
    ratio = static_cast<float>(q);
    float size = viewSize(e.screenWidth(), e.screenHeight(), q < 2 ? 7.3f : 8.3f);
    if (Camera* cam = e.mainCamera()) cam->orthographicSize = size;
    else e.contentError("AutoResolution found no camera to fit");
    // The strip stays 0.8 below the top edge of the view.
    BlackStrip->setPosition({0, size - 0.8f, 0});
}

YT_COMPONENT(AutoResolution);

}  // namespace yt
