// The runner's input scripts: timed commands, one a line, '#' starts a comment.
//
//   at 2.5 press item1            pointer down on a target
//   at 2.6 move tag:tiffen over 0.8   pointer moves there in steps (drags follow)
//   at 3.5 release                pointer up
//   at 4 click Canvas/PlayButton  press and release on a UI button
//   at 5 key back                 the back key
//   at 5 key tab                  the highlight to the next thing (key enter, key space: choose it)
//   at 6 screenshot out.png       a picture of the frame
//   at 6 dump scene.json          the live scene as JSON
//   at 9 quit                     ends the run
//
// A target is an object path (Parent/Child), a name (first match), tag:NAME,
// or x,y in world units. A target with spaces is written in double quotes:
//   at 7 press "eatItems/plate/adOn1 (1)" Times are seconds of game time since the run began.
#pragma once

#include <string>
#include <vector>

namespace yt {

struct ScriptCommand {
    enum Kind { Press, Move, Release, Click, KeyBack, Screenshot, Dump, Quit, KeyTab, KeyEnter, KeySpace } kind;
    double at = 0;
    std::string target;  // object target, or a file for screenshot/dump
    double over = 0;     // move: seconds
    int line = 0;
};

// A whole text as a finite number ("2.5"); false for anything else.
bool parseNumber(const std::string& s, double& out);

// Parses a script; on a bad line returns false with "FILE:LINE: reason" in error.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 std::string& error);

}  // namespace yt
