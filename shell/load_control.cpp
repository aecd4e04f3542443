#include "shell/load_control.h"

namespace yt {

void LoadControl::onStart() {
    float delay = Engine::current()->random().range(3.0f, 5.0f);  // a real number, both ends possible
    invoke("loadHome", delay);
}

void LoadControl::loadHome() { loadCtrl->LoadScene("MainScene"); }

YT_COMPONENT(LoadControl);

}  // namespace yt
