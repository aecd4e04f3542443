// Every setting the game reads, with its default, in one list. Code asks for a
// setting through one of these (settings().get(setting::tapToPlay)), so a
// misspelt name fails the build, and a default is written once.
#pragma once

#include <array>
#include <string_view>

namespace yt::setting {

struct Flag {
    std::string_view name;
    bool fallback;
};
struct Text {
    std::string_view name;
    std::string_view fallback;
};
struct Number {  // a number in [lo, hi]
    std::string_view name;
    double fallback, lo, hi;
};

// The ad network and the store.
inline constexpr Text applicationId{"applicationId", ""};
inline constexpr Text bannerUnitId{"bannerUnitId", ""};
inline constexpr Text interstitialUnitId{"interstitialUnitId", ""};
inline constexpr Text applicationIdentifier{"applicationIdentifier", ""};
inline constexpr Text houseAdLink{"houseAdLink", ""};
inline constexpr Text adMode{"adMode", "demo"};
inline constexpr Flag adChildDirected{"adChildDirected", true};
inline constexpr Text adMaxContentRating{"adMaxContentRating", "G"};
inline constexpr Flag parentalGate{"parentalGate", true};

// The promotion feed and the network's limits.
inline constexpr Text feedHost{"feedHost", ""};
inline constexpr Number feedMaxBytes{"feedMaxBytes", 256 * 1024, 1, 1 << 30};
inline constexpr Number pictureMaxBytes{"pictureMaxBytes", 4 * 1024 * 1024, 1, 1 << 30};
inline constexpr Number pictureMaxSize{"pictureMaxSize", 4096, 1, 16384};
inline constexpr Number httpMaxConnections{"httpMaxConnections", 16, 1, 64};
inline constexpr Number httpConnectTimeout{"httpConnectTimeout", 10, 0.01, 600};
inline constexpr Number httpTimeout{"httpTimeout", 30, 0.01, 3600};
inline constexpr Number httpMaxRedirects{"httpMaxRedirects", 3, 0, 20};

// Play.
inline constexpr Flag tapToPlay{"tapToPlay", false};
inline constexpr Number idleHint{"idleHint", 6, 0, 60};  // seconds before the hint comes; 0: never
// One switch: the highlight moves by itself every this many seconds and any
// key or tap chooses; 0: off (Tab moves it).
inline constexpr Number switchScan{"switchScan", 0, 0, 30};
// No sway or wiggle, gentler bursts, shorter scene moves.
inline constexpr Flag reducedMotion{"reducedMotion", false};

// What a grown-up sets in the grown-ups' corner (and the game keeps).
inline constexpr Text language{"language", "auto"};  // auto: the system's, else a code: en, de, es, fr, it, pt
inline constexpr Flag music{"music", true};
inline constexpr Number musicVolume{"musicVolume", 1, 0, 1};
inline constexpr Number soundVolume{"soundVolume", 1, 0, 1};
inline constexpr Number voiceVolume{"voiceVolume", 1, 0, 1};

// Every name above, for the check of settings files and the tests: a new
// setting is declared above and added here, one a line.
inline constexpr std::string_view all[] = {
    applicationId.name,
    bannerUnitId.name,
    interstitialUnitId.name,
    applicationIdentifier.name,
    houseAdLink.name,
    adMode.name,
    adChildDirected.name,
    adMaxContentRating.name,
    parentalGate.name,
    feedHost.name,
    feedMaxBytes.name,
    pictureMaxBytes.name,
    pictureMaxSize.name,
    httpMaxConnections.name,
    httpConnectTimeout.name,
    httpTimeout.name,
    httpMaxRedirects.name,
    tapToPlay.name,
    idleHint.name,
    language.name,
    music.name,
    musicVolume.name,
    soundVolume.name,
    voiceVolume.name,
    switchScan.name,
    reducedMotion.name,
};

}  // namespace yt::setting
