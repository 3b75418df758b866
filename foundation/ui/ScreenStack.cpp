/*
 * Decides whether an object belongs to the front screen by walking the loaded scenes from the last
 * one back.
 */
#include "foundation/ui/ScreenStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Water {

bool ScreenStack::IsFront(const Engine::GameObject* object) {
    if (!object) return false;
    const Engine::Scene* own = object->scene();
    for (int i = Engine::SceneManager::sceneCount() - 1; i >= 0; --i) {
        const Engine::Scene* scene = Engine::SceneManager::GetSceneAt(i);
        // A closing screen is passed over, so the one below it already counts as front.
        if (!scene || scene->isUnloading()) continue;
        return scene == own;
    }
    return false;
}

}  // namespace Water
