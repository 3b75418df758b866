/*
 * Stops and restarts game time as the page is hidden and shown, and loads the first scene from a
 * bootstrap object. Both components are reached through Instance, which finds or creates them.
 */
#include "monetisation/portals/WebGLVisibilityState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Qel {

namespace {
// Looks for an existing object first, so repeated calls share one; without a current runtime the
// search is skipped and a new object is made.
template <class T>
T* findOrMake(const char* name) {
    if (Engine::Runtime* r = Engine::Runtime::Current())
        if (T* found = r->FindObjectOfType<T>(true)) return found;
    auto* go = Engine::GameObject::Create(name);
    Engine::SceneManager::DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}
}  // namespace

WebGLVisibilityState* WebGLVisibilityState::Instance() { return findOrMake<WebGLVisibilityState>("WebGLVisibilityState"); }

void WebGLVisibilityState::JSLibCallback_VisibilityChange(const std::string& visibilityState) {
    Engine::Log::Info("JSLibCallback_VisibilityChange " + visibilityState);
    if (adRequestInProgress) return;
    // Only the exact text "visible" runs time, at 1 whatever the scale was before; "hidden" or
    // other text stops it.
    Engine::Time::SetTimeScale(visibilityState == "visible" ? 1.0f : 0.0f);
}

ResolveFennicInit* ResolveFennicInit::Instance() { return findOrMake<ResolveFennicInit>("ResolveFennicInit"); }

// The web edition's scene with build index 1 is the game's first scene.
void ResolveFennicInit::Awake() { Engine::SceneManager::LoadSceneAsync("Main"); }

}  // namespace Qel
