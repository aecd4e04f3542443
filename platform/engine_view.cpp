// The view: the screen's size, the main camera and the canvas, and the
// conversions between screen pixels, world units and canvas units.
#include <algorithm>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

void Engine::setScreenSize(int w, int h) {
    // At least one pixel each way, since screenToWorld divides by the height.
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
    if (Canvas* c = canvas()) c->layout();
}

// An active camera named "Main Camera" wins wherever it stands in the list; otherwise the first
// active one is taken, and null means there is none.
Camera* Engine::mainCamera() const {
    Camera* first = nullptr;
    for (const Ref<Component>& r : componentsOf(ComponentKind::Camera)) {
        auto* c = static_cast<Camera*>(r.get());
        if (!c || !c->object()->activeInHierarchy()) continue;
        if (c->object()->name() == "Main Camera") return c;
        if (!first) first = c;
    }
    return first;
}

Canvas* Engine::canvas() const {
    for (const Ref<Component>& r : componentsOf(ComponentKind::Canvas))
        if (auto* c = static_cast<Canvas*>(r.get()); c && c->object()->activeInHierarchy()) return c;
    return nullptr;
}

Vec3 Engine::screenToWorld(Vec3 screen) const {
    Vec3 cam{0, 0, -10};
    float size = 5;
    if (Camera* c = mainCamera()) {
        cam = c->object()->position();
        size = c->orthographicSize;
    }
    // The orthographic size is half the visible height. With size 5 and 720 pixels, a pixel is
    // 10/720 units, so y = 720 lies 5 units above the camera. Without a camera, the defaults above
    // apply.
    float perPixel = 2 * size / static_cast<float>(screenH_);
    return {cam.x + (screen.x - screenW_ * 0.5f) * perPixel, cam.y + (screen.y - screenH_ * 0.5f) * perPixel,
            cam.z + screen.z};
}

// Undoes screenToWorld for x and y and ignores depth; its camera defaults must stay equal to the
// ones there.
Vec2 Engine::worldToScreen(Vec3 world) const {
    Vec3 cam{0, 0, -10};
    float size = 5;
    if (Camera* c = mainCamera()) {
        cam = c->object()->position();
        size = c->orthographicSize;
    }
    float perUnit = static_cast<float>(screenH_) / (2 * size);
    return {screenW_ * 0.5f + (world.x - cam.x) * perUnit, screenH_ * 0.5f + (world.y - cam.y) * perUnit};
}

// Canvas coordinates count from the middle of the screen: at 1280x720 and scale 2, (10, 0) lands
// on (660, 360).
Vec2 Engine::canvasToScreen(Vec2 p) const {
    Canvas* c = canvas();
    float s = c ? c->scale() : 1;
    return {screenW_ * 0.5f + p.x * s, screenH_ * 0.5f + p.y * s};
}

Vec2 Engine::screenToCanvas(Vec2 p) const {
    Canvas* c = canvas();
    float s = c ? c->scale() : 1;
    return {(p.x - screenW_ * 0.5f) / s, (p.y - screenH_ * 0.5f) / s};
}

// Picks the point by what the object has: the middle of its canvas box for UI, else the middle of
// its trigger box, else its position.
Vec2 Engine::screenPositionOf(const SceneObject& o) const {
    if (o.isUI()) {
        Vec2 mn, mx;
        o.canvasBox(mn, mx);
        return canvasToScreen({(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f});
    }
    if (Ref<BoxTrigger> t = o.trigger()) {
        Vec2 mn, mx;
        t->box(mn, mx);
        return worldToScreen({(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, 0});
    }
    return worldToScreen(o.position());
}

}  // namespace yt
