// Any bytes as a scene file: loading must report what it cannot use and go
// on, and the game's own components built from it must run a few frames
// (creation, start-up, frame calls, sequences) without crashing, whatever is
// missing, mistyped or out of range. The scene is written into a content
// folder of its own with no art, so every class of the game can be asked for.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine.h"

namespace {
const std::filesystem::path& contentDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("yt-scene-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d / "scenes");
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(contentDir() / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    yt::Engine e({contentDir().string(), 1, 1920, 1080});
    e.setLogSink([](const std::string&) {});
    e.loadSceneNow("Fuzz");
    for (int i = 0; i < 4; ++i) {
        e.input().pointerMove({960, 540});
        if (i == 1) e.input().pointerDown({960, 540});
        if (i == 2) e.input().pointerUp({960, 540});
        e.frame(i == 0 ? 0 : yt::kTicksPerSecond);  // a second a frame: waits end, delayed calls come
    }
    return 0;
}
