/*
 * Holds an action back until four digits, asked for in words, are typed in the right order. A call
 * to ask or askFor draws a fresh code and shows an overlay that build makes at the first need;
 * taps come back by name through ParentalGateOverlay to key and close. A filled url_ is what
 * showing() tests, so it marks the gate as up, and both ways out empty it: key on the last right
 * digit, close on everything else. Scene changes and the back key go through close too.
 */
#include "platform/parental_gate.h"

#include <utility>

#include "platform/display.h"
#include "platform/ui.h"

namespace yt {

namespace {
const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const Color kBrown{0x5A / 255.0f, 0x3A / 255.0f, 0x2E / 255.0f, 1};

UIRect& place(SceneObject& o, Vec2 size, Vec2 pos) {
    UIRect& r = o.addRect();
    r.sizeDelta = size;
    r.anchoredPosition = pos;
    return r;
}

// Falls back to a flat colour when the sprite is not among the assets, so the gate can be used
// without its art.
Ref<Image> picture(Engine& e, SceneObject& o, const char* sprite, Color fallback) {
    Ref<Image> im = o.add<Image>();
    if (e.assets().hasSprite(sprite)) im->sprite = e.assets().sprite(sprite);
    else im->color = fallback;
    return im;
}

Ref<TextLabel> label(SceneObject& o, const std::string& text, float size, Color color) {
    Ref<TextLabel> t = o.add<TextLabel>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

// The keypad: two rows of five, 1 to 9 then 0, as on a phone.
constexpr int kKeyOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
}  // namespace

std::string digitsInWords(const std::string& digits) {
    std::string out;
    for (char c : digits) {
        if (c < '0' || c > '9') continue;
        if (!out.empty()) out += ", ";
        out += kWords[c - '0'];
    }
    return out;
}

ParentalGate::ParentalGate(Engine& e) : engine_(e), rng_(e.seed() * 2654435761u ^ 0x6a7e5u) {}

ObjectRef ParentalGate::part(const char* path) const {
    SceneObject* root = root_.get();
    return root ? root->findChild(path) : ObjectRef{};
}

void ParentalGate::build() {
    // Built once: later showings reuse the hidden objects and change the words and dots.
    if (root_) return;
    Engine& e = engine_;
    SceneObject& root = e.createObject("ParentalGate");
    root.keepAcrossScenes();
    root.add<Canvas>()->order = 1100;  // above the scenes, the exit popup and the ads
    root.add<ParentalGateOverlay>();
    root.add<AudioSource>()->clip = "ask_grown_up";

    SceneObject& dim = e.createObject("Dim", root.ref());
    UIRect& dr = dim.addRect();
    dr.anchorMin = {0, 0};
    dr.anchorMax = {1, 1};
    dr.sizeDelta = {0, 0};
    picture(e, dim, "dim", {0, 0, 0, 0.5f})->raycastTarget = true;  // nothing below is pressed while it is up

    SceneObject& board = e.createObject("Board", dim.ref());
    place(board, {1100, 760}, {0, -20});
    picture(e, board, "gate_board", {1, 0.97f, 0.88f, 1});

    SceneObject& title = e.createObject("Title", board.ref());
    place(title, {800, 90}, {0, 292});
    Ref<TextLabel> tl = label(title, e.text("For grown-ups"), 60, {1, 1, 1, 1});
    tl->english = "For grown-ups";
    tl->outline = kBrown;
    tl->outlineWidth = 4;
    SceneObject& ask = e.createObject("Ask", board.ref());
    place(ask, {960, 70}, {0, 196});
    label(ask, "", 46, kBrown);

    for (int i = 0; i < kDigits; ++i) {
        SceneObject& dot = e.createObject("Dot" + std::to_string(i), board.ref());
        // Steps of 70 from -105 give -105, -35, 35 and 105, centred for four dots; another kDigits
        // needs another start.
        place(dot, {56, 56}, {-105.0f + 70.0f * static_cast<float>(i), 110});
        picture(e, dot, "gate_dot", kBrown);
    }
    for (int i = 0; i < 10; ++i) {
        int digit = kKeyOrder[i];
        SceneObject& key = e.createObject("Key" + std::to_string(digit), board.ref());
        // i % 5 picks the column and i < 5 the row: the key for 0 comes last, at i = 9, so it
        // stands at x = 340, y = -220.
        place(key, {150, 150}, {-340.0f + 170.0f * static_cast<float>(i % 5), i < 5 ? -50.0f : -220.0f});
        picture(e, key, "gate_key", {0.3f, 0.79f, 0.94f, 1});
        Ref<Button> b = key.add<Button>();
        // Resolved by name: the root object, the class and the method must keep the names in these
        // strings; digit is the argument Key receives.
        b->onClick = {"ParentalGate", "ParentalGateOverlay", "Key", digit};
        SceneObject& text = e.createObject("Digit", key.ref());
        place(text, {150, 150}, {0, 4});
        Ref<TextLabel> dl = label(text, std::to_string(digit), 84, {1, 1, 1, 1});
        dl->outline = kBrown;
        dl->outlineWidth = 5;
    }
    SceneObject& close = e.createObject("Close", board.ref());
    place(close, {130, 130}, {500, 330});
    picture(e, close, "btn_close", {1, 0.35f, 0.37f, 1});
    close.add<Button>()->onClick = {"ParentalGate", "ParentalGateOverlay", "Close", {}};

    root.setActive(false);
    root_ = root.ref();
}

void ParentalGate::refresh() {
    if (SceneObject* ask = part("Dim/Board/Ask").get())
        if (Ref<TextLabel> t = ask->get<TextLabel>()) {
            std::string words;  // "seven, two, five, nine" in the language
            for (char c : code_) words += (words.empty() ? "" : ", ") + engine_.text(kWords[c - '0']);
            t->text = engine_.text("Tap {digits}");
            // The translation decides where the words go; 8 is the length of {digits}. A text
            // without that mark is shown as it is.
            if (size_t at = t->text.find("{digits}"); at != std::string::npos) t->text.replace(at, 8, words);
        }
    for (int i = 0; i < kDigits; ++i)
        if (SceneObject* dot = part(("Dim/Board/Dot" + std::to_string(i)).c_str()).get())
            if (Ref<Image> im = dot->image()) {
                const char* sprite = i < typed_ ? "gate_dot_full" : "gate_dot";
                if (engine_.assets().hasSprite(sprite)) im->sprite = engine_.assets().sprite(sprite);
            }
}

void ParentalGate::askFor(const std::string& what, std::function<void()> passed) {
    // ask would refuse too, but the assignment after it would then hand the new callback to the
    // gate already up.
    if (showing()) return;
    ask(what);
    // Set after ask, which clears passed_ for plain links.
    passed_ = std::move(passed);
}

void ParentalGate::ask(const std::string& url) {
    Trace::Fields f;
    f["url"] = url;
    if (showing()) {
        engine_.log("the grown-ups' gate is already up for " + url_ + "; " + url + " is not asked for");
        return;
    }
    build();
    url_ = url;
    passed_ = nullptr;
    code_.clear();
    // The upper bound is excluded, so each draw is 0 to 9; digits may repeat and a zero may lead.
    for (int i = 0; i < kDigits; ++i) code_ += static_cast<char>('0' + rng_.range(0, 10));
    typed_ = 0;
    refresh();
    f["action"] = "shown";
    engine_.traceEvent("gate", f);
    if (SceneObject* root = root_.get()) {
        root->setActive(true);
        if (Ref<AudioSource> voice = root->get<AudioSource>()) voice->play();  // the child's cue
    }
}

void ParentalGate::key(int digit) {
    if (!showing()) return;
    // typed_ stays below kDigits here, since the last right digit empties url_ and the test above
    // then returns. With code 7259 and typed_ at 1, a 2 goes on and a 5 closes the gate.
    if (digit < 0 || digit > 9 || code_[static_cast<size_t>(typed_)] != '0' + digit) {
        close("wrong");
        return;
    }
    ++typed_;
    refresh();
    if (typed_ < kDigits) return;
    std::string url;
    // Emptied before anything is run, so the gate counts as down and the callback may ask for a
    // new one.
    url.swap(url_);
    Trace::Fields f;
    f["action"] = "passed";
    f["url"] = url;
    engine_.traceEvent("gate", f);
    if (SceneObject* root = root_.get()) root->setActive(false);
    // Taken out of passed_ before the call: a callback that calls askFor sets a new one, which
    // must not be wiped afterwards.
    if (std::function<void()> passed = std::exchange(passed_, nullptr)) passed();
    else engine_.openUrlNow(url);
}

void ParentalGate::close(const char* why) {
    if (!showing()) return;
    Trace::Fields f;
    f["action"] = "refused";
    f["url"] = url_;
    f["why"] = why;
    // Cleared after the trace fields have their copy; dropping passed_ as well keeps a refused
    // action from running later.
    url_.clear();
    passed_ = nullptr;
    engine_.traceEvent("gate", f);
    if (SceneObject* root = root_.get()) {
        root->setActive(false);
        if (Ref<AudioSource> voice = root->get<AudioSource>(); voice && voice->isPlaying()) voice->stop();
    }
}

void ParentalGate::step(float, float) {
    if (showing() && engine_.input().backPressedThisFrame()) close("back");
}

// With no gate up, close returns at once and traces nothing.
void ParentalGate::sceneEnding() { close("scene"); }

void ParentalGateOverlay::Key(int digit) {
    if (Engine* e = Engine::current()) e->system<ParentalGate>().key(digit);
}

void ParentalGateOverlay::Close() {
    if (Engine* e = Engine::current()) e->system<ParentalGate>().close();
}

YT_COMPONENT(ParentalGateOverlay);

}  // namespace yt
