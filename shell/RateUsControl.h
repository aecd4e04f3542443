// The rate-us button: opens the game's page in the store.
#pragma once

#include "platform/engine.h"

class RateUsControl : public yt::Component {
public:
    std::string bundleIdentifier;  // set in the scene; the store link uses the running app's own id
    std::string url;

    void onStart() override;
    void RateUs();
    static void describe(yt::ClassBuilder<RateUsControl>& c);
};
