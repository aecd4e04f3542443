// A lunchbox item: dragged into the box, where its contact packs it and
// starts the next step of the level.
#pragma once

#include "platform/members.h"
#include "services/contact_drag.h"

namespace yt {

class tiffenDrag : public ContactDrag {
    YT_CLASS(tiffenDrag, ContactDrag)
public:
    static Ref<tiffenDrag> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onContact(SceneObject& other) override;

private:
    inline static Ref<tiffenDrag> instance;
};

}  // namespace yt
