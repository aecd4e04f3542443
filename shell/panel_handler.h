// Opens and closes the information panels with a spin-and-grow and a fade,
// hides the banner while a panel opened by name is up, and offers the same
// animations, and a slide in and out, for any object. A panel is an object
// with an image of its own (the fade) and a first child holding what it shows
// (the spin and the growth).
#pragma once

#include "platform/engine.h"
#include "platform/members.h"

namespace yt {

class PanelHandler : public Component {
    YT_CLASS(PanelHandler, Component)
public:
    YT_FIELD(ObjectRef, privacyPanel);
    YT_FIELD(ObjectRef, moregamePanel);
    YT_FIELD(ObjectRef, bigAdPanel);
    YT_FIELD(ObjectRef, learnMorePanel);
    YT_FIELD(Vec3, startPos);  // where the last slide-out began
    ObjectRef panelChild;      // the content of the panel animated last

    YT_METHOD(void, ShowPanel, std::string panel);
    YT_METHOD(void, HidePanel, std::string panel);
    YT_METHOD(void, ShowPanel, ObjectRef panel);
    YT_METHOD(void, HidePanel, ObjectRef panel);
    YT_METHOD(void, ShowObj, ObjectRef obj);
    YT_METHOD(void, HideObj, ObjectRef obj);
    void ShowObj(ObjectRef obj, const std::string& axis, const std::string& easeType, float moveAmount, float time);
    void HideObj(ObjectRef obj, const std::string& axis, const std::string& easeType, float moveAmount, float time);

    // Tween calls, by name with the object as parameter.
    YT_METHOD(void, SetPosition, ObjectRef obj);
    YT_METHOD(void, HideMe, ObjectRef obj);
    YT_METHOD(void, HideMeMove, ObjectRef obj);

    static constexpr float kTime = 0.4f;

private:
    ObjectRef ChoosePanel(const std::string& panel) const;
    void open(ObjectRef panel, bool fade);
    void close(ObjectRef panel, bool fade);
};

}  // namespace yt
