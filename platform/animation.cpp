// Animation: clips applied to an object and its children, state machines
// moved on by flags and by the end of a state, and simple clip players.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

// ---- clips ---------------------------------------------------------------------------------

namespace {
// Gives a property's numbers in the order clip keys hold them, for applyClip to keep as a track's
// start. Sprite, order and active have no such numbers and give an empty list.
std::vector<float> currentValue(SceneObject& o, const std::string& prop) {
    if (prop == "position" || prop == "offset") {
        Vec3 p = o.localPosition();
        return {p.x, p.y, p.z};
    }
    if (prop == "scale") {
        Vec3 s = o.localScale();
        return {s.x, s.y, s.z};
    }
    if (prop == "rotation") {  // signed, so that a key of 0 after it turns back the short way
        Vec3 r = o.localRotation().eulerAngles();
        // An angle of 350 becomes -10, so halfway to a key of 0 is -5, not 175.
        auto sign = [](float d) { return d > 180 ? d - 360 : d; };
        return {sign(r.x), sign(r.y), sign(r.z)};
    }
    Color c;
    if (Ref<SpriteDisplay> s = o.sprite()) c = s->color;
    else if (Ref<Image> i = o.image()) c = i->color;
    if (prop == "fill") {
        Ref<Image> i = o.image();
        return {i ? i->fillAmount : 1.0f};
    }
    if (prop == "color") return {c.r, c.g, c.b, c.a};
    if (prop == "alpha") return {c.a};
    return {};
}

enum class Property { Position, Offset, Scale, Rotation, Color, Alpha, Fill, Sprite, Order, Active, Unknown };

Property propertyOf(std::string_view name) {
    static constexpr std::pair<std::string_view, Property> names[] = {
        {"position", Property::Position}, {"offset", Property::Offset}, {"scale", Property::Scale},
        {"rotation", Property::Rotation}, {"color", Property::Color},   {"alpha", Property::Alpha},
        {"fill", Property::Fill},         {"sprite", Property::Sprite}, {"order", Property::Order},
        {"active", Property::Active}};
    for (const auto& [n, p] : names)
        if (n == name) return p;
    return Property::Unknown;
}

// With less motion a looping clip (a wiggle, a sway, a bob) keeps to its first frame.
bool heldStill() {
    const Engine* e = Engine::current();
    return e && e->lessMotion();
}

void setColor(SceneObject& o, const std::function<void(Color&)>& fn) {
    if (Ref<SpriteDisplay> s = o.sprite()) fn(s->color);
    else if (Ref<Image> i = o.image()) fn(i->color);
}
}  // namespace

// Poses root and its children as the clip has them at time t. The caller owns startValues and must
// clear it when a clip begins anew: a track's start is captured on first use and reused after
// that, so old entries would tie the new run to an old pose.
void applyClip(SceneObject& root, const AnimationClip& clip, float t,
               std::vector<std::pair<std::string, std::vector<float>>>& startValues) {
    for (const ClipTrack& track : clip.tracks) {
        if (track.keys.empty()) continue;
        SceneObject* o = track.path.empty() ? &root : root.findChild(track.path).get();
        if (!o) continue;
        // Keyed "path#property"; compared piece by piece, as it is looked up every frame.
        const size_t n = track.path.size();
        auto isKey = [&](const std::string& k) {
            return k.size() == n + 1 + track.property.size() && k.compare(0, n, track.path) == 0 && k[n] == '#' &&
                   k.compare(n + 1, std::string::npos, track.property) == 0;
        };
        auto start = std::find_if(startValues.begin(), startValues.end(), [&](auto& p) { return isKey(p.first); });
        if (start == startValues.end()) {
            // Captured before this track first writes to the object. Adding may move the list's
            // storage, so the iterator is taken again afterwards.
            startValues.emplace_back(track.path + "#" + track.property, currentValue(*o, track.property));
            start = startValues.end() - 1;
        }
        const Property p = propertyOf(track.property);
        auto valueOf = [&](const ClipKey& k, int i) {
            if (k.fromStart) {
                if (p == Property::Offset) return 0.0f;
                return i < static_cast<int>(start->second.size()) ? start->second[i] : 0.0f;
            }
            return k.v[i];
        };
        // Find the keys around t.
        size_t hi = 0;
        while (hi < track.keys.size() && track.keys[hi].t <= t) ++hi;
        const ClipKey& a = track.keys[hi == 0 ? 0 : hi - 1];
        const ClipKey& b = track.keys[hi < track.keys.size() ? hi : track.keys.size() - 1];
        // Past the last key a and b are the same key, so nothing is divided by zero and the last
        // value holds.
        float u = (b.t > a.t) ? std::clamp((t - a.t) / (b.t - a.t), 0.0f, 1.0f) : 1.0f;
        if (hi == 0) u = 0;
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = valueOf(a, i) + (valueOf(b, i) - valueOf(a, i)) * u;

        if (p == Property::Position) o->setLocalPosition({v[0], v[1], v[2]});
        else if (p == Property::Offset) {
            const auto& s = start->second;
            // Measured from the captured start, not from where the object is now, so frames don't
            // add up into a drift.
            o->setLocalPosition({s[0] + v[0], s[1] + v[1], s[2] + v[2]});
        } else if (p == Property::Scale) o->setLocalScale({v[0], v[1], v[2]});
        else if (p == Property::Rotation) o->setLocalRotation(Quat::euler(v[0], v[1], v[2]));
        else if (p == Property::Color) setColor(*o, [&](Color& c) { c = {v[0], v[1], v[2], v[3]}; });
        else if (p == Property::Alpha) setColor(*o, [&](Color& c) { c.a = v[0]; });
        else if (p == Property::Fill) {
            if (Ref<Image> im = o->image()) im->fillAmount = std::clamp(v[0], 0.0f, 1.0f);
        } else if (p == Property::Sprite) {
            // Pictures can't be blended: the last key reached holds until the next one, and the
            // first key also covers the time before it. Order and active below step in the same
            // way.
            const ClipKey& k = (hi == 0) ? track.keys[0] : track.keys[hi - 1];
            if (!k.sprite.empty() && o->engine()) {
                Sprite s = o->engine()->assets().sprite(k.sprite);
                if (Ref<SpriteDisplay> d = o->sprite()) {
                    if (d->sprite != s) d->sprite = s;
                } else if (Ref<Image> im = o->image()) im->sprite = s;
            }
        } else if (p == Property::Order) {
            const ClipKey& k = (hi == 0) ? track.keys[0] : track.keys[hi - 1];
            if (Ref<SpriteDisplay> d = o->sprite()) d->order = static_cast<int>(k.v[0]);
        } else if (p == Property::Active) {
            const ClipKey& k = (hi == 0) ? track.keys[0] : track.keys[hi - 1];
            bool on = k.v[0] > 0.5f;
            if (o->activeSelf() != on) o->setActive(on);
        }
    }
}

