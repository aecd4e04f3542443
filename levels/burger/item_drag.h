// A draggable ingredient of the burger kitchen. Its contact table says which
// drop starts which step of the kitchen's script; the oil's drop also starts
// its own ExitItem, which makes the egg ready.
#pragma once

#include "platform/members.h"
#include "services/glide_drag.h"

namespace yt {

class ItemDrag : public GlideDrag {
    YT_CLASS(ItemDrag, GlideDrag)
public:
    YT_SEQUENCE(ExitItem);

    static Ref<ItemDrag> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onContact(SceneObject& other) override;

private:
    inline static Ref<ItemDrag> instance;
};

}  // namespace yt
