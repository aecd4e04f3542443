// The game's window figures beside a bare SDL window of the same size, side
// by side in one run. Needs a display: run it under Xvfb,
//
//   xvfb-run -a -s '-screen 0 1920x1080x24' build/bench/bench_window
//
// First frame: the time from starting a process to its first presented frame
// (read from its output as it comes), bench_bare_window against
// `yumtown --window WxH --mute --verbose`, taken in turns, medians of the runs.
// Memory: the peak resident size (what /usr/bin/time -v calls the maximum
// resident set size) of a whole `yumtown --window WxH --mute --autoplay`
// against the bare window kept open a few seconds, and the most texture memory
// each scene held in that run (the game's --verbose log says it when a scene
// ends). Goals: the game's first frame at most 30 ms after the bare one's;
// the game's share above the bare window at most the busiest scene's
// textures plus 30 MB.
//
// Options: --runs N (first frames, default 7), --memory-runs N (default 3),
// --size WxH, --game PATH, --bare PATH, --no-autoplay.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    int exitCode = -1;
    double firstFrameMs = -1;  // from the start of the process to the line that says it
    long peakKilobytes = 0;
    std::string output;
};

// Starts the program with its standard output and error into one pipe and
// reads it line by line; onLine may answer true to have the process told to
// stop (a terminate signal, which SDL turns into a quit).
Run runProgram(const std::vector<std::string>& args, const std::function<bool(const std::string&)>& onLine) {
    Run r;
    int fds[2];
    if (pipe(fds) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    Clock::time_point started = Clock::now();
    int err = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (err != 0) {
        std::fprintf(stderr, "bench_window: cannot start %s: %s\n", argv[0], std::strerror(err));
        close(fds[0]);
        return r;
    }
    std::string pending;
    char buf[4096];
    bool stopped = false;
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        Clock::time_point now = Clock::now();
        pending.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            r.output += line + "\n";
            if (r.firstFrameMs < 0 && line.find("first frame") != std::string::npos)
                r.firstFrameMs = std::chrono::duration<double, std::milli>(now - started).count();
            if (!stopped && onLine && onLine(line)) {
                kill(pid, SIGTERM);
                stopped = true;
            }
        }
    }
    close(fds[0]);
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.peakKilobytes = u.ru_maxrss;
    return r;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string list(const std::vector<double>& v, const char* format) {
    std::string s;
    char b[32];
    for (double x : v) {
        std::snprintf(b, sizeof b, format, x);
        s += (s.empty() ? "" : " ") + std::string(b);
    }
    return s;
}

// "textures: scene 'Lunchbox' held at most 12.3 MB in 40 pictures" -> Lunchbox, 12.3
bool sceneTextures(const std::string& line, std::string& scene, double& mb) {
    const char* key = "textures: scene '";
    size_t at = line.find(key);
    if (at == std::string::npos) return false;
    size_t from = at + std::strlen(key), to = line.find('\'', from);
    size_t most = line.find("held at most ", to);
    if (to == std::string::npos || most == std::string::npos) return false;
    scene = line.substr(from, to - from);
    mb = std::atof(line.c_str() + most + std::strlen("held at most "));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7, memoryRuns = 3;
    std::string size = "1280x720", game = YT_GAME_EXE, bare = YT_BARE_EXE;
    bool autoplay = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bench_window: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--runs") runs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--memory-runs") memoryRuns = std::max(1, std::atoi(value().c_str()));
        else if (a == "--size") size = value();
        else if (a == "--game") game = value();
        else if (a == "--bare") bare = value();
        else if (a == "--no-autoplay") autoplay = false;
        else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--memory-runs N] [--size WxH] [--game PATH] [--bare PATH] "
                         "[--no-autoplay]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_window: no display; run it under xvfb-run -a -s '-screen 0 1920x1080x24'\n");
        return 3;
    }

    // First frames, in turns so that both see the same machine.
    std::vector<double> bareMs, gameMs;
    auto stopAtFirstFrame = [](const std::string& line) { return line.find("first frame") != std::string::npos; };
    for (int i = 0; i < runs; ++i) {
        Run b = runProgram({bare, size, "0"}, nullptr);
        Run g = runProgram({game, "--window", size, "--mute", "--verbose"}, stopAtFirstFrame);
        if (b.firstFrameMs < 0 || g.firstFrameMs < 0) {
            std::fprintf(stderr, "bench_window: no first frame (bare exit %d, game exit %d)\n%s%s", b.exitCode,
                         g.exitCode, b.output.c_str(), g.output.c_str());
            return 1;
        }
        bareMs.push_back(b.firstFrameMs);
        gameMs.push_back(g.firstFrameMs);
    }
    double mb = median(bareMs), mg = median(gameMs);
    std::printf("first frame at %s, %d runs each (ms from the process's start)\n", size.c_str(), runs);
    std::printf("  bare SDL window  median %6.1f   [%s]\n", mb, list(bareMs, "%.0f").c_str());
    std::printf("  yumtown          median %6.1f   [%s]\n", mg, list(gameMs, "%.0f").c_str());
    std::printf("  the game's own   %+6.1f ms (goal: at most 30)\n", mg - mb);
    if (!autoplay) return 0;

    // Peak memory: the bare window open three seconds, the whole autoplay.
    std::vector<double> bareMB, gameMB;
    std::map<std::string, double> textures;  // scene -> the most it held, over all runs
    bool played = true;
    for (int i = 0; i < memoryRuns; ++i) {
        Run b = runProgram({bare, size, "3"}, nullptr);
        Run g = runProgram({game, "--window", size, "--mute", "--autoplay", "--verbose"}, [&](const std::string& line) {
            std::string scene;
            double m;
            if (sceneTextures(line, scene, m)) textures[scene] = std::max(textures[scene], m);
            return false;
        });
        if (g.exitCode != 0) {
            played = false;
            std::fprintf(stderr, "bench_window: the autoplay ended with %d\n", g.exitCode);
        }
        bareMB.push_back(b.peakKilobytes / 1024.0);
        gameMB.push_back(g.peakKilobytes / 1024.0);
    }
    double pb = median(bareMB), pg = median(gameMB);
    std::printf("peak resident memory at %s, %d runs each (MB)\n", size.c_str(), memoryRuns);
    std::printf("  bare SDL window      median %6.1f   [%s]\n", pb, list(bareMB, "%.1f").c_str());
    std::printf("  yumtown --autoplay   median %6.1f   [%s]%s\n", pg, list(gameMB, "%.1f").c_str(),
                played ? "" : "  (not played through)");
    double busiest = 0;
    std::string busiestScene;
    if (textures.empty()) {
        std::printf("  textures by scene: none reported (a game without the textures log line)\n");
    } else {
        std::printf("  textures by scene (the most each held):\n");
        for (auto& [scene, m] : textures) {
            std::printf("    %-14s %6.1f MB\n", scene.c_str(), m);
            if (m > busiest) busiest = m, busiestScene = scene;
        }
    }
    std::printf("  the game's share    %6.1f MB (goal: at most %.1f, the busiest scene's %.1f + 30)\n", pg - pb,
                busiest + 30, busiest);
    return played ? 0 : 1;
}
