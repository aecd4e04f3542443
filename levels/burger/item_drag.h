// A draggable ingredient of the burger kitchen. Its contact table says which
// drop starts which step of the kitchen's script.
#pragma once

#include "platform/members.h"
#include "services/glide_drag.h"

namespace yt {

class ItemDrag : public GlideDrag {
    YT_CLASS(ItemDrag, GlideDrag)
public:
    static Ref<ItemDrag> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onContact(SceneObject& other) override;

private:
    inline static Ref<ItemDrag> instance;
};

}  // namespace yt
