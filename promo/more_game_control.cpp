#include "promo/more_game_control.h"

#include "promo/xml_loader.h"
#include "services/extension_methods.h"

namespace yt {

void MoreGameControl::onStart() { showDot(0); }

void MoreGameControl::showDot(size_t which) {
    if (which >= dotSprs.size()) {
        Engine::current()->contentError("the more-games strip has no page dot picture " + std::to_string(which));
        return;
    }
    ExtensionMethods::SetSprite(dot, dotSprs[which], 100, true);
}

void MoreGameControl::ShowRightGroup() {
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

void MoreGameControl::ShowRightGroup2() {
    Group1->hide();
    Group2->show();
}

void MoreGameControl::ShowLeftGroup2() {
    Group1->show();
    Group2->hide();
}

void MoreGameControl::LoadSmallSpr(int id, Sprite sprite) {
    if (id < 0 || static_cast<size_t>(id) >= smallImgs.size()) return;  // more games than slots
    smallImgs[static_cast<size_t>(id)]->sprite = std::move(sprite);
    if (static_cast<size_t>(id) < loadObjs.size()) loadObjs[static_cast<size_t>(id)]->hide();
    else Engine::current()->contentError("the more-games strip has no loading mark " + std::to_string(id));
}

void MoreGameControl::ShowMoreGame(int n) {
    XMLLoader* feed = xmlldr.get();
    if (!feed || n < 0 || static_cast<size_t>(n) >= feed->moreGames1.size()) return;  // not arrived, or shorter
    Engine::current()->openUrl(feed->moreGames1[static_cast<size_t>(n)].link);
}

void MoreGameControl::describe(ClassBuilder<MoreGameControl>& c) {
    c.field("xmlldr", &MoreGameControl::xmlldr)
        .field("content", &MoreGameControl::content)
        .field("startPos", &MoreGameControl::startPos)
        .field("endPos", &MoreGameControl::endPos)
        .field("dot", &MoreGameControl::dot)
        .field("myScrollBar", &MoreGameControl::myScrollBar)
        .field("bigImgs", &MoreGameControl::bigImgs)
        .field("smallImgs", &MoreGameControl::smallImgs)
        .field("loadObjs", &MoreGameControl::loadObjs)
        .field("dotSprs", &MoreGameControl::dotSprs)
        .field("isRightGroupVisible", &MoreGameControl::isRightGroupVisible)
        .field("contentStartPos", &MoreGameControl::contentStartPos)
        .field("Group1", &MoreGameControl::Group1)
        .field("Group2", &MoreGameControl::Group2)
        .method("ShowRightGroup", &MoreGameControl::ShowRightGroup)
        .method("ShowLeftGroup", &MoreGameControl::ShowLeftGroup)
        .method("ShowRightGroup2", &MoreGameControl::ShowRightGroup2)
        .method("ShowLeftGroup2", &MoreGameControl::ShowLeftGroup2)
        .method("ShowMoreGame", &MoreGameControl::ShowMoreGame);
}
YT_COMPONENT(MoreGameControl);

}  // namespace yt
