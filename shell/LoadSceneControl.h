// The scene loader: every scene has one. It changes to another scene after a
// short wait, or, where the scene has a promotion panel, goes through the
// loading panel, an interstitial and the promotion first. It also carries the
// scene's background music and its on/off button.
#pragma once

#include "platform/engine.h"
#include "platform/display.h"
#include "platform/ui.h"

class AdPanelControl;

class LoadSceneControl : public yt::Component {
public:
    yt::Ref<yt::TextLabel> OPTxt;
    yt::Ref<AdPanelControl> adPanelCtrl;
    yt::ObjectRef winParticle;
    yt::ObjectRef loadPanel;
    float delayTime = 0;
    int txtC = 0;
    std::string toBeloadScene;
    yt::Sprite SoundOn, SoundOff;
    yt::Ref<yt::AudioSource> bgSound;
    bool isSound = false;

    static inline yt::Ref<LoadSceneControl> instance;
    static yt::Ref<LoadSceneControl> Instance() { return instance; }

    void onStart() override;
    void LoadScene(std::string str);
    void LoadSceneWithAds(std::string str);
    void LoadSceneAfterAdMobAd();
    void LoadSceneAfterAd();
    void ShowLoadPanel();
    void HideLoadPanel();
    void SoundSwitch();
    void AdOPened();
    void CallIntilAd();
    yt::Sequence GotoScene(std::string str);
    yt::Sequence GotoSceneWithAds(std::string str);

    static void describe(yt::ClassBuilder<LoadSceneControl>& c);
};
