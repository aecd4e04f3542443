// Quads drawn by our own code where SDL's software renderer draws (headless
// screenshots, a window with no GPU). SDL 2.26's software triangles keep a
// texture coordinate times twice the triangle's area in 32 bits: a 900x700
// picture turned by a degree overflows it and reads far outside its pixels
// (a crash, or one triangle showing a shifted copy), and they sample the
// nearest pixel, so turned sprites come out jagged.
//
// Here a quad is a parallelogram, sampled bilinearly (colours weighted by
// their alpha, as the shrinker does) with each pixel's edge coverage, in
// floating point throughout: any size, any place, on or off the screen.
// Pixels are ARGB8888, not premultiplied.
#pragma once

#include <cstdint>

namespace yt {

struct RasterPixels {
    const uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int w = 0, h = 0;
};

struct RasterRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct RasterQuad {
    // The screen point (pixels, y down) of (u, v), u rightwards and v
    // upwards from 0 to 1, is origin + u * right + v * up.
    float ox = 0, oy = 0, rx = 0, ry = 0, ux = 0, uy = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the part drawn
    // The picture and the rectangle of it (texels, y down) that (u, v) spans;
    // no pixels: a plain colour.
    RasterPixels texture;
    float sx = 0, sy = 0, sw = 1, sh = 1;
    uint8_t r = 255, g = 255, b = 255, a = 255;  // multiplies the picture
    // Only what lies clockwise from the top of the centre, up to this share
    // of the full turn (mirrored: counter-clockwise); 1 or more: all of it.
    float radial = 1;
    bool counterClockwise = false;
};

// The pixels within `clip` that the quad may touch; empty (w or h 0) when it
// touches none: degenerate, off the clip, or not finite.
RasterRect rasterBounds(const RasterQuad& q, RasterRect clip);

// Draws the quad's pixels of `area` into `out` (out's first pixel is the
// area's top left; `pitch` in pixels): every pixel of the area is written,
// transparent where the quad does not cover it.
void rasterQuad(const RasterQuad& q, RasterRect area, uint32_t* out, int pitch);

}  // namespace yt
