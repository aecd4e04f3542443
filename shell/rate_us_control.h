// The rate-us button: opens the game's page in the store.
#pragma once

#include "platform/engine.h"
#include "platform/members.h"

namespace yt {

class RateUsControl : public Component {
    YT_CLASS(RateUsControl, Component)
public:
    YT_FIELD(std::string, bundleIdentifier);  // set in the scene; the store link uses the running app's own id
    YT_FIELD(std::string, url);

    void onStart() override;
    YT_METHOD(void, RateUs);
};

}  // namespace yt
