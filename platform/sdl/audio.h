// The engine's audio sources played through SDL2_mixer: one mixer channel per
// playing source (more channels are allocated when all are busy), loops,
// stop and volume. Without an audio device the game goes on silently after
// one log line. The game's logic never asks the mixer what is playing: the
// core keeps its own account, so runs stay the same with or without sound.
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

    bool open() const { return open_; }
    void play(uint64_t sourceId, const std::string& clip, bool loop, float volume) override;
    void stop(uint64_t sourceId) override;
    void setVolume(uint64_t sourceId, float volume) override;
    // Stops what sources of destroyed or hidden objects still play (a stove's
    // loop must not outlive its scene); called once a frame.
    void silenceGone();
    int channels() const { return static_cast<int>(owner_.size()); }

private:
    Mix_Chunk* chunk(const std::string& clip);
    int channelOf(uint64_t sourceId) const;  // -1 when it is not playing
    int freeChannel();

    Engine& engine_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: missing, reported once
    std::vector<uint64_t> owner_;                // source on each channel (0: none)
};

}  // namespace yt
