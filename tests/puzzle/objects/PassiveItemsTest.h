#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/PassiveItemTypes.h"
#include "tests/puzzle/support/PlayFieldTest.h"

namespace Testing {

// The play field with the passive pieces registered, and helpers to place items as the level reader does.
class PassiveItemsTest : public PlayFieldTest {
protected:
    void SetUp() override {
        Engine::RegisterAudioTypes();
        Water::Items::RegisterPassiveItemTypes();
        PlayFieldTest::SetUp();
    }
    // Instantiates the item's template, reads pose and record like the level reader, then runs a frame
    // so that its Start sizes it.
    template <class T = Water::Items::Item>
    T* Place(const std::string& name, const std::string& pose, const std::string& record) {
        Engine::GameObject* go = Engine::Templates::Instantiate("Items/" + name);
        if (!go) return nullptr;
        go->SetName(name);
        auto* item = go->GetComponent<T>();
        if (!item) return nullptr;
        item->DeserializeTransform(pose);
        item->Deserialize(record);
        Frames();
        return item;
    }
    // A drop from the pool, at rest at the point.
    Engine::GameObject* Drop(Engine::Vec2 at) {
        Engine::GameObject* d = Dorvel::Spawner::Instance()->Spawn("drop");
        d->transform()->SetPosition(at);
        return d;
    }
    int ActiveInPool(const std::string& templateName) {
        int n = 0;
        for (const auto& ref : Dorvel::Spawner::Instance()->activeObjects())
            if (auto* go = ref.get(); go && go->activeInHierarchy() && go->name().find(templateName) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace Testing
