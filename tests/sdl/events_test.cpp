// Window events to engine input: mouse and touch to the pointer, y flipped,
// only the first finger, no touch counted twice, the back key.
#include <gtest/gtest.h>

#include "platform/sdl/events.h"
#include "support/case_name.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

// SDL_Event is a union, so the type decides which member is filled: a motion event carries no
// button, and the button argument is dropped for it. A `which` of 0 stands for a real mouse;
// SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Unlike the mouse, x and y are fractions of the window from 0 to 1, with y still counted from the
// top, so no window size enters into them.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Builds key presses, not releases. A nonzero repeat marks the presses that come from holding a
// key down.
SDL_Event key(SDL_Keycode sym, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// Drag scene at 1920x1080: the item is at world (-3, 0), screen (636, 540);
// the target at (3, 0), screen (1284, 540); 108 pixels a world unit.
struct Case {
    const char* what;
    int windowW, windowH;  // the window's own coordinates, for mouse events
    // Handled in order with no frame between them, so the expectations below describe the state
    // after the last one.
    std::vector<SDL_Event> events;
    bool pressesItem;
    bool held;
    // In drawable pixels with y up from the bottom. {0, 0} in a row whose events are ignored means
    // the pointer never left its starting place.
    Vec2 pointer;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class WindowInput : public ::testing::TestWithParam<Case> {};

TEST_P(WindowInput, ReachesTheEngineAsThePointer) {
    const Case& c = GetParam();
    TestGame g("Drag");
    g.frames(1);
    EventInput in;
    // One EventInput takes the whole list, because whether a later event counts depends on the
    // finger that went down earlier. The drawable stays 1920x1080 while the window's size varies:
    // in a 960x540 window a mouse at (318, 270) doubles to (636, 540).
    for (const SDL_Event& e : c.events) in.handle(e, g.e().input(), c.windowW, c.windowH, 1920, 1080);
    // The journal is read only after this frame, which gives the scene its turn to act on the
    // input.
    g.frames(1);
    EXPECT_EQ(journalHas("press item"), c.pressesItem);
    EXPECT_EQ(g.e().input().pointerHeld(), c.held);
    // Half a pixel of slack covers fractions such as 636 / 1920.f, which need not multiply back
    // exactly.
    EXPECT_NEAR(g.e().input().pointerPosition().x, c.pointer.x, 0.5);
    EXPECT_NEAR(g.e().input().pointerPosition().y, c.pointer.y, 0.5);
}

// A y of 540 flips onto itself, so the rows off the middle line show the flip: 100 becomes 1080 -
// 100 = 980, which also misses the item, and a release at 500 leaves the pointer at 580. For the
// finger drag, (0.5, 0.25) becomes (960, 1080 - 270) = (960, 810).
INSTANTIATE_TEST_SUITE_P(
    Events, WindowInput,
    ::testing::Values(
        Case{"mouse press, y flipped", 1920, 1080, {mouse(SDL_MOUSEBUTTONDOWN, 636, 540)}, true, true, {636, 540}},
        Case{"mouse press near the top", 1920, 1080, {mouse(SDL_MOUSEBUTTONDOWN, 636, 100)}, false, true, {636, 980}},
        Case{"mouse press and release",
             1920,
             1080,
             {mouse(SDL_MOUSEBUTTONDOWN, 636, 540), mouse(SDL_MOUSEBUTTONUP, 700, 500)},
             true,
             false,
             {700, 580}},
        Case{"right button is not the pointer",
             1920,
             1080,
             {mouse(SDL_MOUSEBUTTONDOWN, 636, 540, 0, SDL_BUTTON_RIGHT)},
             false,
             false,
             {0, 0}},
        Case{"a window of half the drawable's size",
             960,
             540,
             {mouse(SDL_MOUSEBUTTONDOWN, 318, 270)},
             true,
             true,
             {636, 540}},
        Case{"finger down", 1920, 1080, {finger(SDL_FINGERDOWN, 7, 636 / 1920.f, 0.5f)}, true, true, {636, 540}},
        Case{"the mouse event SDL makes of a touch is ignored",
             1920,
             1080,
             {mouse(SDL_MOUSEBUTTONDOWN, 636, 540, SDL_TOUCH_MOUSEID)},
             false,
             false,
             {0, 0}},
        Case{"finger drag and lift",
             1920,
             1080,
             {finger(SDL_FINGERDOWN, 7, 636 / 1920.f, 0.5f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f),
              finger(SDL_FINGERUP, 7, 0.5f, 0.25f)},
             true,
             false,
             {960, 810}},
        Case{"a second finger neither moves nor lifts the pointer",
             1920,
             1080,
             {finger(SDL_FINGERDOWN, 7, 636 / 1920.f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
              finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), finger(SDL_FINGERUP, 8, 0.1f, 0.1f)},
             true,
             true,
             {636, 540}},
        Case{"the mouse is ignored while a finger holds the pointer",
             1920,
             1080,
             {finger(SDL_FINGERDOWN, 7, 636 / 1920.f, 0.5f), mouse(SDL_MOUSEMOTION, 10, 10),
              mouse(SDL_MOUSEBUTTONUP, 10, 10)},
             true,
             true,
             {636, 540}}),
    CaseName());

// The parameterised cases run under the suite name Events/WindowInput, so this plain test can
// share the name without sharing their fixture. One game and one EventInput serve all rows, so the
// repeated Escape also shows that the back press of the rows before it has not lingered.
TEST(WindowInput, KeysAndWindowEvents) {
    TestGame g("Drag");
    g.frames(1);
    EventInput in;
    auto handle = [&](const SDL_Event& e) { return in.handle(e, g.e().input(), 1920, 1080, 1920, 1080); };
    struct Row {
        const char* what;
        SDL_Event event;
        // What the caller is asked to do. A back key is reported through the engine's input
        // instead, hence None together with back set to true.
        EventInput::Action action;
        bool back;
    };
    SDL_Event quit{}, resized{}, lost{};
    quit.type = SDL_QUIT;
    lost.type = SDL_RENDER_DEVICE_RESET;
    resized.type = SDL_WINDOWEVENT;
    // SDL_WINDOWEVENT covers many happenings; this inner code is what makes it a change of size.
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    for (const Row& r :
         {Row{"Escape", key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), EventInput::Action::None, true},
          Row{"the platform's back button", key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), EventInput::Action::None, true},
          Row{"a held key repeating", key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 1), EventInput::Action::None, false},
          Row{"F11", key(SDLK_F11, SDL_SCANCODE_F11), EventInput::Action::ToggleFullscreen, false},
          Row{"another key", key(SDLK_a, SDL_SCANCODE_A), EventInput::Action::None, false},
          Row{"closing the window", quit, EventInput::Action::Quit, false},
          Row{"a new window size", resized, EventInput::Action::Resized, false},
          Row{"the GPU's context lost", lost, EventInput::Action::DrawingLost, false}}) {
        EXPECT_EQ(handle(r.event), r.action) << r.what;
        g.frames(1);
        EXPECT_EQ(g.e().input().backPressedThisFrame(), r.back) << r.what;
    }
}

