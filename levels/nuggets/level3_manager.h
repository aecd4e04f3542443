// The nuggets-and-fries kitchen, the game's longest script: the meat minced,
// five nuggets formed with the spoon and fried, three fruits cut and mixed
// with cream, a potato washed, cut and fried, then the tick button to the
// party table ("Level3Part").
//
// Every step waits for one thing the child does (a drop that nugDrag's table
// accepts, a tap on the knife or the spoon, the wash button) or for the stove
// timer, and the sequence it starts makes the next thing ready in its last
// step. So the progress is in which box triggers are on, in the knife's cut
// flags and the spoon's count; the manager itself keeps only the two stove
// flags.
#pragma once

#include <cstddef>
#include <vector>

#include "levels/kit/level_manager.h"

namespace yt {

class Level3Manager : public LevelManager<Level3Manager> {
    YT_CLASS(Level3Manager, LevelManager<Level3Manager>)
public:
    Level3Manager() : LevelManager(Banner::RemoveAfter) {}

    YT_FIELD(ObjectRef, tableItems);  // the three layout groups and Mommy move on very wide screens
    YT_FIELD(ObjectRef, moveObj1);
    YT_FIELD(ObjectRef, moveObj2);
    YT_FIELD(ObjectRef, Apple1);  // the fruit lying on the board ready to be cut
    YT_FIELD(ObjectRef, Mango1);
    YT_FIELD(ObjectRef, Strabry1);
    YT_FIELD(ObjectRef, keemaMachine);
    YT_FIELD(ObjectRef, keemaBowl);
    YT_FIELD(ObjectRef, meatPlate);  // the first item; at the end the plate the fries are served on
    YT_FIELD(ObjectRef, spoon);
    YT_FIELD(ObjectRef, fryPanNug);  // the nuggets in the pan: its own picture and its first four children
    YT_FIELD(ObjectRef, plateNug);   // the plate of raw nuggets; later where they are served
    YT_FIELD(ObjectRef, knife);
    YT_FIELD(ObjectRef, bowl);  // its first child is the fruit in the bowl
    YT_FIELD(ObjectRef, sideTray);
    YT_FIELD(ObjectRef, sideTray1);  // the board with the cut fruit; later where the potato is cut
    YT_FIELD(ObjectRef, cream);
    YT_FIELD(ObjectRef, potato);
    YT_FIELD(ObjectRef, trayItem);  // the cut potato
    YT_FIELD(ObjectRef, panFries);  // the fries in the pan: its own picture and its first eight children
    YT_FIELD(ObjectRef, fries);     // the served fries
    YT_FIELD(ObjectRef, oil);
    YT_FIELD(ObjectRef, Mommy);  // her first child has the flag "oil"
    YT_FIELD(Ref<ParticleEffect>, keemaPart);
    YT_FIELD(Ref<ParticleEffect>, explosion);
    YT_FIELD(Ref<ParticleEffect>, smoke);
    YT_FIELD(Ref<ParticleEffect>, starExp);  // placed by its local position before most plays
    YT_FIELD(Ref<ParticleEffect>, showerPart);
    YT_FIELD(std::vector<ObjectRef>, nuggets);  // the five raw nuggets the spoon forms
    YT_FIELD(std::vector<ObjectRef>, fruit);    // the three whole fruits, "veg1" to "veg3"
    YT_FIELD(std::vector<ObjectRef>, trayveg);  // the cut pieces of the three fruits
    YT_FIELD(Ref<Button>, tickBtn);
    YT_FIELD(Ref<Button>, washButton);
    YT_FIELD(Sprite, nugSp);    // a fried nugget
    YT_FIELD(Sprite, friesSp);  // a fried potato stick
    YT_FIELD(ObjectRef, timeBar1);
    YT_FIELD(Ref<Image>, rotate1);  // the timer bar's fill
    YT_FIELD(ObjectRef, washedPanel);

    bool stove1 = false;   // the nuggets are frying
    bool stove2 = false;   // the fries are frying
    float fillValue = 10;  // seconds a full timer bar lasts

    YT_METHOD(void, StartLevel);
    YT_SEQUENCE(ExitItem);
    YT_SEQUENCE(StartOil);
    YT_SEQUENCE(NugBake);
    YT_SEQUENCE(NugBakedd);
    YT_SEQUENCE(NugMove);
    YT_SEQUENCE(vegi1);
    YT_SEQUENCE(vegi2);
    YT_SEQUENCE(vegi3);
    YT_SEQUENCE(vegi2Start);
    YT_SEQUENCE(vegi3Start);
    YT_SEQUENCE(vegi4Start);
    YT_SEQUENCE(trayMove);
    YT_SEQUENCE(creamMove);
    YT_METHOD(void, washPotato);
    YT_SEQUENCE(washedd);
    YT_SEQUENCE(potatoMove);
    YT_SEQUENCE(potatoBake);
    YT_SEQUENCE(trayItem1);
    YT_SEQUENCE(friesBakedd);
    YT_SEQUENCE(bakedFries);
    YT_METHOD(void, levelMove);
    YT_SEQUENCE(startLevelNext);

    void onStart() override;
    void onFrame(float dt) override;

private:
    Sequence fruitOnBoard(size_t i, ObjectRef toCut);  // vegi1 to vegi3
    void knifeReady();
};

}  // namespace yt
