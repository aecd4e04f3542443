// The knife on the board: each tap makes the next of its four cuts (the
// apple, the mango, the strawberry, then the potato). Which cut a tap makes
// is kept in the knife's own flags, which carry across the whole level:
// exactly one of them is false whenever the knife can be tapped, and it names
// the cut the next tap makes.
#pragma once

#include "platform/members.h"
#include "platform/sequence.h"

namespace yt {

class knifeTouch : public Component {
    YT_CLASS(knifeTouch, Component)
public:
    YT_FIELD(int, order);    // the knife's draw order before its last cut; read by nothing
    YT_FIELD(bool, veg1);    // the first cut has been made (the scene leaves it false)
    YT_FIELD(bool, veg2);    // the second cut is not allowed yet / has been made
    YT_FIELD(bool, veg3);    // the third
    YT_FIELD(bool, bread1);  // the fourth, the potato

    YT_SEQUENCE(vegi1);
    YT_SEQUENCE(vegi2);
    YT_SEQUENCE(vegi3);
    YT_SEQUENCE(vegi4);

    static Ref<knifeTouch> Instance() { return instance; }
    void onStart() override;
    void onPress() override;
    bool takesPresses() const override { return true; }

private:
    void cutStart();
    // One cut: what it cuts is hidden and its pieces shown 3.5 s after the
    // tap; a second later the next cut is allowed; 2 s after that the next
    // step of the kitchen starts.
    Sequence cut(ObjectRef whole, ObjectRef pieces, int voicesBefore, int voicesAfter, bool* allowNext,
                 const char* then);
    inline static Ref<knifeTouch> instance;
};

}  // namespace yt
