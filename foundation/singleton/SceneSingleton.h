#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Dorvel {

// One instance of T per loaded scene, registered when created and cleared when destroyed; never made on
// demand. A second live copy logs an error and stays unregistered (it is not destroyed).
template <class T>
class SceneSingleton : public Engine::Component {
public:
    // The registered instance, or null.
    static T* Instance() { return instance_.get(); }

    // Subclasses that override call this first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* live = instance_.get();
        if (live && live != self) {
            Engine::Log::Error("Only one scene singleton instance can exist.");
            return;
        }
        instance_ = self;
    }
    void OnDestroy() override {
        if (instance_.raw() == static_cast<T*>(this)) instance_ = nullptr;
    }

private:
    static inline Engine::WeakRef<T> instance_;
};

}  // namespace Dorvel
