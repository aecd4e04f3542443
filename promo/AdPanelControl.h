// The full-screen promotion shown between scenes: a loading look until the
// picture of the first promoted game has arrived, then that picture with a
// button that opens the game's link; its close button lets the scene loader
// go on to the next scene.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

class AdsXMLLoader;
class LoadSceneControl;

class AdPanelControl : public yt::Component {
public:
    yt::Ref<AdsXMLLoader> adXmlLdr;
    yt::Ref<LoadSceneControl> loadCtrl;
    yt::ObjectRef loadBG;
    yt::ObjectRef loadTxt;
    yt::ObjectRef adBG;
    yt::Ref<yt::Image> gameImg;

    void LoadGameSpr(yt::Sprite sprite);
    void ShowAdBG();
    void ShowAdGame();
    void CloseAndLoadScene();
    static void describe(yt::ClassBuilder<AdPanelControl>& c);
};
