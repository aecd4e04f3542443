#include "services/drag_item.h"

#include "platform/content.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace yt {

void DragItem::followPointer() {
    Engine& e = *Engine::current();
    Vec2 p = e.input().pointerPosition();
    Vec3 w = e.screenToWorld({p.x, p.y, 0});
    Vec3 pos = self()->position();
    self()->setPosition({w.x, w.y, pos.z});
}

void DragItem::holdAnimation() {
    if (Ref<ClipAnimation> c = self()->clip()) c->stop();
    if (Ref<StateMachine> m = self()->animator()) m->setEnabled(false);
}

void DragItem::resumeAnimation() {
    if (Ref<ClipAnimation> c = self()->clip()) c->play();
    if (Ref<StateMachine> m = self()->animator()) m->setEnabled(true);
}

// Home when under 0.00001 units away; rounding can leave it that close
// without landing, so it is put exactly there, or each new press would store
// a home a little off the last one.
bool DragItem::glideHome(Vec3 home, float speed, float dt) {
    Vec3 p = moveTowards(self()->position(), home, speed * dt);
    bool arrived = (p - home).sqrMagnitude() < 1e-10f;
    self()->setPosition(arrived ? home : p);
    return arrived;
}

void DragItem::setOrderIfSprite(int order) {
    if (self()->sprite()) self()->setDrawOrder(order);
}

}  // namespace yt
