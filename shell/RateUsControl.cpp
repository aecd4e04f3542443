#include "shell/RateUsControl.h"

using namespace yt;

void RateUsControl::onStart() {
    // The application's identifier is a build setting, like its store id on a phone.
    url = "market://details?id=" + Engine::current()->settings().text("applicationIdentifier");
}

void RateUsControl::RateUs() { Engine::current()->openUrl(url); }

void RateUsControl::describe(ClassBuilder<RateUsControl>& c) {
    c.field("bundleIdentifier", &RateUsControl::bundleIdentifier).field("url", &RateUsControl::url).method("RateUs", &RateUsControl::RateUs);
}
YT_COMPONENT(RateUsControl);
