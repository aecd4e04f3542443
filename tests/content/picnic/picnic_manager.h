// The picnic's own script: a level's C++ as docs/levels.md says to write it,
// built into a game of its own for the test that adds a level.
#pragma once

#include "levels/kit/level_manager.h"

namespace yt {

class picnicManager : public LevelManager<picnicManager> {
    YT_CLASS(picnicManager, LevelManager<picnicManager>)
public:
    YT_FIELD(Ref<ParticleEffect>, confetti);
    YT_FIELD(ObjectRef, levelUpMenu);
    YT_FIELD(ObjectRef, levelUpImage);
    YT_FIELD(ObjectRef, MoreGames);

    YT_SEQUENCE(Cheer);

    void onStart() override;
};

}  // namespace yt
