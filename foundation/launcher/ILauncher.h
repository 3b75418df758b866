#pragma once

namespace Engine {
class GameObject;
}

namespace Qel {

// One outside service's start-up step in the launcher chain.
class ILauncher {
public:
    virtual ~ILauncher() = default;
    // 0 to 1; 1 means done.
    virtual float GetProgress() = 0;
    // Starts the service; go is the chain's persistent object, where a launcher may place components.
    virtual void Launch(Engine::GameObject* go) = 0;
};

}  // namespace Qel
