#include "services/hand.h"

#include "platform/engine.h"

namespace yt {

void Hand::onStart() {
    instance = this;
    if (self()->childCount() == 0) {
        Engine::current()->contentError(self()->path() + " has no child to use as the hand's picture");
        return;
    }
    hand = self()->child(0);
    hand->setActive(false);
}

void Hand::trace(const char* action) {
    Engine* e = Engine::current();
    if (!e) return;
    Vec3 p = self()->position();
    Trace::Fields f;
    f["action"] = action;
    f["x"] = p.x;
    f["y"] = p.y;
    e->traceEvent("hand", f);
}

// A detached hand is the stand-in a missing Instance hands out; the engine has
// reported the missing reference already.
void Hand::ShowHand() {
    if (!attached() || !hand) return;  // without a picture: said once at start-up
    hand->setActive(true);
    trace("show");
}

void Hand::HideHand() {
    if (!attached() || !hand) return;
    hand->setActive(false);
    trace("hide");
}

void Hand::Reposition(Vec3 pos) {
    if (!attached()) return;
    self()->setPosition(pos);
    trace("reposition");
}

void Hand::handPos() {
    if (!attached()) return;
    if (!markerSource) {
        Engine::current()->contentError("handPos: no level has told the hand where its marker is");
        return;
    }
    ObjectRef marker = markerSource();
    if (!marker) {
        marker.reportMissing();  // names the scene file and field that left it empty, where one did
        return;
    }
    Reposition(marker->position());
}

YT_COMPONENT(Hand);

}  // namespace yt
