/*
 * Hides its own object once, at creation, when ads are off.
 */
#include "promo/ads_only.h"

#include "promo/ad_mob_manager.h"

namespace yt {

void AdsOnly::onCreate() {
    if (AdMobManager::adsOff()) self()->hide();
}
YT_COMPONENT(AdsOnly);

}  // namespace yt
