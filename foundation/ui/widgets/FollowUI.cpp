#include "foundation/ui/widgets/FollowUI.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Dorvel {

void FollowUI::Describe(Engine::TypeBuilder& t) {
    t.Field("rectTransform", &FollowUI::rectTransform).Field("basicTransform", &FollowUI::basicTransform).Field("offset", &FollowUI::offset);
}

void FollowUI::Start() {
    Engine::Vec2 at;
    if (rectTransform) {
        // An interface element's world position is its screen point.
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera) return;
        // On the first frame the interface may not be laid out for the screen yet: fit its canvas now.
        if (auto* canvas = rectTransform->GetComponentInParent<Engine::UI::Canvas>()) {
            canvas->Fit({static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())});
            if (auto* root = canvas->rectTransform()) root->ApplyTree();
        }
        at = camera->ScreenToWorldPoint(rectTransform->transform()->position());
    } else if (basicTransform) {
        at = basicTransform->position();
    } else {
        return;
    }
    transform()->SetPosition(at + offset);
}

}  // namespace Dorvel
