/*
 * Draws a highlight around a screen rectangle: the focused box for Look::Ring, the ready thing's
 * trigger box for Look::Glow. The picture is computed pixel by pixel from a signed distance,
 * uploaded as a texture and reused while renderer and size stay the same. The owner must call
 * forget() when the renderer is destroyed, because SDL destroys its textures with it.
 */
#include "platform/sdl/focus_ring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/engine.h"

namespace yt {

namespace {
float clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }

// Signed distance from p to a rounded rectangle centred at 0 with half size
// `half` and corner radius r: negative inside.
float roundedBox(float px, float py, float hx, float hy, float r) {
    // With half size 50x30 and r 10, the point (60, 0) gives qx 20 and qy -20, so 20 + 0 - 10 = 10
    // outside. The centre gives 0 - 20 - 10 = -30, the depth to the nearest side.
    float qx = std::fabs(px) - hx + r, qy = std::fabs(py) - hy + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

struct Rgba {
    float r, g, b, a;
};
Rgba over(Rgba top, Rgba under) {  // straight alpha
    float a = top.a + under.a * (1 - top.a);
    // Both layers are fully clear; returning here avoids dividing by zero in mix.
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}
}  // namespace

FocusRing::~FocusRing() {
    if (texture_) SDL_DestroyTexture(texture_);
}

// Drops the handles without destroying the texture; draw() therefore destroys its own before
// calling this.
void FocusRing::forget() {
    texture_ = nullptr;  // went with its renderer
    renderer_ = nullptr;
    w_ = h_ = 0;
}

void FocusRing::draw(SDL_Renderer* renderer, const Engine& engine) {
    Vec2 mn, mx;
    if (!renderer) return;
    if (look_ == Look::Ring && !engine.focusBox(mn, mx)) return;
    if (look_ == Look::Glow) {
        SceneObject* ready = engine.readyThing().get();
        Ref<BoxTrigger> t = ready ? ready->trigger() : Ref<BoxTrigger>{};
        if (!t || engine.focused() == ready->ref()) return;  // the ring shows it already
        Vec2 a, b;
        t->box(a, b);
        mn = engine.worldToScreen({a.x, a.y, 0});
        mx = engine.worldToScreen({b.x, b.y, 0});
    }
    float screenH = static_cast<float>(engine.screenHeight());
    // Sizes are designed for a 1080 pixel high screen: 720 gives about 0.67, and 540 or less stays
    // at 0.5.
    float s = std::max(0.5f, screenH / 1080.0f);
    // Around the thing with room to spare, never smaller than a fingertip.
    float pad = 14 * s, least = 120 * s;
    // At s = 1 a thing 60 wide would get 88 and is raised to 120, while one 200 wide gets 228.
    float innerW = std::max(mx.x - mn.x + 2 * pad, least), innerH = std::max(mx.y - mn.y + 2 * pad, least);
    float edge = 4 * s, band = 16 * s, shadow = 8 * s;
    float thick = edge + band + edge;
    // Room for the ring and its shadow on both sides: 228 + 2 * (24 + 8) = 292.
    int w = static_cast<int>(std::ceil(innerW + 2 * (thick + shadow))),
        h = static_cast<int>(std::ceil(innerH + 2 * (thick + shadow)));
    if (renderer != renderer_ || w != w_ || h != h_ || !texture_) {
        // After forget() texture_ is null, so if a step below fails, the next draw() tries again.
        if (texture_ && renderer == renderer_) SDL_DestroyTexture(texture_);
        forget();
        // RGBA32 means bytes in the order r, g, b, a on any machine, which the writes to p[0] to
        // p[3] rely on.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return;
        // hx and hy reach the ring's outer edge, without the shadow. The radius is capped by them,
        // as a corner cannot be rounder than the half size.
        float hx = innerW / 2 + thick, hy = innerH / 2 + thick, r = std::min({34 * s + thick, hx, hy});
        if (look_ == Look::Glow) r = std::min(hx, hy);  // round, as light is
        const Rgba navy{0.10f, 0.13f, 0.38f, 1}, yellow{1.0f, 0.80f, 0.10f, 1}, shine{1.0f, 0.96f, 0.62f, 1};
        auto* px = static_cast<uint8_t*>(surface->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The added 0.5 samples at the pixel's centre, which keeps the picture symmetric.
                float d = roundedBox(x + 0.5f - w / 2.0f, y + 0.5f - h / 2.0f, hx, hy, r);  // 0 on the outer edge
                float t = -d;                                                               // depth into the ring
                Rgba c{0, 0, 0, 0};
                if (look_ == Look::Glow) {  // soft light, strongest at the ring's line, fading both ways
                    // At s = 1, k is 1 at depth 12 and reaches 0 at 20 pixels either way, which is
                    // the shadow's outer limit. Squaring softens the fall: halfway, alpha is 0.85
                    // * 0.25, about 0.21.
                    float k = 1 - clamp01(std::fabs(t - thick / 2) / (thick / 2 + shadow));
                    c = {1.0f, 0.9f, 0.4f, 0.85f * k * k};
                    uint8_t* p = px + y * surface->pitch + x * 4;
                    p[0] = static_cast<uint8_t>(c.r * 255 + 0.5f);
                    p[1] = static_cast<uint8_t>(c.g * 255 + 0.5f);
                    p[2] = static_cast<uint8_t>(c.b * 255 + 0.5f);
                    p[3] = static_cast<uint8_t>(c.a * 255 + 0.5f);
                    continue;
                }
                if (d > 0) c = {0, 0, 0, 0.28f * (1 - clamp01(d / shadow))};  // the shadow outside
                // Coverage of the pixel by the ring: 0.5 exactly on either edge, ramping from 0 to
                // 1 across one pixel.
                float in = clamp01(0.5f - d) * clamp01(thick - t + 0.5f);     // inside the ring, smoothed edges
                if (in > 0) {
                    float core = std::fabs(t - thick / 2) / (band / 2);  // 0 in the middle of the band, 1 at its edges
                    Rgba ring = t < edge || t > thick - edge ? navy : core < 0.35f ? shine : yellow;
                    // Blends from shine to yellow so the bright middle has no hard rim: core 0.475
                    // gives k = 0.5, an even mix.
                    if (t >= edge && t <= thick - edge && core >= 0.35f && core < 0.6f) {
                        float k = (core - 0.35f) / 0.25f;
                        ring = {shine.r + (yellow.r - shine.r) * k, shine.g + (yellow.g - shine.g) * k,
                                shine.b + (yellow.b - shine.b) * k, 1};
                    }
                    // Coverage becomes alpha, so the smoothed outer pixels show the shadow
                    // beneath.
                    ring.a = in;
                    c = over(ring, c);
                }
                uint8_t* p = px + y * surface->pitch + x * 4;
                p[0] = static_cast<uint8_t>(c.r * 255 + 0.5f);
                p[1] = static_cast<uint8_t>(c.g * 255 + 0.5f);
                p[2] = static_cast<uint8_t>(c.b * 255 + 0.5f);
                p[3] = static_cast<uint8_t>(c.a * 255 + 0.5f);
            }
        texture_ = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (!texture_) return;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        renderer_ = renderer;
        w_ = w;
        h_ = h;
    }
    // Screen y points up but SDL's points down, so the centre is flipped.
    float cx = (mn.x + mx.x) / 2, cy = screenH - (mn.y + mx.y) / 2;
    SDL_FRect to{cx - w / 2.0f, cy - h / 2.0f, static_cast<float>(w), static_cast<float>(h)};
    // Clears any clip rectangle left on the renderer, which would otherwise cut the ring.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopyF(renderer, texture_, nullptr, &to);
}

}  // namespace yt
