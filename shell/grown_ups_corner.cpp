/*
 * Builds the grown-ups' panel in code when none exists yet, and otherwise shows the one already
 * there. Open goes through the parental gate to showPanel, which lays out one numbered row for
 * each entry of cornerRows and wires the buttons by name to GrownUpsPanel. A press reaches step
 * with the row's number; step picks the neighbouring choice and hands it to the engine to keep,
 * then refresh reads the settings back into the labels. The panel holds no values itself, so the
 * settings stay the one source of what it shows.
 */
#include "shell/grown_ups_corner.h"

#include <cmath>

#include "platform/display.h"
#include "platform/language.h"
#include "platform/parental_gate.h"
#include "platform/ui.h"
#include "promo/ad_mob_manager.h"

namespace yt {

namespace {
const Color kBrown{0x5A / 255.0f, 0x3A / 255.0f, 0x2E / 255.0f, 1};
const Color kWhite{1, 1, 1, 1};
constexpr float kRowHeight = 80;

std::vector<CornerChoice> onOff() { return {{"false", "Off"}, {"true", "On"}}; }
// Eleven steps from "0.0" to "1". The last is written apart because "0." followed by 10 would read
// 0.10, a tenth of full volume.
std::vector<CornerChoice> volumes() {
    std::vector<CornerChoice> out;
    for (int i = 0; i <= 10; ++i)
        out.push_back({i == 10 ? "1" : "0." + std::to_string(i), std::to_string(i * 10) + " %"});
    return out;
}
std::vector<CornerChoice> languages() {
    // Kept first because cornerChoiceOf falls back to index 0, so a language code that is not in
    // the list shows as "Automatic".
    std::vector<CornerChoice> out{{"auto", "Automatic"}};
    for (const Language& l : kLanguages) out.push_back({std::string(l.code), std::string(l.name)});
    return out;
}
std::vector<CornerChoice> seconds(std::initializer_list<int> list) {
    std::vector<CornerChoice> out;
    for (int s : list) out.push_back({std::to_string(s), s == 0 ? "Never" : std::to_string(s) + " s"});
    return out;
}

// Two keys (the ring moves by Tab), or one switch at a pace a grown-up sets.
std::vector<CornerChoice> scanSpeeds() {
    std::vector<CornerChoice> out{{"0", "Two keys"}};
    for (const char* s : {"0.5", "1", "1.5", "2", "3", "5"}) out.push_back({s, std::string("Switch, ") + s + " s"});
    return out;
}

// True only when the whole text is a number. For "3 s" stod reads 1 of 3 characters, so the result
// is false although out has been written; text without a number makes stod throw, which also gives
// false.
bool asNumber(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) { return false; }
}

SceneObject& make(Engine& e, const std::string& name, SceneObject& parent, Vec2 size, Vec2 pos) {
    SceneObject& o = e.createObject(name, parent.ref());
    UIRect& r = o.addRect();
    r.sizeDelta = size;
    r.anchoredPosition = pos;
    return o;
}
void picture(Engine& e, SceneObject& o, const char* sprite, Color fallback) {
    Ref<Image> im = o.add<Image>();
    if (e.assets().hasSprite(sprite)) im->sprite = e.assets().sprite(sprite);
    else im->color = fallback;
}
Ref<TextLabel> words(Engine& e, SceneObject& o, const std::string& english, float size, Color color) {
    Ref<TextLabel> t = o.add<TextLabel>();
    t->english = english;
    t->text = e.text(english);
    t->fontSize = size;
    t->color = color;
    return t;
}
// The target is given by object, component and method name, so the root made in showPanel must
// keep the name "GrownUpsCorner".
void button(SceneObject& o, const char* method, Arg arg) {
    o.add<Button>()->onClick = {"GrownUpsCorner", "GrownUpsPanel", method, std::move(arg)};
}
}  // namespace

const std::vector<CornerRow>& cornerRows() {
    // Built once, on the first call. A row's index is its identity: it names the object Row0, Row1
    // and so on, is the argument of that row's buttons, and is what step looks up, so reordering
    // the entries shifts all three.
    static const std::vector<CornerRow> rows{
        {"Language", setting::language, languages()},
        {"Music", setting::music, onOff()},
        {"Music volume", setting::musicVolume, volumes()},
        {"Sounds volume", setting::soundVolume, volumes()},
        {"Voice volume", setting::voiceVolume, volumes()},
        {"For the youngest: a tap is enough", setting::tapToPlay, onOff()},
        {"Hint after", setting::idleHint, seconds({0, 3, 6, 10, 15, 20, 30})},
        {"Two keys or one switch", setting::switchScan, scanSpeeds()},
        {"Less motion", setting::reducedMotion, onOff()},
    };
    return rows;
}

