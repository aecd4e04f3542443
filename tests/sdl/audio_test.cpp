// Sound through SDL2_mixer, on SDL's dummy audio device (no speakers needed):
// a channel per playing source, more when all are busy, stop, sources that
// are gone fall silent, and no device at all means silence with one log line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/sdl/audio.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

// Plays AudioSources of a test game through a MixerAudio and judges the result by Mix_Playing(-1),
// SDL_mixer's count of playing channels, by the audio's own counters and by the game's log. Each
// test picks SDL's audio driver by hint before open, since that is when the hint counts, and makes
// the audio the engine's output. Sources that go without a stop call are looked at only after
// frames have run and silenceGone has been called, in that order.
size_t count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

Ref<AudioSource> source(Engine& e, const std::string& name, const std::string& clip) {
    SceneObject& o = e.createObject(name);
    Ref<AudioSource> a = o.add<AudioSource>();
    a->clip = clip;
    // Looping keeps a source playing however long the test takes, so the channel counts don't hang
    // on the clip's length.
    a->loop = true;
    return a;
}

TEST(Sound, SourcesPlayOnChannelsOfTheirOwnAndStop) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    TestGame g("", 1920, 1080, YT_GAME_CONTENT_DIR);
    MixerAudio audio(g.e());
    ASSERT_TRUE(audio.open());
    g.e().setAudioOutput(&audio);
    std::vector<Ref<AudioSource>> sources;
    // SDL_mixer starts with 8 channels by default, so twenty sources at once need more to be
    // allocated.
    for (int i = 0; i < 20; ++i) sources.push_back(source(g.e(), "Source" + std::to_string(i), "stove"));
    for (auto& s : sources) s->play();
    EXPECT_EQ(Mix_Playing(-1), 20);
    EXPECT_GE(audio.channels(), 20) << "more channels when all are busy";

    sources[3]->play();  // again: starts over on its own channel
    EXPECT_EQ(Mix_Playing(-1), 20);
    sources[4]->stop();
    EXPECT_EQ(Mix_Playing(-1), 19);
    sources[4]->stop();  // stopping what is not playing does nothing
    EXPECT_EQ(Mix_Playing(-1), 19);

    // Three ways to go without a stop call: 19 playing less these 3 leaves 16.
    sources[5]->self()->destroy();
    sources[6]->self()->hide();
    sources[7]->setEnabled(false);
    g.frames(1);
    audio.silenceGone();
    EXPECT_EQ(Mix_Playing(-1), 16) << "a destroyed, a hidden and a switched-off source fall silent";

    Ref<AudioSource> missing = source(g.e(), "Missing", "no_such_sound");
    missing->play();
    missing->play();
    EXPECT_EQ(count(g.logs, "no sound named 'no_such_sound'"), 1u);
    EXPECT_EQ(Mix_Playing(-1), 16);
    // Locals go in reverse order, so the audio dies before the game; the engine must let go of the
    // pointer first.
    g.e().setAudioOutput(nullptr);
}

TEST(Sound, WhatStartsBeforeTheDeviceOpensPlaysOnceItDoes) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    TestGame g("", 1920, 1080, YT_GAME_CONTENT_DIR);
    MixerAudio audio(g.e());
    g.e().setAudioOutput(&audio);
    Ref<AudioSource> wanted = source(g.e(), "Wanted", "stove"), stopped = source(g.e(), "Stopped", "stove"),
                     hidden = source(g.e(), "Hidden", "stove");
    for (auto& s : {wanted, stopped, hidden}) s->play();
    stopped->stop();
    hidden->self()->hide();
    g.frames(1);
    audio.silenceGone();
    // Three sources were played with no device open; one was stopped and one hidden since, so 1 is
    // left to start.
    ASSERT_TRUE(audio.open());
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the source still playing starts";
    g.e().setAudioOutput(nullptr);
}

TEST(Sound, ASceneChangeLetsGoOfTheSoundsNoSourceOfTheNewScenePlays) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    TestGame g("", 1920, 1080, YT_GAME_CONTENT_DIR);
    MixerAudio audio(g.e());
    ASSERT_TRUE(audio.open());
    g.e().setAudioOutput(&audio);
    // Two different clips, so sounds() can tell them apart: 2 while both sources live, 1 once the
    // stove's scene is gone.
    Ref<AudioSource> stove = source(g.e(), "Stove", "stove"), kept = source(g.e(), "Kept", "drag");
    kept->self()->keepAcrossScenes();
    stove->play();
    kept->play();
    g.frames(1);
    audio.silenceGone();
    EXPECT_EQ(audio.sounds(), 2u);
    g.e().changeScene("Start");  // a scene without a stove
    g.frames(2);
    audio.silenceGone();
    EXPECT_EQ(audio.sounds(), 1u) << "the stove's sound went with its scene, the kept object's stayed";
    EXPECT_EQ(Mix_Playing(-1), 1);
    g.e().setAudioOutput(nullptr);
}

TEST(Sound, WithoutADeviceTheGameGoesOnSilentlyWithOneLogLine) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no_such_driver");
    TestGame g("", 1920, 1080, YT_GAME_CONTENT_DIR);
    {
        MixerAudio audio(g.e());
        EXPECT_FALSE(audio.open());
        Ref<AudioSource> s = source(g.e(), "Music", "menu_tune");
        // Made the output although open failed, so play, stop and silenceGone all have to cope
        // without a device.
        g.e().setAudioOutput(&audio);
        s->play();
        s->stop();
        audio.silenceGone();
        g.e().setAudioOutput(nullptr);
    }
    // This part would also match a "no sound named" line, so the 1 covers both kinds of message
    // together.
    EXPECT_EQ(count(g.logs, "no sound"), 1u);
    // SDL hints last for the whole process, so the dummy driver is put back for tests that run
    // later in it.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

}  // namespace
}  // namespace yt::test
