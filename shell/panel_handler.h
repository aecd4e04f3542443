// Opens and closes the information panels with a spin-and-grow and a fade,
// hides the banner while a panel opened by name is up, and offers the same
// animations, and a slide in and out, for any object. A panel is an object
// with an image of its own (the fade) and a first child holding what it shows
// (the spin and the growth).
#pragma once

#include "platform/engine.h"

namespace yt {

class PanelHandler : public Component {
public:
    ObjectRef privacyPanel, moregamePanel, bigAdPanel, learnMorePanel;
    Vec3 startPos;         // where the last slide-out began
    ObjectRef panelChild;  // the content of the panel animated last

    void ShowPanel(std::string panel);
    void HidePanel(std::string panel);
    void ShowPanel(ObjectRef panel);
    void HidePanel(ObjectRef panel);
    void ShowObj(ObjectRef obj);
    void HideObj(ObjectRef obj);
    void ShowObj(ObjectRef obj, const std::string& axis, const std::string& easeType, float moveAmount, float time);
    void HideObj(ObjectRef obj, const std::string& axis, const std::string& easeType, float moveAmount, float time);

    // Tween calls, by name with the object as parameter.
    void SetPosition(ObjectRef obj);
    void HideMe(ObjectRef obj);
    void HideMeMove(ObjectRef obj);

    static constexpr float kTime = 0.4f;
    static void describe(ClassBuilder<PanelHandler>& c);

private:
    ObjectRef ChoosePanel(const std::string& panel) const;
    void open(ObjectRef panel, bool fade);
    void close(ObjectRef panel, bool fade);
};

}  // namespace yt
