// Game time in integer ticks (microseconds), so that frame times never drift
// the way summed floats do.
#pragma once

#include <cmath>
#include <cstdint>

namespace yt {

using Ticks = int64_t;
constexpr Ticks kTicksPerSecond = 1'000'000;

inline Ticks secondsToTicks(double s) {
    if (!(s > 0)) return 0;  // negative and NaN waits are waits of 0
    return static_cast<Ticks>(std::llround(s * kTicksPerSecond));
}
inline double ticksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }

// Time of frame `n` at a fixed rate: exact, no accumulation.
inline Ticks fixedFrameTime(int64_t n, int fps) { return n * kTicksPerSecond / fps; }

}  // namespace yt
