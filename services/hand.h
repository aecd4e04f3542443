// The hint hand: a pointing hand that the level scripts show at the next
// thing the child should touch, move about, and hide once the child acts.
// Two objects: the outer one carries this component and is the one moved; its
// first child, `hand`, is the picture shown and hidden.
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

    // The supermarket level tells the hand where its marker is; other levels
    // leave it unset. A plain function, so it can never outlive what it reads.
    using MarkerSource = ObjectRef (*)();
    static void setMarkerSource(MarkerSource source) { markerSource = source; }

    void onStart() override;

private:
    void trace(const char* action);
    inline static Ref<Hand> instance;
    inline static MarkerSource markerSource = nullptr;
};

}  // namespace yt
