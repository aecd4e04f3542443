// The grown-ups' corner: reached only through the gate; each row changes its
// setting at once (the language's texts, the volumes heard) and cycles
// through all its choices.
#include <gtest/gtest.h>

#include <map>

#include "platform/parental_gate.h"
#include "shell/grown_ups_corner.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

// Drives the main scene through clicks alone and checks what comes out: the gate's state, the
// stored settings, the label texts and the volumes handed to the audio device. Menu opens the
// panel by clicking the corner and typing the code it reads from the gate, so a test must call
// open() before it touches a row. RecordingAudio stands in for the device, and its volumes are
// looked up by a source's serial.
const std::string kBoard = "ParentalGate/Dim/Board/";
const std::string kPanel = "GrownUpsCorner/Dim/Board/";

// What the device is told to play, and at which volume.
struct RecordingAudio : AudioOutput {
    // The last volume per source, whether it came with play or setVolume; stop leaves the entry,
    // so it stays readable afterwards.
    std::map<uint64_t, float> volume;
    void play(uint64_t id, const std::string&, bool, float v) override { volume[id] = v; }
    void stop(uint64_t) override {}
    void setVolume(uint64_t id, float v) override { volume[id] = v; }
};

struct Menu : GameScene {
    Menu() : GameScene("MainScene") {
        // Set before the frames run, so sounds that start in them are recorded too.
        e().setAudioOutput(&audio);
        frames(2);
    }
    // The engine lives in the base class and outlives `audio`, so it has to drop the pointer here,
    // before the member is destroyed.
    ~Menu() { e().setAudioOutput(nullptr); }
    ParentalGate& gate() { return e().system<ParentalGate>(); }
    bool panelUp() {
        ObjectRef p = e().find("GrownUpsCorner", true);
        return p.isSet() && p->activeInHierarchy();
    }
    void key(int digit) { click(kBoard + "Key" + std::to_string(digit)); }
    void typeCode() {
        // Loops over a copy of the code, whatever the gate does with its own as keys arrive.
        for (char d : std::string(gate().code())) key(d - '0');
    }
    void open() {
        click("Canvas/Corner");
        typeCode();
    }
    std::string value(int row) {
        return obj(kPanel + "Row" + std::to_string(row) + "/Value/Text")->get<TextLabel>()->text;
    }
    float heard(const std::string& source) { return audio.volume[obj(source)->get<AudioSource>()->serial()]; }
    RecordingAudio audio;
};

TEST(GrownUpsCorner, IsReachedOnlyThroughTheGate) {
    Menu m;
    struct Way {
        const char* what;
        std::function<void(Menu&)> leave;
    };
    const Way refused[] = {
        {"a wrong digit", [](Menu& m) { m.key((m.gate().code()[0] - '0' + 1) % 10); }},
        {"the cross", [](Menu& m) { m.click(kBoard + "Close"); }},
        {"three right digits, then a wrong one",
         [](Menu& m) {
             std::string code = m.gate().code();
             for (int i = 0; i < 3; ++i) m.key(code[static_cast<size_t>(i)] - '0');
             // Adding 1 modulo 10 gives a digit that is always wrong yet still on the board: 4
             // becomes 5, 9 becomes 0.
             m.key((code[3] - '0' + 1) % 10);
         }},
    };
    for (const Way& w : refused) {
        SCOPED_TRACE(w.what);
        m.click("Canvas/Corner");
        ASSERT_TRUE(m.gate().showing());
        EXPECT_FALSE(m.panelUp());
        w.leave(m);
        EXPECT_FALSE(m.gate().showing());
        EXPECT_FALSE(m.panelUp());
    }
    // One refusal for each entry of `refused`; a new entry raises this count.
    EXPECT_EQ(m.count({{"ev", "gate"}, {"action", "refused"}, {"url", "corner"}}), 3u);
    m.open();
    EXPECT_TRUE(m.panelUp());
    EXPECT_EQ(m.count({{"ev", "gate"}, {"action", "passed"}, {"url", "corner"}}), 1u);
    EXPECT_TRUE(m.eventsOf("url").empty()) << "the corner is no link";
    m.click(kPanel + "Close");
    EXPECT_FALSE(m.panelUp());
    m.click("Canvas/Corner");
    EXPECT_FALSE(m.panelUp()) << "closed, it asks again";
    EXPECT_TRUE(m.gate().showing());
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(m.contentErrors().empty()) << m.contentErrors().front();
}

