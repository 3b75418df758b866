#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

// Where a named object can be pressed, for input given by name (scripts, tests, tools). The input
// layer knows no rectangles: the interface system answers, found among the runtime's systems.
class PointerTargets {
public:
    virtual ~PointerTargets() = default;
    // The screen point (pixels, origin bottom-left) at the centre of the first active, visible object
    // of that name in scene order, or nothing when there is none.
    virtual std::optional<Vec2> CentreOf(std::string_view name) const = 0;
};

}  // namespace Engine
