// The scene's sound player: plays and stops the scene's short sounds by name,
// and plays a random spoken expression after a step of play is done. Every
// scene that plays sounds holds one; callers reach it through Instance().
// Spoken lines (speak, speakingSound) go one at a time (AudioSource::speak).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/display.h"
#include "platform/members.h"

namespace yt {

class SoundManager : public Component {
    YT_CLASS(SoundManager, Component)
public:
    YT_FIELD(std::vector<Ref<AudioSource>>, Audios);       // known by the name of the object that carries each
    YT_FIELD(std::vector<Ref<AudioSource>>, expressions);  // spoken praise, one played at random
    YT_FIELD(Ref<AudioSource>, randomSound);               // set in scenes, used by nothing

    static Ref<SoundManager> Instance() { return instance; }

    // The first source in Audios whose object has exactly this name.
    YT_METHOD(void, PlayAudio, const std::string& AudioName);
    YT_METHOD(void, StopAudio, const std::string& AudioName);
    YT_METHOD(void, speakingSound);
    void speak(const std::string& AudioName);  // as PlayAudio, for a spoken line

    void onCreate() override;  // before any start-up, so start-up code may play sounds

private:
    AudioSource* find(const std::string& name);
    inline static Ref<SoundManager> instance;
};

}  // namespace yt
