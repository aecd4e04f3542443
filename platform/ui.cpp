/*
 * Sizes and drives the UI controls: canvas layout, image fades, panel group effects, button
 * bindings and scrolling. Canvas derives its units from the screen, and the other controls work in
 * those units. The group functions share one walk from an object up through its parents, and
 * Button::reachable uses it to decide whether a button may be used. A press goes through run,
 * which traces it, finds the target by path and calls the method by name. Scroll position has a
 * single writer, setVerticalPosition, which moves the content and the scrollbar together.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/engine.h"

namespace yt {

// ---- canvas ----------------------------------------------------------------------------

float Canvas::scale() const {
    Engine* e = Engine::current();
    if (!e || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The widths are compared by cross-multiplying. At 1024x768 against 1920x1080, 1105920 <
    // 1474560, so the scale is 1024 / 1920 = 0.533 and the canvas measures 1920 by 1440 units.
    float w = static_cast<float>(e->screenWidth()), h = static_cast<float>(e->screenHeight());
    // A landscape screen narrower than the reference fits the reference width,
    // as the camera's view does there: the layout keeps its place over the world.
    if (w > h && w * referenceResolution.y < h * referenceResolution.x) return w / referenceResolution.x;
    // Portrait screens come here too: 1080x1920 gives 1920 / 1080 = 1.78, so the canvas is 607.5
    // units wide and 1080 high.
    return h / referenceResolution.y;
}

Vec2 Canvas::size() const {
    Engine* e = Engine::current();
    float s = scale();
    // A screen of zero height gives a scale of 0, which must not become a divisor.
    if (!e || s <= 0) return referenceResolution;
    return {static_cast<float>(e->screenWidth()) / s, static_cast<float>(e->screenHeight()) / s};
}

void Canvas::layout() {
    SceneObject* o = object().get();
    if (!o) return;
    UIRect& r = o->addRect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    // The size is taken at the moment of the call, so a later change of screen shape needs another
    // call.
    r.sizeDelta = size();
    r.anchoredPosition = {0, 0};
}

YT_COMPONENT(Canvas);

// ---- image ---------------------------------------------------------------------------------

template <>
struct FieldKind<Image::Fill> {
    static constexpr FieldType type = FieldType::Enum;
    static inline const EnumNames names{"a fill kind",
                                        {{"none", static_cast<int>(Image::Fill::None)},
                                         {"horizontal", static_cast<int>(Image::Fill::Horizontal)},
                                         {"vertical", static_cast<int>(Image::Fill::Vertical)},
                                         {"radial", static_cast<int>(Image::Fill::Radial)}}};
};

// A positive fadeTime_ is what marks a fade as running. With no duration, setDrawAlpha sets the
// value and also cancels a fade under way.
void Image::crossFadeAlpha(float target, float seconds) {
    if (seconds <= 0) {
        setDrawAlpha(target);
        return;
    }
    // Starting from the alpha now drawn lets a new fade take over halfway through another without
    // a jump.
    fadeFrom_ = drawAlpha_;
    fadeTo_ = target;
    fadeTime_ = seconds;
    fadeElapsed_ = 0;
}

void Image::onFrame(float) {
    if (fadeTime_ <= 0) return;
    Engine* e = Engine::current();
    fadeElapsed_ += e ? e->unscaledDeltaTime() : 0;  // real time: no game time scale
    // The cap keeps a long frame from overshooting. Fading from 1 to 0 over 0.5 s, 0.125 s gives u
    // = 0.25 and alpha 0.75.
    float u = std::min(1.0f, fadeElapsed_ / fadeTime_);
    drawAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * u;
    if (u >= 1) fadeTime_ = 0;
}

YT_COMPONENT(Image);

// ---- panel groups -------------------------------------------------------------------------

YT_COMPONENT(PanelGroup);

namespace {
// Walks the panel groups from the object up, stopping after one that ignores its parents.
template <class F>
void eachGroup(const SceneObject& o, F fn) {
    // The walk begins with the object's own group, and a group that ignores its parents still
    // counts itself before the walk ends. The callback returns false to stop early.
    for (const SceneObject* p = &o; p; p = p->parent().get()) {
        Ref<PanelGroup> g = p->panelGroup();
        if (!g) continue;
        if (!fn(*g)) return;
        if (g->ignoreParentGroups) return;
    }
}
}  // namespace

// Alphas of 0.5 on the inner group and 0.8 on the outer give 0.4, or 0.5 if the inner one ignores
// its parents. With no group the result is 1.
float groupAlpha(const SceneObject& o) {
    float a = 1;
    eachGroup(o, [&](PanelGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

// A single group that does not block settles the answer, so the walk stops there.
bool groupBlocks(const SceneObject& o) {
    bool ok = true;
    eachGroup(o, [&](PanelGroup& g) {
        ok = ok && g.blocksInput;
        return ok;
    });
    return ok;
}

bool groupInteractable(const SceneObject& o) {
    bool ok = true;
    eachGroup(o, [&](PanelGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

// ---- buttons ---------------------------------------------------------------------------------

template <>
struct FieldKind<Binding> {
    static constexpr FieldType type = FieldType::Binding;
};

// The group walk comes last because it dereferences the owning object. Only the groups'
// interactable flag is asked here; blocksInput is read by groupBlocks. The click, press and hold
// calls do not test this themselves, so callers have to.
bool Button::reachable() const { return interactable && enabled() && attached() && groupInteractable(*self()); }

bool Button::click() { return run(onClick, "click"); }
bool Button::pressDown() { return run(onPress, "buttonPress"); }
bool Button::hold() { return run(onHold, "buttonHold"); }

bool Button::run(const Binding& b, const char* ev) {
    Engine* e = Engine::current();
    if (!e) return false;
    Trace::Fields f;
    f["object"] = object()->path();
    f["method"] = b.method;
    if (std::holds_alternative<int>(b.arg)) f["arg"] = std::get<int>(b.arg);
    else if (std::holds_alternative<float>(b.arg)) f["arg"] = std::get<float>(b.arg);
    else if (std::holds_alternative<std::string>(b.arg)) f["arg"] = std::get<std::string>(b.arg);
    else f["arg"] = nullptr;
    // Traced before any check, so a button with an empty binding still leaves its event, with a
    // null argument if none is set.
    e->traceEvent(ev, f);
    if (b.method.empty()) return false;
    // The path is resolved on each call, so the binding follows whatever object stands at that
    // path now.
    ObjectRef target = e->findPath(b.target);
    SceneObject* t = target.get();
    if (!t) {
        e->contentError("button " + object()->path() + " is bound to a missing object '" + b.target + "'");
        return false;
    }
    for (const Ref<Component>& r : t->components()) {
        Component* c = r.get();
        if (!c || (!b.component.empty() && c->className() != b.component) || !c->hasMethod(b.method)) continue;
        Arg arg = b.arg;
        e->dispatch(*c, ev, [&] { c->call(b.method, arg); });
        // Only the first match is called, and true means that the method was dispatched, not that
        // it achieved anything.
        return true;
    }
    // This is also reached when the binding names a class that the target does not carry, even if
    // another component has the method.
    e->contentError("button " + object()->path() + ": no component of '" + b.target + "' has a method \"" + b.method +
                    "\"");
    return false;
}

YT_COMPONENT(Button);

// ---- text, scroll views ---------------------------------------------------------------------------

template <>
struct FieldKind<TextLabel::Align> {
    static constexpr FieldType type = FieldType::Enum;
    static inline const EnumNames names{"left, center or right",
                                        {{"left", static_cast<int>(TextLabel::Align::Left)},
                                         {"center", static_cast<int>(TextLabel::Align::Center)},
                                         {"right", static_cast<int>(TextLabel::Align::Right)}}};
};

YT_COMPONENT(TextLabel);

YT_COMPONENT(Scrollbar);

void ScrollView::setVerticalPosition(float v) {
    // The clamped position is kept even with no content set, and onStart applies it again.
    position_ = std::clamp(v, 0.0f, 1.0f);
    if (SceneObject* c = content.get(); c && c->rect()) {
        // With content 900 high in a view of 600 the overflow is 300: position 1 puts y at 0, 0.25
        // at 225 and 0 at 300. Content that fits stays at 0.
        float overflow = std::max(0.0f, c->rectSize().y - self()->rectSize().y);
        c->rect()->anchoredPosition.y = (1 - position_) * overflow;
    }
    if (Scrollbar* s = scrollbar.get()) s->value = position_;
}

void ScrollView::scrollBy(float canvasUnits) {
    SceneObject* c = content.get();
    if (!c) return;
    float overflow = std::max(0.0f, c->rectSize().y - self()->rectSize().y);
    // Nothing to scroll, and the division below needs a positive overflow.
    if (overflow <= 0) return;
    // Positive units move towards the bottom: with an overflow of 300, 30 units lower the position
    // by 0.1. Overshoot is clamped by the setter.
    setVerticalPosition(position_ - canvasUnits / overflow);
}

YT_COMPONENT(ScrollView);

}  // namespace yt
