#include "promo/ad_panel_control.h"

#include "platform/content.h"
#include "promo/ads_xml_loader.h"

namespace yt {

void AdPanelControl::LoadGameSpr(Sprite sprite) {
    gameSpr = std::move(sprite);
    // The view goes here: gameImg takes the picture, then ShowAdBG().
}

void AdPanelControl::describe(ClassBuilder<AdPanelControl>& c) { c.field("adXmlLdr", &AdPanelControl::adXmlLdr); }
YT_COMPONENT(AdPanelControl);

}  // namespace yt
