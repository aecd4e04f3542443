// Peak memory of the game with the textures of every scene loaded: each
// scene of content/scenes is loaded and drawn once (1920x1080, software
// renderer) with one texture cache for all, then every other sprite of the
// art is loaded too. Prints the counts and the process's peak resident size;
// run it under /usr/bin/time -v to see the same figure from outside.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/engine.h"
#include "platform/sdl/painter.h"

namespace {
long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
}  // namespace

int main() {
    namespace fs = std::filesystem;
    std::printf("peak before anything: %ld KB\n", peakKilobytes());
    yt::Engine e({YT_SOURCE_CONTENT_DIR, 1, 1920, 1080});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        yt::Painter painter(renderer, e);
        std::vector<std::string> scenes;
        for (const auto& f : fs::directory_iterator(fs::path(YT_SOURCE_CONTENT_DIR) / "scenes"))
            if (f.path().extension() == ".json") scenes.push_back(f.path().stem().string());
        std::sort(scenes.begin(), scenes.end());
        for (const std::string& s : scenes) {
            e.changeScene(s);
            e.frame(0);
            e.frame(yt::kTicksPerSecond / 60);
            painter.draw();
        }
        std::printf("scenes drawn: %zu, textures: %zu (%.1f MB of pixels), peak: %ld KB\n", scenes.size(),
                    painter.textures().size(), painter.textures().bytes() / 1048576.0, peakKilobytes());
        for (auto& [name, sprite] : e.assets().sprites()) painter.textures().get(*sprite);
        std::printf("every sprite: textures: %zu (%.1f MB of pixels), peak: %ld KB\n", painter.textures().size(),
                    painter.textures().bytes() / 1048576.0, peakKilobytes());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return 0;
}
