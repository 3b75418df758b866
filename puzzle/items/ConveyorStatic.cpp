/*
 * Sizes a conveyor from its record and scrolls its tread at the recorded speed. Layout splits the
 * block into a belt strip along the top and a collider box below it, gives the conveyor its own
 * belt material and hands the speed to the effector. Update then moves only that material's
 * offset, so it does nothing until a Layout has got as far as making the copy.
 */
#include "puzzle/items/ConveyorStatic.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/BeltRenderer.h"
#include "puzzle/items/Record.h"

namespace Water::Items {

void ConveyorStatic::Describe(Engine::TypeBuilder& t) {
    t.Field("spriteRenderer", &ConveyorStatic::spriteRenderer)
        .Field("boxCollider", &ConveyorStatic::boxCollider)
        .Field("effector", &ConveyorStatic::effector)
        .Field("beltMeshRenderer", &ConveyorStatic::beltMeshRenderer)
        .Field("outlineSpriteRenderer", &ConveyorStatic::outlineSpriteRenderer);
}

void ConveyorStatic::Deserialize(const std::string& text) {
    RecordReader reader(text, *this);
    Data fresh;
    // The box is the block less the belt, so the block must be taller than the belt.
    fresh.size = reader.Size("size", kBeltHeight + 0.05f);
    fresh.speed = reader.Float("speed");
    data = fresh;
}

std::string ConveyorStatic::Serialize() const {
    RecordWriter w;
    w.Add("size", data.size).Add("speed", data.speed);
    return w.str();
}

void ConveyorStatic::Layout() {
    if (!spriteRenderer || !boxCollider || !beltMeshRenderer || !outlineSpriteRenderer) return;
    Engine::Scene* scene = gameObject()->scene();
    if (!scene || scene->name().empty()) return;
    Engine::Vec2 size = data.size;
    spriteRenderer->size = size;
    boxCollider->SetSize({size.x, size.y - kBeltHeight});
    // Lowering the shortened box by half the belt height keeps its bottom on the block's bottom
    // edge and puts its top at the belt's underside.
    boxCollider->SetOffset({0, -kBeltHeight * 0.5f});
    Engine::Vec2 beltAt{0, size.y * 0.5f - kBeltHeight * 0.5f};
    beltMeshRenderer->transform()->SetLocalScale({size.x, kBeltHeight});
    beltMeshRenderer->transform()->SetLocalPosition(beltAt);
    outlineSpriteRenderer->size = {size.x, kOutlineHeight};
    outlineSpriteRenderer->transform()->SetLocalPosition(beltAt);
    // Copied once, since scaling or scrolling a shared material would move other belts too; later
    // layouts reuse the copy.
    if (!beltMaterial) {
        beltMaterial = std::make_shared<BeltMaterial>(*beltMeshRenderer->material);
        beltMeshRenderer->material = beltMaterial;
    }
    // Repeats grow with the width, so the cleats keep the same spacing in world units.
    beltMaterial->textureScale = {size.x / kRepeatLength, 1};
    beltMeshRenderer->SetSortingLayerName("Obstacles");
    beltMeshRenderer->SetSortingOrder(1);
    if (effector) effector->SetSpeed(data.speed);
}

void ConveyorStatic::Update() {
    if (!beltMaterial) return;
    // Converts world units to repeats. A positive speed lowers the offset, which moves the cleats
    // towards local -x.
    float step = Engine::Time::deltaTime() * (-data.speed / kRepeatLength);
    offset.x += step;
    // Wraps a single crossing: 0.1 with a step of -0.3 gives -0.2, then 0.8.
    if (step < 0 && offset.x < 0) offset.x += 1;
    if (step > 0 && offset.x > 1) offset.x -= 1;
    // A fast belt on a long frame moves more than one repeat; keep the offset in range all the same.
    if (offset.x < 0 || offset.x > 1) offset.x -= std::floor(offset.x);
    beltMaterial->textureOffset = offset;
}

// Drops only this reference; the renderer holds its own, and Update stops at the null check.
void ConveyorStatic::OnDestroy() { beltMaterial.reset(); }

}  // namespace Water::Items
