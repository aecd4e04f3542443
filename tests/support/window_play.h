// Playing the game in a real window under Xvfb with the real mouse (xdotool):
// a drive script waits for the game's own trace lines and drags and taps at
// window pixels measured beforehand from the engine's own mapping. What the
// tests check is the trace, in game time.
#pragma once

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/process.h"

namespace yt::test {

constexpr int kWindowW = 960, kWindowH = 540;

// The tool a window test needs and this machine lacks, or "" when all are there.
std::string missingWindowTool();

// The window pixel (x right, y down) of an object of a game run at the
// window's size, appended to `out` as two numbers.
void addWindowPixel(std::vector<std::string>& out, const TestGame& g, const std::string& path);

// The way home from a level's level-up menu: the pixels of its home button,
// the interstitial's close and the promotion's close, each measured where it
// shows by pressing it here in turn (the level-up menu open in `g`).
void addTheWayHome(std::vector<std::string>& out, TestGame& g);
// That way played: home from the level-up menu, the interstitial closed, the
// promotion closed, the level selection, the end of the run.
void expectWentHomeFromTheLevelUpMenu(const Events& ev);

// Runs the game in a 960x540 window at `scene` for at most `seconds`, driven
// by `body`: a bash script that has the pixels as ${p[0]}, ${p[1]}, ... and
// the functions seen TEXT (waits until the trace has it), drag X1 Y1 X2 Y2
// (a child's slow drag), tap X Y, and home HX HY AX AY PX PY (from the
// level-up menu through the interstitial and the promotion to the level
// selection, at the pixels addTheWayHome measured). The game's trace is read
// back into `trace`.
ProcessResult playInWindow(const std::string& name, const std::string& scene, int seconds, const std::string& body,
                           const std::vector<std::string>& pixels, Events& trace);

}  // namespace yt::test
