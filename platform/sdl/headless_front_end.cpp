// The headless front end: no window, no sound, no clock; pictures only for
// screenshots, drawn by SDL's software renderer with no display at all.
#include "platform/front_end.h"
#include "platform/sdl/window.h"

namespace yt {

namespace {

class HeadlessFrontEnd : public FrontEnd {
public:
    bool open(int&, int&) override { return true; }
    bool start(const std::function<Engine*()>& startGame) override {
        startGame();
        return true;
    }
    bool beginFrame(Engine&) override { return true; }
    std::optional<Ticks> frameBegan() const override { return std::nullopt; }
    void present(Engine&) override {}
    void pace() override {}
    bool screenshot(Engine& e, const std::string& file) override { return shots_.screenshot(e, file); }

private:
    SurfaceShots shots_;  // made at the first screenshot
};

}  // namespace

std::unique_ptr<FrontEnd> makeHeadlessFrontEnd() { return std::make_unique<HeadlessFrontEnd>(); }

}  // namespace yt
