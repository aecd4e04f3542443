// The engine's audio sources played through SDL2_mixer: one mixer channel per
// playing source (more channels are allocated when all are busy), loops,
// stop and volume. Without an audio device the game goes on silently after
// one log line. The game's logic never asks the mixer what is playing: the
// core keeps its own account, so runs stay the same with or without sound.
//
// The device opens when asked (the window asks once its first frame is
// shown); what sources start before that plays from then. The decoded sounds
// follow the scene: when it changes, those no source of the new one plays
// are let go.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"

struct Mix_Chunk;

namespace yt {

class MixerAudio : public AudioOutput {
public:
    explicit MixerAudio(Engine& engine);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the device the first time; whether there is sound.
    bool open();
    void play(uint64_t sourceId, const std::string& clip, bool loop, float volume) override;
    void stop(uint64_t sourceId) override;
    void setVolume(uint64_t sourceId, float volume) override;
    // Stops what sources of destroyed or hidden objects still play (a stove's
    // loop must not outlive its scene), and after a scene change lets go of
    // the sounds it has no source for; called once a frame.
    void silenceGone();
    size_t sounds() const { return chunks_.size(); }
    int channels() const { return static_cast<int>(owner_.size()); }

private:
    Mix_Chunk* chunk(const std::string& clip);
    int channelOf(uint64_t sourceId) const;  // -1 when it is not playing
    int freeChannel();

    struct Waiting {
        uint64_t source;
        std::string clip;
        bool loop;
        float volume;
    };

    Engine& engine_;
    bool tried_ = false, open_ = false;
    std::vector<Waiting> waiting_;  // started before the device opened
    std::string scene_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: missing, reported once
    std::vector<uint64_t> owner_;               // source on each channel (0: none)
};

}  // namespace yt
