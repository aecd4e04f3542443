#include "levels/lunchbox/tiffen_drag.h"

#include "levels/lunchbox/tiffen_manager.h"

namespace yt {

// What happens when a lunchbox item touches something: packed, if it is the
// lunchbox. Every row is tested on every contact.
void tiffenDrag::onContact(SceneObject& other) {
    static const struct {
        const char* tag;
        const char* name;
        const char* sequence;
    } rows[] = {
        {"tiffen", "item1", "Item2Start"},
        {"tiffen", "item2", "Item3Start"},
        {"tiffen", "item3", "LevelUpp"},
    };
    for (const auto& row : rows) {
        if (other.tag() != row.tag || self()->name() != row.name) continue;
        taken(self());
        isStop = true;
        hand().HideHand();
        tiffenManager::Instance()->startSequence(row.sequence);
    }
}

YT_COMPONENT(tiffenDrag);

}  // namespace yt
