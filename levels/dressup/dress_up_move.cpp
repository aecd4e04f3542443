#include "levels/dressup/dress_up_move.h"

#include "levels/dressup/level4_manager.h"
#include "platform/engine.h"

namespace yt {

// The copy touching a drop area: stars, the area's category put on with that
// category's last choice, and the copy gone. Every row is tested on every
// contact; the area's tag alone says the category, whatever the copy shows.
void DressUpMove::onContact(SceneObject& other) {
    static const struct {
        const char* tag;
        const char* name;
        void (Level4Manager::*change)();
    } rows[] = {
        {"dummy1", "dummyDress", &Level4Manager::CapChange},
        {"dummy2", "dummyDress", &Level4Manager::BrasletChange},
        {"dummy3", "dummyDress", &Level4Manager::nacklessChange},
        {"dummy4", "dummyDress", &Level4Manager::GlassChange},
    };
    for (const auto& row : rows) {
        if (other.tag() != row.tag || self()->name() != row.name) continue;
        sound().PlayAudio("Stars");
        Level4Manager::Instance()->StarPart->play();
        (*Level4Manager::Instance().*row.change)();
        hand().HideHand();
        self()->hide();
    }
}

YT_COMPONENT(DressUpMove);

}  // namespace yt
