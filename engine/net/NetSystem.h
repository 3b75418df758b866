#pragma once
#include "engine/core/Runtime.h"

namespace Engine {

// Polls the HTTP client at the start of every frame, so replies resume on the main thread; drops every
// running request when the runtime ends.
class NetSystem : public EngineSystem {
public:
    ~NetSystem() override;
    void BeginFrame() override;
    // Adds the system to the runtime unless it has one.
    static NetSystem* Ensure(Runtime& runtime);
};

}  // namespace Engine
