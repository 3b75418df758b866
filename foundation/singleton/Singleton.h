#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "foundation/singleton/TypeName.h"

namespace Dorvel {

// One instance of T for the whole run: taken from the template "Singletons/<full name of T>", else the
// first active T in the loaded scenes, else a new bare object; kept across scene loads. A later copy
// destroys its own object when it is created. T is the derived class itself.
template <class T>
class Singleton : public Engine::Component {
public:
    static constexpr const char* ResourcesPath = "Singletons/";

    static T* Instance() {
        if (auto* live = instance_.get()) return live;
        std::string path = ResourcesPath + FullTypeName<T>();
        if (Engine::Resources::Find(path, {".json"})) {
            if (Engine::GameObject* copy = Engine::Templates::Instantiate(path)) {
                if (T* t = copy->GetComponent<T>()) {
                    instance_ = t;
                    Engine::SceneManager::DontDestroyOnLoad(copy);
                }
            }
        }
        if (!instance_.get()) {
            if (T* found = Engine::FindObjectOfType<T>()) {
                instance_ = found;
                Engine::SceneManager::DontDestroyOnLoad(found->gameObject());
            }
        }
        if (!instance_.get()) {
            Engine::GameObject* go = Engine::GameObject::Create(ShortTypeName<T>());
            T* made = go->template AddComponent<T>();
            instance_ = made;
            Engine::SceneManager::DontDestroyOnLoad(go);
        }
        return instance_.get();
    }
    // The recorded instance without any lookup; null when none lives.
    static T* InstanceIfAlive() { return instance_.get(); }

    // Subclasses that override call this first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* live = instance_.get();
        if (!live || live == self) {
            instance_ = self;
            Engine::SceneManager::DontDestroyOnLoad(gameObject());
        } else {
            Engine::Destroy(gameObject());
        }
    }

private:
    static inline Engine::WeakRef<T> instance_;
};

}  // namespace Dorvel
