#include "foundation/host/CameraEx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Dorvel {

float CameraEx::FitSize(Engine::Vec2 view, float aspect) {
    if (view.y <= 0 || aspect <= 0) return view.y / 2;
    return aspect >= view.x / view.y ? view.y / 2 : view.x / aspect / 2;
}

Engine::Camera* CameraEx::Camera() const {
    Engine::Camera* own = targetCamera.get();
    if (own && own->isActiveAndEnabled()) return own;
    Engine::Camera* main = Engine::Camera::main();
    return main ? main : own;
}

void CameraEx::Apply() {
    Engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene || scene->rootCount() == 0) return;  // the scene is still loading
    if (!targetCamera) targetCamera = GetComponent<Engine::Camera>();
    if (!targetCamera) return;
    if (Engine::Camera* camera = Camera()) camera->orthographicSize = FitSize(viewSize, camera->aspect());
}

void CameraEx::Describe(Engine::TypeBuilder& t) {
    t.Field("targetCamera", &CameraEx::targetCamera).Field("viewSize", &CameraEx::viewSize);
}

}  // namespace Dorvel
