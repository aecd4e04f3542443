/*
 * Walks every object the engine lists and writes it, with its components, into one JSON document.
 * Component fields go through writeField() using the class's own field list, so a newly listed
 * field shows up without a change here. Ordered JSON keeps keys in the order they are added, which
 * keeps dumps comparable line by line.
 */
#include "platform/scene_dump.h"

#include "platform/display.h"
#include "platform/engine.h"
#include "platform/field_codecs.h"
#include "platform/ui.h"

namespace yt {

nlohmann::ordered_json dumpScene(Engine& e) {
    using oj = nlohmann::ordered_json;
    oj out;
    out["scene"] = e.sceneName();
    oj objects = oj::array();
    e.forEachObject([&](SceneObject& o) {
        oj j;
        j["path"] = o.path();
        j["name"] = o.name();
        j["tag"] = o.tag();
        j["active"] = o.activeSelf();
        j["activeInHierarchy"] = o.activeInHierarchy();
        if (o.drawLayer() == SceneObject::DrawLayer::Top) j["drawLayer"] = "top";
        j["position"] = vectorJson(o.position());
        if (o.isUI()) j["ui"] = true;
        if (Ref<BoxTrigger> t = o.trigger()) {
            Vec2 mn, mx;
            t->box(mn, mx);
            // The size is the difference of the box's corners: (1, 2) and (4, 6) give [3, 4]. An
            // object without a trigger gets an explicit null.
            j["trigger"] = {{"size", vectorJson(Vec2{mx.x - mn.x, mx.y - mn.y})}, {"enabled", t->enabled()}};
        } else {
            j["trigger"] = nullptr;
        }
        if (Ref<SpriteDisplay> s = o.sprite()) j["drawOrder"] = s->order;
        oj comps = oj::array();
        oj bindings = oj::array();
        for (const Ref<Component>& r : o.components()) {
            Component* c = r.get();
            if (!c) continue;
            // Every field as it stands, in the order the class lists them.
            oj fields = oj::object(), references = oj::array();
            for (const FieldInfo& f : c->classInfo().fields) {
                fields[f.name] = writeField(f, *c);
                if (f.reference) references.push_back(f.name);
            }
            comps.push_back(
                {{"class", c->className()}, {"enabled", c->enabled()}, {"fields", fields}, {"references", references}});
            // Repeats each button's onClick at object level, taken from the fields just written;
            // an object without buttons gets no "bindings" key.
            if (dynamic_cast<Button*>(c)) bindings.push_back(fields["onClick"]);
        }
        j["components"] = comps;
        if (!bindings.empty()) j["bindings"] = bindings;
        objects.push_back(j);
    });
    out["objects"] = objects;
    return out;
}

}  // namespace yt
