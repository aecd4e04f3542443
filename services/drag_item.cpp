#include "services/drag_item.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/engine.h"
#include "services/hand.h"
#include "services/sound_manager.h"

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

void DragItem::notePress() {
    Engine& e = *Engine::current();
    Vec2 p = e.input().pointerPosition();
    pressedAt_ = e.screenToWorld({p.x, p.y, 0});
    toHand_ = false;
    if (shaking()) {  // caught again: it stops saying no
        shakeLeft_ = 0;
        self()->setLocalRotation(restRotation_);
    }
}

bool DragItem::sendToHandIfTapped() {
    Engine& e = *Engine::current();
    if (!e.settings().get(setting::tapToPlay) && !e.input().byKey()) return false;
    Ref<Hand> hand = Hand::Instance();
    if (!hand || !hand->attached()) return false;
    Vec2 p = e.input().pointerPosition();
    Vec3 w = e.screenToWorld({p.x, p.y, 0});
    float dx = w.x - pressedAt_.x, dy = w.y - pressedAt_.y;
    if (dx * dx + dy * dy > kTapSlop * kTapSlop) return false;  // a drag: it was carried
    Vec3 at = hand->self()->position();
    handAt_ = {at.x, at.y, self()->position().z};
    toHand_ = true;
    atHand_ = false;
    Trace::Fields f;
    f["object"] = self()->path();
    f["x"] = handAt_.x;
    f["y"] = handAt_.y;
    e.traceEvent("tapToPlay", f);
    return true;
}

// At the hand it waits a frame: the contacts of a frame come after its moves.
DragItem::Tap DragItem::followTap(float dt, bool taken) {
    if (!toHand_) return Tap::None;
    if (taken || atHand_) {
        toHand_ = false;
        resumeAnimation();
        return taken ? Tap::Taken : Tap::Missed;
    }
    holdAnimation();
    Vec3 p = moveTowards(self()->position(), handAt_, kTapSpeed * dt);
    atHand_ = (p - handAt_).sqrMagnitude() < 1e-10f;
    self()->setPosition(atHand_ ? handAt_ : p);
    return Tap::OnItsWay;
}

bool DragItem::carried() const {
    Engine& e = *Engine::current();
    Vec2 p = e.input().pointerPosition();
    Vec3 w = e.screenToWorld({p.x, p.y, 0});
    float dx = w.x - pressedAt_.x, dy = w.y - pressedAt_.y;
    return dx * dx + dy * dy > kTapSlop * kTapSlop;
}

void DragItem::shakeNo() {
    if (!shaking()) restRotation_ = self()->localRotation();
    shakeLeft_ = kShakeSeconds;
    holdAnimation();  // its own clip would turn it back at once
    SoundManager::Instance()->PlayAudio("boing");
}

// Three swings each way, each smaller than the last, ending at rest.
void DragItem::stepShake(float dt) {
    if (!shaking()) return;
    shakeLeft_ = std::max(shakeLeft_ - dt, 0.0f);
    float t = 1 - shakeLeft_ / kShakeSeconds;
    float angle = kShakeDegrees * (1 - t) * std::sin(t * 3 * 2 * 3.14159265f);
    self()->setLocalRotation(restRotation_ * Quat::euler(0, 0, angle));
    if (shaking()) return;
    self()->setLocalRotation(restRotation_);
    resumeAnimation();
}

void DragItem::setOrderIfSprite(int order) {
    if (self()->sprite()) self()->setDrawOrder(order);
}

}  // namespace yt
