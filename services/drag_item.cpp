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

bool DragItem::glideHome(Vec3 home, float speed, float dt) {
    Vec3 p = moveTowards(self()->position(), home, speed * dt);
    self()->setPosition(p);
    return (p - home).sqrMagnitude() < 1e-10f;
}

void DragItem::setOrderIfSprite(int order) {
    if (self()->sprite()) self()->setDrawOrder(order);
}

int DragItem::currentOrder() const { return self()->drawOrder(); }

}  // namespace yt
