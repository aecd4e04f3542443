// What the ad manager and the promotion panel may tell the scene's loader,
// which lives in the shell: the interstitial it asked for is over (or 5 s have
// passed), and the promotion panel was closed. The loader is one of these and
// hands itself over when it asks for an interstitial, so nothing here knows
// the shell.
#pragma once

#include "platform/component.h"

namespace yt {

// (Not abstract: a missing reference hands out a detached one, which does nothing.)
class SceneLoaderLink : public Component {
public:
    virtual void LoadSceneAfterAdMobAd() {}  // hide the loading panel, show the promotion
    virtual void LoadSceneAfterAd() {}       // go on to the scene that was asked for
};

}  // namespace yt
