// The browser's entry point: the page (web/) hands the runner its options as
// a command line, and the browser calls each frame back; nothing may block.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <malloc.h>

#include <cstdio>
#include <string>

#include "app/runner.h"
#include "platform/ui.h"

namespace {

yt::Runner* runner = nullptr;

void over(int code) {
    EM_ASM({ Module.gameOver($0); }, code);
}

// Test runs may ask for several game frames a browser frame (?speed=N);
// only the last of them is ever seen, so only it is drawn.
int framesPerCallback = 1;

void oneFrame(void*) {
    static bool first = true;
    bool more = true;
    for (int i = 0; i < framesPerCallback && more; ++i) more = runner->frame(i + 1 == framesPerCallback);
    if (first) EM_ASM({ Module.firstFrame(); });
    first = false;
    if (!more) {
        emscripten_cancel_main_loop();
        int code = runner->end();
        std::fflush(nullptr);  // the trace's last lines out before the page hears
        over(code);
    }
}

}  // namespace

// Where a script target (an object's path, tag:NAME) is on the page, as
// "x,y" in the canvas's CSS pixels from its top left (the engine's screen
// counts from the bottom, in drawable pixels); empty when there is no such
// object. The browser tests touch what they find this way.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yt_where(const char* target) {
    static std::string out;
    out.clear();
    if (!runner) return "";
    yt::ObjectRef r = runner->engine().resolveTarget(target);
    if (yt::SceneObject* o = r.get()) {
        yt::Engine& e = runner->engine();
        yt::Vec2 p = e.screenPositionOf(*o);
        double w = 0, h = 0;
        emscripten_get_element_css_size("#canvas", &w, &h);
        double x = p.x * w / e.screenWidth(), y = (e.screenHeight() - p.y) * h / e.screenHeight();
        out = std::to_string(x) + "," + std::to_string(y);
    }
    return out.c_str();
}

// The text a label shows (the grown-ups' gate's question, for the tests);
// empty when there is no such label.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yt_text(const char* target) {
    static std::string out;
    out.clear();
    if (!runner) return "";
    if (yt::SceneObject* o = runner->engine().resolveTarget(target).get())
        if (yt::Ref<yt::TextLabel> t = o->get<yt::TextLabel>()) out = t->text;
    return out.c_str();
}

// The bytes the game's heap has in use now, for the soak test (the wasm
// memory itself only ever grows).
extern "C" EMSCRIPTEN_KEEPALIVE size_t yt_heap_in_use() {
    struct mallinfo m = mallinfo();
    return static_cast<size_t>(m.uordblks) + static_cast<size_t>(m.hblkhd);  // small blocks and big ones
}

// The page's WebGL context was lost and is back: the window makes its
// drawing anew, as after any lost render device.
extern "C" EMSCRIPTEN_KEEPALIVE void yt_drawing_restored() {
    SDL_Event ev{};
    ev.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&ev);
}

int main(int argc, char** argv) {
    yt::RunOptions o;
    std::string error;
    int r = yt::parseOptions(argc, argv, o, error);
    if (r != 0) {
        if (r == 2) std::fprintf(stderr, "yumtown: %s\n", error.c_str());
        over(r == 1 ? 0 : 2);
        return 0;
    }
    if (o.contentDir.empty()) o.contentDir = "/content";
    bool fixed =
        o.headless || o.autoplay || o.chaos || !o.traceFile.empty() || !o.scriptFile.empty() || !o.screenshots.empty();
    runner = new yt::Runner(o);  // lives as long as the page
    if (fixed) {                 // a test's run: the same seed gives the same trace
        runner->fixSteps();
        framesPerCallback = EM_ASM_INT({ return Module.framesPerCallback || 1; });
    }
    if (!runner->begin()) {
        over(runner->exitCode());
        return 0;
    }
    runner->engine().setSceneGate([](const std::string& scene) {
        return EM_ASM_INT({ return Module.sceneReady(UTF8ToString($0)) ? 1 : 0; }, scene.c_str()) != 0;
    });
    // The browser's frame rate paces the game (0); the runner measures the steps.
    emscripten_set_main_loop_arg(oneFrame, nullptr, 0, false);
    return 0;
}
