#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/InteractiveItemTypes.h"
#include "puzzle/items/SleepStart.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/WaterDrop.h"
#include "tests/puzzle/support/PlayFieldTest.h"

namespace Testing {

// A play field with a level controller (no rules object) and the "shine" pool, for the interactive items.
class InteractiveItemsTest : public PlayFieldTest {
protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        Engine::RegisterAudioTypes();
        Water::Items::RegisterInteractiveItemTypes();
        auto* spawner = Dorvel::Spawner::Instance();
        if (spawner && !spawner->pool("shine")) spawner->AddPool("shine", "Items/Effects/Shine");
        level = Engine::GameObject::Create("Level", scene)->AddComponent<Water::LevelController>();
    }
    static std::string LevelText(const std::string& name) {
        std::ifstream in(std::string(WATERLINE_RESOURCE_DIR) + "/../tests/puzzle/levels/" + name + ".txt");
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }
    template <class T>
    T* Find() const {
        auto all = Engine::FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    // A drop held still at a point.
    Engine::GameObject* StillDrop(Engine::Vec2 at) {
        Engine::GameObject* drop = Dorvel::Spawner::Instance()->Spawn("drop");
        drop->transform()->SetParent(Water::Items::Pipe::WaterContainer(), true);
        auto* body = drop->GetComponent<Engine::Rigidbody2D>();
        body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        body->SetPosition(at);
        body->SetVelocity({});
        return drop;
    }
    // Starts the level's clock and wakes every sleeping piece (items spawned outside the level text too).
    void StartSimulation() {
        level->StartSimulation();
        for (auto* s : Engine::FindObjectsOfType<Water::Items::SleepStart>(true)) s->Simulate();
    }
    // Seconds of frames at the fixture's 60 frames per second.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    Water::LevelController* level = nullptr;
};

}  // namespace Testing
