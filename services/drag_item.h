// What the draggable items of every level share: the centre jumping under the
// pointer, the item's own animation held still while it is carried, the
// straight glide home at a constant speed, and the kind answer to a drop
// where it does not belong: a shake of the head and a soft "boing".
//
// The mechanics, each a base class that knows no level:
//  - GlideDrag (the burger's ItemDrag): lifts itself to draw order 100 while
//    held, glides home on release at 7 units a second; a contact handler
//    accepts it with workEnd.
//  - ContactDrag (the supermarket's ShopDrag, the nuggets' nugDrag, the
//    lunchbox's tiffenDrag): a contact handler accepts it (isStop) or sends
//    it home at 10 units a second; let go where nothing took it, it goes home
//    the same way. ShopDrag also sets draw order 13 while held.
//  - FollowDrag (the wardrobe's DressUpMove): follows the pointer from the
//    moment it is shown, until one release on it.
// The registered classes, with their contact tables of tags and names, live
// in the levels' folders.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace yt {

class DragItem : public Component {
public:
    bool takesPresses() const override { return true; }
    bool onItsWay() const override { return toHand_; }

    // Tapping to play (the "tapToPlay" setting): a tap on the item, the finger
    // lifted within kTapSlop of where it went down, sends it at kTapSpeed to
    // where the hint hand points, as if carried there; let go there untaken,
    // it goes home.
    static constexpr float kTapSpeed = 9, kTapSlop = 0.6f;

    void notePress();           // in onPress: where the finger went down
    bool sendToHandIfTapped();  // in onRelease: true when a tap sent it on its way

    // The kind answer: carried (not tapped) and let go where nothing takes it,
    // it shakes its head, a wobble about z of kShakeDegrees dying away over
    // kShakeSeconds, with the "boing", while it glides home. Nothing scolds,
    // nothing is counted.
    static constexpr float kShakeSeconds = 0.45f, kShakeDegrees = 14;
    bool shaking() const { return shakeLeft_ > 0; }

protected:
    bool carried() const;      // since the press, the finger has moved further than kTapSlop
    void shakeNo();            // starts the answer; the item's animation is held until it ends
    void stepShake(float dt);  // every frame

    // Every frame, on its way: moves it on, the animation held as while carried,
    // until a contact has `taken` it or it has waited a frame at the hand.
    enum class Tap { None, OnItsWay, Taken, Missed };
    Tap followTap(float dt, bool taken);

    void followPointer();    // world x and y to the pointer's, z kept
    void holdAnimation();    // clip stopped, state machine off
    void resumeAnimation();  // clip played from its start, state machine on
    // Moves towards `home` by at most speed x dt; true once there.
    bool glideHome(Vec3 home, float speed, float dt);
    void setOrderIfSprite(int order);  // items without a sprite have no draw order

private:
    Vec3 pressedAt_{};  // world point where the finger went down
    Quat restRotation_{};
    float shakeLeft_ = 0;
    Vec3 handAt_{};
    bool toHand_ = false, atHand_ = false;
};

}  // namespace yt
