// Drawing costs with SDL's software renderer at 1920x1080: one frame of a busy
// scene through the painter, against the same pictures drawn with plain SDL
// calls in a loop (the ratio is what our layer costs), and the time from an
// engine's start to its first drawn frame of the start scene.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <random>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/pictures.h"
#include "platform/ui.h"

namespace yt {
namespace {

constexpr int kW = 1920, kH = 1080;

struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// The start scene's background, 400 world pictures, 40 UI buttons and two
// particle effects of 300 particles each, none of them turned.
struct BusyScene {
    BusyScene() : engine({YT_SOURCE_CONTENT_DIR, 1, kW, kH}) {
        Engine& e = engine;
        SceneObject& cam = e.createObject("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.add<Camera>()->orthographicSize = 7.3f;
        SceneObject& bg = e.createObject("Background");
        bg.add<SpriteDisplay>()->sprite = e.assets().sprite("start_bg");
        std::vector<Sprite> pictures, buttons;
        for (auto& [name, s] : e.assets().sprites()) {
            if (name.rfind("btn_", 0) == 0) buttons.push_back(s);
            else if (s->w <= 1200 && name != "hand") pictures.push_back(s);
        }
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> x(-12, 12), y(-6.5f, 6.5f), scale(0.4f, 1.1f);
        for (int i = 0; i < 400; ++i) {
            SceneObject& o = e.createObject("p" + std::to_string(i));
            o.setPosition({x(rng), y(rng), 0});
            float s = scale(rng);
            o.setLocalScale({s, s, 1});
            Ref<SpriteDisplay> d = o.add<SpriteDisplay>();
            d->sprite = pictures[static_cast<size_t>(i) % pictures.size()];
            d->order = i % 7;
        }
        for (int k = 0; k < 2; ++k) {
            Ref<ParticleEffect> p = e.createObject("fx" + std::to_string(k)).add<ParticleEffect>();
            p->sprites = {e.assets().sprite("star"), e.assets().sprite("confetti_a"), e.assets().sprite("sparkle")};
            p->rate = 300;
            p->loop = true;
            p->maxParticles = 300;
            p->lifetimeMin = p->lifetimeMax = 3;
            p->spread = 8;
            p->spinMax = 0;
            p->play();
        }
        SceneObject& canvas = e.createObject("Canvas");
        canvas.add<Canvas>();
        std::uniform_real_distribution<float> cx(-850, 850), cy(-450, 450);
        for (int i = 0; i < 40; ++i) {
            SceneObject& b = e.createObject("b" + std::to_string(i), canvas.ref());
            UIRect& r = b.addRect();
            r.sizeDelta = {150, 150};
            r.anchoredPosition = {cx(rng), cy(rng)};
            b.add<Image>()->sprite = buttons[static_cast<size_t>(i) % buttons.size()];
        }
        for (int f = 0; f < 120; ++f) e.frame(f == 0 ? 0 : kTicksPerSecond / 60);
    }
    Engine engine;
};

void BM_PainterBusyFrame(benchmark::State& state) {
    BusyScene scene;
    Target t;
    Painter painter(t.renderer, scene.engine);
    painter.draw();  // textures in
    for (auto _ : state) {
        painter.draw();
        SDL_RenderPresent(t.renderer);
    }
}
BENCHMARK(BM_PainterBusyFrame)->Unit(benchmark::kMillisecond);

// The same pictures with the layer's work done beforehand: rectangles,
// textures and particle vertices ready, only the SDL calls left in the loop.
void BM_PlainSdlBusyFrame(benchmark::State& state) {
    BusyScene scene;
    Engine& e = scene.engine;
    Target t;
    TextureCache textures(t.renderer, e);
    struct Copy {
        SDL_Texture* texture;
        SDL_FRect dst;
    };
    std::vector<std::pair<int, Copy>> world;
    std::vector<Copy> ui;
    std::vector<std::pair<SDL_Texture*, std::vector<SDL_Vertex>>> particles;
    float ppu = kH / (2 * 7.3f);
    e.forEachObject([&](SceneObject& o) {
        if (Ref<SpriteDisplay> d = o.sprite()) {
            Vec2 at = e.worldToScreen(o.position());
            float w = d->sprite->w / 100 * o.localScale().x * ppu, h = d->sprite->h / 100 * o.localScale().y * ppu;
            float need = ppu / 100 * std::max(1.0f, o.localScale().x);  // the texture the painter draws from
            world.push_back({d->order, {textures.get(*d->sprite, need), {at.x - w / 2, kH - at.y - h / 2, w, h}}});
        } else if (Ref<Image> im = o.image()) {
            Vec2 at = e.canvasToScreen({o.position().x, o.position().y});
            float s = e.canvas()->scale() * 150;
            ui.push_back({textures.get(*im->sprite, s / im->sprite->w), {at.x - s / 2, kH - at.y - s / 2, s, s}});
        } else if (Ref<ParticleEffect> p = o.particles()) {
            for (const auto& q : p->particles()) {
                const SpriteAsset& sprite = *p->sprites[static_cast<size_t>(q.sprite)];
                SDL_Texture* tex = textures.get(sprite, std::max(q.size0, q.size1) * ppu / sprite.h);
                if (particles.empty() || particles.back().first != tex) particles.push_back({tex, {}});
                Vec2 c = e.worldToScreen(q.pos);
                float h = q.size0 * ppu / 2;
                auto& v = particles.back().second;
                SDL_Color col{255, 255, 255, 255};
                SDL_Vertex a{{c.x - h, kH - c.y - h}, col, {0, 0}}, b{{c.x + h, kH - c.y - h}, col, {1, 0}},
                    cc{{c.x + h, kH - c.y + h}, col, {1, 1}}, d{{c.x - h, kH - c.y + h}, col, {0, 1}};
                v.insert(v.end(), {a, b, cc, a, cc, d});
            }
        }
    });
    std::stable_sort(world.begin(), world.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto _ : state) {
        SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
        SDL_RenderClear(t.renderer);
        for (auto& [order, c] : world) SDL_RenderCopyF(t.renderer, c.texture, nullptr, &c.dst);
        for (auto& [tex, v] : particles)
            SDL_RenderGeometry(t.renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
        for (Copy& c : ui) SDL_RenderCopyF(t.renderer, c.texture, nullptr, &c.dst);
        SDL_RenderPresent(t.renderer);
    }
}
BENCHMARK(BM_PlainSdlBusyFrame)->Unit(benchmark::kMillisecond);

// The largest picture of the first frame, the start scene's background,
// read from its PNG and shrunk to what a 1280x720 window draws of it.
void BM_DecodeAndShrinkBackground(benchmark::State& state) {
    Engine e({YT_SOURCE_CONTENT_DIR, 1, 1280, 720});
    Sprite bg = e.assets().sprite("start_bg");
    std::string file;
    for (const std::string& dir : renderedArtFolders(YT_SOURCE_CONTENT_DIR))
        if (std::filesystem::exists(dir + "/" + bg->file)) file = dir + "/" + bg->file;
    for (auto _ : state) {
        PictureData p = loadPicture(*bg, file, 720.0f / 1460.0f);
        if (!p.surface) state.SkipWithError(p.error.c_str());
        benchmark::DoNotOptimize(p.surface.get());
    }
}
BENCHMARK(BM_DecodeAndShrinkBackground)->Unit(benchmark::kMillisecond);

// A fresh engine to its first drawn frame of the start scene: scene file,
// every picture decoded and made a texture, the frame drawn.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Engine e({YT_SOURCE_CONTENT_DIR, 1, kW, kH});
        e.loadSceneNow("Start");
        e.frame(0);
        Target t;
        Painter painter(t.renderer, e);
        painter.draw();
        SDL_RenderPresent(t.renderer);
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace yt

BENCHMARK_MAIN();
