// The spoon in the bowl of mince: each of five taps scoops a spoonful onto the
// plate as the next nugget; after the fifth the oil is ready.
#pragma once

#include "platform/members.h"
#include "platform/sequence.h"

namespace yt {

class spoonTouch : public Component {
    YT_CLASS(spoonTouch, Component)
public:
    int count = 0;         // nuggets formed so far, 0 to 5
    bool endgame = false;  // the fifth tap: its nugget makes the oil ready

    YT_SEQUENCE(spoonMove);

    void onPress() override;
    bool takesPresses() const override { return true; }
};

}  // namespace yt
