#include "promo/xml_loader.h"

#include "platform/engine.h"
#include "platform/image_decode.h"
#include "promo/feed.h"
#include "promo/more_game_control.h"

namespace yt {

void XMLLoader::onStart() {
    urlXML1 = feedAddress(*Engine::current(), "/mobileGameAd2.xml");
    startSequence("DownloadAndSaveXML1", DownloadAndSaveXML1());
}

Sequence XMLLoader::DownloadAndSaveXML1() {
    if (urlXML1.empty()) co_return;  // no feed host: the strip keeps its loading looks
    auto req = fetchFeed(*this, urlXML1);
    if (!co_await arrived(*req)) co_return;
    // Children by position: 1st name, 2nd the picture, 3rd link.
    if (!takeGames(*Engine::current(), urlXML1, *req, 3, std::array<size_t, 3>{0, 1, 2}, moreGames1)) co_return;
    startSequence("LoadSmallSprs", LoadSmallSprs());
}

// Every picture at once; each carries its record index, so arrival order does not matter.
Sequence XMLLoader::LoadSmallSprs() {
    for (int id = 0; id < static_cast<int>(moreGames1.size()); ++id)
        startSequence("GetSmallSpr", GetSmallSpr(id, moreGames1[static_cast<size_t>(id)].img));
    co_return;
}

Sequence XMLLoader::GetSmallSpr(int id, std::string url) {
    auto req = fetchPicture(*this, url);
    if (!co_await arrived(*req)) co_return;
    Engine& e = *Engine::current();
    moregameCtrl->LoadSmallSpr(id, pictureSprite(e, req->body(), url));
}

YT_COMPONENT(XMLLoader);

}  // namespace yt
