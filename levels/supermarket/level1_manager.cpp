#include "levels/supermarket/level1_manager.h"

#include "levels/supermarket/shop_drag.h"

namespace yt {

namespace {
// The hint hand's handPos reads the supermarket's marker through this.
ObjectRef marker() { return Level1Manager::Instance()->dummyPos; }
}  // namespace

void Level1Manager::onStart() {
    LevelManager::onStart();
    moveObjPos = mommyObj->position();
    Hand::setMarkerSource(&marker);
    dummyButton->interactable = false;
}

Level1Manager::~Level1Manager() { Hand::setMarkerSource(nullptr); }

void Level1Manager::onFrame(float dt) {
    if (!checkMove) Mommy->setPosition(moveTowards(Mommy->position(), moveObjPos, kWalkSpeed * dt));
    Vec3 d = Mommy->position() - moveObjPos;
    if (itemCheck || d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) return;
    // Arrived: the first grocery is offered, once.
    checkMove = true;
    itemCheck = true;
    popUp->show();
    const ObjectRef* first = entry(item, 0, "item");
    if (!first) return;
    (*first)->setFlag("item1");
    (*first)->trigger()->enable();
    hand().offer(*first);
}

void Level1Manager::CollectNext() { startSequence("nextPlay"); }

// One collected grocery. Overlapping runs each read `counter` after their
// first wait, so the groceries are still offered in order, one a collection.
Sequence Level1Manager::nextPlay() {
    co_await wait(1);
    praise();
    starEffect->play();
    explosion->play();
    sound().speakingSound();
    leftPalm->playState("down");
    const ObjectRef* next = entry(item, counter, "item");
    if (!next) co_return;
    if (*next) {  // a grocery already collected (destroyed) is skipped
        if (counter > kLastOffer) {
            endShopping();
        } else {
            // The grocery after the last one asked for (the water) is never
            // asked for: it stays still on its shelf.
            SceneObject& grocery = **next;
            bool asked = counter < kLastOffer;
            if (asked) {
                grocery.trigger()->enable();
                hand().offer(*next);
            }
            const ObjectRef* inTrolley = entry(cartItems, counter - 1, "cartItems");
            if (!inTrolley) co_return;
            (*inTrolley)->show();
            if (asked) {
                if (Ref<StateMachine> m = grocery.animator()) m->setEnabled(true);
                if (Ref<ClipAnimation> c = grocery.clip()) c->play();
                if (Ref<SpriteDisplay> s = grocery.sprite()) popUpitem->sprite = s->sprite;
            }
            ++counter;
            if (counter > kLastOffer) endShopping();
        }
    }
    co_await wait(1);
}

void Level1Manager::endShopping() {
    counter = 0;
    popUp->hide();
    startSequence("card1Touch");
}

Sequence Level1Manager::card1Touch() {
    co_await wait(3);
    hand().handPos();
    // The shop item that started last may be a grocery already collected.
    if (Ref<ShopDrag> last = ShopDrag::Instance()) last->spriteCheck = true;
    card1->setFlag("card1");
    card1->trigger()->enable();
    hand().offer(card1);
}

void Level1Manager::CahsCheck() {
    paid = true;
    dummyButton->interactable = true;
    amount->show();
    explosion->play();
    sound().speakingSound();
    stepDone();
}

void Level1Manager::counterCheck() {
    if (!paid) return;
    int before = count++;
    if (before == 0) {
        amount->hide();
        if (const ObjectRef* c = entry(cash, 0, "cash")) (*c)->show();
    }
    if (count == 2) {
        if (const ObjectRef* c = entry(cash, 0, "cash")) (*c)->hide();
        if (const ObjectRef* c = entry(cash, 1, "cash")) (*c)->show();
    }
    if (count <= 2) {
        hand().HideHand();
        dummyButton->interactable = false;
        startSequence("ButtonCheck");
        explosion->play();
        sound().speakingSound();
        stepDone();
    }
    if (count == 3) {
        startSequence("endScene");
        hand().HideHand();
        explosion->play();
        sound().speakingSound();
        stepDone();
    }
}

Sequence Level1Manager::ButtonCheck() {
    co_await wait(1.5f);
    hand().ShowHand();
    dummyButton->interactable = true;
}

Sequence Level1Manager::endScene() {
    co_await wait(2);
    if (const ObjectRef* c = entry(cash, 1, "cash")) (*c)->hide();
    text->show();
    explosion->play();
    sound().speakingSound();
    stepDone();
    co_await wait(2);
    openLevelUpMenu(levelUpMenu, levelUpImage, MoreGames);
}

YT_COMPONENT(Level1Manager);

}  // namespace yt
