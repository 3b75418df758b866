#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
}

namespace Water {

// The loading overlay kept across scenes: shown while a level text loads, while the level browser
// starts and while a language change loads its fonts. The first one made becomes the instance and
// starts hidden; a later copy destroys itself.
class GlobalLoadingView : public Engine::Component {
public:
    Engine::GameObject* panel = nullptr;  // what Show and Hide switch; the own object when not set

    // Both do nothing while no overlay exists.
    static void Show();
    static void Hide();
    static bool IsShown();
    static GlobalLoadingView* Instance() { return instance_.get(); }

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::GameObject* target() const;
    static inline Engine::WeakRef<GlobalLoadingView> instance_;
};

}  // namespace Water
