// Feed 2: fetched when the component starts; every game's picture goes to
// its slot of the more-games strip, by record index.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/members.h"
#include "promo/more_game_info.h"

namespace yt {

class MoreGameControl;

class XMLLoader : public Component {
    YT_CLASS(XMLLoader, Component)
public:
    YT_FIELD(Ref<MoreGameControl>, moregameCtrl);  // receives the pictures
    std::vector<MoreGameInfo1> moreGames1;         // only grows; the strip reads links by index
    YT_FIELD(std::string, urlXML1);                // the feed's address, set at start-up

    void onStart() override;
    YT_SEQUENCE(DownloadAndSaveXML1);
    YT_SEQUENCE(LoadSmallSprs);
    Sequence GetSmallSpr(int id, std::string url);
};

}  // namespace yt
