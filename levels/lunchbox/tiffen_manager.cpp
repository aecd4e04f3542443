#include "levels/lunchbox/tiffen_manager.h"

#include "promo/ad_mob_manager.h"
#include "services/contact_drag.h"
#include "services/hand.h"
#include "services/sound_manager.h"

namespace yt {

void tiffenManager::onCreate() { AdMobManager::Instance()->showBanner(); }

void tiffenManager::onStart() {
    instance = this;
    // Screen-aspect rule: on a screen at least twice as wide as high, the layout shifts.
    Engine& e = *Engine::current();
    if (e.screenWidth() / e.screenHeight() > 1) moveObj1->setPosition({0.3f, 0, 0});
    invoke("StartItem", 2);
}

void tiffenManager::StartItem() {
    item1->trigger()->enable();
    item1->setFlag("b1");
}

Sequence tiffenManager::nextItem(ObjectRef next) {
    SoundManager::Instance()->PlayAudio("drag");
    co_await wait(1);
    SoundManager::Instance()->PlayAudio("completion");
    SoundManager::Instance()->speakingSound();
    explosion->play();
    co_await wait(1);
    next->trigger()->enable();
    next->setFlag("b1");
}

Sequence tiffenManager::Item2Start() { return nextItem(item2); }
Sequence tiffenManager::Item3Start() { return nextItem(item3); }

Sequence tiffenManager::LevelUpp() {
    co_await wait(2);
    explosion->play();
    SoundManager::Instance()->speakingSound();
    co_await wait(2);
    levelUpMenu->show();
    MoreGames->hide();
    levelUpImage->setFlag("levelUpIn");
    SoundManager::Instance()->PlayAudio("Congratulations");
}

void tiffenManager::LoadLevel(std::string LevelName) { loadScene->LoadScene(LevelName); }

void tiffenManager::LoadLevel1(std::string LevelName) { Engine::current()->changeScene(LevelName); }

void tiffenManager::describe(ClassBuilder<tiffenManager>& c) {
    c.field("moveObj1", &tiffenManager::moveObj1)
        .field("moveObj2", &tiffenManager::moveObj2)
        .field("item1", &tiffenManager::item1)
        .field("item2", &tiffenManager::item2)
        .field("item3", &tiffenManager::item3)
        .field("explosion", &tiffenManager::explosion)
        .field("levelUpMenu", &tiffenManager::levelUpMenu)
        .field("levelUpImage", &tiffenManager::levelUpImage)
        .field("MoreGames", &tiffenManager::MoreGames)
        .field("loadScene", &tiffenManager::loadScene)
        .method("StartItem", &tiffenManager::StartItem)
        .method("Item2Start", &tiffenManager::Item2Start)
        .method("Item3Start", &tiffenManager::Item3Start)
        .method("LevelUpp", &tiffenManager::LevelUpp)
        .method("LoadLevel", &tiffenManager::LoadLevel)
        .method("LoadLevel1", &tiffenManager::LoadLevel1);
}
YT_COMPONENT(tiffenManager);

// What happens when a lunchbox item touches something: packed, if it is the
// lunchbox. Every row is tested on every contact.
void tiffenDrag::onContact(SceneObject& other) {
    static const struct { const char* tag; const char* name; const char* sequence; } rows[] = {
        {"tiffen", "item1", "Item2Start"},
        {"tiffen", "item2", "Item3Start"},
        {"tiffen", "item3", "LevelUpp"},
    };
    for (const auto& row : rows) {
        if (other.tag() != row.tag || self()->name() != row.name) continue;
        self()->setFlag("b2");
        self()->trigger()->disable();
        isStop = true;
        Hand::Instance()->HideHand();
        tiffenManager::Instance()->startSequence(row.sequence);
    }
}

}  // namespace yt
