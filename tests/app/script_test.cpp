// The script parser's words: quoted targets may hold spaces and '#'.
#include <gtest/gtest.h>

#include "app/script.h"

namespace yt {
namespace {

struct Quoted {
    const char* line;
    ScriptCommand::Kind kind;
    const char* target;
};

TEST(Script, AQuotedTargetIsOneWord) {
    const Quoted cases[] = {
        {R"s(at 1 press "eatItems/plate/adOn1 (1)")s", ScriptCommand::Press, "eatItems/plate/adOn1 (1)"},
        {R"s(at 1 move "a  b" over 0.5   # a comment)s", ScriptCommand::Move, "a  b"},
        {R"s(at 1 click "Canvas/#1")s", ScriptCommand::Click, "Canvas/#1"},
        {R"s(at 1 press "")s", ScriptCommand::Press, ""},
        {"at 1 press plain#comment", ScriptCommand::Press, "plain"},
    };
    for (const Quoted& c : cases) {
        std::vector<ScriptCommand> out;
        std::string error;
        ASSERT_TRUE(parseScript(c.line, "s", out, error)) << c.line << ": " << error;
        ASSERT_EQ(out.size(), 1u) << c.line;
        EXPECT_EQ(out[0].kind, c.kind) << c.line;
        EXPECT_EQ(out[0].target, c.target) << c.line;
    }
}

TEST(Script, AnUnclosedQuoteIsNamedWithItsLineAndColumn) {
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(parseScript("at 1 release\nat 2 press \"adOn1 (1)\n", "s.script", out, error));
    EXPECT_EQ(error, "s.script:2: the quote at column 12 is never closed");
    // A quote in a comment is no quote.
    EXPECT_TRUE(parseScript("at 1 release # \"open\n", "s.script", out, error)) << error;
    // A quoted word stands for one argument: two of them are too many for press.
    EXPECT_FALSE(parseScript(R"s(at 1 press "a" "b")s", "s.script", out, error));
}

}  // namespace
}  // namespace yt