// An exact text match wins at once; otherwise the numerically nearest choice does. With "8" for
// the hint delay, 6 and 10 are both 2 away, and the strict < keeps the earlier one, 6. A value
// that is neither listed nor a number gives 0, so the result is a valid index as long as the row
// has choices.
size_t cornerChoiceOf(const CornerRow& row, const std::string& value) {
    double v = 0, best = INFINITY;
    size_t at = 0;
    bool number = asNumber(value, v);
    for (size_t i = 0; i < row.choices.size(); ++i) {
        double c = 0;
        if (row.choices[i].value == value) return i;
        if (number && asNumber(row.choices[i].value, c) && std::abs(c - v) < best) {
            best = std::abs(c - v);
            at = i;
        }
    }
    return at;
}

void GrownUpsCorner::Open() {
    Engine& e = *Engine::current();
    // The gate answers later, so the callback holds a reference to the object instead of this, and
    // looks the component up again before using it.
    ObjectRef me = object();
    e.system<ParentalGate>().askFor("corner", [me] {
        if (SceneObject* o = me.get())
            if (Ref<GrownUpsCorner> c = o->get<GrownUpsCorner>()) c->showPanel();
    });
}

// The panel: a board over the menu, a row a choice (its name on the left, the
// value between two arrows on the right), the credits below.
void GrownUpsCorner::showPanel() {
    Engine& e = *Engine::current();
    // Done ahead of the early return below, so the banner goes on a first and on a repeated
    // opening alike; Close asks for it back.
    if (Ref<AdMobManager> ads = AdMobManager::Instance())
        ads->RemoveBannerAd();  // the board reaches up where the banner is
    // Close only deactivates the root, so a later opening finds it here and no second panel is
    // built.
    if (SceneObject* open = e.find("GrownUpsCorner", true).get()) {
        open->setActive(true);
        return;
    }
    const std::vector<CornerRow>& rows = cornerRows();
    SceneObject& root = e.createObject("GrownUpsCorner");
    root.add<Canvas>()->order = 1000;  // above the menu and its panels, below the gate
    Ref<GrownUpsPanel> panel = root.add<GrownUpsPanel>();
    SceneObject& dim = e.createObject("Dim", root.ref());
    UIRect& dr = dim.addRect();
    // Anchors in opposite corners with no added size stretch the dimmer over its whole parent.
    dr.anchorMin = {0, 0};
    dr.anchorMax = {1, 1};
    dr.sizeDelta = {0, 0};
    picture(e, dim, "dim", {0, 0, 0, 0.5f});
    dim.image()->raycastTarget = true;  // nothing below is pressed while it is up

    // The board's picture has a band of 22 % at its top, where the title goes.
    float height = (kRowHeight * static_cast<float>(rows.size()) + 150) / 0.78f;
    SceneObject& board = make(e, "Board", dim, {1400, height}, {0, -40});
    picture(e, board, "panel_board", {1, 0.97f, 0.88f, 1});
    float top = height / 2;
    Ref<TextLabel> title =
        words(e, make(e, "Title", board, {1000, 90}, {0, top - height * 0.1f}), "Grown-ups' corner", 60, kWhite);
    title->outline = kBrown;
    title->outlineWidth = 4;
    SceneObject& close = make(e, "Close", board, {130, 130}, {640, top - 40});
    picture(e, close, "btn_close", {1, 0.35f, 0.37f, 1});
    button(close, "Close", {});

    for (size_t i = 0; i < rows.size(); ++i) {
        int n = static_cast<int>(i);
        // Row centres, measured down from the board's top edge. Nine rows give a height of 870 /
        // 0.78, about 1115, so top is about 558 and the title band 245; the first centre lies 48
        // below the band, at about 264, and each further row 80 lower. The 0.6 is half a row plus
        // a small gap.
        float y = top - height * 0.22f - kRowHeight * (static_cast<float>(i) + 0.6f);
        SceneObject& row = make(e, "Row" + std::to_string(i), board, {1240, kRowHeight - 6}, {0, y});
        Ref<TextLabel> name = words(e, make(e, "Name", row, {700, 74}, {-260, 0}), rows[i].label, 38, kBrown);
        name->align = TextLabel::Align::Left;
        SceneObject& less = make(e, "Previous", row, {76, 76}, {230, 0});
        picture(e, less, "gate_key", {0.3f, 0.79f, 0.94f, 1});
        button(less, "Previous", n);
        words(e, make(e, "Arrow", less, {76, 76}, {0, 4}), "<", 48, kWhite)->english.clear();
        SceneObject& value = make(e, "Value", row, {300, 74}, {420, 0});
        // Pressing the value itself steps forward, just as the right arrow does.
        button(value, "Next", n);
        value.add<Image>()->color = {1, 1, 1, 0.55f};
        words(e, make(e, "Text", value, {300, 74}, {0, 2}), "", 38, kBrown);
        SceneObject& more = make(e, "Next", row, {76, 76}, {610, 0});
        picture(e, more, "gate_key", {0.3f, 0.79f, 0.94f, 1});
        button(more, "Next", n);
        words(e, make(e, "Arrow", more, {76, 76}, {0, 4}), ">", 48, kWhite)->english.clear();
    }
    // As content/sounds/README.md and content/fonts/ give them.
    static const std::string kCredits =
        "Voices: SVOX Pico, © SVOX AG and The Android Open Source Project, Apache License 2.0; in Portuguese "
        "Letícia-F123 from RHVoice, © Olga Yakovleva and Fernando H. F. Botelho, CC BY-SA 4.0. "
        "Letters: Comic Neue, SIL Open Font License. Pictures, music and sounds: made for Yum Town.";
    words(e, make(e, "Credits", board, {1220, 110}, {0, -top + 80}), kCredits, 25, kBrown);
    // Comes last because refresh finds the labels by their path, Row0/Value/Text and so on, and
    // they are created empty.
    panel->refresh();
}

