// Test support: small pictures made in memory, and stepping a game until
// something has happened (network tests wait on real time).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/fixture.h"

namespace yt::test {

std::string pngOf(int w, int h, uint32_t rgb);  // one colour, fully opaque
std::string jpegOf(int w, int h, uint32_t rgb);
// The same PNG or JPEG with a (valid) header claiming another size.
std::string withClaimedSize(std::string file, int w, int h);
// Steps frames until `done`, for at most `wallSeconds` of real time.
bool runUntil(TestGame& g, const std::function<bool()>& done, double wallSeconds = 10);
// Steps frames until no fetch is left and a few frames have passed with none.
bool settle(TestGame& g, double wallSeconds = 10);

}  // namespace yt::test
