// Feed 2: fetched when the component starts; every game's picture goes to
// its slot of the more-games strip, by record index.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "promo/more_game_info.h"

namespace yt {

class MoreGameControl;

class XMLLoader : public Component {
public:
    Ref<MoreGameControl> moregameCtrl;     // receives the pictures
    std::vector<MoreGameInfo1> moreGames1;  // only grows; the strip reads links by index
    std::string urlXML1;                    // the feed's address, set at start-up

    void onStart() override;
    Sequence DownloadAndSaveXML1();
    Sequence LoadSmallSprs();
    Sequence GetSmallSpr(int id, std::string url);
    static void describe(ClassBuilder<XMLLoader>& c);
};

}  // namespace yt
