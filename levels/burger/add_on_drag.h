// The three add-ons on the plate that comes in at the end. They move like the
// kitchen's ingredients (lifted while held, home at 7 units a second), but it
// is the plate's animation that holds still while one is carried: the plate
// animates the add-ons on it, and would pull the carried one back.
#pragma once

#include "platform/members.h"
#include "services/glide_drag.h"

namespace yt {

class AddOnDrag : public GlideDrag {
    YT_CLASS(AddOnDrag, GlideDrag)
public:
    static Ref<AddOnDrag> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onDrag() override;
    void onRelease() override;
    void onContact(SceneObject& other) override;

private:
    inline static Ref<AddOnDrag> instance;
};

}  // namespace yt
