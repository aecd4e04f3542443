#include "shell/exit_panel.h"

namespace yt {

void ExitPanel::onCreate() {
    self()->keepAcrossScenes();
    // The object is tagged "GameController": a copy brought by a later scene removes itself.
    if (Engine::current()->findAllWithTag("GameController").size() >= 2) self()->destroy();
}

void ExitPanel::onFrame(float) {
    if (Engine::current()->input().backPressedThisFrame()) panel->show();
}

void ExitPanel::PanelIn() { panelCtrl->ShowPanel(panel); }

void ExitPanel::ClosePanel() { panel->hide(); }

void ExitPanel::ExitApplication() { Engine::current()->requestQuit(); }

YT_COMPONENT(ExitPanel);

}  // namespace yt
