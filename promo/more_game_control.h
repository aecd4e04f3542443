// The more-games strip: a row of picture slots, one per game of the second
// feed, filled as the pictures arrive; two groups of slots to page between,
// with a page dot; a press on a slot opens that game's link.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/members.h"
#include "platform/ui.h"

namespace yt {

class XMLLoader;

class MoreGameControl : public Component {
    YT_CLASS(MoreGameControl, Component)
public:
    YT_FIELD(Ref<XMLLoader>, xmlldr);              // its records give the links, by index
    YT_FIELD(ObjectRef, content);                  // the moving row of slots
    YT_FIELD(ObjectRef, startPos);                 // where content stands for the left group
    YT_FIELD(ObjectRef, endPos);                   // and for the right group
    YT_FIELD(ObjectRef, dot);                      // the page dot
    YT_FIELD(Ref<Scrollbar>, myScrollBar);         // not used by the strip
    YT_FIELD(std::vector<Ref<Image>>, bigImgs);    // not used by the strip
    YT_FIELD(std::vector<Ref<Image>>, smallImgs);  // one slot per game, by record index
    YT_FIELD(std::vector<ObjectRef>, loadObjs);    // one loading mark per slot
    YT_FIELD(std::vector<Sprite>, dotSprs);        // [0] left group, [1] right group
    YT_FIELD(bool, isRightGroupVisible);
    YT_FIELD(Vec3, contentStartPos);  // not used
    YT_FIELD(ObjectRef, Group1);      // the two-group variant
    YT_FIELD(ObjectRef, Group2);

    void onStart() override;
    void LoadSmallSpr(int id, Sprite sprite);
    YT_METHOD(void, ShowRightGroup);
    YT_METHOD(void, ShowLeftGroup);
    YT_METHOD(void, ShowRightGroup2);
    YT_METHOD(void, ShowLeftGroup2);
    YT_METHOD(void, ShowMoreGame, int n);

private:
    void showDot(size_t which);
};

}  // namespace yt