// ---- state machine ---------------------------------------------------------------------------

template <>
struct FieldKind<StateMachine::State> {
    static constexpr FieldType type = FieldType::State;
};

template <>
struct FieldKind<StateMachine::Transition> {
    static constexpr FieldType type = FieldType::Transition;
};

const StateMachine::State* StateMachine::find(const std::string& name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void StateMachine::onCreate() {
    if (current_.empty()) {
        current_ = initial.empty() && !states.empty() ? states.front().name : initial;
        time_ = 0;
        startValues_.clear();
    }
}

void StateMachine::setFlag(const std::string& f) {
    // A flag is stored once however often it is set, and a transition doesn't use it up: a later
    // state waiting for the same flag can move on at its first step.
    if (std::find(flags_.begin(), flags_.end(), f) == flags_.end()) flags_.push_back(f);
    Trace::Fields tf;
    tf["object"] = object()->path();
    tf["flag"] = f;
    traceNow("flag", tf);
}

bool StateMachine::flag(const std::string& f) const {
    return std::find(flags_.begin(), flags_.end(), f) != flags_.end();
}

void StateMachine::play(const std::string& state) {
    if (!find(state)) {
        if (Engine* e = Engine::current())
            e->contentError(object()->path() + " has no animation state \"" + state + "\"");
        return;
    }
    enter(state, "play");
}

void StateMachine::enter(const std::string& state, const char* by) {
    current_ = state;
    time_ = 0;
    // Keys that take the start value must read the pose the previous state left, so the old values
    // go before the clip is applied below.
    startValues_.clear();
    Trace::Fields f;
    f["object"] = object()->path();
    f["state"] = state;
    f["by"] = by;
    traceNow("state", f);
    // Applied at once, so the object has the new state's first pose without waiting for the next
    // step.
    if (const State* s = find(state); s && s->clip) applyClip(*self(), *s->clip, 0, startValues_);
}

void StateMachine::step(float dt) {
    if (current_.empty()) onCreate();
    const State* s = find(current_);
    // Transitions are tested in list order before time moves on, and the first that holds ends the
    // step. A clip's final pose is thus applied on one step and its end transition taken on a
    // later one.
    for (const Transition& t : transitions) {
        // Skipping the current state matters for "any": its flag stays set, and it would otherwise
        // enter its target again on every step.
        if ((t.from != current_ && t.from != "any") || t.to == current_) continue;
        bool go = t.onEnd ? (s && s->clip && !s->clip->loop && time_ >= s->clip->duration) : flag(t.flag);
        if (go) {
            enter(t.to, t.onEnd ? "end" : "flag");
            return;
        }
    }
    if (!s || !s->clip) return;
    time_ += dt * s->speed;
    float t = time_;
    // A looping clip 2 s long shows its pose for 1 at time 5. The test for a positive duration
    // keeps fmod from dividing by zero.
    if (s->clip->loop && s->clip->duration > 0) t = heldStill() ? 0 : std::fmod(time_, s->clip->duration);
    else t = std::min(t, s->clip->duration);
    applyClip(*self(), *s->clip, t, startValues_);
}

YT_COMPONENT(StateMachine);

// ---- clip animation -----------------------------------------------------------------------------

void ClipAnimation::play() {
    // Restarts a clip that is already running. The object changes only at the next step, which
    // also captures the start values afresh.
    playing_ = true;
    time_ = 0;
    startValues_.clear();
}

void ClipAnimation::stop() { playing_ = false; }

void ClipAnimation::onStart() {
    if (playOnStart && clip && !playing_) play();
}

void ClipAnimation::step(float dt) {
    if (!playing_ || !clip) return;
    time_ += dt;
    float t = time_;
    if (clip->loop && clip->duration > 0) t = heldStill() ? 0 : std::fmod(time_, clip->duration);
    else if (t >= clip->duration) {
        // A step can overshoot the end, so time is cut to the duration; the final pose is still
        // applied below although playing has ended.
        t = clip->duration;
        playing_ = false;
    }
    applyClip(*self(), *clip, t, startValues_);
}

YT_COMPONENT(ClipAnimation);

}  // namespace yt
