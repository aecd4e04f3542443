/*
 * Drives the more-games strip: paging between its groups, filling slots and opening links. A slot,
 * its loading mark and its feed record share one index, which ties a picture that arrives late to
 * the right link.
 */
#include "promo/more_game_control.h"

#include <functional>

#include "platform/ui.h"
#include "promo/xml_loader.h"
#include "services/extension_methods.h"

namespace yt {

void MoreGameControl::onStart() {
    showDot(0);
    // Other games are for grown-ups to look at: the keys come to them last.
    std::function<void(SceneObject&)> last = [&](SceneObject& o) {
        if (Ref<Button> b = o.button()) b->highlightLast = true;
        // Visits the whole tree below the strip, skipping children that no longer resolve.
        for (ObjectRef c : o.children())
            if (SceneObject* x = c.get()) last(*x);
    };
    last(*self());
}

void MoreGameControl::showDot(size_t which) {
    if (which >= dotSprs.size()) {
        Engine::current()->contentError("the more-games strip has no page dot picture " + std::to_string(which));
        return;
    }
    ExtensionMethods::SetSprite(dot, dotSprs[which], 100, true);
}

void MoreGameControl::ShowRightGroup() {
    // A repeated press would otherwise start the move again from startPos and make the row jump
    // back.
    if (isRightGroupVisible) return;
    isRightGroupVisible = true;
    showDot(1);
    ExtensionMethods::moveTo(content, startPos, endPos, 0.7f);
}

void MoreGameControl::ShowLeftGroup() {
    if (!isRightGroupVisible) return;
    isRightGroupVisible = false;
    showDot(0);
    ExtensionMethods::moveTo(content, endPos, startPos, 0.7f);
}

// This variant swaps whole groups and leaves isRightGroupVisible and the dot alone.
void MoreGameControl::ShowRightGroup2() {
    Group1->hide();
    Group2->show();
}

void MoreGameControl::ShowLeftGroup2() {
    Group1->show();
    Group2->hide();
}

void MoreGameControl::LoadSmallSpr(int id, Sprite sprite) {
    // With 6 slots, ids 0 to 5 are placed and 6 is dropped.
    if (id < 0 || static_cast<size_t>(id) >= smallImgs.size()) return;  // more games than slots
    smallImgs[static_cast<size_t>(id)]->sprite = std::move(sprite);
    if (static_cast<size_t>(id) < loadObjs.size()) loadObjs[static_cast<size_t>(id)]->hide();
    else Engine::current()->contentError("the more-games strip has no loading mark " + std::to_string(id));
}

void MoreGameControl::ShowMoreGame(int n) {
    XMLLoader* feed = xmlldr.get();
    // Records exist before their pictures arrive, so a slot still showing its loading mark can
    // already open its link.
    if (!feed || n < 0 || static_cast<size_t>(n) >= feed->moreGames1.size()) return;  // not arrived, or shorter
    Engine::current()->openUrl(feed->moreGames1[static_cast<size_t>(n)].link);
}

YT_COMPONENT(MoreGameControl);

}  // namespace yt
