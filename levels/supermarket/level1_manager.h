// The supermarket level: mother walks in to the shelves; her speech bubble
// shows the grocery to take next, and each grocery the child drags into the
// trolley (CollectNext) offers the next one. After the fourteenth the card
// machine comes into play; at the checkout (CahsCheck) the amount shows, and
// three presses of the checkout button (counterCheck) end the level with the
// level-up menu. The checkout button waits, greyed, until the card has paid:
// pressed before, it would skip the shopping.
#pragma once

#include <string>
#include <vector>

#include "levels/kit/level_manager.h"

namespace yt {

class Level1Manager : public LevelManager<Level1Manager> {
    YT_CLASS(Level1Manager, LevelManager<Level1Manager>)
public:
    // Collections before the card machine: groceries 0 to 13 go into the
    // trolley; the one offered last (14) is left over.
    static constexpr int kLastOffer = 14;
    static constexpr float kWalkSpeed = 7;  // units a second

    YT_FIELD(ObjectRef, Mommy);
    YT_FIELD(ObjectRef, mommyObj);                // where Mommy stops: its world position at start-up
    YT_FIELD(ObjectRef, leftPalm);                // plays "down" after each grocery
    YT_FIELD(ObjectRef, popUp);                   // the speech bubble
    YT_FIELD(ObjectRef, dummyPos);                // where handPos puts the hint hand
    YT_FIELD(Ref<SpriteDisplay>, popUpitem);      // the bubble's picture of the grocery to take
    YT_FIELD(std::vector<ObjectRef>, cartItems);  // the groceries in the trolley, shown one by one
    YT_FIELD(std::vector<ObjectRef>, item);       // the groceries on the shelves
    YT_FIELD(std::vector<ObjectRef>, cash);       // two pictures shown in turn at the checkout
    YT_FIELD(Ref<ParticleEffect>, starEffect);
    YT_FIELD(Ref<ParticleEffect>, explosion);
    YT_FIELD(Ref<Button>, dummyButton);  // the checkout button
    YT_FIELD(ObjectRef, amount);
    YT_FIELD(ObjectRef, card1);  // the card machine before payment
    YT_FIELD(ObjectRef, card2);  // the card machine at the checkout
    YT_FIELD(ObjectRef, text);
    YT_FIELD(ObjectRef, levelUpMenu);
    YT_FIELD(ObjectRef, levelUpImage);
    YT_FIELD(ObjectRef, MoreGames);

    Vec3 moveObjPos;         // Mommy's destination
    bool checkMove = false;  // Mommy has arrived
    bool itemCheck = false;  // the first grocery was offered
    int counter = 1;         // index in `item` of the next grocery to offer
    int count = 0;           // checkout presses so far
    bool paid = false;       // the card machine reached the checkout

    Level1Manager() : LevelManager(Banner::RemoveAfter) {}

    YT_METHOD(void, CollectNext);   // a grocery reached the trolley
    YT_METHOD(void, CahsCheck);     // the card machine reached the checkout
    YT_METHOD(void, counterCheck);  // one press of the checkout button
    YT_SEQUENCE(nextPlay);
    YT_SEQUENCE(card1Touch);
    YT_SEQUENCE(ButtonCheck);
    YT_SEQUENCE(endScene);

    ~Level1Manager() override;  // the hand no longer asks this level for its marker
    void onStart() override;
    void onFrame(float dt) override;

private:
    void endShopping();
};

}  // namespace yt
