// The full-screen promotion shown between scenes: a loading look until the
// picture of the first promoted game has arrived, then that picture with a
// button that opens the game's link; its close button lets the scene loader
// go on to the next scene.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"
#include "promo/scene_loader_link.h"

namespace yt {

class AdsXMLLoader;

class AdPanelControl : public Component {
public:
    Ref<AdsXMLLoader> adXmlLdr;
    Ref<SceneLoaderLink> loadCtrl;  // the scene's loader
    ObjectRef loadBG;
    ObjectRef loadTxt;
    ObjectRef adBG;
    Ref<Image> gameImg;

    void LoadGameSpr(Sprite sprite);
    void ShowAdBG();
    void ShowAdGame();
    void CloseAndLoadScene();
    static void describe(ClassBuilder<AdPanelControl>& c);
};

}  // namespace yt
