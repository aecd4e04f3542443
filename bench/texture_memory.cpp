// Texture memory scene by scene, as the game holds it: the whole autoplay,
// headless, every frame drawn through one painter (SDL's software renderer)
// at the screen size given. Prints what the textures held at most in each
// scene (the painter's own log lines), the busiest scene beside what all the
// art would take at its full size, and the process's peak resident size
// (also under /usr/bin/time -v). The window's figures, with the GPU driver's
// share, are bench_window's.
//
//   bench_texture_memory [WxH]      (default 1280x720)
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/runner.h"
#include "platform/sdl/painter.h"

namespace {

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 1280, h = 720;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "usage: %s [WxH]\n", argv[0]);
        return 2;
    }
    std::printf("peak before anything: %ld KB\n", peakKilobytes());
    yt::RunOptions o;
    o.headless = true;
    o.contentDir = YT_SOURCE_CONTENT_DIR;
    o.screenW = w;
    o.screenH = h;
    o.autoplay = true;
    yt::Runner runner(o);
    if (!runner.start()) return 2;
    yt::Engine& e = runner.engine();
    std::map<std::string, double> held;  // scene -> the most its textures took, in MB
    e.setLogSink([&](const std::string& line) {
        const std::string key = "textures: scene '";
        if (line.rfind(key, 0) != 0) return;
        size_t end = line.find('\'', key.size());
        std::string scene = line.substr(key.size(), end - key.size());
        double mb = std::atof(line.c_str() + line.find("at most ") + 8);
        held[scene] = std::max(held[scene], mb);
    });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        yt::Painter painter(renderer, e);
        for (int64_t k = 0; k < 60 * 600 && !e.quitRequested(); ++k) {
            double t = yt::ticksToSeconds(yt::fixedFrameTime(k, 60));
            runner.beforeFrame(t);
            e.frame(k == 0 ? 0 : yt::fixedFrameTime(k, 60) - yt::fixedFrameTime(k - 1, 60));
            runner.afterFrame(t);
            painter.draw();
        }
    }
    double busiest = 0;
    std::printf("textures at %dx%d, scene by scene (the most each held):\n", w, h);
    for (auto& [scene, mb] : held) {
        std::printf("  %-14s %6.1f MB\n", scene.c_str(), mb);
        busiest = std::max(busiest, mb);
    }
    size_t full = 0;
    for (auto& [name, sprite] : e.assets().sprites())
        full += static_cast<size_t>(sprite->imageWidth) * static_cast<size_t>(sprite->imageHeight) * 4;
    std::printf("busiest scene: %.1f MB; all the art at its full size: %.1f MB\n", busiest, full / 1048576.0);
    std::printf("peak resident: %ld KB\n", peakKilobytes());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return 0;
}
