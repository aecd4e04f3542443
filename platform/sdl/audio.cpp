/*
 * Plays the engine's audio sources on SDL2_mixer channels through function pointers looked up at
 * run time. Until open() has been tried, play() just queues requests; a successful open() replays
 * the queue, while a failed one drops it and turns later play() calls into no-ops. After that,
 * owner_ holds the source that last used each channel; entries outlive their sounds, so they are
 * read together with Playing. Decoded clips are cached by name, and silenceGone() halts channels
 * of vanished sources before it frees clips after a scene change.
 */
#include "platform/sdl/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "platform/display.h"
#include "platform/shared_library.h"

namespace yt {

namespace {
// Maps 0..1 onto the mixer's 0..MIX_MAX_VOLUME (128) with rounding: 0.5 gives 64, and 1.7 is
// clamped to 128.
int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// SDL2_mixer, loaded when the sound first opens rather than with the game:
// its decoders bring some thirty libraries, which a muted game never needs
// and a played one need not wait for before its first frame.
struct Mixer {
    // decltype takes just the type from SDL_mixer's header, so each pointer matches its function's
    // signature without the program linking to the library.
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
};

// Null, with the reason, when SDL2_mixer or one of its functions is missing.
const Mixer* mixer(std::string& why) {
    static SharedLibrary so{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
    return so.functions<Mixer>(why, [](SharedLibrary& so, Mixer& m, std::string& w) {
        so.find("Mix_OpenAudio", m.OpenAudio, w);
        so.find("Mix_CloseAudio", m.CloseAudio, w);
        so.find("Mix_Init", m.Init, w);
        so.find("Mix_Quit", m.Quit, w);
        so.find("Mix_AllocateChannels", m.AllocateChannels, w);
        so.find("Mix_LoadWAV_RW", m.LoadWAV_RW, w);
        so.find("Mix_FreeChunk", m.FreeChunk, w);
        so.find("Mix_PlayChannelTimed", m.PlayChannelTimed, w);
        so.find("Mix_HaltChannel", m.HaltChannel, w);
        so.find("Mix_Playing", m.Playing, w);
        so.find("Mix_Volume", m.Volume, w);
        so.find("Mix_GetChunk", m.GetChunk, w);
    });
}

// Only called once the sound is open, when the library is there.
const Mixer& mixer() {
    std::string why;
    return *mixer(why);
}
}  // namespace

MixerAudio::MixerAudio(Engine& engine) : engine_(engine), scene_(engine.sceneName()) {}

bool MixerAudio::open() {
    if (tried_) return open_;
    // Set before the attempt, so a failure is not retried and play() can tell "not opened yet"
    // (queue) from "failed" (drop).
    tried_ = true;
    std::string why;
    // The chain stops at the first step that fails. The empty branch is deliberate: mixer(why) has
    // already filled in the reason, and a non-empty why is what marks failure below.
    if (!mixer(why)) {
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else if (mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        // Undoes the subsystem start of the step before, since the destructor cleans up only when
        // open_ is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!why.empty()) {
        std::string line = "no sound: the audio device did not open (" + why + "); the game goes on silently";
        std::fprintf(stderr, "yumtown: %s\n", line.c_str());
        engine_.log(line);
        waiting_.clear();
        return false;
    }
    mixer().Init(MIX_INIT_OGG);
    // open_ and the channel table must both be ready before the replay below: with tried_ set and
    // open_ still false, play() would discard each request.
    open_ = true;
    owner_.assign(static_cast<size_t>(mixer().AllocateChannels(16)), 0);
    std::vector<Waiting> waiting = std::move(waiting_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    waiting_.clear();
    for (const Waiting& w : waiting) play(w.source, w.clip, w.loop, w.volume);
    return true;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // Order matters: channels stop before their chunks are freed, and chunks are freed before the
    // device and library shut down.
    mixer().HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) mixer().FreeChunk(c);
    mixer().CloseAudio();
    mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Looks up or decodes a clip. A failure is cached as null too, so a missing sound is reported at
// its first use and not at each play.
Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    std::string file = engine_.assets().soundFile(clip);
    if (file.empty()) engine_.contentError("no sound named '" + clip + "' in sounds/sounds.json; not played");
    else if (!(c = mixer().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1)))
        engine_.contentError("cannot read the sound " + file + " (" + Mix_GetError() + "); not played");
    chunks_[clip] = c;
    return c;
}

int MixerAudio::channelOf(uint64_t sourceId) const {
    // The Playing test is needed because a finished sound leaves its source id in owner_, and
    // another sound must not be taken for it.
    for (size_t i = 0; i < owner_.size(); ++i)
        if (owner_[i] == sourceId && mixer().Playing(static_cast<int>(i))) return static_cast<int>(i);
    return -1;
}

// Takes the first idle channel, or doubles the pool: with all 16 busy it asks for 32 and returns
// 16, the first new index. If the pool did not grow the result is -1 and play() gives up.
int MixerAudio::freeChannel() {
    for (size_t i = 0; i < owner_.size(); ++i)
        if (!mixer().Playing(static_cast<int>(i))) return static_cast<int>(i);
    int had = static_cast<int>(owner_.size());
    owner_.resize(static_cast<size_t>(mixer().AllocateChannels(had * 2)), 0);
    return static_cast<int>(owner_.size()) > had ? had : -1;
}

void MixerAudio::play(uint64_t sourceId, const std::string& clip, bool loop, float volume) {
    if (!open_) {
        if (tried_) return;
        // One request per source: a later play() before the device opens replaces the earlier one,
        // as it would restart the channel afterwards.
        std::erase_if(waiting_, [&](const Waiting& w) { return w.source == sourceId; });
        waiting_.push_back({sourceId, clip, loop, volume});
        return;
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = channelOf(sourceId);  // playing again starts over on the same channel
    if (ch < 0) ch = freeChannel();
    if (ch < 0) return;
    owner_[static_cast<size_t>(ch)] = sourceId;
    // Set on every play, because a channel keeps the volume its previous user gave it.
    mixer().Volume(ch, mixerVolume(volume));
    // Loop count -1 repeats until halted and 0 plays once; the last -1 sets no time limit.
    mixer().PlayChannelTimed(ch, c, loop ? -1 : 0, -1);
}

void MixerAudio::stop(uint64_t sourceId) {
    std::erase_if(waiting_, [&](const Waiting& w) { return w.source == sourceId; });
    if (!open_) return;
    if (int ch = channelOf(sourceId); ch >= 0) mixer().HaltChannel(ch);
}

void MixerAudio::setVolume(uint64_t sourceId, float volume) {
    for (Waiting& w : waiting_)
        if (w.source == sourceId) w.volume = volume;
    if (!open_) return;
    if (int ch = channelOf(sourceId); ch >= 0) mixer().Volume(ch, mixerVolume(volume));
}

void MixerAudio::silenceGone() {
    std::unordered_set<uint64_t> live;
    std::unordered_set<std::string> clips;  // what the scene's sources may play
    for (const Ref<Component>& r : engine_.componentsOf(ComponentKind::AudioSource))
        if (auto* a = static_cast<AudioSource*>(r.get())) {
            // Collected before the enabled and active test, so a hidden source's sound stays
            // decoded for when it is shown.
            clips.insert(engine_.voiceClip(a->clip));
            if (a->enabled() && a->object()->activeInHierarchy()) live.insert(a->serial());
        }
    // Applies before the device opens as well, so a source that vanished meanwhile is not heard at
    // the replay.
    std::erase_if(waiting_, [&](const Waiting& w) { return !live.count(w.source); });
    if (!open_) return;
    for (size_t i = 0; i < owner_.size(); ++i)
        if (owner_[i] && !live.count(owner_[i])) {
            mixer().HaltChannel(static_cast<int>(i));
            owner_[i] = 0;
        }
    // Chunks are released only when the scene name differs from the one last seen; within a scene
    // the cache just grows.
    if (scene_ == engine_.sceneName()) return;
    scene_ = engine_.sceneName();
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool playing = false;
        // A null chunk skips this loop. Playing is checked as well, since GetChunk still returns
        // the last chunk of a channel that has finished.
        for (size_t i = 0; i < owner_.size() && it->second; ++i)
            playing = playing ||
                      (mixer().Playing(static_cast<int>(i)) && mixer().GetChunk(static_cast<int>(i)) == it->second);
        if (clips.count(it->first) || playing) {
            ++it;
            continue;
        }
        // Cached failures are erased too, so a later scene that asks for the clip looks it up and
        // reports it afresh.
        if (it->second) mixer().FreeChunk(it->second);
        it = chunks_.erase(it);
    }
}

}  // namespace yt
