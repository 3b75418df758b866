#pragma once
#include "engine/core/Runtime.h"

namespace Engine {

// Drives the stand-in services from the frame loop (the mediation service's start-up clock), so their
// notices arrive on the main thread at the start of a frame, as the real ones are dispatched.
class ServicesSystem : public EngineSystem {
public:
    void BeginFrame() override;
    // Adds the system to the runtime unless it has one.
    static ServicesSystem* Ensure(Runtime& runtime);
    // Every stand-in service back to the state of a process that just started.
    static void ResetStandIns();
};

}  // namespace Engine
