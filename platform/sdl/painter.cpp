/*
 * Walks the engine's object tree and turns it into SDL draw calls, back to front. A pass first
 * sorts the roots' trees into lists for the world, the hand and three groups of canvases, then
 * draws those lists in layer order; pictures reach the renderer through quad(), radial() or the
 * particle batches. The same walk also runs with rendering_ false, and then source() merely
 * requests pictures and reports failure, so callers stop before drawing. Places are held as
 * Frames, an origin and two edge vectors, so turning and mirroring need no separate flags. The
 * item lists and the clip stack are shared by the methods of one pass and hold raw pointers good
 * for that pass alone.
 */
#include "platform/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Clamped before the cast, since a channel above 1 would not fit a Uint8. Rounded to the nearest
// step: 0.5 gives 127.5 and so 128.
SDL_Color sdlColor(Color c) {
    auto u8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The corner (u, v) as a screen point and a texture coordinate. v runs up but texture rows run
// down, so v = 1 reads the rectangle's top row at s.y and v = 0 its bottom edge at s.y + s.h. A
// plain colour keeps the default texture size of 1, so the division holds there too.
SDL_Vertex vertex(const Painter::Source& s, const Painter::Frame& f, float u, float v, SDL_Color c) {
    SDL_Vertex out;
    out.position = {f.ox + u * f.rx + v * f.ux, f.oy + u * f.ry + v * f.uy};
    out.color = c;
    out.tex_coord = {(s.x + u * s.w) / static_cast<float>(s.textureW),
                     (s.y + (1 - v) * s.h) / static_cast<float>(s.textureH)};
    return out;
}

// The part [u0, u1] x [v0, v1] of a frame, as a frame of its own.
Painter::Frame part(const Painter::Frame& f, float u0, float v0, float u1, float v1) {
    // The origin moves along both edges and the edges shrink: u from 0.25 to 0.75 of a 200 pixel
    // wide frame starts 50 pixels along and is 100 wide. Working on the vectors keeps this right
    // for turned frames.
    return {f.ox + u0 * f.rx + v0 * f.ux,
            f.oy + u0 * f.ry + v0 * f.uy,
            f.rx * (u1 - u0),
            f.ry * (u1 - u0),
            f.ux * (v1 - v0),
            f.uy * (v1 - v0)};
}
}  // namespace

Painter::Painter(SDL_Renderer* renderer, Engine& engine)
    : renderer_(renderer),
      engine_(engine),
      software_(drawsInSoftware(renderer)),
      textures_(renderer, engine),
      texts_(renderer, engine) {}

// SDL frees a renderer's textures along with it, so the painter has to go before its renderer
// does, or be handed another one first, which drops the pointer.
Painter::~Painter() {
    if (scratch_) SDL_DestroyTexture(scratch_);
}

void Painter::setRenderer(SDL_Renderer* renderer) {
    // A scratch texture of another renderer goes with that renderer.
    if (renderer != renderer_) scratch_ = nullptr, scratchW_ = scratchH_ = 0, ring_.forget(), glow_.forget();
    // Stored even when unchanged; with the same renderer the scratch texture is kept and used on.
    renderer_ = renderer;
    software_ = drawsInSoftware(renderer);
    textures_.setRenderer(renderer);
    texts_.setRenderer(renderer);
}

void Painter::draw() {
    screenW_ = engine_.screenWidth();
    screenH_ = engine_.screenHeight();
    // The difference of two projected points cancels the camera's position and leaves its zoom: if
    // x = 0 lands at 640 and x = 1 at 740, a world unit is 100 pixels.
    pixelsPerUnit_ = engine_.worldToScreen({1, 0, 0}).x - engine_.worldToScreen({0, 0, 0}).x;
    // drawn_ makes the first call count as a change whatever the scene is called, even if its name
    // equals the empty scene_.
    if (!drawn_ || scene_ != engine_.sceneName()) {
        sceneChanged();
        // Without a renderer the pass further down is itself one that only asks, so a second is
        // not needed.
        if (renderer_) {
            // The new scene's pictures asked for at once, so that they are
            // decoded side by side while the frame waits for the first.
            rendering_ = false;
            pass();
            textures_.startDecoding();
        }
    }
    // Set anew for each call, as the asking pass above leaves it false.
    rendering_ = renderer_ != nullptr;
    pass();
    textures_.startDecoding();
    // drawText() returns before it looks up a label when nothing is rendered, so an asking pass is
    // no frame for the text cache.
    if (rendering_) texts_.endFrame();
    textures_.sweep();
}

