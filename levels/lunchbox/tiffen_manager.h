// The lunchbox level: three items packed one after the other. Each item's
// contact with the lunchbox starts the next sequence here; the last one opens
// the level-up menu, whose buttons leave through LoadLevel or LoadLevel1.
#pragma once

#include "platform/display.h"
#include "platform/engine.h"
#include "shell/load_scene_control.h"

namespace yt {

class tiffenManager : public Component {
public:
    ObjectRef moveObj1;  // moved on very wide screens
    ObjectRef moveObj2;  // set in the scene, read by nothing
    ObjectRef item1, item2, item3;
    Ref<ParticleEffect> explosion;
    ObjectRef levelUpMenu;
    ObjectRef levelUpImage;
    ObjectRef MoreGames;
    Ref<LoadSceneControl> loadScene;

    static Ref<tiffenManager> Instance() { return instance; }

    void onCreate() override;
    void onStart() override;
    void StartItem();
    Sequence Item2Start();
    Sequence Item3Start();
    Sequence LevelUpp();
    void LoadLevel(std::string LevelName);
    void LoadLevel1(std::string LevelName);
    static void describe(ClassBuilder<tiffenManager>& c);

private:
    Sequence nextItem(ObjectRef next);  // the celebration, then the next item ready
    inline static Ref<tiffenManager> instance;
};

}  // namespace yt
