/*
 * Passes the frame and shutdown hooks to the one shared HttpClient, so destroying this system
 * cancels every caller's requests.
 */
#include "engine/net/NetSystem.h"

#include "engine/net/HttpClient.h"

namespace Engine {

NetSystem::~NetSystem() { HttpClient::Get().CancelAll(); }

void NetSystem::BeginFrame() { HttpClient::Get().Poll(); }

NetSystem* NetSystem::Ensure(Runtime& runtime) {
    if (auto* s = runtime.system<NetSystem>()) return s;
    return runtime.AddSystem(std::make_unique<NetSystem>());
}

}  // namespace Engine
