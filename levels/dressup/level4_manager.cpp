#include "levels/dressup/level4_manager.h"

#include <algorithm>
#include <cmath>

#include "levels/dressup/choice_index.h"
#include "levels/dressup/dress_up_move.h"

namespace yt {

namespace {
// Where the hint hand and the stars go for each category (world units): the
// scene puts the matching drop area under each spot. Hats and glasses share one.
constexpr Vec3 kHeadHand{-2.08f, -0.53f, 0}, kHeadStars{-3.22f, -2.03f, 0};
}  // namespace

void Level4Manager::onStart() {
    LevelManager::onStart();
    StarPart->stop();
    invoke("StartLevel", 2);
}

void Level4Manager::StartLevel() {
    gridBtns->setFlag(kReady);
    started_ = true;
    offerNext();
}

// What the hint hand shows a child who waits: the first category not yet
// worn, then, with its board open, a choice on it; once all four are worn, the tick.
void Level4Manager::offerNext() {
    for (size_t k = 0; k < gridBtns->childCount() && k < 4; ++k)
        if (!(worn_ & (1u << k))) {
            hand().offer(gridBtns->child(k), false);
            return;
        }
    hand().offer(tickBtn->self()->ref(), false);
}

// A wiggle of 0.8 s every 2 s, side to side, while no one presses anything.
void Level4Manager::hintFirstTap(float dt) {
    if (!started_ || opened_ || gridBtns->childCount() == 0) return;
    SceneObject& first = *gridBtns->child(0);
    if (idle_ == 0) hintHome_ = first.localPosition();
    idle_ = Engine::current()->input().pressedThisFrame() ? 0 : idle_ + dt;
    float t = std::fmod(std::max(idle_ - kFirstHint, 0.0f), 2.0f);
    bool sways = !Engine::current()->lessMotion();
    float dx = sways && idle_ >= kFirstHint && t < 0.8f ? 14 * std::sin(t / 0.8f * 2 * 3.14159265f * 2) : 0;
    first.setLocalPosition(hintHome_ + Vec3{dx, 0, 0});
}

// A drag ends where the finger comes up: the copy goes, and the hint with it;
// tapping to play, a tap sends it to the hand instead.
void Level4Manager::onFrame(float dt) {
    hintFirstTap(dt);
    if (!Engine::current()->input().releasedThisFrame()) return;
    if (Ref<DressUpMove> copy = dummyDress->self()->get<DressUpMove>();
        copy && dummyDress->self()->activeSelf() && copy->sendToHandIfTapped())
        return;
    dummyDress->self()->hide();
    hand().HideHand();
}

// Reads the index from the pressed control's name. Both failures are reported and give nullopt.
// The range is not checked here: a name of "-1" gives -1, so callers look the result up through
// entry and test for null.
std::optional<int> Level4Manager::pressedIndex(Ref<Button>& pressed) {
    pressed = Engine::current()->selectedControl();
    if (!pressed) {
        Engine::current()->contentError(self()->path() + ": Level4Manager was called with no control pressed");
        return std::nullopt;
    }
    const std::string& name = pressed->self()->name();
    std::optional<int32_t> n = parseChoiceIndex(name);
    if (!n)
        Engine::current()->contentError("control " + pressed->self()->path() + ": its name '" + name +
                                        "' is not an index for Level4Manager");
    return n;
}

void Level4Manager::GridShow() {
    if (!opened_ && started_ && gridBtns->childCount() > 0) gridBtns->child(0)->setLocalPosition(hintHome_);
    opened_ = true;
    for (size_t i = 0; i < makeUpGrid.size(); ++i) {
        makeUpGrid[i]->hide();
        const ObjectRef* area = entry(dummy, static_cast<int>(i), "dummy");
        if (!area) return;
        (*area)->hide();
    }
    Ref<Button> pressed;
    std::optional<int> n = pressedIndex(pressed);
    if (!n) return;
    temp = *n;
    const ObjectRef* area = entry(dummy, temp, "dummy");
    if (!area) return;
    (*area)->show();
    const ObjectRef* grid = entry(makeUpGrid, temp, "makeUpGrid");
    if (!grid) return;
    (*grid)->show();
    if (ObjectRef content = (*grid)->findChild("Content"); content && content->childCount() > 0)
        hand().offer(content->child(0), false);
    btnUp = (*grid)->child(1)->button();
    btnDown = (*grid)->child(2)->button();
    btnDown->self()->hide();
    btnUp->self()->show();
    scroll = (*grid)->get<ScrollView>();
    Engine::current()->log("scroll " + std::to_string(scroll->verticalPosition()));
}

// Shared by the four Select methods; `index` is the category's own field, which its Change method
// reads when the copy is dropped.
void Level4Manager::choose(int& index, const Choice& c) {
    Ref<Button> pressed;
    std::optional<int> n = pressedIndex(pressed);
    if (!n) return;
    index = *n;
    const ObjectRef* grid = entry(makeUpGrid, c.grid, "makeUpGrid");
    if (!grid) return;
    (*grid)->hide();
    sound().PlayAudio("selection");
    const Sprite* picture = entry(this->*c.sprites, index, c.spritesName);
    if (!picture) return;
    dummyDress->sprite = *picture;
    // The control is on the canvas: the copy goes to the world point under it.
    SceneObject& copy = *dummyDress->self();
    Engine& e = *Engine::current();
    Vec3 at = pressed->self()->position();
    Vec2 screen = e.canvasToScreen({at.x, at.y});
    Vec3 world = e.screenToWorld({screen.x, screen.y, 0});
    // Only x and y come from the control; the copy keeps its own depth.
    copy.setPosition({world.x, world.y, copy.position().z});
    copy.setLocalScale({c.scale, c.scale, c.scale});
    copy.show();
    hand().Reposition(c.hand);
    // Placed now because DressUpMove plays the stars on contact without moving them.
    StarPart->self()->setPosition(c.stars);
    hand().ShowHand();
}

void Level4Manager::CapSelect() { choose(temp2, {0, &Level4Manager::Boxsp, "Boxsp", 0.6f, kHeadHand, kHeadStars}); }
void Level4Manager::DressSelect() {
    choose(temp3, {1, &Level4Manager::Bottlesp, "Bottlesp", 0.6f, {0.4f, -1, 0}, {0.4f, -1.03f, 0}});
}
void Level4Manager::PopCornSelect() {
    choose(temp4, {2, &Level4Manager::popCornSp, "popCornSp", 0.6f, {1.7f, -1, 0}, {1.7f, -1.03f, 0}});
}
void Level4Manager::GlassSelect() {
    choose(temp5, {3, &Level4Manager::ribbonSp, "ribbonSp", 0.9f, kHeadHand, kHeadStars});
}

void Level4Manager::wear(const Ref<SpriteDisplay>& worn, const Sprites& sprites, const char* spritesName, int index,
                         int category) {
    const Sprite* picture = entry(sprites, index, spritesName);
    if (!picture) return;
    worn_ |= 1u << category;
    offerNext();
    worn->sprite = *picture;
    worn->self()->show();
    explosion->play();
    sound().speakingSound();
    stepDone();
}

void Level4Manager::CapChange() { wear(Box, Boxsp, "Boxsp", temp2, 0); }
void Level4Manager::BrasletChange() { wear(Bottle, Bottlesp, "Bottlesp", temp3, 1); }
void Level4Manager::nacklessChange() { wear(PopCorn, popCornSp, "popCornSp", temp4, 2); }
void Level4Manager::GlassChange() { wear(Ribbon, ribbonSp, "ribbonSp", temp5, 3); }

// One step of the open board's list towards `end` (0 the bottom, 1 the top):
// a part of the way that grows with the frame time.
void Level4Manager::scrollTowards(float end) {
    float v = scroll->verticalPosition();
    // A 0.02 s frame gives t = 0.08, so a list at 1 heading for 0 moves to 0.92. The cap at 1
    // keeps a frame longer than 0.25 s from overshooting.
    float t = std::min(4 * Engine::current()->deltaTime(), 1.0f);
    scroll->setVerticalPosition(v + (end - v) * t);
    valueOfScroll = v + (end - v) * t;
}

void Level4Manager::Increament() {
    if (!scroll) {
        Engine::current()->contentError(self()->path() + ": Level4Manager.Increament before a board was opened");
        return;
    }
    scrollTowards(0);
    // The steps shrink near the end and may never land on it, so 0.02 already counts as the
    // bottom, as 0.97 does for the top in Dcreament.
    if (valueOfScroll <= 0.02f) {
        btnDown->self()->show();
        btnUp->self()->hide();
    }
}

void Level4Manager::Dcreament() {
    if (!scroll) {
        Engine::current()->contentError(self()->path() + ": Level4Manager.Dcreament before a board was opened");
        return;
    }
    scrollTowards(1);
    if (valueOfScroll >= 0.97f) {
        btnDown->self()->hide();
        btnUp->self()->show();
    }
}

void Level4Manager::tickTouch() {
    sound().PlayAudio("selection");
    tickBtn->self()->hide();
    for (const ObjectRef& grid : makeUpGrid) grid->hide();
    startSequence("Dressed");
}

Sequence Level4Manager::Dressed() {
    co_await wait(0.5);
    StarPart->self()->setPosition(kHeadStars);
    StarPart->play();
    celebrate(explosion);
    co_await wait(2.5);
    openLevelUpMenu(levelUpMenu, levelUpImage, MoreGames);
}

void Level4Manager::mainMenuMove() {
    AdMobManager::Instance()->RemoveBannerAd();
    Engine::current()->changeScene("Selection");
}

YT_COMPONENT(Level4Manager);

}  // namespace yt
