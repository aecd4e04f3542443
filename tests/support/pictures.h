// Test support: small pictures made in memory.
#pragma once

#include <cstdint>
#include <string>

namespace yt::test {

std::string pngOf(int w, int h, uint32_t rgb);  // one colour, fully opaque
std::string jpegOf(int w, int h, uint32_t rgb);
// The same PNG or JPEG with a (valid) header claiming another size.
std::string withClaimedSize(std::string file, int w, int h);

}  // namespace yt::test
