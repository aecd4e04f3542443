/*
 * Lets an add-on be dragged to the tray. Dragging halts the plate's clip and state machine, and
 * release starts both again. Touching the tray starts the sequence chosen by the add-on's name and
 * sets workEnd, after which drags are ignored.
 */
#include "levels/burger/add_on_drag.h"

#include "levels/burger/level2_manager.h"
#include "platform/display.h"

namespace yt {

namespace {
ObjectRef plate() { return Level2Manager::Instance()->plate; }
}  // namespace

void AddOnDrag::onDrag() {
    if (workEnd) return;
    isDone = false;
    // Tested after isDone is cleared, so a stopped add-on still counts as not done.
    if (isStop) return;
    followPointer();
    if (Ref<ClipAnimation> c = plate()->clip()) c->stop();
    if (Ref<StateMachine> m = plate()->animator()) m->setEnabled(false);
}

void AddOnDrag::onRelease() {
    isDone = !sendToHandIfTapped();
    hand().HideHand();
    sound().StopAudio("drop");
    if (Ref<ClipAnimation> c = plate()->clip()) c->play();
    if (Ref<StateMachine> m = plate()->animator()) m->setEnabled(true);
}

// Only the tray takes an add-on, each by its own name.
void AddOnDrag::onContact(SceneObject& other) {
    static const struct {
        const char* tag;
        const char* name;
        const char* sequence;
    } rows[] = {
        {"Tray", "adOn1 (1)", "AdOn1"},
        {"Tray", "adOn1 (2)", "AdOn2"},
        {"Tray", "adOn1", "AdOn3"},
    };
    for (const auto& row : rows) {
        // Names must match exactly, so "adOn1 (1)" never takes the "adOn1" row.
        if (other.tag() != row.tag || self()->name() != row.name) continue;
        Level2Manager::Instance()->startSequence(row.sequence);
        workEnd = true;
    }
}

YT_COMPONENT(AddOnDrag);

}  // namespace yt
