// The party table after the kitchen ("Level3Part"): the meal the child cooked
// is on the table, the child eats it, everyone cheers, and the level-up menu
// opens; its buttons go home or on to the dress-up level through the loader.
#pragma once

#include "levels/kit/level_manager.h"

namespace yt {

class Level3PartManager : public LevelManager<Level3PartManager> {
    YT_CLASS(Level3PartManager, LevelManager<Level3PartManager>)
public:
    YT_FIELD(Ref<ParticleEffect>, confetti);
    YT_FIELD(Ref<ParticleEffect>, hearts);
    YT_FIELD(Ref<ParticleEffect>, stars);
    YT_FIELD(ObjectRef, levelUpMenu);
    YT_FIELD(ObjectRef, levelUpImage);
    YT_FIELD(ObjectRef, MoreGames);

    YT_SEQUENCE(Celebrate);

    void onStart() override;
};

}  // namespace yt
