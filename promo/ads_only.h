// An object that is an advertisement or leads to one (the more-games strip, the
// main menu's more-games button): hidden when the game ships without ads
// (adMode "none").
#pragma once

#include "platform/engine.h"
#include "platform/members.h"

namespace yt {

class AdsOnly : public Component {
    YT_CLASS(AdsOnly, Component)
public:
    void onCreate() override;
};

}  // namespace yt
