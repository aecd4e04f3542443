// Any bytes as a runner script: parsing must end with commands in time order
// and finite times, or with one message naming the file and the line.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<yt::ScriptCommand> cmds;
    std::string error;
    if (!yt::parseScript(text, "fuzz.script", cmds, error)) {
        if (error.rfind("fuzz.script:", 0) != 0) __builtin_trap();
        return 0;
    }
    if (!error.empty()) __builtin_trap();
    for (size_t i = 0; i < cmds.size(); ++i) {
        const auto& c = cmds[i];
        if (!std::isfinite(c.at) || c.at < 0 || !std::isfinite(c.over) || c.over < 0 || c.line < 1) __builtin_trap();
        if (i > 0 && cmds[i - 1].at > c.at) __builtin_trap();
    }
    return 0;
}
