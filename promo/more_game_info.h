// One promoted game of each feed, as the feed gives it.
#pragma once

#include <string>

namespace yt {

// Feed 1 ("/mobileGameAd.xml"): the full-screen promotion.
class MoreGameInfo {
public:
    std::string name;
    std::string potImg;   // the picture's address
    std::string landImg;  // the same child as potImg
    std::string link;
    std::string isAdShow;

    MoreGameInfo(std::string name, std::string potImg, std::string landImg, std::string link, std::string isAdShow)
        : name(std::move(name)),
          potImg(std::move(potImg)),
          landImg(std::move(landImg)),
          link(std::move(link)),
          isAdShow(std::move(isAdShow)) {}
};

// Feed 2 ("/mobileGameAd2.xml"): the more-games strip.
class MoreGameInfo1 {
public:
    std::string name;
    std::string img;  // the picture's address
    std::string link;

    MoreGameInfo1(std::string name, std::string img, std::string link)
        : name(std::move(name)), img(std::move(img)), link(std::move(link)) {}
};

}  // namespace yt
