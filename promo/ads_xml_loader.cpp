#include "promo/ads_xml_loader.h"

#include "platform/engine.h"
#include "platform/image_decode.h"
#include "platform/online/feed_xml.h"
#include "promo/ad_panel_control.h"
#include "promo/feed.h"

namespace yt {

void AdsXMLLoader::onStart() {
    urlXML = feedAddress(*Engine::current(), "/mobileGameAd.xml");
    startSequence("DownloadAndSaveXML", DownloadAndSaveXML());
}

Sequence AdsXMLLoader::DownloadAndSaveXML() {
    if (urlXML.empty()) co_return;  // no feed host: the promotion keeps its loading looks
    auto req = fetchFeed(*this, urlXML);
    if (!co_await arrived(*req)) co_return;
    Engine& e = *Engine::current();
    // Children by position: 1st name, 3rd the picture (twice), 4th link, 5th isAdShow; the 2nd is never read.
    FeedGames feed = readFeedGames(req->body(), 5);
    for (const auto& g : feed.games) moreGames.emplace_back(g[0], g[2], g[2], g[3], g[4]);
    if (!feed.complete) {
        e.log("feed " + urlXML + ": " + feed.problem + "; no picture fetched");
        co_return;
    }
    if (moreGames.empty()) co_return;
    startSequence("GetGameSpr", GetGameSpr(moreGames[0].potImg));
}

Sequence AdsXMLLoader::GetGameSpr(std::string url) {
    auto req = fetchPicture(*this, url);
    if (!co_await arrived(*req)) co_return;
    Engine& e = *Engine::current();
    adPanelCtrl->LoadGameSpr(pictureSprite(e, req->body(), url));
}

YT_COMPONENT(AdsXMLLoader);

}  // namespace yt
