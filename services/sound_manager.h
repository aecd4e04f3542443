// The scene's sound player: plays and stops the scene's short sounds by name,
// and plays a random spoken expression after a step of play is done. Every
// scene that plays sounds holds one; callers reach it through Instance().
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/display.h"

namespace yt {

class SoundManager : public Component {
public:
    std::vector<Ref<AudioSource>> Audios;       // known by the name of the object that carries each
    std::vector<Ref<AudioSource>> expressions;  // spoken praise, one played at random
    Ref<AudioSource> randomSound;               // set in scenes, used by nothing

    static Ref<SoundManager> Instance() { return instance; }

    // The first source in Audios whose object has exactly this name.
    void PlayAudio(const std::string& AudioName);
    void StopAudio(const std::string& AudioName);
    void speakingSound();

    void onCreate() override;  // before any start-up, so start-up code may play sounds
    static void describe(ClassBuilder<SoundManager>& c);

private:
    AudioSource* find(const std::string& name);
    inline static Ref<SoundManager> instance;
};

}  // namespace yt
