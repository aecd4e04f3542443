/*
 * Opens and closes panels with a spin, a change of scale and an optional fade, or slides objects
 * along one axis. The overloads that take a name look up the panel and then use the ObjectRef
 * ones, which lead to open and close. Hiding ends in a callback by name, HideMe or HideMeMove,
 * because the object has to stay active until its tween is over.
 */
#include "shell/panel_handler.h"

#include "platform/tween.h"
#include "promo/ad_mob_manager.h"
#include "services/extension_methods.h"

namespace yt {

namespace {
TweenSystem& tweens() { return Engine::current()->system<TweenSystem>(); }

// Whatever is not "y" or "z" gives x, so callers check the name with knownAxis first.
float& axisOf(Vec3& v, const std::string& axis) {
    if (axis == "y") return v.y;
    if (axis == "z") return v.z;
    return v.x;
}

bool knownAxis(const std::string& axis) {
    if (axis == "x" || axis == "y" || axis == "z") return true;
    Engine::current()->contentError("slide along an unknown axis \"" + axis + "\"; the object stays");
    return false;
}
}  // namespace

ObjectRef PanelHandler::ChoosePanel(const std::string& panel) const {
    if (panel == "Privacy") return privacyPanel;
    if (panel == "Moregame") return moregamePanel;
    if (panel == "BigAd") return bigAdPanel;
    if (panel == "Learn") return learnMorePanel;
    return {};
}

void PanelHandler::ShowPanel(std::string panel) {
    AdMobManager::Instance()->RemoveBannerAd();
    if (ObjectRef p = ChoosePanel(panel); p.isSet()) ShowPanel(p);
}

void PanelHandler::HidePanel(std::string panel) {
    ObjectRef p = ChoosePanel(panel);
    if (p.isSet()) HidePanel(p);
    else AdMobManager::Instance()->showBanner();  // a name of no panel: only the banner comes back
}

void PanelHandler::ShowPanel(ObjectRef panel) { open(panel, true); }

// The banner is asked for before close runs, so it comes back even when close returns early.
void PanelHandler::HidePanel(ObjectRef panel) {
    AdMobManager::Instance()->showBanner();
    close(panel, true);
}

void PanelHandler::ShowObj(ObjectRef obj) { open(obj, false); }
void PanelHandler::HideObj(ObjectRef obj) { close(obj, false); }

void PanelHandler::open(ObjectRef panel, bool fade) {
    // A panel that is already active is left alone, so a second call cannot restart its animation.
    if (!panel || panel->activeSelf()) return;
    panel->show();
    if (fade && panel->childCount() == 0) {
        Engine::current()->contentError(panel->path() + " has no content to animate; shown as it is");
        return;
    }
    // With a fade the first child spins and grows while the panel around it fades in; without one
    // the object itself is animated.
    panelChild = fade ? panel->child(0) : panel;
    ObjectRef content = panelChild;
    content->setLocalScale({0, 0, 0});
    content->setRotation(Quat::euler(0, 0, 180));
    tweens().start(content, {.kind = TweenKind::RotateTo, .target = {0, 0, 0}, .duration = kTime});
    tweens().start(content, {.kind = TweenKind::ScaleTo, .target = {1, 1, 1}, .duration = kTime});
    if (fade) ExtensionMethods::FadeTo(panel, 0, 1, kTime);
}

void PanelHandler::close(ObjectRef panel, bool fade) {
    if (!panel) return;
    if (fade && panel->childCount() == 0) {
        Engine::current()->contentError(panel->path() + " has no content to animate; left as it is");
        return;
    }
    panelChild = fade ? panel->child(0) : panel;
    ObjectRef content = panelChild;
    // Without this check the resets below would make content that is still moving jump to full
    // size and upright.
    if (tweens().count(content) > 0) return;  // still opening or closing
    content->setLocalScale({1, 1, 1});
    content->setRotation(Quat::euler(0, 0, 0));
    tweens().start(content, {.kind = TweenKind::RotateTo, .target = {0, 0, 180}, .duration = kTime});
    tweens().start(content, {.kind = TweenKind::ScaleTo,
                             .target = {0, 0, 0},
                             .duration = kTime,
                             .onComplete = {object(), "HideMe", panel}});
    if (fade) ExtensionMethods::FadeTo(panel, 1, 0, kTime);
}

void PanelHandler::ShowObj(ObjectRef obj, const std::string& axis, const std::string& easeType, float moveAmount,
                           float time) {
    if (!obj || obj->activeSelf() || !knownAxis(axis)) return;
    obj->show();
    Vec3 home = obj->position();
    Vec3 away = home;
    // moveAmount is a coordinate, not a distance: with home at (1, 2, 0), axis "y" and 10, the
    // slide starts at (1, 10, 0) and ends at home.
    axisOf(away, axis) = moveAmount;
    obj->setPosition(away);
    tweens().start(obj, {.kind = TweenKind::MoveTo, .target = home, .easing = easeType, .duration = time});
}

void PanelHandler::HideObj(ObjectRef obj, const std::string& axis, const std::string& easeType, float moveAmount,
                           float time) {
    if (!obj || tweens().count(obj) > 0 || !knownAxis(axis)) return;
    Vec3 away = obj->position();
    axisOf(away, axis) = moveAmount;
    tweens().start(obj, {.kind = TweenKind::MoveTo,
                         .target = away,
                         .easing = easeType,
                         .duration = time,
                         .onStart = {object(), "SetPosition", obj},
                         .onComplete = {object(), "HideMeMove", obj}});
}

void PanelHandler::SetPosition(ObjectRef obj) { startPos = obj->position(); }

void PanelHandler::HideMe(ObjectRef obj) { obj->hide(); }

// The position noted in startPos is put back before hiding, because the next sliding ShowObj takes
// the object's current position as its home.
void PanelHandler::HideMeMove(ObjectRef obj) {
    obj->setPosition(startPos);
    obj->hide();
}

YT_COMPONENT(PanelHandler);

}  // namespace yt
