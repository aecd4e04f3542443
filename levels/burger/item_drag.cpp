#include "levels/burger/item_drag.h"

#include "levels/burger/level2_manager.h"

namespace yt {

namespace {

// What a row does besides starting its sequence.
enum class Then {
    Accept,    // the drop is taken: drags are ignored from now on
    Vanish,    // the item (the manager's field `vanishes`) is hidden at once, with a burst
    Pour,      // the oil: it pours, stops taking contacts, and its own ExitItem runs
    SendHome,  // not here: straight home, and not pressable until it gets there
};

struct Row {
    const char* tag;       // of the other object
    const char* name;      // the item's own name; nullptr for any
    const char* sequence;  // started on the manager (on the item itself for Pour)
    bool hidesHand;
    Then then;
    ObjectRef Level2Manager::*vanishes = nullptr;
};

// Every row is tested on every contact, in this order; none stops the others.
const Row kRows[] = {
    {"fryPan", "oil", "ExitItem", false, Then::Pour},
    {"black", nullptr, nullptr, false, Then::SendHome},
    {"fryPan", "egg", "eggBaked", true, Then::Accept},
    {"Cart", "fryPanEgg", "eggBaked1", true, Then::Accept},
    {"sandwitch", "bread", "breadMake", true, Then::Accept},
    {"fryPan", "meat", "meatBaked", true, Then::Accept},
    {"trolli", "fryPanMeat", "meatBaked1", true, Then::Vanish, &Level2Manager::fryPanMeat},
    {"Tray", "veg1", "vegi1", false, Then::Accept},  // the release hides the hand
    {"Tray", "veg2", "vegi2", false, Then::Accept},
    {"Tray", "veg3", "vegi3", false, Then::Accept},
    {"Tray", "makerBread", "makerBread1", true, Then::Vanish, &Level2Manager::makerBread},
    {"Tray", "meatPlate", "meatPlate1", true, Then::Accept},
};

}  // namespace

void ItemDrag::onContact(SceneObject& other) {
    for (const Row& row : kRows) {
        if (other.tag() != row.tag || (row.name && self()->name() != row.name)) continue;
        switch (row.then) {
        case Then::Pour: {
            Ref<Level2Manager> m = Level2Manager::Instance();
            taken(m->oil);
            startSequence(row.sequence);
            workEnd = true;
            break;
        }
        case Then::SendHome:
            workEnd = true;
            isDone = true;
            self()->trigger()->disable();
            break;
        case Then::Vanish: {
            Ref<Level2Manager> m = Level2Manager::Instance();
            ((*m).*row.vanishes)->hide();
            m->startSequence(row.sequence);
            hand().HideHand();
            m->explosion->play();
            break;
        }
        case Then::Accept:
            Level2Manager::Instance()->startSequence(row.sequence);
            if (row.hidesHand) hand().HideHand();
            workEnd = true;
            break;
        }
    }
}

// After the oil's drop: it runs into the pan (the sound, and Mommy cheers),
// then the egg is ready.
Sequence ItemDrag::ExitItem() {
    co_await wait(1);
    sound().PlayAudio("drop");
    Level2Manager::Instance()->Mommy->child(0)->setFlag("oil");
    co_await wait(7);
    sound().StopAudio("drop");
    makeReady(Level2Manager::Instance()->egg);
}

YT_COMPONENT(ItemDrag);

}  // namespace yt
