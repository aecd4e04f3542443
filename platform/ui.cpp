#include "platform/ui.h"

#include <algorithm>

#include "platform/content.h"
#include "platform/engine.h"

namespace yt {

using nlohmann::json;

// ---- canvas ----------------------------------------------------------------------------

float Canvas::scale() const {
    Engine* e = Engine::current();
    if (!e || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float w = static_cast<float>(e->screenWidth()), h = static_cast<float>(e->screenHeight());
    // A landscape screen narrower than the reference fits the reference width,
    // as the camera's view does there: the layout keeps its place over the world.
    if (w > h && w * referenceResolution.y < h * referenceResolution.x) return w / referenceResolution.x;
    return h / referenceResolution.y;
}

Vec2 Canvas::size() const {
    Engine* e = Engine::current();
    float s = scale();
    if (!e || s <= 0) return referenceResolution;
    return {static_cast<float>(e->screenWidth()) / s, static_cast<float>(e->screenHeight()) / s};
}

void Canvas::layout() {
    SceneObject* o = object().get();
    if (!o) return;
    UIRect& r = o->addRect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = size();
    r.anchoredPosition = {0, 0};
}

YT_COMPONENT(Canvas);

// ---- image ---------------------------------------------------------------------------------

template <>
struct FieldCodec<Image::Fill> {
    static inline const EnumNames<Image::Fill> names = {{"none", Image::Fill::None},
                                                        {"horizontal", Image::Fill::Horizontal},
                                                        {"vertical", Image::Fill::Vertical},
                                                        {"radial", Image::Fill::Radial}};
    static std::string expected() { return "a fill kind"; }
    static std::string read(Image::Fill& out, const json& v, LoadContext&) { return readEnum(out, v, names); }
    static nlohmann::ordered_json write(Image::Fill v) { return writeEnum(v, names); }
};

void Image::crossFadeAlpha(float target, float seconds) {
    if (seconds <= 0) { setDrawAlpha(target); return; }
    fadeFrom_ = drawAlpha_;
    fadeTo_ = target;
    fadeTime_ = seconds;
    fadeElapsed_ = 0;
}

void Image::onFrame(float) {
    if (fadeTime_ <= 0) return;
    Engine* e = Engine::current();
    fadeElapsed_ += e ? e->unscaledDeltaTime() : 0;  // real time: no game time scale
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
    for (const SceneObject* p = &o; p; p = p->parent().get()) {
        Ref<PanelGroup> g = p->panelGroup();
        if (!g) continue;
        if (!fn(*g)) return;
        if (g->ignoreParentGroups) return;
    }
}
}  // namespace

float groupAlpha(const SceneObject& o) {
    float a = 1;
    eachGroup(o, [&](PanelGroup& g) { a *= g.alpha; return true; });
    return a;
}

bool groupBlocks(const SceneObject& o) {
    bool ok = true;
    eachGroup(o, [&](PanelGroup& g) { ok = ok && g.blocksInput; return ok; });
    return ok;
}

bool groupInteractable(const SceneObject& o) {
    bool ok = true;
    eachGroup(o, [&](PanelGroup& g) { ok = ok && g.interactable; return ok; });
    return ok;
}

// ---- buttons ---------------------------------------------------------------------------------

template <>
struct FieldCodec<Binding> {
    static std::string expected() { return "a binding {target, method, arg}"; }
    static std::string read(Binding& out, const json& v, LoadContext& ctx) {
        // Null, or the empty binding a dump writes for an unbound button: no binding.
        if (v.is_null() || v == json{{"target", ""}, {"method", ""}}) { out = {}; return {}; }
        if (!v.is_object() || !v.contains("method") || !v["method"].is_string())
            return "expected a binding {\"target\": path, \"method\": name, \"arg\": text or number}";
        out.target = v.value("target", "");
        out.method = v["method"].get<std::string>();
        out.component = v.value("component", "");
        out.arg = std::monostate{};
        if (v.contains("arg")) {
            const json& a = v["arg"];
            if (a.is_string()) out.arg = a.get<std::string>();
            else if (a.is_number_integer()) out.arg = a.get<int>();
            else if (a.is_number()) out.arg = a.get<float>();
            else if (!a.is_null()) return "a binding's \"arg\" is a text or a number";
        }
        std::string err;
        ObjectRef t = ctx.resolve(out.target, err);
        if (!err.empty()) return "target: " + err;
        bool found = false;
        for (const Ref<Component>& r : t->components())
            if (Component* c = r.get(); c && (out.component.empty() || c->className() == out.component) &&
                                        c->hasMethod(out.method))
                found = true;
        if (!found) return "no component of '" + out.target + "' has a method \"" + out.method + "\"";
        return {};
    }
    static nlohmann::ordered_json write(const Binding& b) {
        nlohmann::ordered_json j{{"target", b.target}, {"method", b.method}};
        if (!b.component.empty()) j["component"] = b.component;
        if (auto* s = std::get_if<std::string>(&b.arg)) j["arg"] = *s;
        else if (auto* i = std::get_if<int>(&b.arg)) j["arg"] = *i;
        else if (auto* f = std::get_if<float>(&b.arg)) j["arg"] = floatJson(*f);
        else if (auto* o = std::get_if<ObjectRef>(&b.arg)) j["arg"] = pathJson(o->get());
        return j;
    }
};

bool Button::reachable() const {
    return interactable && enabled() && attached() && groupInteractable(*self());
}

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
    e->traceEvent(ev, f);
    if (b.method.empty()) return false;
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
        return true;
    }
    e->contentError("button " + object()->path() + ": no component of '" + b.target + "' has a method \"" +
                    b.method + "\"");
    return false;
}

YT_COMPONENT(Button);

// ---- text, scroll views ---------------------------------------------------------------------------

template <>
struct FieldCodec<TextLabel::Align> {
    static inline const EnumNames<TextLabel::Align> names = {
        {"left", TextLabel::Align::Left}, {"center", TextLabel::Align::Center}, {"right", TextLabel::Align::Right}};
    static std::string expected() { return "left, center or right"; }
    static std::string read(TextLabel::Align& out, const json& v, LoadContext&) { return readEnum(out, v, names); }
    static nlohmann::ordered_json write(TextLabel::Align v) { return writeEnum(v, names); }
};

YT_COMPONENT(TextLabel);

YT_COMPONENT(Scrollbar);

void ScrollView::setVerticalPosition(float v) {
    position_ = std::clamp(v, 0.0f, 1.0f);
    if (SceneObject* c = content.get(); c && c->rect()) {
        float overflow = std::max(0.0f, c->rectSize().y - self()->rectSize().y);
        c->rect()->anchoredPosition.y = (1 - position_) * overflow;
    }
    if (Scrollbar* s = scrollbar.get()) s->value = position_;
}

void ScrollView::scrollBy(float canvasUnits) {
    SceneObject* c = content.get();
    if (!c) return;
    float overflow = std::max(0.0f, c->rectSize().y - self()->rectSize().y);
    if (overflow <= 0) return;
    setVerticalPosition(position_ - canvasUnits / overflow);
}

YT_COMPONENT(ScrollView);

}  // namespace yt
