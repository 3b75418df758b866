/*
 * Forwards each call to the current drawing controller, looked up anew every time and not kept.
 */
#include "puzzle/level/LevelInk.h"

#include "puzzle/drawing/DrawController.h"

namespace Water {

float LevelInk::InkUsed() {
    DrawController* draw = DrawController::Instance();
    return draw ? draw->InkUsed() : 0.0f;
}

void LevelInk::ShowTutorial() {
    if (DrawController* draw = DrawController::Instance()) draw->ShowTutorial();
}

}  // namespace Water