// Reads scene_ and the cache's peak as they stand, so it has to run before either is set for the
// next scene. 1048576 bytes count as one MB.
void Painter::logTextures() const {
    char mb[32];
    std::snprintf(mb, sizeof mb, "%.1f", static_cast<double>(textures_.peakBytes()) / 1048576.0);
    engine_.log("textures: scene '" + scene_ + "' held at most " + mb + " MB");
}

void Painter::sceneChanged() {
    // The old scene's figures, while scene_ still names it; on the first call there is no earlier
    // scene to report.
    if (drawn_) logTextures();
    drawn_ = true;
    scene_ = engine_.sceneName();
    // The pictures the objects now shown show: what a sprite display, an
    // image or a particle effect has, and what their clips switch to. The
    // rest goes, hidden objects' too (a closed panel, the loading panel of
    // every scene): made again when first drawn, as art a game component
    // keeps aside (a button's other look) is.
    std::unordered_set<uint64_t> shown;
    Assets& assets = engine_.assets();
    auto add = [&](const Sprite& s) {
        if (s) shown.insert(s->id);
    };
    // A clip names its sprites by key, and a key without a sprite in the assets is passed over.
    // Tracks of other properties bring no pictures.
    auto addClip = [&](const Clip& c) {
        if (!c) return;
        for (const ClipTrack& t : c->tracks)
            if (t.property == "sprite")
                for (const ClipKey& k : t.keys)
                    if (assets.hasSprite(k.sprite)) add(assets.sprite(k.sprite));
    };
    // Objects are filtered by being active in the hierarchy, but a component's enabled() is not
    // asked: a disabled image on an active object keeps its picture.
    engine_.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const Ref<Component>& r : o.components()) {
            Component* c = r.get();
            if (!c) continue;
            switch (c->kind()) {
            case ComponentKind::SpriteDisplay: add(static_cast<SpriteDisplay*>(c)->sprite); break;
            case ComponentKind::Image: add(static_cast<Image*>(c)->sprite); break;
            case ComponentKind::ParticleEffect:
                for (const Sprite& s : static_cast<ParticleEffect*>(c)->sprites) add(s);
                break;
            // Clips of all the states, not just the current one, so that a change of state finds
            // its pictures still there.
            case ComponentKind::StateMachine:
                for (const auto& st : static_cast<StateMachine*>(c)->states) addClip(st.clip);
                break;
            case ComponentKind::ClipAnimation: addClip(static_cast<ClipAnimation*>(c)->clip); break;
            default: break;
            }
        }
    });
    // Let go first, then reset the peak, so that the new scene's figure does not begin with the
    // old scene's pictures.
    textures_.keepOnly(shown);
    textures_.resetPeak();
#ifdef __GLIBC__
    malloc_trim(0);  // the old scene's objects and pictures back to the system
#endif
}

void Painter::pass() {
    if (rendering_) {
        // Starts without clipping, whatever the renderer was last used for: popClip() goes back no
        // further than the bottom of this stack.
        clips_.clear();
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Opaque black when there is no main camera. The camera colour's own alpha is ignored, as
        // 255 is passed below.
        SDL_Color bg = sdlColor(engine_.mainCamera() ? engine_.mainCamera()->background : Color{0, 0, 0, 1});
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }

    // Refilled on each pass, since the items point straight at components that may be gone by the
    // next one. clear() keeps the memory, so a steady scene soon stops allocating.
    world_.clear();
    handWorld_.clear();
    sceneCanvases_.clear();
    keptCanvases_.clear();
    handCanvases_.clear();
    seq_ = 0;
    // Whether an object is kept across scenes is asked of the root and handed down to its whole
    // tree.
    for (ObjectRef r : engine_.roots())
        if (SceneObject* o = r.get()) collect(*o, false, o->kept());

    // Top-layer nodes inside a canvas are set aside here and drawn after the other canvases of
    // their group. The hand's own canvases pass null instead: all in them is on top already, so it
    // is drawn in place.
    std::vector<HandNode> hands, keptHands;
    drawWorld(world_);
    drawCanvases(sceneCanvases_, &hands);
    drawWorld(handWorld_);
    for (const HandNode& h : hands) drawUI(*h.object, h.scale, nullptr);
    drawCanvases(handCanvases_, nullptr);
    drawCanvases(keptCanvases_, &keptHands);
    for (const HandNode& h : keptHands) drawUI(*h.object, h.scale, nullptr);
    if (rendering_ && engine_.lessMotion()) glow_.draw(renderer_, engine_);
    if (rendering_) ring_.draw(renderer_, engine_);
}

