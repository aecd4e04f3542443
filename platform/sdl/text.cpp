/*
 * Turns a string and a style into a texture and keeps it under a key made of both. get() looks the
 * key up and on a miss calls render(), which takes a font from font(), has SDL2_ttf draw the
 * surface, adds the outline and hands the result to makeTexture(). font() goes through ready(), so
 * the library is started by the first text that needs a font. endFrame() advances the frame
 * counter that get() stamps on entries, and drops the stale ones.
 */
#include "platform/sdl/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine.h"
#include "platform/sdl/textures.h"
#include "platform/shared_library.h"

namespace yt {

namespace {
// SDL2_ttf, opened when the first text is drawn (the start scene has none):
// it brings FreeType and HarfBuzz with theirs.
struct Ttf {
    decltype(&TTF_Init) Init;
    decltype(&TTF_Quit) Quit;
    decltype(&TTF_OpenFont) OpenFont;
    decltype(&TTF_CloseFont) CloseFont;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped;
};

const Ttf* ttf(std::string& why) {
    static SharedLibrary so{"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"};
    return so.functions<Ttf>(why, [](SharedLibrary& so, Ttf& f, std::string& w) {
        so.find("TTF_Init", f.Init, w);
        so.find("TTF_Quit", f.Quit, w);
        so.find("TTF_OpenFont", f.OpenFont, w);
        so.find("TTF_CloseFont", f.CloseFont, w);
        so.find("TTF_SetFontWrappedAlign", f.SetFontWrappedAlign, w);
        so.find("TTF_RenderUTF8_Blended_Wrapped", f.RenderUTF8_Blended_Wrapped, w);
    });
}

// Channels are clamped, then rounded: 0.5 gives 127.5, so 128. The colour's own alpha is ignored.
SDL_Color sdlColor(Color c) {
    auto u8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {u8(c.r), u8(c.g), u8(c.b), 255};
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Engine& engine) : renderer_(renderer), engine_(engine) {}

// The font library, started with the first text.
bool TextCache::ready() {
    // One attempt only: a failure is logged once and later texts get false straight away.
    if (tried_) return ttfReady_;
    tried_ = true;
    std::string why;
    const Ttf* t = ttf(why);
    ttfReady_ = t && t->Init() == 0;
    if (!ttfReady_) engine_.log("text cannot be drawn: " + (t ? std::string(SDL_GetError()) : why));
    return ttfReady_;
}

TextCache::~TextCache() {
    for (auto& [k, e] : texts_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    std::string why;
    // Fonts are closed before Quit, and Quit runs only if Init succeeded.
    if (const Ttf* t = ttfReady_ ? ttf(why) : nullptr) {
        for (auto& [k, f] : fonts_)
            if (f) t->CloseFont(f);
        t->Quit();
    }
}

TTF_Font* TextCache::font(bool bold, int size) {
    auto key = std::make_pair(bold, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = engine_.contentDir() + "/fonts/" + (bold ? "ComicNeue-Bold.otf" : "ComicNeue-Regular.otf");
    std::string why;
    const Ttf* t = ready() ? ttf(why) : nullptr;
    TTF_Font* f = t ? t->OpenFont(path.c_str(), size) : nullptr;
    if (!f && t) engine_.contentError("cannot open the font " + path + "; text is not drawn");
    // A null is stored too, so a font that will not open is reported once per weight and size, not
    // with each text.
    fonts_[key] = f;
    return f;
}

SDL_Texture* TextCache::get(const std::string& text, const TextStyle& s, int& w, int& h) {
    if (text.empty()) return nullptr;
    SDL_Color f = sdlColor(s.fill), o = sdlColor(s.outline);
    char key[160];
    // The default style with "Hi" gives "32 1 255 255 255 0 0 0 0 0 1|Hi". The bar keeps a text
    // that starts with a digit from running into the alignment. Whatever changes the rendered
    // pixels must be in this key, or two styles would share a texture.
    std::snprintf(key, sizeof key, "%d %d %d %d %d %d %d %d %d %d %d|", s.pixelSize, s.bold, f.r, f.g, f.b, o.r, o.g,
                  o.b, s.outlinePixels, s.wrapWidth, s.align);
    std::string k = key + text;
    auto it = texts_.find(k);
    if (it == texts_.end()) {
        Entry e;
        // A failed render is kept as a null texture, so it is not tried again while the text is
        // still asked for.
        e.texture = render(text, s, e.w, e.h);
        it = texts_.emplace(k, e).first;
    }
    it->second.lastUsed = frame_;
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
}

SDL_Texture* TextCache::render(const std::string& text, const TextStyle& s, int& w, int& h) {
    TTF_Font* f = font(s.bold, s.pixelSize);
    if (!f) return nullptr;
    std::string why;
    const Ttf* lib = ttf(why);  // open: the font came from it
    // Set before each render because the font is shared by styles that differ in alignment.
    lib->SetFontWrappedAlign(f, s.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : s.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER);
    auto draw = [&](Color c) {
        return lib->RenderUTF8_Blended_Wrapped(f, text.c_str(), sdlColor(c), static_cast<Uint32>(s.wrapWidth));
    };
    SDL_Surface* fill = draw(s.fill);
    if (!fill) return nullptr;
    SDL_Surface* out = fill;
    if (s.outlinePixels > 0) {
        // The outline is the text stamped in the outline colour around a circle,
        // so it follows the same line layout as the fill.
        int r = s.outlinePixels;
        SDL_Surface* ring = draw(s.outline);
        out = SDL_CreateRGBSurfaceWithFormat(0, fill->w + 2 * r, fill->h + 2 * r, 32, SDL_PIXELFORMAT_ARGB8888);
        if (ring && out) {
            SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
            // Two circles, so thin strokes leave no gap between the letter and its outer ring.
            // With r = 4 the radii are 4 and 2; at i = 2 (45 degrees) the outer offset is 2.83,
            // rounded to 3, so the stamp lands at (7, 7). Offsets stay within 0 to 2r, which the
            // enlarged surface has room for.
            for (float radius : {static_cast<float>(r), r * 0.5f}) {
                for (int i = 0; i < 16; ++i) {
                    float a = static_cast<float>(i) * 6.2831853f / 16;
                    SDL_Rect at{r + static_cast<int>(std::lround(radius * std::cos(a))),
                                r + static_cast<int>(std::lround(radius * std::sin(a))), 0, 0};
                    SDL_BlitSurface(ring, nullptr, out, &at);
                }
            }
            // Last, so the fill covers the stamps beneath it.
            SDL_Rect at{r, r, 0, 0};
            SDL_BlitSurface(fill, nullptr, out, &at);
        }
        if (ring) SDL_FreeSurface(ring);
        // Here `out` is a separate surface; without an outline it is `fill` itself, freed once at
        // the end.
        SDL_FreeSurface(fill);
        if (!out) return nullptr;
    }
    SDL_Texture* t = makeTexture(renderer_, out);
    w = out->w;
    h = out->h;
    SDL_FreeSurface(out);
    return t;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in frame 10 survives until the counter reaches 131. A pointer from
        // get() is therefore not to be kept across frames.
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace yt
