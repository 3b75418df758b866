#pragma once

namespace Water {

// What the level's rules ask of the drawing controller, in one place: ink drawn and the tutorial.
// Answers 0 / does nothing while the level has no drawing controller.
class LevelInk {
public:
    static float InkUsed();
    static void ShowTutorial();
};

}  // namespace Water
