/*
 * Swaps the loading look for the picture when the feed's loader delivers it, and takes the link
 * from that loader's first record only at the press, keeping no copy here.
 */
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

YT_COMPONENT(AdPanelControl);

}  // namespace yt
