// Audio sources: played and stopped by the game, traced, and handed to the
// device's audio output where there is one. Whether a sound still plays is
// counted in game time from its length in sounds.json, so headless runs
// agree with the window.
#include "platform/display.h"
#include "platform/engine.h"

namespace yt {

// ---- audio ----------------------------------------------------------------------------------------

void AudioSource::play() {
    Engine* e = Engine::current();
    if (!e || !attached()) return;
    playing_ = true;
    startedAt_ = e->now();
    played_ = e->voiceClip(clip);
    Trace::Fields f;
    f["action"] = "play";
    f["name"] = object()->name();
    f["clip"] = played_;
    traceNow("sound", f);
    if (AudioOutput* out = e->audioOutput()) out->play(serial(), played_, looping(), heardVolume());
}

// The scenes' music plays from objects named "Music"; a voice line is a clip
// spoken in several languages.
float AudioSource::heardVolume() const {
    Engine* e = Engine::current();
    if (!e || !attached()) return volume;
    const Settings& s = e->settings();
    if (object()->name() == "Music")
        return s.get(setting::music) ? volume * static_cast<float>(s.get(setting::musicVolume)) : 0.0f;
    bool voice = played_ != clip || e->assets().hasVoices(clip);
    return volume * static_cast<float>(s.get(voice ? setting::voiceVolume : setting::soundVolume));
}

void AudioSource::refreshVolume() {
    Engine* e = Engine::current();
    if (!e || !isPlaying()) return;
    if (AudioOutput* out = e->audioOutput()) out->setVolume(serial(), heardVolume());
}

void AudioSource::stop() {
    Engine* e = Engine::current();
    if (!e || !attached()) return;
    Trace::Fields f;
    f["action"] = "stop";
    f["name"] = object()->name();
    f["wasPlaying"] = isPlaying();
    traceNow("sound", f);
    playing_ = false;
    if (AudioOutput* out = e->audioOutput()) out->stop(serial());
}

bool AudioSource::isPlaying() const {
    Engine* e = Engine::current();
    if (!playing_ || !e) return false;
    if (looping()) return true;
    return ticksToSeconds(e->now() - startedAt_) < e->assets().soundSeconds(played_);
}

// A sound made to loop (the sizzle, the pour, the knife) loops in every scene
// that plays it, whether or not its source says so: the game stops it itself.
bool AudioSource::looping() const {
    Engine* e = Engine::current();
    return loop || (e && e->assets().soundLoops(played_.empty() ? clip : played_));
}

void AudioSource::onStart() {
    if (playOnStart) play();
}

YT_COMPONENT(AudioSource);

}  // namespace yt
