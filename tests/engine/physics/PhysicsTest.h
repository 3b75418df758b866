/*
 * Gives the physics tests a fixture and a listening component. The fixture installs a physics
 * world into the runtime, builds named boxes, balls and crates, and moves time forward in fixed
 * frames. The recorder turns collision and trigger callbacks into text, so a test can compare
 * whole sequences of notices as strings. Tests place objects first, then call Steps, then look at
 * positions, names or the journal.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineTest.h"

namespace Testing {

// A runtime with the physics world installed; Steps(n) runs n frames of exactly one physics step.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Install gets the runtime by reference, so the base set-up has to come first.
        world = Engine::PhysicsWorld::Install(*runtime);
    }
    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) runtime->RunFrame(0.02);
    }
    Engine::GameObject* Object(const std::string& name, Engine::Vec2 position, int layer = 0) {
        auto* go = Engine::GameObject::Create(name, scene);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
    // No Rigidbody2D is added, so the box stays where it is put and contacts with it report a null
    // rigidbody.
    Engine::BoxCollider2D* StaticBox(const std::string& name, Engine::Vec2 position, Engine::Vec2 size, int layer = 0) {
        auto* box = Object(name, position, layer)->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    Engine::Rigidbody2D* Ball(const std::string& name, Engine::Vec2 position, float radius = 0.5f, int layer = 0) {
        auto* go = Object(name, position, layer);
        auto* rb = go->AddComponent<Engine::Rigidbody2D>();
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(radius);
        return rb;
    }
    Engine::Rigidbody2D* Crate(const std::string& name, Engine::Vec2 position, Engine::Vec2 size) {
        auto* go = Object(name, position);
        auto* rb = go->AddComponent<Engine::Rigidbody2D>();
        go->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
        return rb;
    }
    // A null entry becomes the text "null", so a wrong list shows up as a failed comparison
    // instead of a crash; the overload for ray hits needs a collider in each hit.
    static std::vector<std::string> NamesOf(const std::vector<Engine::Collider2D*>& list) {
        std::vector<std::string> out;
        for (auto* c : list) out.push_back(c ? c->gameObject()->name() : "null");
        return out;
    }
    static std::vector<std::string> NamesOf(const std::vector<Engine::RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->gameObject()->name());
        return out;
    }

    Engine::PhysicsWorld* world = nullptr;
};

// Writes every notice into a journal as "<label>.<Kind>:<other object>".
class NoticeRecorder : public Engine::Component, public Engine::CollisionHandler2D {
public:
    // Not owned: several recorders may point at the same vector, which must outlive their last
    // notice. While it is null nothing is written, though lastEnter is still filled.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    Engine::Collision2D lastEnter;

    void OnCollisionEnter2D(const Engine::Collision2D& c) override {
        lastEnter = c;
        note("Enter", c.collider);
    }
    void OnCollisionStay2D(const Engine::Collision2D& c) override { note("Stay", c.collider); }
    void OnCollisionExit2D(const Engine::Collision2D& c) override { note("Exit", c.collider); }
    void OnTriggerEnter2D(Engine::Collider2D* other) override { note("TriggerEnter", other); }
    void OnTriggerStay2D(Engine::Collider2D* other) override { note("TriggerStay", other); }
    void OnTriggerExit2D(Engine::Collider2D* other) override { note("TriggerExit", other); }

private:
    // For the label ball, the kind Enter and the other object ground this appends
    // "ball.Enter:ground".
    void note(const char* kind, Engine::Collider2D* other) {
        if (journal) journal->push_back(label + "." + kind + ":" + (other ? other->gameObject()->name() : "null"));
    }
};

}  // namespace Testing