// The highlight's keys reach the engine as its keys: Tab and the right arrow
// move the ring, Enter (either) and Space choose; a held key's repeats are
// nothing. Seen through the ring's trace on a level with a ready thing.
TEST(WindowInput, TheHighlightsKeys) {
    // Every row gets a fresh scene, so its key is the first one the ring sees.
    struct Row {
        const char* what;
        SDL_Event event;
        const char* traced;  // what the ring does (the first key also shows it), or none
    };
    for (const Row& r : {Row{"Tab", key(SDLK_TAB, SDL_SCANCODE_TAB), "move"},
                         Row{"the right arrow", key(SDLK_RIGHT, SDL_SCANCODE_RIGHT), "move"},
                         Row{"Enter", key(SDLK_RETURN, SDL_SCANCODE_RETURN), "choose"},
                         Row{"the keypad's Enter", key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), "choose"},
                         Row{"Space", key(SDLK_SPACE, SDL_SCANCODE_SPACE), "choose"},
                         Row{"a held Tab repeating", key(SDLK_TAB, SDL_SCANCODE_TAB, 1), nullptr},
                         Row{"a held Enter repeating", key(SDLK_RETURN, SDL_SCANCODE_RETURN, 1), nullptr}}) {
        GameScene g("Lunchbox");
        // Waits until the first item accepts input, so that the ring has something to land on.
        g.until({{"ev", "trigger"}, {"object", "Level/item1"}, {"enabled", true}});
        EventInput in;
        in.handle(r.event, g.e().input(), 1920, 1080, 1920, 1080);
        g.frames(1);
        // The null test must come first, since a std::string cannot be built from a null pointer;
        // the conversion makes this a comparison of text, not of addresses.
        EXPECT_EQ(g.count({{"ev", "focus"}, {"action", "choose"}}),
                  r.traced && std::string(r.traced) == "choose" ? 1u : 0u)
            << r.what;
        // Showing the ring is itself traced as a move, so Enter and Space give one move and one
        // choose, Tab and the arrow one move and no choose, and the repeats neither.
        EXPECT_EQ(g.count({{"ev", "focus"}, {"action", "move"}}), r.traced ? 1u : 0u) << r.what << ": the ring shown";
        EXPECT_FALSE(g.e().input().backPressedThisFrame()) << r.what;
    }
}

}  // namespace
}  // namespace yt::test
