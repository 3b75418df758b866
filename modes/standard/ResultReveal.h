#pragma once

namespace Engine {
class GameObject;
namespace UI {
class CanvasGroup;
}
}  // namespace Engine

// The steps of a won level's reveal that the main level screen and the seasonal event screens share.
namespace Water::Flows::Views::ResultReveal {

// A star drops in from twice its size; its confetti bursts and the device knocks as it lands, and its
// effect shows at once.
void PopStar(Engine::UI::CanvasGroup* star, Engine::GameObject* confetti, Engine::GameObject* effect);

// The "completed" ribbon drops in from three times its size and fades up; the confetti bursts and the
// device knocks as it lands.
void DropRibbon(Engine::UI::CanvasGroup* ribbon, Engine::GameObject* confetti);

}  // namespace Water::Flows::Views::ResultReveal