TEST(GrownUpsCorner, EveryRowCyclesThroughAllItsChoicesBothWays) {
    Menu m;
    m.open();
    const std::vector<CornerRow>& rows = cornerRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The index picks both the CornerRow and the panel's object, so the two must keep the same
        // order.
        std::string row = kPanel + "Row" + std::to_string(i) + "/";
        std::string first = valueOf(m.e().settings(), rows[i].setting);
        std::set<std::string> seen;
        // As many clicks as choices, from wherever the row starts: with three choices and a start
        // at the second, it visits third, first, second. A skipped or repeated choice makes `seen`
        // too small.
        for (size_t k = 0; k < rows[i].choices.size(); ++k) {
            m.click(row + "Next");
            seen.insert(valueOf(m.e().settings(), rows[i].setting));
        }
        EXPECT_EQ(seen.size(), rows[i].choices.size()) << rows[i].label;
        EXPECT_EQ(valueOf(m.e().settings(), rows[i].setting), first) << rows[i].label << ": all the way round";
        m.click(row + "Previous");
        m.click(row + "Next");
        EXPECT_EQ(valueOf(m.e().settings(), rows[i].setting), first) << rows[i].label;
    }
    EXPECT_TRUE(m.contentErrors().empty()) << m.contentErrors().front();
}

TEST(GrownUpsCorner, TheLanguageRowChangesWhatGrownUpsReadAtOnce) {
    Menu m;
    m.open();
    EXPECT_EQ(m.value(0), "Automatic");
    m.click(kPanel + "Row0/Next");  // English
    m.click(kPanel + "Row0/Next");  // Deutsch
    EXPECT_EQ(m.e().language(), "de");
    EXPECT_EQ(m.value(0), "Deutsch");
    EXPECT_EQ(m.obj(kPanel + "Title")->get<TextLabel>()->text, "Ecke für Erwachsene");
    EXPECT_EQ(m.value(1), "An") << "the values too";
    EXPECT_EQ(m.obj("Canvas/PrivacyPanel/Board/Title")->get<TextLabel>()->text, "Datenschutz");
    EXPECT_EQ(m.obj("ExitCanvas/ExitPopup/Board/Question")->get<TextLabel>()->text, "Yum Town verlassen?");
    // Two clicks came before, so these five complete a round of seven choices; another language
    // would need another click.
    for (int i = 0; i < 5; ++i) m.click(kPanel + "Row0/Next");  // round to Automatic: a headless run's English
    EXPECT_EQ(m.e().language(), "en");
    EXPECT_EQ(m.obj("Canvas/PrivacyPanel/Board/Title")->get<TextLabel>()->text, "Privacy");
}

TEST(GrownUpsCorner, MusicAndItsVolumeAreHeardAtOnce) {
    Menu m;
    float shipped = m.obj("Music")->get<AudioSource>()->volume;
    ASSERT_FLOAT_EQ(m.heard("Music"), shipped);
    m.open();
    m.click(kPanel + "Row2/Previous");  // music volume 90 %
    EXPECT_EQ(m.value(2), "90 %");
    // The setting scales the source's own volume, which itself stays as shipped.
    EXPECT_NEAR(m.heard("Music"), shipped * 0.9f, 1e-5);
    m.click(kPanel + "Row1/Next");  // music off
    EXPECT_EQ(m.value(1), "Off");
    // Off wins over the 90 % still set in the row below.
    EXPECT_FLOAT_EQ(m.heard("Music"), 0);
    EXPECT_TRUE(m.obj("Music")->get<AudioSource>()->isPlaying()) << "silenced, not stopped: the trace stays as it was";
}

TEST(GrownUpsCorner, TheVoiceAndTheOtherSoundsHaveVolumesOfTheirOwn) {
    Menu m;
    m.open();
    // Each click takes off ten points: 100, 90, 80, 70, 60, 50.
    for (int i = 0; i < 5; ++i) m.click(kPanel + "Row4/Previous");  // the voice at half
    m.click(kPanel + "Row3/Previous");                              // the other sounds at 90 %
    m.click(kPanel + "Close");
    // The clicks so far take far less than the two seconds before the welcome, so it starts with
    // the new volume already set.
    m.until({{"ev", "sound"}, {"name", "welcome"}});
    EXPECT_NEAR(m.heard("Sounds/welcome"), m.obj("Sounds/welcome")->get<AudioSource>()->volume * 0.5f, 1e-5)
        << "a spoken line";
    m.obj("Sounds/click")->get<AudioSource>()->play();
    EXPECT_NEAR(m.heard("Sounds/click"), m.obj("Sounds/click")->get<AudioSource>()->volume * 0.9f, 1e-5);
    EXPECT_FLOAT_EQ(m.heard("Music"), m.obj("Music")->get<AudioSource>()->volume) << "the music as it was";
}

}  // namespace
}  // namespace yt::test
