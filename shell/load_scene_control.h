// The scene loader: every scene has one. It changes to another scene after a
// short wait, or, where the scene has a promotion panel, goes through the
// loading panel, an interstitial and the promotion first. It also carries the
// scene's background music and its on/off button.
#pragma once

#include "platform/engine.h"
#include "platform/display.h"
#include "platform/ui.h"
#include "promo/scene_loader_link.h"

namespace yt {

class AdPanelControl;

class LoadSceneControl : public SceneLoaderLink {
public:
    Ref<TextLabel> OPTxt;
    Ref<AdPanelControl> adPanelCtrl;
    ObjectRef winParticle;
    ObjectRef loadPanel;
    float delayTime = 0;
    int txtC = 0;
    std::string toBeloadScene;
    Sprite SoundOn, SoundOff;
    Ref<AudioSource> bgSound;
    bool isSound = false;

    static inline Ref<LoadSceneControl> instance;
    static Ref<LoadSceneControl> Instance() { return instance; }

    void onStart() override;
    void LoadScene(std::string str);
    void LoadSceneWithAds(std::string str);
    void LoadSceneAfterAdMobAd() override;
    void LoadSceneAfterAd() override;
    void ShowLoadPanel();
    void HideLoadPanel();
    void SoundSwitch();
    void AdOPened();
    void CallIntilAd();
    Sequence GotoScene(std::string str);
    Sequence GotoSceneWithAds(std::string str);

    static void describe(ClassBuilder<LoadSceneControl>& c);
};

}  // namespace yt
