// The spoken lines as they ship: every language has every line, listed in
// sounds.json with its real length, decodable, of a length a spoken line has,
// and all of them at one loudness, so no language shouts and none whispers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace yt::test {
namespace {

const std::string kSounds = std::string(YT_GAME_CONTENT_DIR) + "/sounds/";

// "" is English, whose lines keep the names the game has always used.
const std::vector<std::string> kLanguages = {"", "de", "es", "fr", "it", "pt"};
// welcome and Congratulations start with a chime or a fanfare: the voice comes after it.
const std::map<std::string, double> kVoiceStarts = {
    {"welcome", 0.6}, {"Congratulations", 2.45}, {"well_done", 0}, {"yummy", 0},    {"great_job", 0},   {"wow", 0},
    {"super", 0},     {"you_did_it", 0},         {"awesome", 0},   {"so_tasty", 0}, {"ask_grown_up", 0}};

struct Decoded {
    int channels = 0, rate = 0;
    std::vector<short> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
    // dBFS RMS from `from` seconds on (mono)
    double rmsDb(double from = 0) const {
        size_t start = std::min(samples.size(), size_t(from * rate));
        double sum = 0;
        for (size_t i = start; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
        size_t n = samples.size() - start;
        return n ? 10 * std::log10(sum / n / (32768.0 * 32768.0) + 1e-12) : -120;
    }
    int peak() const {
        int p = 0;
        for (short s : samples) p = std::max(p, std::abs(int(s)));
        return p;
    }
};

Decoded decode(const std::string& path) {
    Decoded d;
    short* out = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &d.channels, &d.rate, &out);
    if (frames > 0 && d.channels > 0) d.samples.assign(out, out + size_t(frames) * d.channels);
    std::free(out);
    return d;
}

std::string nameOf(const std::string& lang, const std::string& stem) { return lang.empty() ? stem : lang + "/" + stem; }

TEST(VoiceLines, EveryLanguageHasEveryLineListedDecodableOfASpokenLength) {
    std::ifstream in(kSounds + "sounds.json");
    nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(list.is_object());
    for (const std::string& lang : kLanguages)
        for (const auto& [stem, voiceStart] : kVoiceStarts) {
            std::string name = nameOf(lang, stem);
            SCOPED_TRACE(name);
            ASSERT_TRUE(list.contains(name) && list[name].is_object()) << "not in sounds.json";
            EXPECT_EQ(list[name].value("file", ""), name + ".ogg");
            EXPECT_EQ(list[name].value("loop", true), false);
            Decoded d = decode(kSounds + name + ".ogg");
            ASSERT_FALSE(d.samples.empty()) << "does not decode";
            EXPECT_EQ(d.channels, 1);
            EXPECT_EQ(d.rate, 44100);
            EXPECT_NEAR(list[name].value("seconds", 0.0), d.seconds(), 0.05) << "sounds.json's length";
            // A short exclamation, trimmed: no run-on, no cut-off word, no padding.
            double spoken = d.seconds() - voiceStart;
            EXPECT_GT(spoken, 0.5);
            EXPECT_LT(spoken, 3.0);
        }
}

TEST(VoiceLines, AllLanguagesAndLinesSpeakAtOneLoudnessWithoutClipping) {
    std::map<std::string, double> loudness;  // the plain lines
    for (const std::string& lang : kLanguages)
        for (const auto& [stem, voiceStart] : kVoiceStarts) {
            std::string name = nameOf(lang, stem);
            Decoded d = decode(kSounds + name + ".ogg");
            ASSERT_FALSE(d.samples.empty()) << name;
            EXPECT_LT(d.peak(), 32767) << name << " clips";
            if (voiceStart == 0) loudness[name] = d.rmsDb();
        }
    auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(loudest->second - quietest->second, 1.5)
        << "loudest " << loudest->first << " " << loudest->second << " dBFS, quietest " << quietest->first << " "
        << quietest->second << " dBFS";
    EXPECT_GT(quietest->second, -24.0) << quietest->first << " is too quiet to hear over the music";
    EXPECT_LT(loudest->second, -12.0) << loudest->first;
    // After the fanfare the spoken word is as loud as every other line.
    double mean = 0;
    for (const auto& [name, db] : loudness) mean += db / loudness.size();
    for (const std::string& lang : kLanguages) {
        std::string name = nameOf(lang, "Congratulations");
        EXPECT_NEAR(decode(kSounds + name + ".ogg").rmsDb(2.5), mean, 1.5) << name;
    }
}

}  // namespace
}  // namespace yt::test
