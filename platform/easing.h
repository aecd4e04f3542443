// Easing curves: pure functions from a tween's progress t (0 at its start, 1
// at its end) to how far along its change is. Every curve gives exactly 0 at
// t <= 0 and exactly 1 at t >= 1; the back, elastic and spring curves overshoot
// on the way, the others stay between 0 and 1.
//
// Curves are named in scene content and by the tween helpers: "linear",
// "spring", and "ease-in-", "ease-out-" or "ease-in-out-" followed by "quad",
// "cubic", "back", "elastic" or "bounce".
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace yt::easing {

using Curve = float (*)(float t);

float linear(float t);
float spring(float t);  // rushes past the end, swings back and settles
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float inCubic(float t);
float outCubic(float t);
float inOutCubic(float t);
float inBack(float t);   // pulls back below 0 before it starts
float outBack(float t);  // overshoots 1 before it settles
float inOutBack(float t);
float inElastic(float t);
float outElastic(float t);
float inOutElastic(float t);
float inBounce(float t);
float outBounce(float t);
float inOutBounce(float t);

// The curve of that name; null when there is none.
Curve byName(std::string_view name);
// Every curve with its name, in a fixed order.
const std::vector<std::pair<const char*, Curve>>& all();

}  // namespace yt::easing