namespace {
bool onTop(const SceneObject& o) { return o.drawLayer() == SceneObject::DrawLayer::Top; }
}  // namespace

// Walks one tree in hierarchy order and files what it finds. activeSelf() is enough, because an
// inactive object ends the walk and its children are not reached. inHand stays set from the first
// top-layer object down.
void Painter::collect(const SceneObject& o, bool inHand, bool kept) {
    if (!o.activeSelf()) return;
    inHand = inHand || onTop(o);
    // A canvas ends this walk even when it is disabled, so a disabled canvas hides its whole tree,
    // world objects below it included.
    if (Ref<Canvas> cv = o.get<Canvas>()) {
        // Its whole tree is drawn by the UI pass.
        if (cv->enabled())
            (inHand ? handCanvases_ : kept ? keptCanvases_ : sceneCanvases_).push_back({cv.get(), seq_++});
        return;
    }
    // A UI object outside a canvas adds nothing itself, but its children are still visited.
    if (!o.isUI()) {
        std::vector<WorldItem>& out = inHand ? handWorld_ : world_;
        for (const Ref<Component>& r : o.components()) {
            Component* c = r.get();
            if (!c) continue;
            if (c->kind() == ComponentKind::SpriteDisplay) {
                auto* s = static_cast<SpriteDisplay*>(c);
                // Items without a sprite are left out here, which is what lets drawSprite() use
                // d.sprite unchecked.
                if (s->enabled() && s->sprite) out.push_back({s->order, seq_++, s, nullptr});
            } else if (c->kind() == ComponentKind::ParticleEffect) {
                auto* p = static_cast<ParticleEffect*>(c);
                if (!p->particles().empty()) out.push_back({p->order, seq_++, nullptr, p});
            }
        }
    }
    for (ObjectRef c : o.children())
        if (SceneObject* child = c.get()) collect(*child, inHand, kept);
}

void Painter::drawWorld(std::vector<WorldItem>& items) {
    // Stable, and compared by order alone: the items were added in hierarchy order, and equal
    // orders must stay so or overlapping sprites would swap.
    std::stable_sort(items.begin(), items.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& it : items) {
        // collect() sets exactly one of the two pointers, so the other branch can rely on
        // particles.
        if (it.sprite) drawSprite(*it.sprite);
        else drawParticles(*it.particles, false, 1);
    }
}

void Painter::drawCanvases(std::vector<CanvasItem>& canvases, std::vector<HandNode>* hands) {
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const CanvasItem& a, const CanvasItem& b) { return a.canvas->order < b.canvas->order; });
    // The canvas's scale is passed down unchanged to all its nodes; an object's own scale comes in
    // later through lossyScale().
    for (const CanvasItem& c : canvases) drawUI(*c.canvas->self(), c.canvas->scale(), hands);
}

void Painter::drawUI(const SceneObject& o, float scale, std::vector<HandNode>* hands) {
    if (!o.activeSelf()) return;
    // The whole branch is put off together with its canvas scale, which a node cannot tell by
    // itself. It comes back here with hands null, so it is not put off a second time.
    if (hands && onTop(o)) {
        hands->push_back({&o, scale});
        return;
    }
    bool clipped = false;
    if (o.isUI()) {
        // The frame is worked out from the object's own position, not its parent's frame, so a
        // node that is not UI can sit between two that are.
        Frame f = uiFrame(o, scale);
        drawImage(o, f, scale);
        drawText(o, f, scale);
        if (Ref<ParticleEffect> p = o.particles()) drawParticles(*p, true, scale);
        // Pushed after the view's own image, text and particles, so it clips the children and not
        // the view itself. An asking pass does not clip, and so requests pictures scrolled out of
        // sight too.
        if (o.get<ScrollView>() && rendering_) {
            bool visible;
            pushClip(f, visible);
            clipped = true;
            // Nothing of the children could show, so they are skipped. The pop has to happen here,
            // as this return passes by the one at the end.
            if (!visible) {
                popClip();
                return;
            }
        }
    }
    for (ObjectRef c : o.children())
        if (SceneObject* child = c.get()) drawUI(*child, scale, hands);
    if (clipped) popClip();
}

// ---- frames -------------------------------------------------------------------------------

