#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/TypeRegistry.h"
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class Texture;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water {

// One level tile of the level browser's grid: preview, stars, check mark, lock and number.
class LevelsItem : public Engine::Component {
public:
    std::function<void(std::int64_t)> onClick;
    Engine::UI::Image* previewImage = nullptr;
    std::int64_t level = 0;
    std::vector<Engine::UI::Image*> starImages;
    Engine::GameObject* checkImage = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::GameObject* panelLocked = nullptr;
    std::string starActive;    // sprite paths of the two star pictures
    std::string starInactive;
    Engine::UI::Button* button = nullptr;

    void SetStar(int stars);
    void SetUnlocked(bool unlocked);
    void SetPreview(std::shared_ptr<Engine::Texture> preview);
    void OnClick();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
};

}  // namespace Water
