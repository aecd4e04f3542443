// The more-games strip: a row of picture slots, one per game of the second
// feed, filled as the pictures arrive; two groups of slots to page between,
// with a page dot; a press on a slot opens that game's link.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace yt {

class XMLLoader;

class MoreGameControl : public Component {
public:
    Ref<XMLLoader> xmlldr;          // its records give the links, by index
    ObjectRef content;              // the moving row of slots
    ObjectRef startPos, endPos;     // where content stands for the left and the right group
    ObjectRef dot;                  // the page dot
    Ref<Scrollbar> myScrollBar;     // not used by the strip
    std::vector<Ref<Image>> bigImgs;    // not used by the strip
    std::vector<Ref<Image>> smallImgs;  // one slot per game, by record index
    std::vector<ObjectRef> loadObjs;    // one loading mark per slot
    std::vector<Sprite> dotSprs;        // [0] left group, [1] right group
    bool isRightGroupVisible = false;
    Vec3 contentStartPos;           // not used
    ObjectRef Group1, Group2;       // the two-group variant

    void onStart() override;
    void LoadSmallSpr(int id, Sprite sprite);
    void ShowRightGroup();
    void ShowLeftGroup();
    void ShowRightGroup2();
    void ShowLeftGroup2();
    void ShowMoreGame(int n);
    static void describe(ClassBuilder<MoreGameControl>& c);

private:
    void showDot(size_t which);
};

}  // namespace yt
