// Scene objects: named, tagged nodes with an active flag, a transform,
// ordered children and attached components.
//
// World objects live in world units. Objects under a canvas carry a UI
// rectangle; their positions are in canvas units (reference pixels, origin at
// the canvas centre), and their local position follows from the rectangle's
// anchors and anchored position, so they stay put when the screen changes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace yt {

class Engine;
class Camera;
class Canvas;
class BoxTrigger;
class SpriteDisplay;
class StateMachine;
class ClipAnimation;
class AudioSource;
class ParticleEffect;
class Image;
class PanelGroup;
class Button;

struct UIRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
};

class SceneObject {
public:
    SceneObject(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectRef ref() const { return {index_, serial_}; }
    Engine* engine() const { return engine_; }
    bool attached() const { return serial_ != 0; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    std::string path() const;  // "Parent/Child" from the root

    // Active flag: its own and through the parents.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    ObjectRef parent() const { return parent_; }
    void setParent(ObjectRef parent, bool keepWorldPosition = true);
    const std::vector<ObjectRef>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    ObjectRef child(size_t i) const;  // a missing child is a content error: empty reference
    ObjectRef findChild(const std::string& pathBelow) const;

    // Transform.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 lossyScale() const;

    // UI rectangle (null on world objects).
    UIRect* rect() { return rect_.get(); }
    const UIRect* rect() const { return rect_.get(); }
    UIRect& addRect();
    Vec2 rectSize() const;  // size in the parent's canvas units
    // Canvas-space rectangle of a UI object (rotation ignored).
    void canvasBox(Vec2& min, Vec2& max) const;
    bool isUI() const { return rect_ != nullptr; }

    // Components.
    const std::vector<Ref<Component>>& components() const { return components_; }
    template <class T>
    Ref<T> get() const;
    template <class T>
    Ref<T> add();
    Ref<Component> addByClass(const std::string& className);

    // Shortcuts to the engine's own components (empty reference when absent).
    Ref<BoxTrigger> trigger() const;
    Ref<SpriteDisplay> sprite() const;
    Ref<StateMachine> animator() const;
    Ref<ClipAnimation> clip() const;
    Ref<AudioSource> audio() const;
    Ref<ParticleEffect> particles() const;
    Ref<Image> image() const;
    Ref<PanelGroup> panelGroup() const;
    Ref<Button> button() const;

    // Animator flag to true / play a state; a missing state machine is a content error.
    void setFlag(const std::string& flag);
    void playState(const std::string& state);
    // Draw order of the sprite display (0 without one).
    int drawOrder() const;
    void setDrawOrder(int order);

    // Where the painter draws the object with its children: among its scene
    // (the default), or above everything of its scene, as the hint hand is.
    enum class DrawLayer { Scene, Top };
    DrawLayer drawLayer() const { return drawLayer_; }
    void setDrawLayer(DrawLayer l) { drawLayer_ = l; }

    void keepAcrossScenes();
    bool kept() const { return kept_; }
    void destroy();
    bool destroying() const { return destroying_; }

private:
    friend class Engine;
    friend class SceneLoader;
    Vec3 anchorReference() const;  // UI: where anchoredPosition (0,0) sits in the parent

    Engine* engine_;
    uint32_t index_ = 0;
    uint64_t serial_ = 0;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool kept_ = false;
    DrawLayer drawLayer_ = DrawLayer::Scene;
    bool destroying_ = false;
    bool created_ = false;  // its components had their creation call
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::unique_ptr<UIRect> rect_;
    std::vector<Ref<Component>> components_;
};

// The engine's kind of a component class; Other for the game's own classes.
template <class T>
constexpr ComponentKind kindOfClass() {
    if constexpr (std::is_same_v<T, StateMachine>) return ComponentKind::StateMachine;
    else if constexpr (std::is_same_v<T, ClipAnimation>) return ComponentKind::ClipAnimation;
    else if constexpr (std::is_same_v<T, ParticleEffect>) return ComponentKind::ParticleEffect;
    else if constexpr (std::is_same_v<T, BoxTrigger>) return ComponentKind::BoxTrigger;
    else if constexpr (std::is_same_v<T, Camera>) return ComponentKind::Camera;
    else if constexpr (std::is_same_v<T, Canvas>) return ComponentKind::Canvas;
    else if constexpr (std::is_same_v<T, SpriteDisplay>) return ComponentKind::SpriteDisplay;
    else if constexpr (std::is_same_v<T, Image>) return ComponentKind::Image;
    else if constexpr (std::is_same_v<T, AudioSource>) return ComponentKind::AudioSource;
    else return ComponentKind::Other;
}

template <class T>
Ref<T> SceneObject::get() const {
    constexpr ComponentKind kind = kindOfClass<T>();
    for (const Ref<Component>& r : components_)
        if (Component* c = r.get()) {
            if constexpr (kind != ComponentKind::Other) {
                if (c->kind() == kind) return Ref<T>(static_cast<T*>(c));
            } else if (T* t = dynamic_cast<T*>(c)) {
                return Ref<T>(t);
            }
        }
    return {};
}

}  // namespace yt
