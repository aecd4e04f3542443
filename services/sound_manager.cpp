/*
 * The by-name calls share one lookup, which reports a miss as a content error and returns null, so
 * a wrong name costs a sound and nothing more. Random praise draws from its own list and bypasses
 * that lookup.
 */
#include "services/sound_manager.h"

#include "platform/engine.h"

namespace yt {

// The last player created wins: each one overwrites the shared reference.
void SoundManager::onCreate() { instance = this; }

// A detached player is the stand-in a missing Instance hands out; the engine
// has reported the missing reference already.
AudioSource* SoundManager::find(const std::string& name) {
    Engine* e = Engine::current();
    if (!attached()) return nullptr;
    // The search stops at the first match, so with entries empty, "drop", empty, asking for "drop"
    // reports entry 0 but never reaches entry 2.
    for (size_t i = 0; i < Audios.size(); ++i) {
        AudioSource* s = Audios[i].get();
        if (!s) {
            if (e) e->contentError("Audios entry " + std::to_string(i) + " is empty; skipped");
            continue;
        }
        if (s->object()->name() == name) return s;
    }
    if (e) e->contentError("no sound named \"" + name + "\" in the Audios of " + self()->path());
    return nullptr;
}

void SoundManager::PlayAudio(const std::string& AudioName) {
    if (AudioSource* s = find(AudioName)) s->play();
}

void SoundManager::speak(const std::string& AudioName) {
    if (AudioSource* s = find(AudioName)) s->speak();
}

void SoundManager::StopAudio(const std::string& AudioName) {
    if (AudioSource* s = find(AudioName)) s->stop();
}

void SoundManager::speakingSound() {
    Engine* e = Engine::current();
    if (!e || !attached()) return;
    if (expressions.empty()) {
        e->contentError("no expressions to choose a spoken praise from in " + self()->path());
        return;
    }
    int i = e->random().range(0, static_cast<int>(expressions.size()));
    // An empty entry is not drawn again, so this call stays silent.
    if (AudioSource* s = expressions[static_cast<size_t>(i)].get()) s->speak();
    else e->contentError("expressions entry " + std::to_string(i) + " is empty; nothing played");
}

YT_COMPONENT(SoundManager);

}  // namespace yt
