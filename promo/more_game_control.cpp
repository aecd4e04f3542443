#include "promo/more_game_control.h"

#include "platform/content.h"
#include "promo/xml_loader.h"

namespace yt {

void MoreGameControl::LoadSmallSpr(int id, Sprite sprite) {
    arrived[id] = std::move(sprite);
    // The view goes here: within the slots, smallImgs[id] takes the picture and loadObjs[id] hides.
}

void MoreGameControl::describe(ClassBuilder<MoreGameControl>& c) { c.field("xmlldr", &MoreGameControl::xmlldr); }
YT_COMPONENT(MoreGameControl);

}  // namespace yt
