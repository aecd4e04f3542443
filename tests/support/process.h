// Runs a program of ours and collects its exit code and output.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/trace_match.h"

namespace yt::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

// Arguments are passed as they are (no shell); output goes through files.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args);
std::string onPath(const std::string& program);  // its full path on PATH, empty when missing
std::string tempPath(const std::string& name);   // a fresh path in a per-run temp folder
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);
std::vector<nlohmann::json> readTrace(const std::string& path);  // a --trace file, one event a line

// One headless run of the game itself (the real yumtown), with its trace read back.
struct GameRun {
    ProcessResult result;
    Events trace;
    long first(const nlohmann::json& pattern, size_t from = 0) const { return findEvent(trace, pattern, from); }
    int64_t frame(long i) const { return frameAt(trace, i); }
};
// `yumtown --headless --trace FILE ARGS...`, with `--script` of `script` when it is not empty;
// `name` names the run's files; `program` is another build of the game (the real yumtown if empty).
GameRun playHeadless(const std::string& name, const std::vector<std::string>& args, const std::string& script = "",
                     const std::string& program = "");
// The whole game played by itself (`--autoplay`, no feed host, the ad mode `ads`): checks that it
// ended well, played `level` to its end and met no content error; the run, for the level's own checks.
// `more`: further arguments (another --content); `program` as for playHeadless.
GameRun playTheRoad(const std::string& name, const std::string& level, const std::string& ads = "offline",
                    const std::vector<std::string>& more = {}, const std::string& program = "");

}  // namespace yt::test
