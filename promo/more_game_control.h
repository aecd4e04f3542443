// The more-games strip. For now only the part the feed needs: it receives
// feed 2's pictures by record index. The slots, loading marks, page dot and
// paging come with the main menu.
#pragma once

#include <map>

#include "platform/engine.h"

namespace yt {

class XMLLoader;

class MoreGameControl : public Component {
public:
    Ref<XMLLoader> xmlldr;         // its records give the links, by index
    std::map<int, Sprite> arrived;  // pictures by record index, until the slots exist

    void LoadSmallSpr(int id, Sprite sprite);
    static void describe(ClassBuilder<MoreGameControl>& c);
};

}  // namespace yt
