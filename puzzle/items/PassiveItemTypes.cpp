/*
 * Enters the passive pieces and their helper components in the shared type registry, pairing each
 * C++ type with the name it is looked up by. Types that carry their own kName go through one
 * helper in groups; the rest are registered one by one with a literal name. A new piece needs an
 * entry here as well as its class.
 */
#include "puzzle/items/PassiveItemTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/BeltRenderer.h"
#include "puzzle/items/Capsule.h"
#include "puzzle/items/ConveyorStatic.h"
#include "puzzle/items/FreezeItem.h"
#include "puzzle/items/HotItem.h"
#include "puzzle/items/Ice.h"
#include "puzzle/items/PassiveShapes.h"
#include "puzzle/items/PhysicsHelpers.h"
#include "puzzle/items/PinnedPieces.h"

namespace Water::Items {
namespace {

// Folds over the type list and registers each type under its own kName, so name and type cannot
// drift apart. A type without a kName does not compile here.
template <class... T>
void RegisterNamed(Engine::TypeRegistry& registry) {
    (registry.Register<T>(T::kName), ...);
}

}  // namespace

void RegisterPassiveItemTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    // Shapes whose record holds the free customData text.
    RegisterNamed<Ball1, Ball2, EasterEgg1, EasterEgg2, EasterEgg3, EasterEgg4, EasterEgg5, Ellipse1, Hexagon1,
                  Hexagon2, Hexagon3, Octastar1, Octastar2, Octastar3, Shape5, Shape6, Shape7, Star1, Star2,
                  Triangle1, Triangle3, Triangle4>(registry);
    // Pieces without a record, each an instance of PlainItem. The name is a template argument, so
    // every alias is a distinct type, as the registry needs.
    RegisterNamed<BallStatic1, BallStatic2, BallStatic3, EllipseStatic1, HexagonStatic1, HexagonStatic2,
                  HexagonStatic3, OctastarStatic1, OctastarStatic2, OctastarStatic3, ShapeStatic1, ShapeStatic2,
                  ShapeStatic3, ShapeStatic4, StarStatic1, StarStatic2, TriangleStatic1, TriangleStatic2,
                  TriangleStatic3, TriangleStatic4, LidStatic, Pinwheel>(registry);
    RegisterNamed<PinShape1, PinShape2, PinShape3, PinShape4, PinShape5, PinShape6, PinShape7>(registry);
    RegisterNamed<HotBallStatic1, HotLoveStatic1, HotTriangleStatic1>(registry);
    // SizedPiece has a typeName() but no kName, so this class cannot join the lists above; the
    // literal repeats the name given as its template argument.
    registry.Register<DisabledZone1>("DisabledZone1");
    registry.Register<Capsule1>("Capsule1");
    registry.Register<CapsuleStatic1>("CapsuleStatic1");
    registry.Register<PinBoard1>("PinBoard1");
    registry.Register<HotBoardStatic>("HotBoardStatic");
    registry.Register<FreezeBoardStatic>("FreezeBoardStatic");
    registry.Register<Ice>("Ice");
    registry.Register<ConveyorStatic>("ConveyorStatic");
    registry.Register<BeltRenderer>("BeltRenderer");
    // This and the three entries after it are plain components rather than items, yet they share
    // the same registry.
    registry.Register<FlipGlass>("FlipGlass");
    registry.Register<ParticleTimer>("ParticleTimer");
    registry.Register<RemoveOnTouch>("RemoveOnTouch");
    registry.Register<Rigidbody2DStopper>("Rigidbody2DStopper");
}

}  // namespace Water::Items
