// The engine's own components for what is seen and heard: sprite displays,
// box triggers, animation state machines, clip animations, audio sources,
// particle effects and the camera. They hold state the headless core
// simulates; a front end only draws and plays it.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/random.h"

namespace yt {

class SpriteDisplay : public Component {
public:
    Sprite sprite;
    Color color;
    int order = 0;  // draw order: higher is drawn later, on top
    bool flipX = false;

    void setOrder(int o);  // traced as an "order" event
    // World-space box of the sprite's bounds (min, max), following position and scale.
    void bounds(Vec2& min, Vec2& max) const;
    static void describe(ClassBuilder<SpriteDisplay>& c);
};

// A 2D box collider used as a trigger: it reports contacts and takes presses.
class BoxTrigger : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void remove();  // gone for good at the end of the frame
    // World-space box, following position and scale (rotation is ignored).
    void box(Vec2& min, Vec2& max) const;
    bool contains(Vec2 world) const;
    static void describe(ClassBuilder<BoxTrigger>& c);
};

// Animation state machine. Flags only ever go to true here; every frame the
// machine follows the first transition out of its state whose flag is set, or
// whose state has finished playing ("end" transitions). Switched off, it holds
// still: time does not pass for it and it takes no transitions, but flags set
// meanwhile are kept and act as soon as it is switched on again.
class StateMachine : public Component {
public:
    struct State {
        std::string name;
        Clip clip;
        float speed = 1;
    };
    struct Transition {
        std::string from;  // "any" for every state
        std::string to;
        std::string flag;  // empty with onEnd
        bool onEnd = false;
    };
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string initial;

    void setFlag(const std::string& flag);
    bool flag(const std::string& flag) const;
    void play(const std::string& state);  // from its beginning; unknown states are content errors
    const std::string& state() const { return current_; }
    float stateTime() const { return time_; }

    void onCreate() override;
    void step(float dt);  // the engine's animation pass
    static void describe(ClassBuilder<StateMachine>& c);

private:
    void enter(const std::string& state, const char* by);
    const State* find(const std::string& name) const;
    std::vector<std::string> flags_;
    std::string current_;
    float time_ = 0;
    std::vector<std::pair<std::string, std::vector<float>>> startValues_;
};

// A simple clip player: one default clip, played and stopped.
class ClipAnimation : public Component {
public:
    Clip clip;
    bool playOnStart = true;

    void play();
    void stop();
    bool playing() const { return playing_; }
    void onStart() override;
    void step(float dt);
    static void describe(ClassBuilder<ClipAnimation>& c);

private:
    bool playing_ = false;
    float time_ = 0;
    std::vector<std::pair<std::string, std::vector<float>>> startValues_;
};

// Applies a clip at time t to an object and its children. `startValues`
// caches the values at the clip's start, for keys that begin "from where it is".
void applyClip(SceneObject& root, const AnimationClip& clip, float t,
               std::vector<std::pair<std::string, std::vector<float>>>& startValues);

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    float volume = 1;
    bool playOnStart = false;

    void play();
    void stop();
    bool isPlaying() const;
    bool looping() const;
    void onStart() override;
    static void describe(ClassBuilder<AudioSource>& c);

private:
    bool playing_ = false;
    long long startedAt_ = 0;
};

class ParticleEffect : public Component {
public:
    // Emission settings.
    std::vector<Sprite> sprites;
    std::vector<Color> colors;
    int burst = 20;             // particles at play
    float rate = 0;             // particles a second while emitting
    float duration = 1;         // seconds of emission
    bool loop = false;
    bool playOnStart = false;
    float lifetimeMin = 0.8f, lifetimeMax = 1.4f;
    float speedMin = 2, speedMax = 5;
    float angleMin = 0, angleMax = 360;  // direction, degrees from +x
    float spread = 0;           // emission circle radius, world units
    float gravity = 0;          // world units per second squared, downwards
    float sizeStart = 0.4f, sizeEnd = 0.1f;  // world units
    float spinMax = 180;        // degrees a second
    int order = 50;             // draw order
    int maxParticles = 400;

    struct Particle {
        Vec3 pos;
        Vec2 vel;
        float age, life, angle, spin, size0, size1;
        Color color;
        int sprite;
    };

    void play();
    void stop();
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void onCreate() override;
    void onStart() override;
    void step(float dt);
    static void describe(ClassBuilder<ParticleEffect>& c);

private:
    void emit(int n);
    std::vector<Particle> particles_;
    Random rng_;
    bool emitting_ = false;
    float emitted_ = 0, elapsed_ = 0;
};

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, world units
    Color background{0.6f, 0.85f, 1.0f, 1};
    static void describe(ClassBuilder<Camera>& c);
};

}  // namespace yt
