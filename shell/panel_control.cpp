#include "shell/panel_control.h"

namespace yt {

void PanelControl::ShowPanel(std::string panel) {
    ObjectRef chosen = panel == "Privacy"    ? privacyPanel
                       : panel == "Moregame" ? moregamePanel
                       : panel == "BigAd"    ? bigAdPanel
                                             : ObjectRef{};  // no "Learn" panel here
    if (chosen.isSet()) panelHndlr->ShowPanel(chosen);
}

void PanelControl::describe(ClassBuilder<PanelControl>& c) {
    c.field("panelHndlr", &PanelControl::panelHndlr)
        .field("privacyPanel", &PanelControl::privacyPanel)
        .field("moregamePanel", &PanelControl::moregamePanel)
        .field("bigAdPanel", &PanelControl::bigAdPanel)
        .method("ShowPanel", &PanelControl::ShowPanel);
}
YT_COMPONENT(PanelControl);

}  // namespace yt
