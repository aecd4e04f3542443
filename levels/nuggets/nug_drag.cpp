#include "levels/nuggets/nug_drag.h"

#include "levels/nuggets/level3_manager.h"

namespace yt {

namespace {
// What a matching row does besides starting its sequence.
enum class Action {
    Accept,        // taken, then the sequence; stops following; hand hidden
    Serve,         // the sequence; stops following; hand hidden (the sequence switches the trigger off)
    SendHome,      // glides back to where it was pressed, pressable again on arrival
    Pour,          // the oil: taken, the sequence; the hand stays until the release
    StartAndStop,  // the sequence; hand hidden; stops following
};
}  // namespace

// What happens when a kitchen item touches something. Every row is tested on
// every contact: the other object's tag and this item's own name.
void nugDrag::onContact(SceneObject& other) {
    static const struct {
        const char* tag;
        const char* name;  // nullptr: any item
        Action action;
        const char* sequence;
    } rows[] = {
        {"sandwitch", "meatPlate", Action::Accept, "ExitItem"},
        {"fryPan", "plateNug", Action::Accept, "NugBake"},
        {"trolli", "fryPanNug", Action::Serve, "NugMove"},
        {"black", nullptr, Action::SendHome, nullptr},
        {"fryPan", "oil", Action::Pour, "StartOil"},
        {"Tray", "veg1", Action::StartAndStop, "vegi1"},
        {"Tray", "veg2", Action::StartAndStop, "vegi2"},
        {"Tray", "veg3", Action::StartAndStop, "vegi3"},
        {"Bowl", "sideTray1", Action::StartAndStop, "trayMove"},
        {"Bowl", "cream", Action::StartAndStop, "creamMove"},
        {"Tray", "potato", Action::StartAndStop, "potatoMove"},
        {"fryPan", "trayItem", Action::StartAndStop, "trayItem1"},
        {"Cart", "panFries", Action::StartAndStop, "bakedFries"},
    };
    for (const auto& row : rows) {
        if (other.tag() != row.tag || (row.name && self()->name() != row.name)) continue;
        Ref<Level3Manager> manager = Level3Manager::Instance();
        switch (row.action) {
        case Action::Accept:
            taken(self());
            manager->startSequence(row.sequence);
            isStop = true;
            hand().HideHand();
            break;
        case Action::Serve:
            manager->startSequence(row.sequence);
            isStop = true;
            hand().HideHand();
            break;
        case Action::SendHome:
            isDone = true;
            self()->trigger()->disable();
            hand().HideHand();
            isStop = true;
            break;
        case Action::Pour:
            taken(manager->oil);
            manager->startSequence(row.sequence);
            isStop = true;
            break;
        case Action::StartAndStop:
            manager->startSequence(row.sequence);
            hand().HideHand();
            isStop = true;
            break;
        }
    }
}

YT_COMPONENT(nugDrag);

}  // namespace yt
