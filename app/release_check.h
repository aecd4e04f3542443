// The studio's checks before it publishes:
//
//   yumtown --check-release        the settings as the game reads them (with
//                                  --config, --ads, --feed-host): one line for
//                                  each thing a children's store would refuse
//   yumtown --check-feed FILE|URL  a promotion feed read as the game reads it:
//                                  each game as the strip or the promotion
//                                  would use it, and what the game would drop
//
// Both exit 1 when something is wrong, 0 (with a short summary) otherwise.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace yt {

class Engine;

// What a children's store would refuse in these settings, one line each.
std::vector<std::string> releaseProblems(const Settings& s);
int checkRelease(const Settings& s, std::ostream& out);

// `source` is a file or an http(s) address; its name says which feed it is
// (mobileGameAd.xml: the promotion, mobileGameAd2.xml: the more-games strip).
// For an address the pictures are fetched and decoded too. 2 when the source
// cannot be read or named.
int checkFeed(Engine& e, const std::string& source, std::ostream& out);

}  // namespace yt
