#include "levels/lunchbox/tiffen_drag.h"

#include "levels/lunchbox/tiffen_manager.h"
#include "services/hand.h"

namespace yt {

// What happens when a lunchbox item touches something: packed, if it is the
// lunchbox. Every row is tested on every contact.
void tiffenDrag::onContact(SceneObject& other) {
    static const struct { const char* tag; const char* name; const char* sequence; } rows[] = {
        {"tiffen", "item1", "Item2Start"},
        {"tiffen", "item2", "Item3Start"},
        {"tiffen", "item3", "LevelUpp"},
    };
    for (const auto& row : rows) {
        if (other.tag() != row.tag || self()->name() != row.name) continue;
        self()->setFlag("b2");
        self()->trigger()->disable();
        isStop = true;
        Hand::Instance()->HideHand();
        tiffenManager::Instance()->startSequence(row.sequence);
    }
}

YT_COMPONENT(tiffenDrag);

}  // namespace yt
