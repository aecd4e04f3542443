/*
 * Feeds timed commands to the engine's input as game time passes. In each frame the runner adds
 * new commands, calls play before the engine's step and takeFrameEnd after it. play applies what
 * is due and then advances a running glide, while screenshots, dumps and quits only queue up until
 * takeFrameEnd hands them over. The last pointer position is kept between commands, since releases
 * and glides start from it.
 */
#include "app/script_player.h"

#include <algorithm>

namespace yt {

// Commands before next_ have been played and must not move, or some would play twice or never. At
// equal times new commands go after those already waiting.
void ScriptPlayer::add(const std::vector<ScriptCommand>& cmds) {
    // Into the part of the script still to come, keeping it in time order.
    script_.insert(script_.end(), cmds.begin(), cmds.end());
    auto byTime = [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; };
    // Called every frame, mostly with nothing new: what is in order already stays as it is.
    auto rest = script_.begin() + static_cast<long>(next_);
    if (!std::is_sorted(rest, script_.end(), byTime)) std::stable_sort(rest, script_.end(), byTime);
}

Vec2 ScriptPlayer::targetScreen(const Engine& e, const std::string& target, bool& ok) const {
    ok = true;
    size_t comma = target.find(',');
    double x, y;
    // Only two whole numbers make a point, as in "1.5,-2"; any other text with a comma is still
    // looked up as an object.
    if (comma != std::string::npos && parseNumber(target.substr(0, comma), x) &&
        parseNumber(target.substr(comma + 1), y))
        return e.worldToScreen({static_cast<float>(x), static_cast<float>(y), 0});
    ObjectRef r = e.resolveTarget(target);
    if (SceneObject* o = r.get()) return e.screenPositionOf(*o);
    ok = false;
    return pointer_;
}

void ScriptPlayer::play(Engine& e, double t) {
    // The small tolerance lets a command at 0.1 play in a frame whose time came out as
    // 0.0999999999 through rounding.
    while (next_ < script_.size() && script_[next_].at <= t + 1e-9) {
        const ScriptCommand& c = script_[next_++];
        if (!apply(e, c))
            e.log("script line " + std::to_string(c.line) + ": no target '" + c.target + "' at " + std::to_string(t) +
                  " s; skipped");
    }
    if (move_.on) {
        double u = move_.dur > 0 ? (t - move_.t0) / move_.dur : 1;
        u = std::clamp(u, 0.0, 1.0);
        pointer_ = {move_.from.x + (move_.to.x - move_.from.x) * static_cast<float>(u),
                    move_.from.y + (move_.to.y - move_.from.y) * static_cast<float>(u)};
        e.input().pointerMove(pointer_);
        if (u >= 1) move_.on = false;
    }
}

bool ScriptPlayer::apply(Engine& e, const ScriptCommand& c) {
    Input& in = e.input();
    bool ok = true;
    switch (c.kind) {
    case ScriptCommand::Press:
        pointer_ = targetScreen(e, c.target, ok);
        move_.on = false;
        in.pointerMove(pointer_);
        in.pointerDown(pointer_);
        break;
    case ScriptCommand::Move: {
        Vec2 to = targetScreen(e, c.target, ok);
        if (!ok) break;
        if (c.over <= 0) {
            pointer_ = to;
            move_.on = false;
            in.pointerMove(pointer_);
        } else {
            // Timed from the command's own time, not the frame's, so frame rate does not stretch
            // it: a move at 2.6 over 0.8 is halfway at 3.0. A release due earlier than its end
            // stops it where the last frame left the pointer.
            move_ = {pointer_, to, c.at, c.over, true};
        }
        break;
    }
    case ScriptCommand::Release:
        move_.on = false;
        in.pointerUp(pointer_);
        break;
    case ScriptCommand::Click:
        pointer_ = targetScreen(e, c.target, ok);
        // With no target found, pointer_ has kept its value and a running glide goes on.
        if (!ok) break;
        move_.on = false;
        in.pointerMove(pointer_);
        in.pointerDown(pointer_);
        in.pointerUp(pointer_);
        break;
    case ScriptCommand::KeyBack: in.keyDown(Key::Back); break;
    case ScriptCommand::KeyTab: in.keyDown(Key::Tab); break;
    case ScriptCommand::KeyEnter: in.keyDown(Key::Enter); break;
    case ScriptCommand::KeySpace: in.keyDown(Key::Space); break;
    case ScriptCommand::Screenshot:
    case ScriptCommand::Dump:
    case ScriptCommand::Quit: frameEnd_.push_back(c); break;
    }
    return ok;
}

std::vector<ScriptCommand> ScriptPlayer::takeFrameEnd(double t) {
    // The whole list is searched, so the shots may come in any order; erasing each one makes it
    // fire once.
    for (auto it = shots_.begin(); it != shots_.end();) {
        if (it->first <= t + 1e-9) {
            frameEnd_.push_back({ScriptCommand::Screenshot, it->first, it->second});
            it = shots_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<ScriptCommand> due;
    due.swap(frameEnd_);
    return due;
}

}  // namespace yt
