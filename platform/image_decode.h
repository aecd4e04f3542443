// Pictures fetched at run time: PNG or JPEG bytes decoded into RGBA8 pixels
// and a sprite of the whole picture. The width and height are read from the
// header and checked against a cap before any pixel is decoded (a small file
// can claim a huge picture). Setting: pictureMaxSize, the largest width and
// height taken (4096).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"

namespace yt {

class Engine;

struct Picture {
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<uint8_t>> rgba;  // width * height * 4 bytes, top row first
};

// The size a PNG or JPEG header claims; false (and why) for anything else.
bool pictureSize(std::string_view bytes, int& width, int& height, std::string& why);
// Decodes a PNG or JPEG of at most maxSide pixels each way.
bool decodePicture(std::string_view bytes, int maxSide, Picture& out, std::string& why);
// A sprite of the whole picture, pivot at the centre, 100 pixels a world unit.
// Bytes that are not such a picture give the placeholder (content/art
// "placeholder_game", else a small one of ours) and a log line.
Sprite pictureSprite(Engine& e, std::string_view bytes, const std::string& name);

// The backend's decoder (platform/sdl/image_decode.cpp), for bytes that have
// passed decodePicture's checks: a PNG (else a JPEG) that must come out at
// w x h pixels.
bool decodeCheckedPicture(std::string_view bytes, bool png, int w, int h, Picture& out, std::string& why);

}  // namespace yt
