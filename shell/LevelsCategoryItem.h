#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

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

// One chapter tile of the level browser's list: preview of its first level, level range, stars, lock.
class LevelsCategoryItem : public Engine::Component {
public:
    int chapter = 0;
    int startLevel = 0;
    Engine::UI::Image* previewImage = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Text* starText = nullptr;
    Engine::GameObject* panelLocked = nullptr;
    Engine::UI::Text* starNeededText = nullptr;
    Engine::UI::Button* button = nullptr;
    std::function<void(int)> onClick;

    void SetContent(int chapter, std::shared_ptr<Engine::Texture> preview, const std::string& title,
                    const std::string& star, int startLevel, bool isUnlocked);
    void OnClick();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
};

}  // namespace Water
