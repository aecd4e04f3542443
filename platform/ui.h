// The UI toolkit: a canvas with a reference resolution, images, panel groups,
// buttons bound by name to public methods, text labels, scroll views and
// scrollbars. UI objects carry a UI rectangle (scene_object.h) and are drawn
// above the world; a press on a UI control never reaches a world object.
#pragma once

#include <string>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/members.h"

namespace yt {

// The root of a UI tree. Its size in canvas units is the reference height and
// the width that the screen's shape gives (the canvas matches the screen height),
// or on a landscape screen narrower than the reference, the reference width and
// the height that the shape gives.
class Canvas : public Component {
    YT_CLASS(Canvas, Component)
public:
    YT_FIELD(Vec2, referenceResolution, 1920, 1080);
    YT_FIELD(int, order);  // canvases draw by order

    float scale() const;  // screen pixels per canvas unit
    Vec2 size() const;    // canvas units
    void layout();        // keeps the root rectangle at the screen's size
    void onCreate() override { layout(); }
};

class Image : public Component {
    YT_CLASS(Image, Component)
public:
    enum class Fill { None, Horizontal, Vertical, Radial };
    YT_FIELD(Sprite, sprite);
    YT_FIELD(Color, color);
    YT_FIELD(Fill, fill, Fill::None);
    YT_FIELD(float, fillAmount, 1);  // 0..1, for filled images
    YT_FIELD(bool, fillFromEnd);
    YT_FIELD(bool, raycastTarget);  // catches presses (buttons' images always do)
    YT_FIELD(bool, preserveAspect);

    float drawAlpha() const { return drawAlpha_; }
    void setDrawAlpha(float a) {
        drawAlpha_ = a;
        fadeTime_ = 0;
    }
    // Cross-fades the draw alpha to `target` over `seconds` of real time.
    void crossFadeAlpha(float target, float seconds);
    void onFrame(float dt) override;

private:
    float drawAlpha_ = 1;
    float fadeFrom_ = 1, fadeTo_ = 1, fadeTime_ = 0, fadeElapsed_ = 0;
};

// A group over a UI subtree: alpha multiplies down, interactable and
// blocks-input gate the controls below, unless a lower group ignores its parents.
class PanelGroup : public Component {
    YT_CLASS(PanelGroup, Component)
public:
    YT_FIELD(float, alpha, 1);
    YT_FIELD(bool, interactable, true);
    YT_FIELD(bool, blocksInput, true);
    YT_FIELD(bool, ignoreParentGroups);
};

struct Binding {
    std::string target;     // object path
    std::string component;  // optional class name; else the first component with the method
    std::string method;
    Arg arg;
};

class Button : public Component {
    YT_CLASS(Button, Component)
public:
    YT_FIELD(bool, interactable, true);
    YT_FIELD(Binding, onClick);  // pressed and released on the button
    YT_FIELD(Binding, onPress);  // the pointer goes down on it: a press can start a drag at once
    YT_FIELD(Binding, onHold);   // every frame it is held, from the press on, while the pointer stays on it
    YT_FIELD(Color, disabledTint, 0.62f, 0.62f, 0.62f, 1);

    // Each runs its binding (traced as "click", "buttonPress", "buttonHold");
    // false when there is none or its target or method is missing.
    bool click();
    bool pressDown();
    bool hold();
    bool reachable() const;      // interactable, and every panel group above lets it be
    bool highlighted = true;     // the highlight ring stops on it (not on the ad banner)
    bool highlightLast = false;  // its stop comes after the game's own (the more-games strip)

private:
    bool run(const Binding& b, const char* ev);
};

class TextLabel : public Component {
    YT_CLASS(TextLabel, Component)
public:
    enum class Align { Left, Center, Right };
    YT_FIELD(std::string, text);
    YT_FIELD(float, fontSize, 48);  // canvas units
    YT_FIELD(Color, color, 1, 1, 1, 1);
    YT_FIELD(Color, outline, 0.35f, 0.23f, 0.18f, 1);
    YT_FIELD(float, outlineWidth);
    YT_FIELD(bool, bold, true);
    YT_FIELD(Align, align, Align::Center);
    // The text as written in English, when it is one grown-ups read in their
    // language: `text` is its translation, redone when the language changes.
    std::string english;
};

class Scrollbar : public Component {
    YT_CLASS(Scrollbar, Component)
public:
    YT_FIELD(float, value, 1);  // 0..1
    YT_FIELD(float, handleSize, 0.2f);
};

// A vertical scroll view: `content` (a child anchored at the top) slides inside
// this object's rectangle; 1 is the top, 0 the bottom.
class ScrollView : public Component {
    YT_CLASS(ScrollView, Component)
public:
    YT_FIELD(ObjectRef, content);
    YT_FIELD(Ref<Scrollbar>, scrollbar);
    float verticalPosition() const { return position_; }
    void setVerticalPosition(float v);
    void scrollBy(float canvasUnits);  // pointer drags and wheels
    void onStart() override { setVerticalPosition(position_); }

private:
    float position_ = 1;
};

// Effective alpha of a UI object through its panel groups.
float groupAlpha(const SceneObject& o);
// Whether the panel groups above let a UI object catch presses / be interacted with.
bool groupBlocks(const SceneObject& o);
bool groupInteractable(const SceneObject& o);

}  // namespace yt
