#pragma once
#include <memory>
#include <string>

#include "modes/BaseFlow.h"

namespace Water::Flows {

// The game-class table: the rules object of a class (null for a class without one) and the path of
// its screen template.
class GameClasses {
public:
    static std::unique_ptr<BaseFlow> LoadFlow(const std::string& levelClass);
    // "Views/" + class when that template exists, else "".
    static std::string LoadView(const std::string& levelClass);
};

}  // namespace Water::Flows
