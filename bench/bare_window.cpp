// The yardstick for the game's window figures: a bare SDL program that opens
// a window the way the game does (same flags, an accelerated renderer with
// vertical sync), presents one black frame and says so on standard output,
// then keeps presenting for a while so that its peak memory settles.
//
//   bench_bare_window [WxH] [SECONDS]      (defaults 1280x720, 0)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    int w = 1280, h = 720;
    double seconds = 0;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "usage: %s [WxH] [SECONDS]\n", argv[0]);
        return 2;
    }
    if (argc > 2) seconds = std::atof(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        return 3;
    }
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        return 3;
    }
    Uint64 start = SDL_GetTicks64();
    for (bool first = true;; first = false) {
        for (SDL_Event ev; SDL_PollEvent(&ev);)
            if (ev.type == SDL_QUIT) seconds = 0;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first) {
            std::printf("first frame presented\n");
            std::fflush(stdout);
        }
        if (static_cast<double>(SDL_GetTicks64() - start) >= seconds * 1000) break;
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
