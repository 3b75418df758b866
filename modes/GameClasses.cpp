#include "modes/GameClasses.h"

#include "engine/resources/Resources.h"
#include "modes/standard/MainFlow.h"

namespace Water::Flows {

std::unique_ptr<BaseFlow> GameClasses::LoadFlow(const std::string& levelClass) {
    if (levelClass == "main") return std::make_unique<MainFlow>();
    return nullptr;
}

std::string GameClasses::LoadView(const std::string& levelClass) {
    std::string path = "Views/" + levelClass;
    return Engine::Resources::Find(path, {".json"}) ? path : "";
}

}  // namespace Water::Flows
