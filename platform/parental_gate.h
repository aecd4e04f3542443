// The grown-ups' gate: every link that would take the player out of the game
// (Engine::openUrl) waits behind it. The gate asks, in written words, for four
// digits on a keypad ("Grown-ups: tap seven, two, five, nine"); a child who
// cannot read yet hears "Ask a grown-up!" instead. The right four digits open
// the link; a wrong digit, the close button, the back key or a scene change
// close the gate and the game goes on as it was.
//
// A random key at each press passes with a chance of 1 in 10^4; the digits
// change at every showing, so remembered taps do not help either.
//
// Setting "parentalGate" (true as shipped). Traced as "gate".
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/members.h"

namespace yt {

class ParentalGate : public System {
public:
    static constexpr int kDigits = 4;
    explicit ParentalGate(Engine& e);

    // Shows the gate for `url`. A gate already up keeps the link it was shown for.
    void ask(const std::string& url);
    // Shows the gate in front of something of the game's own for grown-ups
    // (the grown-ups' corner): `passed` runs once the right digits are typed.
    // Traced as the gate of a link named `what` ("corner"), with no url event.
    void askFor(const std::string& what, std::function<void()> passed);
    bool showing() const { return !url_.empty(); }
    const std::string& code() const { return code_; }  // the digits asked for, "7259"
    const std::string& pending() const { return url_; }
    void key(int digit);                     // a key of the keypad, 0 to 9
    void close(const char* why = "closed");  // left without passing

    void step(float dt, float unscaledDt) override;
    void sceneEnding() override;

private:
    void build();
    void refresh();
    ObjectRef part(const char* path) const;

    Engine& engine_;
    Random rng_;
    std::string url_, code_;
    std::function<void()> passed_;  // set when the gate stands in front of no link
    int typed_ = 0;
    ObjectRef root_;
};

// The gate's keys and close button call these by name.
class ParentalGateOverlay : public Component {
    YT_CLASS(ParentalGateOverlay, Component)
public:
    YT_METHOD(void, Key, int digit);
    YT_METHOD(void, Close);
};

// "seven, two, five, nine" for "7259".
std::string digitsInWords(const std::string& digits);

}  // namespace yt
