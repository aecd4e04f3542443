#include "shell/rate_us_control.h"

namespace yt {

void RateUsControl::onStart() {
    // The application's identifier is a build setting, like its store id on a phone.
    url = "market://details?id=" + Engine::current()->settings().get(setting::applicationIdentifier);
}

void RateUsControl::RateUs() { Engine::current()->openUrl(url); }

YT_COMPONENT(RateUsControl);

}  // namespace yt
