// The kitchen's taps: the knife (ItemTouch), which cuts the vegetable on the
// tray each time the script arms it; the bread on the tray (itemTouch1),
// whose tap puts the cut vegetables on it; and the ketchup (itemTouch2).
#pragma once

#include "platform/members.h"

namespace yt {

// A tap runs every armed action and disarms it; a flag reads true while its
// action is disarmed. In play exactly one is armed whenever the knife can be
// tapped.
class ItemTouch : public Component {
    YT_CLASS(ItemTouch, Component)
public:
    int order = 0;      // the knife's draw order before a cut lifts it
    bool veg1 = false;  // the first cut: armed from the start
    bool veg2 = true;   // the second and third: armed by the cut before them
    bool veg3 = true;
    bool bread1 = true;  // armed by the third cut; starts the manager's Bred1
    bool bread2 = true;  // never armed

    // The knife's cuts: the vegetable on the tray gives way to its layer of
    // the burger, then the manager gets the next vegetable ready.
    YT_SEQUENCE(vegi1);
    YT_SEQUENCE(vegi2);
    YT_SEQUENCE(vegi3);

    static Ref<ItemTouch> Instance() { return instance; }
    void onStart() override;
    void onPress() override;
    bool takesPresses() const override { return true; }

private:
    void beginCut();
    // `voiceFirst`: the spoken praise before the jingle, not after it;
    // `arms`: the cut this one arms once it is done (none after the last).
    Sequence cut(ObjectRef whole, size_t layer, bool voiceFirst, bool ItemTouch::*arms, const char* then);
    inline static Ref<ItemTouch> instance;
};

class itemTouch1 : public Component {
    YT_CLASS(itemTouch1, Component)
public:
    YT_FIELD(bool, bred1);  // false while the tap is armed
    YT_FIELD(bool, bred2);  // never armed

    static Ref<itemTouch1> Instance() { return instance; }
    void onStart() override;
    void onPress() override;
    bool takesPresses() const override { return true; }

private:
    inline static Ref<itemTouch1> instance;
};

// Every tap starts the manager's Ketchuo again.
class itemTouch2 : public Component {
    YT_CLASS(itemTouch2, Component)
public:
    static Ref<itemTouch2> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onPress() override;
    bool takesPresses() const override { return true; }

private:
    inline static Ref<itemTouch2> instance;
};

}  // namespace yt
