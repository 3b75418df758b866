/*
 * Builds trees of game objects from JSON templates and scene files. Build walks the nodes,
 * creating objects and components and noting ids; ApplyFields then fills in the component fields,
 * and only after that is a root built from plain nodes switched on. The split lets a field refer
 * to an object that comes later in the file. A node naming another template goes back through
 * Templates::Instantiate with a builder of its own, so ids inside that template stay unknown to
 * the outer tree.
 */
#include "engine/resources/Template.h"

#include <map>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
namespace {

struct PendingFields {
    Component* component;
    const TypeRegistry::TypeInfo* type;
    // Points into the caller's JSON, which must stay alive and unchanged until ApplyFields has
    // run.
    const Json* fields;
    bool enabled;
};

// The pending field sets point into the JSON: walk it by reference, never by copies.
const Json& listOf(const Json& node, const char* key) {
    // Static because a reference to it is returned; a missing key or a value that is no array
    // reads as an empty list.
    static const Json none = Json::array();
    auto it = node.find(key);
    return it != node.end() && it->is_array() ? *it : none;
}

class TreeBuilder final : public FieldContext {
public:
    explicit TreeBuilder(std::string src) { source = std::move(src); }

    // Usable once the tree is built, as ids_ is filled by Build. A JSON null is a deliberate "no
    // object" and gives nullptr without a log line; an unknown id also gives nullptr, but is
    // logged.
    GameObject* Resolve(const Json& reference) override {
        if (reference.is_null()) return nullptr;
        std::string id;
        if (reference.is_object() && reference.contains("ref") && reference["ref"].is_string()) id = reference["ref"];
        else if (reference.is_string()) id = reference.get<std::string>();
        else {
            Log::Error("In " + source + ", a reference must be {\"ref\": \"id\"}.");
            return nullptr;
        }
        auto it = ids_.find(id);
        if (it == ids_.end()) {
            Log::Error("In " + source + ", the reference " + id + " names no object of the tree.");
            return nullptr;
        }
        return it->second;
    }

    GameObject* Build(const Json& node, Transform* parent, int depth) {
        // The root has depth 0, so depth 64 is still built and 65 is not. Only the branch below is
        // dropped; its siblings carry on.
        if (depth > 64) {
            Log::Error("The template " + source + " nests too deeply; the rest was skipped.");
            return nullptr;
        }
        if (!node.is_object()) {
            Log::Error("In " + source + ", an object must be a JSON object.");
            return nullptr;
        }
        GameObject* go = nullptr;
        // Such a node takes its components and children from the named template; "components" or
        // "children" lists of its own are not read. Its name, id, pose, tag and layer still apply
        // on top.
        if (node.contains("template") && node["template"].is_string()) {
            go = Templates::Instantiate(node["template"].get<std::string>(), parent);
            if (!go) return nullptr;
            if (node.contains("name")) go->SetName(node.value("name", go->name()));
        } else {
            go = GameObject::Create(node.value("name", std::string("GameObject")), parent);
            if (depth == 0) go->SetActive(false);  // the root stays inactive until the tree is whole
            for (const auto& comp : listOf(node, "components")) {
                if (!comp.is_object()) continue;
                std::string typeName = comp.value("type", std::string());
                const auto* type = TypeRegistry::Instance().Find(typeName);
                if (!type) {
                    Log::Error("In " + source + ", the component type " + typeName + " is unknown; it was skipped.");
                    continue;
                }
                Component* c = go->AddComponent(type->make(), false);
                pending_.push_back({c, type, &comp, comp.value("enabled", true)});
            }
            for (const auto& child : listOf(node, "children")) Build(child, go->transform(), depth + 1);
        }
        // Runs after the children are built, and the last writer wins: if a parent and its child
        // share an id, it names the parent.
        if (node.contains("id") && node["id"].is_string()) ids_[node["id"].get<std::string>()] = go;
        // The first bad value ends the block but keeps the object: with a malformed "scale",
        // position and rotation are already set, while tag and layer are not read.
        try {
            Transform* t = go->transform();
            if (node.contains("position")) t->SetLocalPosition(node["position"].get<Vec2>());
            if (node.contains("rotation")) t->SetLocalRotation(node["rotation"].get<float>());
            if (node.contains("scale")) t->SetLocalScale(node["scale"].get<Vec2>());
            if (node.contains("tag")) go->SetTag(node["tag"].get<std::string>());
            if (node.contains("layer")) {
                int layer = Layers::Add(node["layer"].get<std::string>());
                if (layer >= 0) go->SetLayer(layer);
            }
        } catch (const std::exception& e) {
            Log::Error("In " + source + ", the object " + go->name() + " has a bad pose or layer: " + e.what());
        }
        // The root is left out here; its "active" is handled after ApplyFields by whoever called
        // Build.
        if (depth > 0 && !node.value("active", true)) go->SetActive(false);
        return go;
    }

