// The wardrobe: four category buttons each open a board of choices (hats,
// bags, necklaces, glasses) with the drop area where that kind is worn.
// Pressing a choice closes its board and puts a copy of it under the finger
// (dummyDress, a DressUpMove); the copy's contact with a drop area puts the
// last choice of that area's category on the character. The tick ends the
// level as the others end. Everything here is called by the scene's buttons,
// the copy's contacts and one check a frame.
#pragma once

#include <optional>
#include <vector>

#include "levels/kit/level_manager.h"

namespace yt {

using Sprites = std::vector<Sprite>;

class Level4Manager : public LevelManager<Level4Manager> {
    YT_CLASS(Level4Manager, LevelManager<Level4Manager>)
public:
    YT_FIELD(std::vector<ObjectRef>, makeUpGrid);  // boards 0..3: a scroll view, child 1 and 2 its scroll buttons
    YT_FIELD(std::vector<ObjectRef>, dummy);       // the drop area shown with each board
    YT_FIELD(int, temp1);                          // set in the scene, read by nothing
    YT_FIELD(Ref<Button>, tickBtn);
    YT_FIELD(ObjectRef, gridBtns);  // the category buttons; kReady brings them in
    YT_FIELD(Ref<ParticleEffect>, StarPart);
    YT_FIELD(Ref<ParticleEffect>, explosion);
    YT_FIELD(Sprites, Boxsp);                  // category 0
    YT_FIELD(Sprites, Bottlesp);               // category 1
    YT_FIELD(Sprites, ribbonSp);               // category 3
    YT_FIELD(Sprites, popCornSp);              // category 2
    YT_FIELD(Ref<SpriteDisplay>, dummyDress);  // the dragged copy
    YT_FIELD(Ref<SpriteDisplay>, Box);         // worn: category 0
    YT_FIELD(Ref<SpriteDisplay>, Bottle);      // worn: category 1
    YT_FIELD(Ref<SpriteDisplay>, Ribbon);      // worn: category 3
    YT_FIELD(Ref<SpriteDisplay>, PopCorn);     // worn: category 2
    YT_FIELD(ObjectRef, levelUpMenu);
    YT_FIELD(ObjectRef, levelUpImage);
    YT_FIELD(ObjectRef, MoreGames);

    int temp = 0;                // the board opened last
    int temp2 = 0;               // the last choice of each category: 0
    int temp3 = 0;               // 1
    int temp4 = 0;               // 2
    int temp5 = 0;               // 3
    Ref<Button> btnUp, btnDown;  // child 1 and 2 of the board opened last
    Color cl;                    // read by nothing
    Ref<ScrollView> scroll;      // of the board opened last
    float valueOfScroll = 0;

    YT_METHOD(void, StartLevel);
    YT_METHOD(void, GridShow);
    YT_METHOD(void, CapSelect);
    YT_METHOD(void, DressSelect);
    YT_METHOD(void, PopCornSelect);
    YT_METHOD(void, GlassSelect);
    YT_METHOD(void, tickTouch);
    YT_METHOD(void, Increament);
    YT_METHOD(void, Dcreament);
    YT_METHOD(void, CapChange);
    YT_METHOD(void, BrasletChange);
    YT_METHOD(void, nacklessChange);
    YT_METHOD(void, GlassChange);
    YT_METHOD(void, mainMenuMove);
    YT_SEQUENCE(Dressed);  // after the tick: praise, the stars, the level-up menu

    void onStart() override;
    void onFrame(float dt) override;

    // Until a board is first opened, this many seconds without a press make
    // the first category button wiggle: nothing else invites the first tap.
    static constexpr float kFirstHint = 4;

private:
    void hintFirstTap(float dt);
    bool started_ = false, opened_ = false;
    float idle_ = 0;
    Vec3 hintHome_;  // where the first category button rests
    struct Choice {
        int grid;
        const Sprites Level4Manager::*sprites;
        const char* spritesName;
        float scale;
        Vec3 hand, stars;
    };
    // The pressed control and the index its name gives; empty (and a content error) when it gives none.
    std::optional<int> pressedIndex(Ref<Button>& pressed);
    void choose(int& index, const Choice& c);
    void wear(const Ref<SpriteDisplay>& worn, const Sprites& sprites, const char* spritesName, int index, int category);
    void offerNext();
    unsigned worn_ = 0;  // a bit for each category worn
    void scrollTowards(float end);
};

}  // namespace yt
