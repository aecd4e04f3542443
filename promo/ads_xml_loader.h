// Feed 1: fetched when the component starts; its first game's picture goes
// to the full-screen promotion.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "promo/more_game_info.h"

namespace yt {

class AdPanelControl;

class AdsXMLLoader : public Component {
public:
    Ref<AdPanelControl> adPanelCtrl;     // receives the picture
    std::vector<MoreGameInfo> moreGames;  // only grows; the panel reads record 0's link
    std::string urlXML;                   // the feed's address, set at start-up
    std::string urlXML1;                  // not used

    void onStart() override;
    Sequence DownloadAndSaveXML();
    Sequence GetGameSpr(std::string url);
    static void describe(ClassBuilder<AdsXMLLoader>& c);
};

}  // namespace yt
