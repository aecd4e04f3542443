// The burger kitchen's script. The child pours oil into the pan, fries an egg
// against the stove timer, puts the bread into the sandwich maker, fries the
// meat, drops three vegetables on the tray and cuts each with the knife,
// builds the burger there, taps the ketchup and drags three add-ons beside it;
// then the level-up menu. Each step waits for one drop or tap (the contact
// tables and taps in item_drag, item_touch and add_on_drag start the
// sequences here by name) or for the end of a stove timer, and makes the next
// thing ready only in its last step.
#pragma once

#include <vector>

#include "levels/kit/level_manager.h"

namespace yt {

class Level2Manager : public LevelManager<Level2Manager> {
    YT_CLASS(Level2Manager, LevelManager<Level2Manager>)
public:
    // The level-up menu's buttons leave with the banner removed first.
    Level2Manager() : LevelManager(Banner::RemoveBefore) {}

    YT_FIELD(ObjectRef, tableItems);  // layout groups moved on very wide screens
    YT_FIELD(ObjectRef, effects);
    YT_FIELD(ObjectRef, eatItems);
    YT_FIELD(ObjectRef, fryPan);  // its box trigger, tagged "fryPan", takes the oil, the egg and the meat
    YT_FIELD(ObjectRef, sandwitchBtn);
    YT_FIELD(ObjectRef, makerBread);
    YT_FIELD(ObjectRef, vegii1);  // the vegetables ready to be cut, on the tray
    YT_FIELD(ObjectRef, vegii2);
    YT_FIELD(ObjectRef, vegii3);
    YT_FIELD(ObjectRef, plate);  // the plate of add-ons: flags "b1" to "b7"
    YT_FIELD(Ref<ParticleEffect>, smoke);
    YT_FIELD(Ref<ParticleEffect>, starExplosion);
    YT_FIELD(Ref<ParticleEffect>, explosion);
    YT_FIELD(ObjectRef, Mommy);
    YT_FIELD(ObjectRef, oil);
    YT_FIELD(ObjectRef, egg);
    YT_FIELD(ObjectRef, fryPanEgg);
    YT_FIELD(ObjectRef, eggPlate);
    YT_FIELD(ObjectRef, bread);
    YT_FIELD(ObjectRef, fryPanMeat);
    YT_FIELD(ObjectRef, meat);
    YT_FIELD(ObjectRef, meatPlate);
    YT_FIELD(ObjectRef, veg1);  // the whole vegetables
    YT_FIELD(ObjectRef, veg2);
    YT_FIELD(ObjectRef, veg3);
    YT_FIELD(ObjectRef, knife);
    YT_FIELD(ObjectRef, ketchup);
    YT_FIELD(ObjectRef, ketchupItem);
    // The burger's layers: 0 to 2 the cut vegetables, 3 and 5 the bread, 4 the meat.
    YT_FIELD(std::vector<ObjectRef>, trayveg);
    YT_FIELD(std::vector<ObjectRef>, sand);  // the add-ons' pictures on the tray
    YT_FIELD(std::vector<ObjectRef>, adOn);  // the three add-ons
    YT_FIELD(Sprite, eggsp);                 // the fried egg, the toasted bread, the fried meat
    YT_FIELD(Sprite, breadsp);
    YT_FIELD(Sprite, meatsp);
    YT_FIELD(ObjectRef, timeBar1);  // the stove timer and its draining fill
    YT_FIELD(Ref<Image>, rotate1);
    YT_FIELD(ObjectRef, levelUpMenu);
    YT_FIELD(ObjectRef, levelUpImage);
    YT_FIELD(ObjectRef, MoreGames);

    bool stove1 = false;   // the egg's stove timer runs
    bool stove2 = false;   // the meat's
    float fillValue = 10;  // seconds a full timer bar takes to drain

    YT_METHOD(void, startItem);
    YT_SEQUENCE(eggBaked);
    YT_SEQUENCE(eggDone);
    YT_SEQUENCE(eggBaked1);
    YT_SEQUENCE(breadMake);
    YT_SEQUENCE(meatBaked);
    YT_SEQUENCE(meatDone);
    YT_SEQUENCE(meatBaked1);
    YT_SEQUENCE(vegi1);
    YT_SEQUENCE(vegi2);
    YT_SEQUENCE(vegi3);
    YT_SEQUENCE(vegi2Start);
    YT_SEQUENCE(vegi3Start);
    YT_SEQUENCE(vegi4Start);
    YT_SEQUENCE(makerBread1);
    YT_SEQUENCE(Bred1);
    YT_SEQUENCE(meatPlate1);
    YT_SEQUENCE(Ketchuo);
    YT_SEQUENCE(AdOn1);
    YT_SEQUENCE(AdOn2);
    YT_SEQUENCE(AdOn3);

    void onCreate() override;
    void onStart() override;
    void onFrame(float dt) override;

private:
    // eggDone and meatDone: what is in the pan, its fried picture, where the hand goes.
    Sequence fried(ObjectRef inPan, Sprite done, Vec3 handAt);
    // A whole vegetable dropped on the tray gives way to the one to cut, and the knife gets ready.
    Sequence vegi(ObjectRef whole, ObjectRef toCut, bool byState, bool toastTheBread);
    // Add-on i dropped on the tray: its picture there, then the next add-on
    // (plate flag `next`) or, after the last, the level-up menu.
    Sequence addOn(size_t i, const char* dropped, const char* next);
};

}  // namespace yt
