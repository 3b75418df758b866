#pragma once

namespace Water::Flows {

// The game-class table of the modes: fills the level session's registry with the rules object of
// every class this build plays.
class GameClasses {
public:
    static void RegisterAll();
};

}  // namespace Water::Flows
