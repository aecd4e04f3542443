// A soak: the whole game played by autoplay several times over, headless; the
// resident memory said after each loop stays within 5 % of the first loop's.
// (The sanitizer build keeps freed memory aside on purpose, so there only the
// playing is checked.) YT_SOAK_LOOPS=N plays more loops; tools/soak plays two
// hours of game time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "support/process.h"

namespace yt::test {
namespace {

TEST(Soak, TheWholeGameLoopedKeepsItsMemoryFlat) {
    std::string loops = "3";
    if (const char* n = std::getenv("YT_SOAK_LOOPS")) loops = n;
    GameRun run = playHeadless("soak", {"--autoplay", "--loops", loops});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_EQ(run.result.err, "");
    std::vector<double> mb;
    std::regex line(R"(autoplay: loop \d+ of \d+ played at [0-9.]+ s; resident memory ([0-9.]+) MB)");
    for (std::sregex_iterator it(run.result.out.begin(), run.result.out.end(), line), end; it != end; ++it)
        mb.push_back(std::stod((*it)[1]));
    ASSERT_EQ(mb.size(), static_cast<size_t>(std::stoi(loops))) << run.result.out;
#ifndef YT_SANITIZED
    for (size_t i = 1; i < mb.size(); ++i)
        EXPECT_LE(std::abs(mb[i] - mb[0]), 0.05 * mb[0]) << "loop " << i + 1 << ": " << mb[i] << " MB, first " << mb[0];
#endif
}

}  // namespace
}  // namespace yt::test
