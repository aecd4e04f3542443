// The lunchbox level: three items packed one after the other. Each item's
// contact with the lunchbox starts the next sequence here; after the last one
// the lid shuts with a click, the child takes the box and the level-up menu
// opens, whose buttons leave through LoadLevel or LoadLevel1.
#pragma once

#include "levels/kit/level_manager.h"

namespace yt {

class tiffenManager : public LevelManager<tiffenManager> {
    YT_CLASS(tiffenManager, LevelManager<tiffenManager>)
public:
    YT_FIELD(ObjectRef, moveObj1);  // moved on very wide screens
    YT_FIELD(ObjectRef, moveObj2);  // set in the scene, read by nothing
    YT_FIELD(ObjectRef, item1);
    YT_FIELD(ObjectRef, item2);
    YT_FIELD(ObjectRef, item3);
    YT_FIELD(Ref<ParticleEffect>, explosion);
    YT_FIELD(ObjectRef, lunchbox);  // "taken": it flies into the child's hands
    YT_FIELD(ObjectRef, lid);       // "close": it shuts over the packed items
    YT_FIELD(ObjectRef, shadow);    // the box's, left on the table when it goes
    YT_FIELD(ObjectRef, kid);       // "take": the child takes the box
    YT_FIELD(ObjectRef, levelUpMenu);
    YT_FIELD(ObjectRef, levelUpImage);
    YT_FIELD(ObjectRef, MoreGames);

    YT_METHOD(void, StartItem);
    YT_SEQUENCE(Item2Start);
    YT_SEQUENCE(Item3Start);
    YT_SEQUENCE(LevelUpp);

    void onStart() override;

private:
    Sequence nextItem(ObjectRef next);  // the celebration, then the next item ready
};

}  // namespace yt
