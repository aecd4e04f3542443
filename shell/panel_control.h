// A second, smaller way to open one of three panels by name, through a
// PanelHandler; the banner is left alone.
#pragma once

#include "platform/members.h"
#include "shell/panel_handler.h"

namespace yt {

class PanelControl : public Component {
    YT_CLASS(PanelControl, Component)
public:
    YT_FIELD(Ref<PanelHandler>, panelHndlr);
    YT_FIELD(ObjectRef, privacyPanel);
    YT_FIELD(ObjectRef, moregamePanel);
    YT_FIELD(ObjectRef, bigAdPanel);

    YT_METHOD(void, ShowPanel, std::string panel);
};

}  // namespace yt
