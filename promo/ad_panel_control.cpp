#include "promo/ad_panel_control.h"

#include "promo/ads_xml_loader.h"

namespace yt {

void AdPanelControl::LoadGameSpr(Sprite sprite) {
    gameImg->sprite = std::move(sprite);
    ShowAdBG();
}

void AdPanelControl::ShowAdBG() {
    loadBG->hide();
    loadTxt->hide();
    adBG->show();
}

void AdPanelControl::ShowAdGame() {
    AdsXMLLoader* feed = adXmlLdr.get();
    if (!feed || feed->moreGames.empty()) return;  // the feed has not arrived: nothing to open
    Engine::current()->openUrl(feed->moreGames[0].link);
}

void AdPanelControl::CloseAndLoadScene() { loadCtrl->LoadSceneAfterAd(); }

void AdPanelControl::describe(ClassBuilder<AdPanelControl>& c) {
    c.field("adXmlLdr", &AdPanelControl::adXmlLdr)
        .field("loadCtrl", &AdPanelControl::loadCtrl)
        .field("loadBG", &AdPanelControl::loadBG)
        .field("loadTxt", &AdPanelControl::loadTxt)
        .field("adBG", &AdPanelControl::adBG)
        .field("gameImg", &AdPanelControl::gameImg)
        .method("ShowAdBG", &AdPanelControl::ShowAdBG)
        .method("ShowAdGame", &AdPanelControl::ShowAdGame)
        .method("CloseAndLoadScene", &AdPanelControl::CloseAndLoadScene);
}
YT_COMPONENT(AdPanelControl);

}  // namespace yt
