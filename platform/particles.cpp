// Particle effects: bursts and streams of sprites with seeded, repeatable
// randomness, stepped with game time.
#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/engine.h"

namespace yt {

// ---- particles --------------------------------------------------------------------------------------

void ParticleEffect::onCreate() {
    // Seeded from the run's seed and the object's path, so a run repeats exactly.
    uint32_t h = 2166136261u;
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // change the hash from one platform to another.
    for (char ch : object()->path()) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    if (Engine* e = Engine::current()) h ^= e->seed() * 0x9e3779b9u;
    rng_.seed(h);
}

void ParticleEffect::onStart() {
    if (playOnStart) play();
}

ParticleEffect::Emission ParticleEffect::emission(bool lessMotion) const {
    if (!lessMotion) return {burst, rate, 1, 1, 1};
    // A quarter of the burst, but at least 3 and not above the full burst: 40 becomes 10, 8
    // becomes 3 and 2 stays 2.
    return {std::min(burst, std::max(3, burst / 4)), rate / 2, 0.6f, 0.35f, 0.25f};
}

namespace {
bool lessMotionNow() {
    const Engine* e = Engine::current();
    return e && e->lessMotion();
}
}  // namespace

void ParticleEffect::play() {
    emitting_ = true;
    elapsed_ = 0;
    emitted_ = 0;
    Trace::Fields f;
    f["object"] = object()->path();
    f["action"] = "play";
    Vec3 at = object()->position();  // where the burst goes off, in world units
    f["x"] = at.x;
    f["y"] = at.y;
    traceNow("particle", f);
    Ticks now = Engine::current() ? Engine::current()->now() : 0;
    // bursts_ holds the times of the last three bursts, oldest first, so at most three go off
    // within a second. After bursts at 0, 0.2 and 0.4 s, a play at 0.9 s adds none and one at 1 s
    // does. The stream runs either way.
    if (now - bursts_[0] < kTicksPerSecond) return;
    bursts_[0] = bursts_[1];
    bursts_[1] = bursts_[2];
    bursts_[2] = now;
    emit(emission(lessMotionNow()).burst);
}

void ParticleEffect::stop() {
    emitting_ = false;
    Trace::Fields f;
    f["object"] = object()->path();
    f["action"] = "stop";
    traceNow("particle", f);
}

// Draws come from rng_ in a fixed order, so an added or moved draw changes the particles after it.
void ParticleEffect::emit(int n) {
    const Emission how = emission(lessMotionNow());
    Vec3 origin = object()->position();
    Vec3 scale = object()->lossyScale();
    float sc = std::fabs(scale.x);
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float a = rng_.range(0.0f, 6.2831853f);
        // The square root spreads particles evenly over the disc: without it they would crowd the
        // centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the area.
        float r = spread * std::sqrt(rng_.range(0.0f, 1.0f)) * sc;
        p.pos = {origin.x + r * std::cos(a), origin.y + r * std::sin(a), origin.z};
        float dir = rng_.range(angleMin, angleMax) * 3.14159265f / 180.0f;
        float speed = rng_.range(speedMin, speedMax) * sc * how.speedScale;
        p.vel = {speed * std::cos(dir), speed * std::sin(dir)};
        p.age = 0;
        p.life = rng_.range(lifetimeMin, lifetimeMax) * how.lifeScale;
        p.angle = rng_.range(0.0f, 360.0f);
        p.spin = rng_.range(-spinMax, spinMax) * how.spinScale;
        p.size0 = sizeStart * sc * rng_.range(0.7f, 1.3f);
        p.size1 = sizeEnd * sc;
        p.color =
            colors.empty() ? Color{} : colors[static_cast<size_t>(rng_.range(0, static_cast<int>(colors.size())))];
        p.sprite = sprites.empty() ? -1 : rng_.range(0, static_cast<int>(sprites.size()));
        particles_.push_back(p);
    }
}

void ParticleEffect::step(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos.x += p.vel.x * dt;
        p.pos.y += p.vel.y * dt;
        p.angle += p.spin * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
        particles_.end());
    if (!emitting_) return;
    elapsed_ += dt;
    if (float r = emission(lessMotionNow()).rate; r > 0) {
        emitted_ += r * dt;
        // The fraction is carried over: at 24 a second and steps of 0.0625 s, 1.5 gives one
        // particle and keeps 0.5, and the next step reaches 2 and gives two.
        int n = static_cast<int>(emitted_);
        emitted_ -= static_cast<float>(n);
        emit(n);
    }
    // Ends the stream only; particles in flight live out their time.
    if (!loop && elapsed_ >= duration) emitting_ = false;
}

YT_COMPONENT(ParticleEffect);

}  // namespace yt
