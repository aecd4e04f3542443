// The engine's own components for what is seen and heard: sprite displays,
// box triggers, animation state machines, clip animations, audio sources,
// particle effects and the camera. They hold state the headless core
// simulates; a front end only draws and plays it.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/members.h"
#include "platform/random.h"

namespace yt {

class SpriteDisplay : public Component {
    YT_CLASS(SpriteDisplay, Component)
public:
    YT_FIELD(Sprite, sprite);
    YT_FIELD(Color, color);
    YT_FIELD(int, order);  // draw order: higher is drawn later, on top
    YT_FIELD(bool, flipX);

    void setOrder(int o);  // traced as an "order" event
    // World-space box of the sprite's bounds (min, max), following position and scale.
    void bounds(Vec2& min, Vec2& max) const;
};

// A 2D box collider used as a trigger: it reports contacts and takes presses.
class BoxTrigger : public Component {
    YT_CLASS(BoxTrigger, Component)
public:
    YT_FIELD(Vec2, size, 1, 1);
    YT_FIELD(Vec2, offset, 0, 0);

    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void remove();  // gone for good at the end of the frame
    // World-space box, following position and scale (rotation is ignored).
    void box(Vec2& min, Vec2& max) const;
    bool contains(Vec2 world) const;

    uint64_t readyOrder = 0;  // when it was last switched on (the engine's count): the newest is the ready thing
};

// Animation state machine. Flags only ever go to true here; every frame the
// machine follows the first transition out of its state whose flag is set, or
// whose state has finished playing ("end" transitions). Switched off, it holds
// still: time does not pass for it and it takes no transitions, but flags set
// meanwhile are kept and act as soon as it is switched on again.
class StateMachine : public Component {
    YT_CLASS(StateMachine, Component)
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
    YT_FIELD(std::vector<State>, states);
    YT_FIELD(std::vector<Transition>, transitions);
    YT_FIELD(std::string, initial);

    void setFlag(const std::string& flag);
    bool flag(const std::string& flag) const;
    void play(const std::string& state);  // from its beginning; unknown states are content errors
    const std::string& state() const { return current_; }
    float stateTime() const { return time_; }

    void onCreate() override;
    void step(float dt);  // the engine's animation pass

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
    YT_CLASS(ClipAnimation, Component)
public:
    YT_FIELD(Clip, clip);
    YT_FIELD(bool, playOnStart, true);

    void play();
    void stop();
    bool playing() const { return playing_; }
    void onStart() override;
    void step(float dt);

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
    YT_CLASS(AudioSource, Component)
public:
    YT_FIELD(std::string, clip);
    YT_FIELD(bool, loop);
    YT_FIELD(float, volume, 1);
    YT_FIELD(bool, playOnStart);

    void play();
    void stop();  // also takes it out of the waiting place of the voices
    bool isPlaying() const;
    bool looping() const;
    void onStart() override;
    // What the device is told: the source's volume times the grown-up's for
    // its kind (music, voice or sounds). Called again when those change.
    float heardVolume() const;
    void refreshVolume();
    const std::string& playedClip() const { return played_; }  // the clip itself, or its language's voice

    // Played as a spoken line: one voice at a time. Asked for while another
    // voice still speaks, it waits for that one to end; one waits at most, the
    // one asked for last. Effects and music (play) mix with everything.
    void speak();
    bool waitingToSpeak() const;

private:
    std::string played_;
    bool playing_ = false;
    long long startedAt_ = 0;
};

class ParticleEffect : public Component {
    YT_CLASS(ParticleEffect, Component)
public:
    // Emission settings.
    YT_FIELD(std::vector<Sprite>, sprites);
    YT_FIELD(std::vector<Color>, colors);
    YT_FIELD(int, burst, 20);      // particles at play
    YT_FIELD(float, rate);         // particles a second while emitting
    YT_FIELD(float, duration, 1);  // seconds of emission
    YT_FIELD(bool, loop);
    YT_FIELD(bool, playOnStart);
    YT_FIELD(float, lifetimeMin, 0.8f);
    YT_FIELD(float, lifetimeMax, 1.4f);
    YT_FIELD(float, speedMin, 2);
    YT_FIELD(float, speedMax, 5);
    YT_FIELD(float, angleMin);  // direction, degrees from +x
    YT_FIELD(float, angleMax, 360);
    YT_FIELD(float, spread);           // emission circle radius, world units
    YT_FIELD(float, gravity);          // world units per second squared, downwards
    YT_FIELD(float, sizeStart, 0.4f);  // world units
    YT_FIELD(float, sizeEnd, 0.1f);
    YT_FIELD(float, spinMax, 180);  // degrees a second
    YT_FIELD(int, order, 50);       // draw order
    YT_FIELD(int, maxParticles, 400);

    struct Particle {
        Vec3 pos;
        Vec2 vel;
        float age, life, angle, spin, size0, size1;
        Color color;
        int sprite;
    };

    // What it gives off: as set, or with less motion (Engine::lessMotion) a
    // short gentle sparkle: a quarter of the burst (3 at least), slower,
    // shorter-lived and barely spinning.
    struct Emission {
        int burst;
        float rate, lifeScale, speedScale, spinScale;
    };
    Emission emission(bool lessMotion) const;

    void play();
    void stop();
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void onCreate() override;
    void onStart() override;
    void step(float dt);

private:
    void emit(int n);
    std::vector<Particle> particles_;
    Random rng_;
    bool emitting_ = false;
    float emitted_ = 0, elapsed_ = 0;
    // When its last three bursts went off (engine ticks): a fourth within a
    // second would flash more than three times a second, and gives off nothing.
    Ticks bursts_[3] = {-kTicksPerSecond * 10, -kTicksPerSecond * 10, -kTicksPerSecond * 10};
};

class Camera : public Component {
    YT_CLASS(Camera, Component)
public:
    YT_FIELD(float, orthographicSize, 5);  // half the visible height, world units
    YT_FIELD(Color, background, 0.6f, 0.85f, 1.0f, 1);
};

}  // namespace yt
