// What every level's manager shares, so that a level writes only its script:
//
//  - Instance: the manager of the running scene, set at start-up;
//  - the banner asked for when the manager is created;
//  - loadScene with LoadLevel (through the scene loader, which may show the
//    interstitial and the promotion first) and LoadLevel1 (at once), which the
//    level-up menu's buttons call; how LoadLevel treats the banner is the
//    level's choice (Banner below);
//  - the screen-aspect rule (wide, moveWhenWide), the level-up ending
//    (openLevelUpMenu), a stove lit (lightStove) and one frame of its timer
//    (stoveTimer), and entries of list fields that name a short list (entry, at);
//  - through levels/kit/steps.h, the steps every script is made of (praise,
//    makeReady, taken and the flags they set).
//
//     class tiffenManager : public LevelManager<tiffenManager> {
//         YT_CLASS(tiffenManager, LevelManager<tiffenManager>)
//     public:
//         YT_FIELD(ObjectRef, item1);
//         YT_SEQUENCE(Item2Start);
//         void onStart() override;  // call LevelManager::onStart() first
//     };
//
// A level overriding onCreate or onStart calls the kit's own first (or, where
// its script says so, at the right step).
#pragma once

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "levels/kit/steps.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/members.h"
#include "platform/ui.h"
#include "promo/ad_mob_manager.h"
#include "services/sound_manager.h"
#include "shell/load_scene_control.h"
#include "shell/played_levels.h"

namespace yt {

template <class Self>
class LevelManager : public Component {
    YT_CLASS(LevelManager, Component)
public:
    YT_FIELD(Ref<LoadSceneControl>, loadScene);  // the scene's loader
    YT_FIELD(std::string, roadLevel);            // the road's level this scene ends; empty: the scene itself

    static Ref<Self> Instance() { return instance; }

    // To the scene LevelName through the loader (LoadScene), with the banner
    // kept or removed as the level chose.
    YT_METHOD(void, LoadLevel, std::string LevelName);
    // To the scene LevelName at once: no loading panel, no interstitial, the banner untouched.
    YT_METHOD(void, LoadLevel1, std::string LevelName);

    // Entry i of one of the manager's list fields (`name` says which), or null
    // with one content error naming the manager, the list and the index when
    // the scene's list is too short; `at` gives an empty reference instead.
    template <class T, std::integral I>
    const T* entry(const std::vector<T>& list, I i, const char* name) const {
        if (std::cmp_greater_equal(i, 0) && std::cmp_less(i, list.size())) return &list[static_cast<size_t>(i)];
        Engine& e = *Engine::current();
        std::string owner = e.running() == this ? "" : self()->path() + " (" + className() + "): ";
        e.contentError(owner + name + " has no entry " + std::to_string(i) + " (it has " + std::to_string(list.size()) +
                       ")");
        return nullptr;
    }
    template <std::integral I>
    ObjectRef at(const std::vector<ObjectRef>& list, I i, const char* name) const {
        const ObjectRef* r = entry(list, i, name);
        return r ? *r : ObjectRef{};
    }

    void onCreate() override {
        AdMobManager::Instance()->levelPlayed = true;  // from now on a scene change may bring an interstitial
        AdMobManager::Instance()->showBanner();
    }
    void onStart() override { instance = static_cast<Self*>(this); }

protected:
    // What LoadLevel does with the banner: keep it (the loader hides it when it
    // goes through the promotion), or remove it before or after asking the loader.
    enum class Banner { Keep, RemoveBefore, RemoveAfter };
    explicit LevelManager(Banner onLeave = Banner::Keep) : onLeave_(onLeave) {}

    // The screen-aspect rule: the screen's width divided by its height, as
    // whole numbers, is above 1 (at least twice as wide as high).
    static bool wide() {
        const Engine& e = *Engine::current();
        return e.screenWidth() / e.screenHeight() > 1;
    }
    // On such a screen, these objects go to these world positions, in this order.
    static void moveWhenWide(std::initializer_list<std::pair<ObjectRef, Vec3>> moves) {
        if (!wide()) return;
        for (const auto& [object, position] : moves) object->setPosition(position);
    }

    // The level-up ending: the level marked played on the road, the menu
    // shown, the more-games strip hidden, the picture's "levelUpIn" animation
    // and the "Congratulations" sound.
    void openLevelUpMenu(ObjectRef menu, ObjectRef image, ObjectRef moreGames) {
        Engine& e = *Engine::current();
        e.system<PlayedLevels>().finished(roadLevel.empty() ? e.sceneName() : roadLevel);
        menu->show();
        moreGames->hide();
        image->setFlag("levelUpIn");
        sound().speak("Congratulations");
    }

    // A stove lit: the smoke, the "stove" sound, its timer running (`on`, see
    // stoveTimer) and its bar shown.
    static void lightStove(bool& on, ObjectRef bar, const Ref<ParticleEffect>& smoke) {
        smoke->play();
        sound().PlayAudio("stove");
        on = true;
        bar->show();
    }

    // One frame of a stove timer: while `on`, the bar's fill drains by frame
    // time / fillValue; once it is at 0.01 or less (tested after the drain, in
    // the same frame) the bar is hidden and full again, the smoke stops, the
    // sequence `then` starts on this manager and `on` goes false.
    void stoveTimer(bool& on, const char* then, ObjectRef bar, Ref<Image> fill, Ref<ParticleEffect> smoke,
                    float fillValue, float dt) {
        if (!on) return;
        // Kept in 0..1, as every fill fraction is.
        fill->fillAmount = std::clamp(fill->fillAmount + (-1 / fillValue) * dt, 0.0f, 1.0f);
        if (fill->fillAmount > 0.01f) return;
        bar->hide();
        fill->fillAmount = 1;
        smoke->stop();
        startSequence(then);
        on = false;
    }

private:
    Banner onLeave_;
    inline static Ref<Self> instance;
};

template <class Self>
void LevelManager<Self>::LoadLevel(std::string LevelName) {
    if (onLeave_ == Banner::RemoveBefore) AdMobManager::Instance()->RemoveBannerAd();
    loadScene->LoadScene(LevelName);
    if (onLeave_ == Banner::RemoveAfter) AdMobManager::Instance()->RemoveBannerAd();
}

template <class Self>
void LevelManager<Self>::LoadLevel1(std::string LevelName) {
    Engine::current()->changeScene(LevelName);
}

}  // namespace yt
