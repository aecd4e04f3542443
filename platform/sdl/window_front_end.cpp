// The window's front end: the SDL window (window.h) and its sound
// (audio.h) around the runner's frames, each step as long as the frame took.
#include <SDL.h>

#include <algorithm>

#include "platform/engine.h"
#include "platform/front_end.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/window.h"
#include "platform/threads.h"

namespace yt {

namespace {

class WindowFrontEnd : public FrontEnd {
public:
    explicit WindowFrontEnd(const WindowOptions& options) : options_(options), made_(monotonicNow()) {}

    bool open(int& screenW, int& screenH) override {
        if (!window_.open(options_.width, options_.height, options_.fullscreen)) return false;
        window_.drawableSize(screenW, screenH);
        return true;
    }

    bool start(const std::function<Engine*()>& startGame) override {
        // The content loads beside the making of the renderer.
        Engine* e = nullptr;
        auto loading = startAside([&] {
            if ((e = startGame())) window_.prepare(*e);
        });
        bool drawable = window_.makeRenderer();
        loading.get();  // what it threw is thrown here
        if (!e || !drawable) return drawable;
        window_.attach(*e);
        if (!options_.mute) {  // the device opens after the first frame: see present()
            audio_ = std::make_unique<MixerAudio>(*e);
            e->setAudioOutput(audio_.get());
        }
        return true;
    }

    bool beginFrame(Engine& e) override {
        frameBegan_ = monotonicNow();
        return window_.pollEvents(e);
    }

    std::optional<Ticks> frameBegan() const override { return frameBegan_; }

    void present(Engine& e) override {
        if (audio_) audio_->silenceGone();
        window_.present();
        if (shown_++ > 0) return;
        e.log("first frame drawn " + std::to_string((monotonicNow() - made_) / 1000) + " ms after start");
        // The sound device, once the child sees something; what the first
        // frame started plays from now.
        if (audio_ && !audio_->open()) {
            e.setAudioOutput(nullptr);
            audio_.reset();
        }
    }

    void pace() override {
        // Vertical sync paces the loop; where it does not (no compositor,
        // software drawing) sleep off the rest of a sixtieth of a second.
        Ticks spent = monotonicNow() - frameBegan_;
        if (spent + 1000 < kTicksPerSecond / 60) sleepFor(kTicksPerSecond / 60 - spent);
    }

    bool screenshot(Engine&, const std::string& file) override { return window_.screenshot(file); }

    // The desktop's languages (in the browser SDL reads navigator.languages).
    std::vector<std::string> preferredLanguages() const override {
        std::vector<std::string> out;
        SDL_Locale* locales = SDL_GetPreferredLocales();
        for (SDL_Locale* l = locales; l && l->language; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : ""));
        SDL_free(locales);
        return out;
    }

private:
    WindowOptions options_;
    Ticks made_;
    Ticks frameBegan_ = 0;
    int64_t shown_ = 0;
    // Declared before the sound, which goes first: the window shuts SDL down.
    SdlWindow window_;
    std::unique_ptr<MixerAudio> audio_;  // unless muted or without a sound device
};

}  // namespace

std::unique_ptr<FrontEnd> makeWindowFrontEnd(const WindowOptions& options) {
    return std::make_unique<WindowFrontEnd>(options);
}

}  // namespace yt
