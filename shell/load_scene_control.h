// The scene loader: every scene has one. It changes to another scene after a
// short wait, or, where the scene has a promotion panel, goes through the
// loading panel, an interstitial and the promotion first. It also carries the
// scene's background music and its on/off button.
#pragma once

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/members.h"
#include "platform/ui.h"
#include "promo/scene_loader_link.h"

namespace yt {

class AdPanelControl;

class LoadSceneControl : public SceneLoaderLink {
    YT_CLASS(LoadSceneControl, SceneLoaderLink)
public:
    YT_FIELD(Ref<TextLabel>, OPTxt);
    YT_FIELD(Ref<AdPanelControl>, adPanelCtrl);
    YT_FIELD(ObjectRef, winParticle);
    YT_FIELD(ObjectRef, loadPanel);
    YT_FIELD(float, delayTime);
    int txtC = 0;
    std::string toBeloadScene;
    YT_FIELD(Sprite, SoundOn);
    YT_FIELD(Sprite, SoundOff);
    YT_FIELD(Ref<AudioSource>, bgSound);
    YT_FIELD(bool, isSound);

    static inline Ref<LoadSceneControl> instance;
    static Ref<LoadSceneControl> Instance() { return instance; }

    void onStart() override;
    YT_METHOD(void, LoadScene, std::string str);
    YT_METHOD(void, LoadSceneWithAds, std::string str);
    YT_OVERRIDE(void, LoadSceneAfterAdMobAd);
    YT_OVERRIDE(void, LoadSceneAfterAd);
    YT_METHOD(void, ShowLoadPanel);
    YT_METHOD(void, HideLoadPanel);
    YT_METHOD(void, SoundSwitch);
    YT_METHOD(void, AdOPened);
    void CallIntilAd();
    YT_SEQUENCE(GotoScene, std::string str);
    YT_SEQUENCE(GotoSceneWithAds, std::string str);
};

}  // namespace yt
