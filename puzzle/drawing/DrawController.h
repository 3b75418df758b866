#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Gradient.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class AudioSource;
class LineRenderer;
}

namespace Water {

class Hint;
class Line;
class Pencil;
class RainbowController;

// The level's drawing: turns a held pointer into a stroke of short straight segments, refuses
// segments that would pass through anything solid, and at the release turns the stroke into a
// `Line` body (or, when the stroke crossed hint drawings, into the hints' own lines). Counts the
// ink drawn, shows hints and the tutorial pencil, and asks the level to start its simulation at
// the end of every stroke.
class DrawController : public Dorvel::SceneSingleton<DrawController> {
public:
    enum class DrawMode { Enabled = 0, Disabled = 1, InvalidOnly = 2 };
    static constexpr float LineSegmentLength = 0.05f;  // world units the pointer moves before the next sample
    static constexpr int kMaxLinePoints = 1000;        // points copied into a finished line's picture

    // Set in the scene.
    Engine::LineRenderer* lineRenderer = nullptr;         // world-space preview of the stroke in progress
    Engine::LineRenderer* invalidLineRenderer = nullptr;  // world-space two-point preview of a refused segment
    std::string hintTemplate = "Items/Hint";              // template of a hint drawing
    Pencil* pencil = nullptr;                             // the pencil that follows the pointer
    Engine::AudioSource* pencilAudioSource = nullptr;     // looping pencil sound; its volume follows the drawing
    Engine::Gradient inkRainbowGradient;                  // colours of the rainbow ink
    RainbowController* rainbow = nullptr;                 // scrolls the rainbow ink along the preview (found when unset)

    Engine::Event<> onDrawBegin;  // a stroke started
    Engine::Event<> onDrawEnded;  // a stroke ended (raised before the simulation start is asked)

    const char* typeName() const override { return "DrawController"; }
    static void Describe(Engine::TypeBuilder& t);

    bool IsTutorial() const { return isTutorial_; }
    bool IsHintShown() const { return isHintShown_; }
    bool IsDrawing() const { return isDrawing_; }
    float InkUsed() const { return inkUsed_; }  // world length of accepted segments
    DrawMode CurrentDrawMode() const { return drawMode_; }
    Line* CurrentLine() const { return currentLine_.get(); }
    // Lines and hint drawings of this level (handles: a line may have left with its scene).
    const std::vector<Engine::WeakRef<Line>>& lines() const { return lines_; }
    const std::vector<Engine::WeakRef<Water::Hint>>& hints() const { return hints_; }
    Engine::Color inkColor() const { return inkColor_; }

    // Disabled under the new home screen also hides the pencil at once (the menu covers the level).
    void SetDrawMode(DrawMode mode);
    void SetInkColor(Engine::Color color);
    void UpdatePencil();
    // The per-frame stroke handling; `forceEnd` ends a stroke in progress at once.
    void UpdateDrawings(bool forceEnd);
    void ClearLines();
    void ClearHints();
    // Shows the level's hint drawings (adds a further set on every call).
    void Hint();
    // Shows the hints and starts the tutorial pencil along the first one.
    void ShowTutorial();
    void MarkHintShown() { isHintShown_ = true; }
    void RefillInk() { inkUsed_ = 0; }

    // The pointer in world space through the main camera (the origin without one).
    static Engine::Vec2 PointerWorldPosition();
    // A screen point in world space through the main camera.
    static Engine::Vec2 WorldPoint(Engine::Vec2 screen);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdatePencilVolume();
    void StartStroke(Engine::Vec2 p);
    void AddNewLinePoint(Engine::Vec2 p);
    void EndStroke();
    void BuildHintLine(Water::Hint* hint);
    bool AddSegmentCollider(Line* line, Engine::Vec2 a, Engine::Vec2 b);
    void FinishBody(Line* line, float length);
    // The line's colours: the controller's rainbow keys carried over, or the plain ink.
    void ColorFinishedLine(Line* line);
    static bool NewMenuActive();
    void UpdateTutorial();
    float PreviewWidth() const;

    std::vector<Engine::WeakRef<Line>> lines_;
    std::vector<Engine::WeakRef<Water::Hint>> hints_;
    bool isTutorial_ = false;
    std::vector<Engine::Vec2> tutorialPath_;
    DrawMode drawMode_ = DrawMode::Enabled;
    Engine::Vec2 lastPosition_, lastValidPosition_;
    std::vector<Engine::Vec2> linePoints_;  // copy buffer, made once
    Engine::Vec2 boundsMin_, boundsMax_;    // box around the sampled points of the stroke
    bool isDrawing_ = false;
    std::vector<Engine::RaycastHit2D> drawRaycastHit_;  // hit buffer, made once
    Engine::WeakRef<Line> currentLine_;
    float currentLength_ = 0;
    std::vector<Engine::WeakRef<Water::Hint>> hintsToBeSpawned_;
    float inkUsed_ = 0;
    Engine::Color inkColor_{0.17f, 0.19f, 0.24f, 1};
    bool isHintShown_ = false;
    std::uint32_t addLineMask_ = 0;
    bool isInkRainbow_ = false, isInkShining_ = false;
    float pencilVolume_ = 0;
    bool tutorialRunning_ = false;  // the pencil is on its way along the path (else fading out)
};

}  // namespace Water