void GrownUpsPanel::refresh() {
    Engine& e = *Engine::current();
    const std::vector<CornerRow>& rows = cornerRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        SceneObject* t = self()->findChild("Dim/Board/Row" + std::to_string(i) + "/Value/Text").get();
        Ref<TextLabel> label = t ? t->get<TextLabel>() : Ref<TextLabel>{};
        if (!label) continue;
        const CornerChoice& c = rows[i].choices[cornerChoiceOf(rows[i], valueOf(e.settings(), rows[i].setting))];
        label->english = c.shown;
        label->text = e.text(c.shown);
    }
}

void GrownUpsPanel::step(int row, int by) {
    Engine& e = *Engine::current();
    const std::vector<CornerRow>& rows = cornerRows();
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
    const CornerRow& r = rows[static_cast<size_t>(row)];
    size_t n = r.choices.size(), at = cornerChoiceOf(r, valueOf(e.settings(), r.setting));
    // Wraps at both ends. Adding n first lets by = -1 work in unsigned arithmetic: with 11
    // volumes, stepping back from index 0 gives (0 + 11 - 1) % 11 = 10, and stepping on from 10
    // gives 0.
    const CornerChoice& c = r.choices[(at + n + static_cast<size_t>(by)) % n];
    e.keepSetting(std::string(nameOf(r.setting)), c.value);
    // Must precede refresh, which translates the shown values.
    if (nameOf(r.setting) == setting::language.name) e.applyLanguageSetting();
    for (const Ref<Component>& a : e.componentsOf(ComponentKind::AudioSource))
        if (auto* source = static_cast<AudioSource*>(a.get())) source->refreshVolume();
    refresh();
}

void GrownUpsPanel::Next(int row) { step(row, 1); }
void GrownUpsPanel::Previous(int row) { step(row, -1); }
void GrownUpsPanel::Close() {
    // Without this test, closing a panel that is already closed would ask for the banner again.
    if (!self()->activeSelf()) return;
    self()->setActive(false);
    if (Ref<AdMobManager> ads = AdMobManager::Instance()) ads->showBanner();
}

void GrownUpsPanel::onFrame(float) {
    if (Engine::current()->input().backPressedThisFrame()) Close();
}

YT_COMPONENT(GrownUpsCorner);
YT_COMPONENT(GrownUpsPanel);

}  // namespace yt
