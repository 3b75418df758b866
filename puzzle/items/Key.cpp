#include "puzzle/items/Key.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/items/ItemSound.h"
#include "puzzle/level/GameController.h"
#include "foundation/remote/RemoteVars.h"

namespace Water::Items {
namespace {

// Keys belong to the menu over the level (the tunable "HomeScreen" 1); read straight from the tunables
// so that no level item reaches up into the shell.
bool IsNewMenuActive() { return Dorvel::RemoteVars::Get<std::int32_t>("HomeScreen") == 1; }

std::int64_t CurrentLevel() {
    if (auto* game = GameController::Instance()) return game->CurrentLevel();
    return GameController::selectedLevel();
}

}  // namespace

void Key::Describe(Engine::TypeBuilder& t) {
    t.Field("collider2d", &Key::collider2d).Field("sfxCollected", &Key::sfxCollected);
}

void Key::Start() {
    if (!collider2d) collider2d = GetComponent<Engine::Collider2D>();
    if (!IsNewMenuActive()) {
        gameObject()->SetActive(false);
        return;
    }
    if (Dorvel::SecurePrefs::GetLong(kCollectedKeysLevel) < CurrentLevel()) {
        Dorvel::SecurePrefs::SetBool(kFeatureUnlocked, true);
    } else {
        gameObject()->SetActive(false);
    }
}

void Key::OnTriggerEnter2D(Engine::Collider2D* other) {
    (void)other;
    if (collected_ || !gameObject()->activeInHierarchy()) return;
    Collect();
}

void Key::Collect() {
    collected_ = true;
    if (collider2d) collider2d->SetEnabled(false);
    int keys = Dorvel::SecurePrefs::GetInt(kCollectedKeys) + 1;
    if (keys > kMaxKeys) keys = kMaxKeys;
    Dorvel::SecurePrefs::SetInt(kCollectedKeys, keys);
    Dorvel::SecurePrefs::SetLong(kCollectedKeysLevel, CurrentLevel());
    slotIndex_ = std::max(keys - 1, 0);
    StartCoroutine(Flight());
}

Engine::Task Key::Flight() {
    PlayItemSound(sfxCollected);
    Engine::WeakRef<KeySlots> slots = Engine::FindObjectOfType<KeySlots>();
    std::optional<Engine::Vec2> screen = slots ? slots->SlotScreenPosition(slotIndex_) : std::nullopt;
    Engine::Camera* camera = Engine::Camera::main();
    if (!screen || !camera) {
        // No key panel on screen: the key is counted and simply disappears.
        gameObject()->SetActive(false);
        co_return;
    }
    target_ = camera->ScreenToWorldPoint(*screen);
    flying_ = true;
    // Arrival is judged by the distance left, not by the length of one frame's move, so very short
    // frames (or paused ones) keep the key flying until it really reaches the slot.
    while (true) {
        Engine::Vec2 at = transform()->position();
        float step = kFlightSpeed * Engine::Time::deltaTime();
        Engine::Vec2 toTarget = target_ - at;
        float left = toTarget.length();
        if (left <= step) {
            transform()->SetPosition(target_);
            left = 0;
        } else if (step > 0) {
            transform()->SetPosition(at + toTarget / left * step);
            left -= step;
        }
        if (left < kArrivalDistance) break;
        co_await Engine::Wait::NextFrame();
    }
    flying_ = false;
    if (KeySlots* panel = slots.get()) panel->SetKeyCollected(slotIndex_, true);
    gameObject()->SetActive(false);
}

}  // namespace Water::Items
