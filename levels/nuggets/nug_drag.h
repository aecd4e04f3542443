// A draggable item of the nuggets-and-fries kitchen. Its contact table says
// which drop starts which step of the kitchen's script.
#pragma once

#include "platform/members.h"
#include "services/contact_drag.h"

namespace yt {

class nugDrag : public ContactDrag {
    YT_CLASS(nugDrag, ContactDrag)
public:
    static Ref<nugDrag> Instance() { return instance; }
    void onStart() override { instance = this; }
    void onContact(SceneObject& other) override;

private:
    inline static Ref<nugDrag> instance;
};

}  // namespace yt