Painter::Frame Painter::frameAt(float x, float y, float w, float h, Vec2 pivot, float degrees) const {
    // Worked out with y up, as the engine's screen is, then turned to SDL's y down.
    float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    // Edge vectors first, then the origin stepped back from the pivot. For 200 x 100 turned 90
    // degrees about its centre at (300, 200) on a screen 720 high: right is (0, 200), up is (-100,
    // 0) and the origin (350, 100), returned as (350, 620) with right (0, -200). Unturned, uy
    // comes out negative, which quad() relies on to tell an upright picture.
    float rx = w * c, ry = w * s, ux = -h * s, uy = h * c;
    float ox = x - pivot.x * rx - pivot.y * ux, oy = y - pivot.x * ry - pivot.y * uy;
    return {ox, static_cast<float>(screenH_) - oy, rx, -ry, ux, -uy};
}

// For isUI() objects, since it reads o.rect(). Canvas units become pixels from the screen's
// centre: x = 100 at scale 1.5 on a screen 1280 wide is 640 + 150 = 790. A negative object scale
// gives a negative width or height and so a mirrored frame.
Painter::Frame Painter::uiFrame(const SceneObject& o, float scale) const {
    Vec3 p = o.position();  // canvas units from the canvas centre, at the pivot
    Vec3 s = o.lossyScale();
    Vec2 size = o.rectSize();
    return frameAt(screenW_ * 0.5f + p.x * scale, screenH_ * 0.5f + p.y * scale, size.x * s.x * scale,
                   size.y * s.y * scale, o.rect()->pivot, o.rotation().zDegrees());
}

bool Painter::source(const SpriteAsset& sprite, float need, Source& out) {
    // False here makes each caller stop after asking, which is how one walk serves for both asking
    // and drawing.
    if (!rendering_) {
        textures_.prefetch(sprite, need);
        return false;
    }
    int tw = 0, th = 0;
    out.texture = textures_.get(sprite, need, &tw, &th);
    if (!out.texture || tw <= 0 || th <= 0) return false;
    out.textureW = tw;
    out.textureH = th;
    // The sprite's rectangle is given in the pixels of the image it was made
    // for; a texture of another size is scaled to match.
    float kx = sprite.imageWidth > 0 ? static_cast<float>(tw) / static_cast<float>(sprite.imageWidth) : 1;
    float ky = sprite.imageHeight > 0 ? static_cast<float>(th) / static_cast<float>(sprite.imageHeight) : 1;
    // For an image 1000 pixels wide held as a 500 pixel texture, kx is 0.5, and a sprite at x =
    // 200 of width 100 is read from x = 100, width 50. A sprite without a rectangle takes the
    // whole texture.
    if (sprite.w > 0 && sprite.h > 0)
        out = {out.texture, sprite.x * kx, sprite.y * ky, sprite.w * kx, sprite.h * ky, tw, th};
    else out = {out.texture, 0, 0, static_cast<float>(tw), static_cast<float>(th), tw, th};
    return true;
}

namespace {
// Screen pixels a pixel of the sprite, for a sprite drawn `w` by `h` screen
// pixels at an object scale of `scale`; shrunk below 1 (popping in, say) the
// texture stays as for scale 1.
float needOf(const SpriteAsset& sprite, float w, float h, Vec3 scale) {
    // Callers pass w and h before the object's scale, which is applied here. A sprite 100 pixels
    // wide shown at 50 needs 0.5 at scale 1, still 0.5 at scale 0.2, and 1 at scale 2. The larger
    // axis wins, so neither runs short of pixels.
    float sw = sprite.w > 0 ? sprite.w : static_cast<float>(sprite.imageWidth);
    float sh = sprite.h > 0 ? sprite.h : static_cast<float>(sprite.imageHeight);
    // Size unknown: one texture pixel for each sprite pixel, and no division by zero.
    if (sw <= 0 || sh <= 0) return 1;
    return std::max(std::fabs(w) * std::max(1.0f, std::fabs(scale.x)) / sw,
                    std::fabs(h) * std::max(1.0f, std::fabs(scale.y)) / sh);
}
}  // namespace

// ---- drawing --------------------------------------------------------------------------------

