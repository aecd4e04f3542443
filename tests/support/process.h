// Runs a program of ours and collects its exit code and output.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace yt::test {

struct ProcessResult {
    int exitCode = -1;
    std::string out, err;
};

// Arguments are passed as they are (no shell); output goes through files.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args);
std::string onPath(const std::string& program);  // its full path on PATH, empty when missing
std::string tempPath(const std::string& name);  // a fresh path in a per-run temp folder
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);
std::vector<nlohmann::json> readTrace(const std::string& path);  // a --trace file, one event a line

}  // namespace yt::test
