// Text labels as textures, set in the game's font (content/fonts, Comic Neue)
// with SDL2_ttf. A rendered text is kept while it is drawn and dropped a
// little after it stops being drawn, so labels cost one render, not one a frame.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace yt {

class Engine;

struct TextStyle {
    int pixelSize = 32;
    bool bold = true;
    Color fill{1, 1, 1, 1};
    Color outline{0, 0, 0, 1};
    int outlinePixels = 0;
    int wrapWidth = 0;  // 0: one line per '\n'
    int align = 1;      // 0 left, 1 centre, 2 right
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Engine& engine);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

    // The text's texture (opaque colours; the caller applies alpha), or null.
    SDL_Texture* get(const std::string& text, const TextStyle& style, int& w, int& h);
    void endFrame();  // forgets texts not drawn for a while

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
    };
    TTF_Font* font(bool bold, int size);
    bool ready();
    SDL_Texture* render(const std::string& text, const TextStyle& style, int& w, int& h);

    SDL_Renderer* renderer_;
    Engine& engine_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::map<std::string, Entry> texts_;
    int64_t frame_ = 0;
    bool ttfReady_ = false, tried_ = false;
};

}  // namespace yt
