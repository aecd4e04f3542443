// The full-screen promotion shown between scenes. For now only the part the
// feed needs: it receives feed 1's picture. Its two looks (loading,
// promotion), the game button and the close button come with the scene loader.
#pragma once

#include "platform/engine.h"

namespace yt {

class AdsXMLLoader;

class AdPanelControl : public Component {
public:
    Ref<AdsXMLLoader> adXmlLdr;  // its first record gives the game's link
    Sprite gameSpr;              // feed 1's picture, once it has arrived

    void LoadGameSpr(Sprite sprite);
    static void describe(ClassBuilder<AdPanelControl>& c);
};

}  // namespace yt
