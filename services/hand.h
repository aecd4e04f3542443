// The hint hand: a pointing hand that the level scripts show at the next
// thing the child should touch, move about, and hide once the child acts.
// Two objects: the outer one carries this component and is the one moved; its
// first child, `hand`, is the picture shown and hidden.
//
// Help when idle: the levels `offer` the thing that is ready. After the
// setting idleHint's seconds (0: never) with no finger on the screen and the
// hand not shown by the level, the hand shows it by itself: it comes to the
// thing and moves with it to where the hand points (the target the level gave
// it), or taps on it where there is no way to go (a button); again each time
// that many seconds pass, until the thing is taken or the level offers
// another. A touch ends it at once. Traced as "hint".
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/members.h"

namespace yt {

class Hand : public Component {
    YT_CLASS(Hand, Component)
public:
    ObjectRef hand;  // taken at start-up: the first child

    static Ref<Hand> Instance() { return instance; }

    YT_METHOD(void, ShowHand);
    YT_METHOD(void, HideHand);
    void Reposition(Vec3 pos);  // a hidden hand stays hidden at its new place
    YT_METHOD(void, handPos);   // to the supermarket's marker, see markerSource

    // The thing that is ready now; `drag`: it goes to where the hand points,
    // otherwise it is pressed where it is. An empty reference offers nothing.
    void offer(ObjectRef thing, bool drag = true);
    bool idleHinting() const { return hinting_; }
    static constexpr float kHintSeconds = 2.2f;  // one showing, from coming in to going

    // The supermarket level tells the hand where its marker is; other levels
    // leave it unset. A plain function, so it can never outlive what it reads.
    using MarkerSource = ObjectRef (*)();
    static void setMarkerSource(MarkerSource source) { markerSource = source; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    void trace(const char* action);
    bool offerStands() const;  // the offered thing is still there to take
    void endHint();            // the hand back where the level put it, hidden
    void traceHint(const char* action);
    ObjectRef offered_;
    bool dragOffered_ = true, hinting_ = false;
    float idle_ = 0, hintTime_ = 0;
    Vec3 target_{};
    inline static Ref<Hand> instance;
    inline static MarkerSource markerSource = nullptr;
};

}  // namespace yt
