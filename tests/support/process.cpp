/*
 * Starts a program as a child process, waits for it to end, and reads its output back from files.
 * The helpers stack up: playTheRoad adds its arguments and checks to playHeadless, which writes
 * the script, calls runProcess and then parses the trace. They share one temp folder, made on
 * first use, and a counter that keeps the output files of successive runs apart.
 */
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace yt::test {

// Directories are tried in PATH order and the first hit wins; an unset PATH falls back to
// /usr/bin:/bin.
std::string onPath(const std::string& program) {
    std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    for (std::string d; std::getline(dirs, d, ':');)
        if (std::filesystem::exists(d + "/" + program)) return d + "/" + program;
    return {};
}

std::string tempPath(const std::string& name) {
    // The static initialiser runs once per process, so later calls share the folder and the same
    // name gives the same path again. mkdtemp replaces the X's inside tmpl itself, which is why it
    // gets the string's own buffer.
    static std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "yumtown-test-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
    return dir + "/" + name;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that is missing or empty inserts nothing, so the result is an empty string, not an
    // error.
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<nlohmann::json> readTrace(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::istringstream in(readText(path));
    // Blank lines are skipped because parse throws on empty input, as it does on a malformed line.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args) {
    static int counter = 0;
    std::string outFile = tempPath("out" + std::to_string(++counter));
    std::string errFile = tempPath("err" + std::to_string(counter));
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must stay unchanged until the spawn;
    // the closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    ProcessResult r;
    // When the spawn fails, exitCode keeps its initial -1.
    if (posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal reports 128 plus its number, as shells do: signal 11 gives
        // 139.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = readText(outFile);
    r.err = readText(errFile);
    return r;
}

GameRun playHeadless(const std::string& name, const std::vector<std::string>& args, const std::string& script,
                     const std::string& program) {
    std::string traceFile = tempPath(name + ".jsonl");
    std::vector<std::string> all{"--headless", "--trace", traceFile};
    if (!script.empty()) {
        std::string scriptFile = tempPath(name + ".script");
        writeText(scriptFile, script);
        all.insert(all.end(), {"--script", scriptFile});
    }
    all.insert(all.end(), args.begin(), args.end());
    GameRun r;
    r.result = runProcess(program.empty() ? YT_EXECUTABLE : program, all);
    r.trace = readTrace(traceFile);
    return r;
}

GameRun playTheRoad(const std::string& name, const std::string& level, const std::string& ads,
                    const std::vector<std::string>& more, const std::string& program) {
    std::vector<std::string> args{"--autoplay", "--ads", ads, "--feed-host", ""};
    args.insert(args.end(), more.begin(), more.end());
    GameRun run = playHeadless(name, args, "", program);
    const ProcessResult& r = run.result;
    // EXPECT checks don't stop the function, so one bad run shows all its failures and is still
    // returned.
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("autoplay: " + level + " played to its end"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; back at the level selection. Done."), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "") << "no content errors on the road";
    return run;
}

}  // namespace yt::test
