#include "promo/ads_xml_loader.h"

#include "platform/engine.h"
#include "platform/image_decode.h"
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
    // Children by position: 1st name, 3rd the picture (twice), 4th link, 5th isAdShow; the 2nd is never read.
    if (!takeGames(*Engine::current(), urlXML, *req, 5, std::array<size_t, 5>{0, 2, 2, 3, 4}, moreGames)) co_return;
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
