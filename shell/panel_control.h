// A second, smaller way to open one of three panels by name, through a
// PanelHandler; the banner is left alone.
#pragma once

#include "shell/panel_handler.h"

namespace yt {

class PanelControl : public Component {
public:
    Ref<PanelHandler> panelHndlr;
    ObjectRef privacyPanel, moregamePanel, bigAdPanel;

    void ShowPanel(std::string panel);
    static void describe(ClassBuilder<PanelControl>& c);
};

}  // namespace yt
