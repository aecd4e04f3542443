// The wardrobe's dragged copy of a choice: it follows the finger until it is
// let go. Its contact table says which drop area puts it on the character.
#pragma once

#include "platform/members.h"
#include "services/follow_drag.h"

namespace yt {

class DressUpMove : public FollowDrag {
    YT_CLASS(DressUpMove, FollowDrag)
public:
    static Ref<DressUpMove> Instance() { return instance; }
    void onStart() override {
        instance = this;
        FollowDrag::onStart();
    }
    void onContact(SceneObject& other) override;

private:
    inline static Ref<DressUpMove> instance;
};

}  // namespace yt
