// Draws the engine's current frame onto an SDL renderer, at the engine's
// screen size. The window and the headless screenshots both draw through it.
//
// The textures follow the scene: when the scene has changed, the art its
// shown objects do not show is let go (the rest is made again when it comes
// to be drawn), and the pictures of its first frame are decoded side by side
// before that frame is drawn. A painter without a
// renderer yet (a window still opening) draws nothing but has the pictures of
// the frame decoded meanwhile. With the engine's log on, the most texture
// memory each scene held is logged when the next one begins ("textures:
// scene ...").
//
// Layers, bottom to top:
//  1. the main camera's background colour
//  2. world sprite displays and particle effects, by draw order; equal orders
//     keep the order of the hierarchy
//  3. UI canvases of the scene, by canvas order; each canvas in hierarchy order
//     (image, then text, then particles, then children), scroll views clipping
//     their content
//  4. objects of the top draw layer (the hint hand), with their children,
//     above everything of their scene
//  5. canvases of objects kept across scenes (popups, the loading panel)
//  6. the keys' highlight ring (focus_ring.h), above all
//
// On SDL's software renderer turned quads, radial fills and copies reaching
// past the screen are drawn by raster.h into a scratch texture, copied in
// place: SDL's own triangles crash on big pictures there.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/sdl/focus_ring.h"
#include "platform/sdl/raster.h"
#include "platform/sdl/text.h"
#include "platform/sdl/textures.h"

namespace yt {

class Engine;
class SceneObject;
class SpriteDisplay;
class ParticleEffect;
class Canvas;

class Painter {
public:
    Painter(SDL_Renderer* renderer, Engine& engine);  // renderer: null until setRenderer
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    void setRenderer(SDL_Renderer* renderer);
    void draw();
    TextureCache& textures() { return textures_; }

    // Where a picture lands: the screen point (SDL pixels, y down) of a point
    // (u, v) of the picture, u rightwards and v upwards from 0 to 1, is
    // origin + u * right + v * up.
    struct Frame {
        float ox, oy, rx, ry, ux, uy;
    };
    // A picture's texture and the sprite's rectangle in it (pixels, y down).
    struct Source {
        SDL_Texture* texture = nullptr;  // null: a plain colour
        float x = 0, y = 0, w = 1, h = 1;
        int textureW = 1, textureH = 1;
    };

private:
    struct WorldItem {
        int order;
        size_t seq;
        const SpriteDisplay* sprite;
        const ParticleEffect* particles;
    };
    struct CanvasItem {
        const Canvas* canvas;
        size_t seq;
    };
    struct HandNode {
        const SceneObject* object;
        float scale;
    };

    void pass();
    void sceneChanged();
    void logTextures() const;
    void collect(const SceneObject& o, bool inHand, bool kept);
    void drawWorld(std::vector<WorldItem>& items);
    void drawCanvases(std::vector<CanvasItem>& canvases, std::vector<HandNode>* hands);
    void drawUI(const SceneObject& o, float scale, std::vector<HandNode>* hands);
    void drawSprite(const SpriteDisplay& s);
    void drawImage(const SceneObject& o, const Frame& f, float scale);
    void drawText(const SceneObject& o, const Frame& f, float scale);
    void drawParticles(const ParticleEffect& p, bool ui, float scale);
    // Draws the part [u0, u1] x [v0, v1] of a picture (null: a plain colour).
    void quad(const Source& s, const Frame& f, float u0, float v0, float u1, float v1, Color c);
    void radial(const Source& s, const Frame& f, float amount, bool counterClockwise, Color c);
    // Software renderers: one quad of a picture (or a plain colour) drawn by raster.h.
    void rasterise(const Source& s, RasterQuad q);
    // The picture's texture for drawing it at `need` screen pixels a pixel of
    // the sprite; false when there is none (or nothing is drawn this pass).
    bool source(const SpriteAsset& sprite, float need, Source& out);
    void pushClip(const Frame& f, bool& visible);
    void popClip();
    Frame frameAt(float x, float y, float w, float h, Vec2 pivot, float degrees) const;
    Frame uiFrame(const SceneObject& o, float scale) const;

    SDL_Renderer* renderer_;
    Engine& engine_;
    bool rendering_ = false;          // false: a pass that only asks for the pictures
    bool software_ = false;           // SDL's software renderer: quads by rasterise()
    SDL_Texture* scratch_ = nullptr;  // what rasterise() draws into, then copies
    int scratchW_ = 0, scratchH_ = 0;
    bool scratchFailed_ = false;
    bool drawn_ = false;
    std::string scene_;
    TextureCache textures_;
    TextCache texts_;
    int screenW_ = 0, screenH_ = 0;
    FocusRing ring_, glow_{FocusRing::Look::Glow};
    float pixelsPerUnit_ = 1;

    std::vector<WorldItem> world_, handWorld_;
    std::vector<CanvasItem> sceneCanvases_, keptCanvases_, handCanvases_;
    std::vector<SDL_Rect> clips_;
    size_t seq_ = 0;
};

}  // namespace yt
