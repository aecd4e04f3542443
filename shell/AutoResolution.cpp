/*
 * At start-up picks one of two camera sizes from the whole-number height to width quotient and
 * places the strip 0.8 short of that size.
 */
#include "shell/AutoResolution.h"

#include "platform/display.h"

using namespace yt;

void AutoResolution::onStart() {
    Engine& e = *Engine::current();
    // Whole-number division: landscape screens give 0, tall phones 2 or more.
    int q = e.screenHeight() / e.screenWidth();
    ratio = static_cast<float>(q);
    Camera* cam = e.mainCamera();
    // A 1080 x 1920 screen gives 1 and takes the smaller view; 1080 x 2160 gives 2.
    if (q < 2) {
        if (cam) cam->orthographicSize = 7.3f;
        BlackStrip->setPosition({0, 6.5f, 0});
    } else {
        if (cam) cam->orthographicSize = 8.3f;
        BlackStrip->setPosition({0, 7.5f, 0});
    }
    if (!cam) e.contentError("AutoResolution found no camera to fit");
}

void AutoResolution::describe(ClassBuilder<AutoResolution>& c) {
    c.field("ratio", &AutoResolution::ratio).field("BlackStrip", &AutoResolution::BlackStrip);
}
YT_COMPONENT(AutoResolution);
