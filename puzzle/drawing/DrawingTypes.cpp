/*
 * Files seven component classes in the engine's shared type registry under string names, so that
 * they can be asked for by name.
 */
#include "puzzle/drawing/DrawingTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/Hint.h"
#include "puzzle/drawing/HintReplay.h"
#include "puzzle/drawing/Line.h"
#include "puzzle/drawing/LineCamera.h"
#include "puzzle/drawing/Pencil.h"
#include "puzzle/drawing/StrokePlayer.h"

namespace Water {

void RegisterDrawingTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    // For the classes whose typeName() is plain to see, the string equals its result, so a rename
    // has to change both.
    registry.Register<DrawController>("DrawController");
    registry.Register<Line>("Line");
    registry.Register<LineCamera>("LineCamera");
    registry.Register<Hint>("Hint");
    registry.Register<Pencil>("Pencil");
    registry.Register<StrokePlayer>("StrokePlayer");
    registry.Register<HintReplay>("HintReplay");
}

}  // namespace Water
