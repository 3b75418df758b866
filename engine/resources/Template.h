#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Json.h"

namespace Engine {

class Scene;

// Object trees described as JSON (templates under resources/, scene files under resources/Scenes/).
//
// A node: {"name", "id", "active", "tag", "layer", "position": [x, y], "rotation": degrees,
//          "scale": [x, y], "components": [{"type": "Name", field: value, ...}], "children": [node, ...]}
// or {"template": "Items/Pipe", ...overrides of name, active, pose}. A field that refers to an object of
// the same tree is written {"ref": "id"}. Fields are set on every component of the tree before any
// Awake runs.
class Templates {
public:
    // Makes a copy of the template at the path (".json" added); null with a logged error when missing.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static GameObject* Instantiate(const Json& node, const std::string& source, Transform* parent = nullptr);
    // Builds a scene from resources/Scenes/<name>.json: {"objects": [node, ...]}.
    static bool LoadScene(Scene& scene, const std::string& name);
    // Installs LoadScene as the scene manager's loader.
    static void InstallSceneLoader();
};

}  // namespace Engine
