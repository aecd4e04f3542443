// Feed 1: fetched when the component starts; its first game's picture goes
// to the full-screen promotion.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/members.h"
#include "promo/more_game_info.h"

namespace yt {

class AdPanelControl;

class AdsXMLLoader : public Component {
    YT_CLASS(AdsXMLLoader, Component)
public:
    YT_FIELD(Ref<AdPanelControl>, adPanelCtrl);  // receives the picture
    std::vector<MoreGameInfo> moreGames;         // only grows; the panel reads record 0's link
    YT_FIELD(std::string, urlXML);               // the feed's address, set at start-up
    YT_FIELD(std::string, urlXML1);              // not used

    void onStart() override;
    YT_SEQUENCE(DownloadAndSaveXML);
    YT_SEQUENCE(GetGameSpr, std::string url);
};

}  // namespace yt
