/*
 * Enables the triggers of one pair of children and disables the other pair's, so the object needs
 * at least six children.
 */
#include "shell/on_off.h"

#include "platform/display.h"

namespace yt {

void OnOff::setTriggers(bool firstPair, bool lastPair) {
    SceneObject* o = self();
    const size_t first[] = {0, 1}, last[] = {4, 5};
    for (size_t i : last) o->child(i)->trigger()->setEnabled(lastPair);
    for (size_t i : first) o->child(i)->trigger()->setEnabled(firstPair);
}

void OnOff::Down() { setTriggers(true, false); }
void OnOff::Up() { setTriggers(false, true); }

YT_COMPONENT(OnOff);

}  // namespace yt
