#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class ScrollRect;
class Slider;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water {

class LevelsItem;

// The level browser of the scene "Levels", opened over the home screen: a list of chapters of ten
// main levels, then the grid of one opened chapter. A chosen level reloads "Game" with it. The scene
// file wires the buttons (README, Templates); the tiles are copies of two templates.
class LevelsController : public Dorvel::SceneSingleton<LevelsController> {
public:
    static constexpr const char* kSceneName = "Levels";

    std::vector<LevelsItem*> levelItems;  // the level tiles now in the grid

    Engine::UI::Text* starText = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::GameObject* panelCategory = nullptr;
    std::string categoryTemplate;  // template path of a chapter tile
    Engine::Transform* categoryContent = nullptr;
    Engine::UI::ScrollRect* categoryScrollRect = nullptr;
    Engine::GameObject* comingSoon = nullptr;
    Engine::GameObject* panelLevels = nullptr;
    std::string levelTemplate;     // template path of a level tile
    Engine::Transform* levelContent = nullptr;
    Engine::UI::ScrollRect* levelScrollRect = nullptr;
    Engine::UI::Text* levelStarText = nullptr;
    Engine::UI::Slider* levelCompletedBar = nullptr;
    Engine::UI::Text* levelCompletedText = nullptr;
    Engine::UI::Button* buttonHome = nullptr;
    Engine::UI::Button* buttonBack = nullptr;

    void Home();
    void BackToChapter();
    void Item_onClick(int chapter);
    void AddLevel(std::int64_t level);
    void ClearLevels();
    void SnapChapter(int chapterUnlocked);
    void SnapLevel(int levelCompleted);

    // The scroll position of the chapter list that shows the last unlocked chapters.
    static float ChapterScrollPosition(int chapterUnlocked, int chapterCount);
    // The grid's scroll position for a chapter with that many completed levels.
    static float LevelScrollPosition(int levelCompleted);
    // True once the chapter tiles have their previews and the loading overlay is gone.
    bool isOpened() const { return opened_; }

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowListTitle();  // the chapter list's header: the whole level range
    Engine::Task Opening();
    Engine::Task LoadLevel(LevelsItem* item);
    Engine::Task SnapAfterFrame(Engine::UI::ScrollRect* scroll, float position);
    void OpenChapter(int chapter);
    void ChooseLevel(std::int64_t level);

    std::vector<Engine::Coroutine> levelLoads_;
    bool opened_ = false;
    bool leaving_ = false;
};

}  // namespace Water