void Painter::quad(const Source& s, const Frame& f, float u0, float v0, float u1, float v1, Color c) {
    if (!rendering_) return;
    SDL_Color col = sdlColor(c);
    // Alpha is tested after rounding, so 0.001 already counts as invisible. An empty part, such as
    // a fill amount of 0, ends here too.
    if (col.a == 0 || u1 <= u0 || v1 <= v0) return;
    // Uses just rx and uy, so the rectangle is right for unturned frames alone; turned ones below
    // go by the full frame.
    float x0 = f.ox + u0 * f.rx, x1 = f.ox + u1 * f.rx, y0 = f.oy + v0 * f.uy, y1 = f.oy + v1 * f.uy;
    SDL_FRect d{std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    // Not turned: a plain copy, which every renderer does fastest. SDL's
    // software one first scales a copy that reaches past the surface whole
    // into a surface of its own (gigabytes for a sprite popping in at a
    // hundred times its size): ours draws those, and every turned quad.
    bool onScreen =
        d.x >= 0 && d.y >= 0 && d.x + d.w <= static_cast<float>(screenW_) && d.y + d.h <= static_cast<float>(screenH_);
    // The tolerance of a hundredth of a pixel absorbs the rounding of sine and cosine. A half turn
    // thus counts as not turned: its edges are merely reversed, and the two flips below draw it.
    bool turned = !(std::fabs(f.ry) < 0.01f && std::fabs(f.ux) < 0.01f);
    if (software_ && (turned || !onScreen)) {
        // The empty texture and the 0, 0, 1, 1 after it hold the place of the source, which
        // rasterise() fills in from s.
        rasterise(s, {f.ox, f.oy, f.rx, f.ry, f.ux, f.uy, u0, v0, u1, v1, {}, 0, 0, 1, 1, col.r, col.g, col.b, col.a});
        return;
    }
    if (!turned) {
        if (!s.texture) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer_, &d);
            return;
        }
        // Rows run down, so the part's top edge is v1: the lowest quarter (v 0 to 0.25) of a
        // source 100 pixels high starts at row 75 and is 25 high. Rounded to whole pixels, as
        // SDL's source rectangle is in integers.
        SDL_Rect src{static_cast<int>(std::lround(s.x + u0 * s.w)), static_cast<int>(std::lround(s.y + (1 - v1) * s.h)),
                     static_cast<int>(std::lround((u1 - u0) * s.w)), static_cast<int>(std::lround((v1 - v0) * s.h))};
        // A part thinner than half a source pixel can round to nothing.
        if (src.w <= 0 || src.h <= 0) return;
        // d has a positive size, so mirroring must be told separately. An upright picture has uy
        // below 0, so above 0 means upside down.
        int flip = (f.rx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (f.uy > 0 ? SDL_FLIP_VERTICAL : 0);
        // The tint stays on the texture after the copy, and the same texture may serve many
        // sprites, so it is set before each one.
        SDL_SetTextureColorMod(s.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(s.texture, col.a);
        SDL_RenderCopyExF(renderer_, s.texture, &src, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Vertex v[4] = {vertex(s, f, u0, v0, col), vertex(s, f, u1, v0, col), vertex(s, f, u1, v1, col),
                       vertex(s, f, u0, v1, col)};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, s.texture, v, 4, idx, 6);
}

void Painter::radial(const Source& s, const Frame& f, float amount, bool counterClockwise, Color c) {
    if (!rendering_) return;
    // Clockwise from the top (mirrored for counter-clockwise). Corners of the
    // picture are break points, so every triangle edge lies on the rectangle.
    SDL_Color col = sdlColor(c);
    if (software_) {
        rasterise(s, {f.ox,
                      f.oy,
                      f.rx,
                      f.ry,
                      f.ux,
                      f.uy,
                      0,
                      0,
                      1,
                      1,
                      {},
                      0,
                      0,
                      1,
                      1,
                      col.r,
                      col.g,
                      col.b,
                      col.a,
                      std::clamp(amount, 0.0f, 1.0f),
                      counterClockwise});
        return;
    }
    // An amount of 0.5 ends at 180 degrees and gives the angles 0, 45, 135 and 180: top middle,
    // top right, bottom right, bottom middle, which with the centre cover the right half.
    float end = std::clamp(amount, 0.0f, 1.0f) * 360;
    std::vector<float> angles{0};
    // Strictly below the end, so that an end falling on a corner is not added twice.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < end) angles.push_back(corner);
    angles.push_back(end);
    std::vector<SDL_Vertex> v{vertex(s, f, 0.5f, 0.5f, col)};
    for (float a : angles) {
        // Sine for x and cosine for y put angle 0 at the top and turn clockwise. Dividing by the
        // larger of the two pushes the point out to the unit square's edge; that one is at least
        // about 0.7, so never zero.
        float dx = std::sin(a * kDegrees), dy = std::cos(a * kDegrees);
        float m = std::max(std::fabs(dx), std::fabs(dy));
        float u = 0.5f + 0.5f * dx / m, w = 0.5f + 0.5f * dy / m;
        v.push_back(vertex(s, f, counterClockwise ? 1 - u : u, w, col));
    }
    std::vector<int> idx;
    // A fan: each triangle joins the centre, vertex 0, with two neighbouring points on the edge.
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, s.texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// Takes the quad by value, because the texture fields are filled in here. The source texture stays
// locked from its check until the last line, whether or not the scratch texture could be written.
void Painter::rasterise(const Source& s, RasterQuad q) {
    // The top of the stack already lies within all the clips below it. Bounding the work by it, or
    // by the screen, keeps the scratch texture small however large the quad is.
    SDL_Rect clip = clips_.empty() ? SDL_Rect{0, 0, screenW_, screenH_} : clips_.back();
    RasterRect box = rasterBounds(q, {clip.x, clip.y, clip.w, clip.h});
    if (box.w <= 0 || box.h <= 0) return;
    // Logs the first failure of the painter's life, since the same one would likely return each
    // frame. Drawing is still tried again on later calls.
    auto failed = [&](const char* what) {
        if (!scratchFailed_) engine_.log(std::string("painter: ") + what + ": " + SDL_GetError() + "; not drawn");
        scratchFailed_ = true;
    };
    if (!scratch_ || scratchW_ < box.w || scratchH_ < box.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        // Each side grows on its own and does not shrink: a box of 800 x 20 followed by one of 20
        // x 600 leaves 800 x 600, so the texture soon stops being remade.
        scratchW_ = std::max(scratchW_, box.w);
        scratchH_ = std::max(scratchH_, box.h);
        scratch_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) {
            scratchW_ = scratchH_ = 0;
            return failed("no scratch texture");
        }
        SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    }
    if (s.texture) {
        // Textures of a software renderer are streaming ARGB8888 (makeTexture): readable in place.
        Uint32 format = 0;
        int access = 0, w = 0, h = 0, pitch = 0;
        void* pixels = nullptr;
        // The lock comes last in the chain, so when any test fails there is nothing to unlock.
        if (SDL_QueryTexture(s.texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
            access != SDL_TEXTUREACCESS_STREAMING || SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0)
            return failed("a texture that cannot be read");
        // SDL gives the pitch in bytes, the rasteriser takes it in 4-byte pixels.
        q.texture = {static_cast<const uint32_t*>(pixels), pitch / 4, w, h};
        q.sx = s.x, q.sy = s.y, q.sw = s.w, q.sh = s.h;
    }
    SDL_Rect part{0, 0, box.w, box.h};
    void* out = nullptr;
    int pitch = 0;
    // A locked streaming texture does not promise its former content, so rasterQuad() has to write
    // the whole box, with the pixels outside the quad transparent, before it is blended over the
    // frame.
    if (SDL_LockTexture(scratch_, &part, &out, &pitch) == 0) {
        rasterQuad(q, box, static_cast<uint32_t*>(out), pitch / 4);
        SDL_UnlockTexture(scratch_);
        SDL_Rect to{box.x, box.y, box.w, box.h};
        SDL_RenderCopy(renderer_, scratch_, &part, &to);
    } else {
        failed("the scratch texture cannot be written");
    }
    if (s.texture) SDL_UnlockTexture(s.texture);
}

void Painter::drawSprite(const SpriteDisplay& d) {
    const SceneObject& o = *d.self();
    Vec3 s = o.lossyScale();
    Vec2 size = d.sprite->boundsSize();
    Source src;
    // The size goes in without the object's scale, which needOf() applies itself; passing w and h
    // from below would count it twice.
    if (!source(*d.sprite, needOf(*d.sprite, size.x * pixelsPerUnit_, size.y * pixelsPerUnit_, s), src)) return;
    Vec2 at = engine_.worldToScreen(o.position());
    // A negative width turns the right edge around, and frameAt() steps back from the pivot with
    // that same edge, so the sprite mirrors about its pivot and stays in place.
    float w = size.x * s.x * pixelsPerUnit_ * (d.flipX ? -1.0f : 1.0f), h = size.y * s.y * pixelsPerUnit_;
    quad(src, frameAt(at.x, at.y, w, h, d.sprite->pivot, o.rotation().zDegrees()), 0, 0, 1, 1, d.color);
}

void Painter::drawImage(const SceneObject& o, const Frame& frame, float scale) {
    Ref<Image> im = o.image();
    if (!im || !im->enabled()) return;
    Color c = im->color;
    // The tint applies when either the button itself or a group it belongs to is not interactable.
    if (Ref<Button> b = o.button(); b && !(b->interactable && groupInteractable(o))) c = times(c, b->disabledTint);
    c.a *= im->drawAlpha() * groupAlpha(o);
    // Returns before source(), so a fully transparent image does not ask for its picture.
    if (c.a <= 0) return;
    Source src;  // no sprite: a plain rectangle of the colour
    if (im->sprite) {
        Vec2 size = o.rectSize();
        if (!source(*im->sprite, needOf(*im->sprite, size.x * scale, size.y * scale, o.lossyScale()), src)) return;
    }
    Frame f = frame;
    // Shrinks the frame about its centre to the picture's shape. A square picture in a 200 x 100
    // frame has want 1 and have 2, so it takes u from 0.25 to 0.75. The lengths are those of the
    // edge vectors, so this holds for turned frames as well.
    if (im->preserveAspect && im->sprite) {
        float fw = std::hypot(f.rx, f.ry), fh = std::hypot(f.ux, f.uy);
        float want = src.w / src.h, have = fh > 0 ? fw / fh : want;
        if (have > want) f = part(f, 0.5f - 0.5f * want / have, 0, 0.5f + 0.5f * want / have, 1);
        else if (have < want) f = part(f, 0, 0.5f - 0.5f * have / want, 1, 0.5f + 0.5f * have / want);
    }
    float a = std::clamp(im->fillAmount, 0.0f, 1.0f);
    // The amount crops frame and picture alike in quad(), so a half-full bar shows half of its
    // art, not all of it squeezed.
    switch (im->fill) {
    case Image::Fill::None: quad(src, f, 0, 0, 1, 1, c); break;
    case Image::Fill::Horizontal:
        if (im->fillFromEnd) quad(src, f, 1 - a, 0, 1, 1, c);
        else quad(src, f, 0, 0, a, 1, c);
        break;
    case Image::Fill::Vertical:
        if (im->fillFromEnd) quad(src, f, 0, 1 - a, 1, 1, c);
        else quad(src, f, 0, 0, 1, a, c);
        break;
    case Image::Fill::Radial:
        if (a > 0) radial(src, f, a, im->fillFromEnd, c);
        break;
    }
}

void Painter::drawText(const SceneObject& o, const Frame& f, float scale) {
    Ref<TextLabel> label = o.get<TextLabel>();
    // Labels have no picture to decode ahead, so an asking pass leaves them out.
    if (!rendering_ || !label || !label->enabled() || label->text.empty()) return;
    float alpha = label->color.a * groupAlpha(o);
    float boxW = std::hypot(f.rx, f.ry), boxH = std::hypot(f.ux, f.uy);
    if (alpha <= 0 || boxW < 1 || boxH < 1) return;
    // Text size follows the vertical scale alone; a sideways stretch of the object changes the box
    // and the wrapping, not the letters.
    float k = scale * std::fabs(o.lossyScale().y);
    TextStyle st;
    // A font size of 30 at k = 1.5 is rendered at 45 pixels. The limits keep tiny scales legible
    // to the renderer and huge ones from asking for enormous textures.
    st.pixelSize = std::clamp(static_cast<int>(std::lround(label->fontSize * k)), 4, 512);
    st.bold = label->bold;
    st.fill = label->color;
    st.outline = label->outline;
    st.outlinePixels = std::max(0, static_cast<int>(std::lround(label->outlineWidth * k)));
    st.wrapWidth = static_cast<int>(boxW);
    st.align = label->align == TextLabel::Align::Left ? 0 : label->align == TextLabel::Align::Right ? 2 : 1;
    int tw = 0, th = 0;
    SDL_Texture* t = texts_.get(label->text, st, tw, th);
    if (!t) return;
    // The text keeps its rendered pixel size, given as a share of the box: 150 x 40 in a 300 x 80
    // box, centred, spans u and v from 0.25 to 0.75. Text larger than its box has a share above 1
    // and runs past it.
    float wf = static_cast<float>(tw) / boxW, hf = static_cast<float>(th) / boxH;
    float u0 = st.align == 0 ? 0 : st.align == 2 ? 1 - wf : 0.5f - wf / 2;
    Source src{t, 0, 0, static_cast<float>(tw), static_cast<float>(th), tw, th};
    // White, as the colours went into the style already; just the alpha is applied here.
    quad(src, part(f, u0, 0.5f - hf / 2, u0 + wf, 0.5f + hf / 2), 0, 0, 1, 1, {1, 1, 1, alpha});
}

void Painter::drawParticles(const ParticleEffect& p, bool ui, float scale) {
    // One draw call for each run of particles that share a picture.
    // On a canvas an effect keeps its world-unit settings: its particles spread
    // from the emitter at 100 canvas units a world unit, as the art is drawn.
    Vec3 origin = p.self()->position();
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    SDL_Texture* current = nullptr;
    // Draws with `current`, so it has to run before that changes. With no indices it does nothing,
    // which covers the first particle.
    auto flush = [&] {
        if (!idx.empty())
            SDL_RenderGeometry(renderer_, current, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()));
        v.clear();
        idx.clear();
    };
    float unit = ui ? 100 * scale : pixelsPerUnit_;
    for (const ParticleEffect::Particle& q : p.particles()) {
        Source src;
        // A particle whose index is out of range or whose sprite is null keeps the default source
        // and is drawn as a plain coloured square.
        if (q.sprite >= 0 && q.sprite < static_cast<int>(p.sprites.size()) && p.sprites[q.sprite]) {
            const SpriteAsset& sprite = *p.sprites[q.sprite];
            // Asked for at its largest, so that the need stays the same while the particle grows
            // or shrinks. The width of 0 leaves the choice to the height.
            float most = std::max(q.size0, q.size1) * unit;  // its height in pixels, at its largest
            if (!source(sprite, needOf(sprite, 0, most, {1, 1, 1}), src)) continue;
        } else if (!rendering_) {
            continue;
        }
        if (src.texture != current) {
            flush();
            current = src.texture;
        }
        // A life of 0 counts as over, which the fade below turns into an alpha of 0.
        float t = q.life > 0 ? std::clamp(q.age / q.life, 0.0f, 1.0f) : 1;
        // Pops in over a few frames by growing, solid from its first frame: a
        // burst's pieces all start at the emitter, and faint ones piled there
        // read as a smudge. Fades out over the last part of its life.
        float grow = std::min(1.0f, q.age / 0.08f);
        Color c = q.color;
        // Full strength until t = 0.6, then down in a straight line: 0.5 at t = 0.8 and 0 at the
        // end.
        c.a *= std::min(1.0f, (1 - t) / 0.4f);
        float size = (q.size0 + (q.size1 - q.size0) * t) * grow * unit;
        // On a canvas the distance from the emitter is stretched, not the emitter's own place: a
        // particle half a unit away lands 50 canvas units from it.
        Vec2 at = ui ? Vec2{screenW_ * 0.5f + (origin.x + (q.pos.x - origin.x) * 100) * scale,
                            screenH_ * 0.5f + (origin.y + (q.pos.y - origin.y) * 100) * scale}
                     : engine_.worldToScreen(q.pos);
        Frame f = frameAt(at.x, at.y, size * src.w / src.h, size, {0.5f, 0.5f}, q.angle);
        // Drawn one by one through quad(), which picks the rasteriser where needed; the batch
        // stays empty and flush() has nothing to do.
        if (software_) {
            quad(src, f, 0, 0, 1, 1, c);
            continue;
        }
        int base = static_cast<int>(v.size());
        SDL_Color col = sdlColor(c);
        for (auto [u, w] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}})
            v.push_back(vertex(src, f, u, w, col));
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The last run has no change of picture after it to send it off.
    flush();
}

// ---- clipping --------------------------------------------------------------------------------

void Painter::pushClip(const Frame& f, bool& visible) {
    // The four corners, since SDL clips to upright rectangles: a turned view is clipped to the box
    // around it. Rounding outwards keeps the edge pixels it covers in part.
    float xs[4] = {f.ox, f.ox + f.rx, f.ox + f.ux, f.ox + f.rx + f.ux};
    float ys[4] = {f.oy, f.oy + f.ry, f.oy + f.uy, f.oy + f.ry + f.uy};
    int x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    int x1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
    int y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
    int y1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    // Cut down to the clip around it, so an inner scroll view cannot show anything outside the
    // outer one. No overlap is stored as an empty rectangle.
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&r, &clips_.back(), &both)) both = {0, 0, 0, 0};
        r = both;
    }
    clips_.push_back(r);
    // Pushed even when empty, so the caller owes one popClip() in either case. SDL's own clip is
    // left as it was then, and the caller must draw nothing until the pop.
    visible = r.w > 0 && r.h > 0;
    if (visible) SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::popClip() {
    // Needs a matching pushClip(), as the stack must not be empty here. Null switches SDL's
    // clipping off once the outermost view is done.
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace yt
