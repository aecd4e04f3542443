/*
 * Turns a panel name into its object and hands that to the PanelHandler; another name or an unset
 * field opens nothing.
 */
#include "shell/panel_control.h"

namespace yt {

void PanelControl::ShowPanel(std::string panel) {
    ObjectRef chosen = panel == "Privacy"    ? privacyPanel
                       : panel == "Moregame" ? moregamePanel
                       : panel == "BigAd"    ? bigAdPanel
                                             : ObjectRef{};  // no "Learn" panel here
    if (chosen.isSet()) panelHndlr->ShowPanel(chosen);
}

YT_COMPONENT(PanelControl);

}  // namespace yt