    void ApplyFields() {
        for (auto& p : pending_) {
            TypeRegistry::Instance().SetFields(*p.component, *p.type, *p.fields, *this);
            // Disabled only after its fields are set, so "enabled": false wins over whatever
            // SetFields did.
            if (!p.enabled) p.component->SetEnabled(false);
        }
    }

private:
    std::map<std::string, GameObject*> ids_;
    std::vector<PendingFields> pending_;
};

}  // namespace

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Error("The template " + path + " does not exist or cannot be read.");
        return nullptr;
    }
    // json is a local copy that outlives the call, which keeps the builder's pointers into it
    // valid.
    return Instantiate(*json, path, parent);
}

GameObject* Templates::Instantiate(const Json& node, const std::string& source, Transform* parent) {
    TreeBuilder builder(source);
    GameObject* root = builder.Build(node, parent, 0);
    if (!root) return nullptr;
    builder.ApplyFields();
    // A plain root was forced inactive by Build, so it needs its state set even when that is true.
    // A root made from another template already got its state from the inner Instantiate, and the
    // outer node may only switch it off: inner false with outer true stays off.
    bool templateRoot = !(node.is_object() && node.contains("template"));
    if (templateRoot) root->SetActive(node.value("active", true));
    else if (!node.value("active", true)) root->SetActive(false);
    return root;
}

bool Templates::LoadScene(Scene& scene, const std::string& name) {
    auto json = Resources::LoadJson("Scenes/" + name);
    if (!json) return false;
    // On a missing key, [] adds a null to this local copy, which then fails is_array; the cached
    // document is not touched.
    if (!json->is_object() || !(*json)["objects"].is_array()) {
        Log::Error("The scene file of " + name + " needs an \"objects\" list.");
        return false;
    }
    (void)scene;  // objects land in the scene being built: it is the active one while building
    // One builder for the whole file: a reference may name an object under another root (a screen's
    // controller and its canvas are separate roots, since a canvas must be one), and every field is
    // set before any root wakes.
    TreeBuilder builder("Scenes/" + name);
    std::vector<std::pair<GameObject*, const Json*>> roots;
    // A root that cannot be built is left out and the rest of the scene still loads, so the result
    // is true even then.
    for (const auto& node : (*json)["objects"])
        if (GameObject* root = builder.Build(node, nullptr, 0)) roots.emplace_back(root, &node);
    builder.ApplyFields();
    for (auto& [root, node] : roots) {
        bool templateRoot = !(node->is_object() && node->contains("template"));
        if (templateRoot) root->SetActive(node->value("active", true));
        else if (!node->value("active", true)) root->SetActive(false);
    }
    return true;
}

void Templates::InstallSceneLoader() {
    // The second function only checks that the file exists. A scene with malformed JSON passes it,
    // and then LoadScene returns false.
    SceneManager::SetLoader([](Scene& scene, const std::string& name) { return LoadScene(scene, name); },
                            [](const std::string& name) { return Resources::Find("Scenes/" + name, {".json"}).has_value(); });
}

}  // namespace Engine
