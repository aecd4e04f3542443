// The full-screen promotion shown between scenes: a loading look until the
// picture of the first promoted game has arrived, then that picture with a
// button that opens the game's link; its close button lets the scene loader
// go on to the next scene.
#pragma once

#include "platform/engine.h"
#include "platform/members.h"
#include "platform/ui.h"
#include "promo/scene_loader_link.h"

namespace yt {

class AdsXMLLoader;

class AdPanelControl : public Component {
    YT_CLASS(AdPanelControl, Component)
public:
    YT_FIELD(Ref<AdsXMLLoader>, adXmlLdr);
    YT_FIELD(Ref<SceneLoaderLink>, loadCtrl);  // the scene's loader
    YT_FIELD(ObjectRef, loadBG);
    YT_FIELD(ObjectRef, loadTxt);
    YT_FIELD(ObjectRef, adBG);
    YT_FIELD(Ref<Image>, gameImg);

    void LoadGameSpr(Sprite sprite);
    YT_METHOD(void, ShowAdBG);
    YT_METHOD(void, ShowAdGame);
    YT_METHOD(void, CloseAndLoadScene);
};

}  // namespace yt
