#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace Engine

namespace Water::Items {

// The water emitter: while open it launches one pooled drop ("drop") every `waterInterval` seconds
// in its direction, with a little seeded random spread, until its drops run out.
class Pipe : public Item {
public:
    enum class Direction { Top = 0, Right = 1, Bottom = 2, Left = 3 };
    struct Data {
        Direction direction = Direction::Bottom;  // where the water goes
        float velocity = 0;       // launch speed of each drop, world units per second
        float spawnRadius = 0;    // half-width of the random spread on x and on y, world units
        float waterInterval = 0;  // seconds between drops (at most one drop per frame)
        int waterCount = 0;       // drops to emit; -1 = endless
        bool operator==(const Data&) const = default;
    };

    Data data;
    Engine::GameObject* pipeHorizontal = nullptr;  // picture shown for Right and Left (template)
    Engine::GameObject* pipeVertical = nullptr;    // picture shown for Top and Bottom (template)
    Engine::AudioSource* audioSource = nullptr;    // the flow sound (this object's own source)
    bool isOpened = false;                         // emitting; rules objects may set it directly
    int waterCount = 0;                            // drops left; 0 empty, -1 endless
    float directionAngle = 0;                      // degrees from up, counter-clockwise
    Engine::Vec2 directionVector{0, -1};           // unit vector of the emission
    float interval = 0;                            // seconds gathered toward the next drop
    float soundInterval = 0;                       // seconds gathered toward the next flow sound

    const char* typeName() const override { return "Pipe"; }
    static void Describe(Engine::TypeBuilder& t);

    // The transform every drop is placed under; made ("Water Container") when it does not exist.
    static Engine::Transform* WaterContainer();
    // Returns every drop of the container to its pool.
    static void ClearWaters();

    void Open() { isOpened = true; }
    void Close() { isOpened = false; }
    // Shows the picture and sets the emission direction for `data.direction`.
    void UpdatePipeData();

    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    int DropsHeld() const override;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void EmitDrop();
    Engine::Random random_{1};       // drop spread
    Engine::Random soundRandom_{1};  // flow sound pitch, apart so that sound never moves the water
    static inline Engine::WeakRef<Engine::GameObject> waterContainer_;
};

}  // namespace Water::Items
