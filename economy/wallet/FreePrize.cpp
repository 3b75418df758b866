/*
 * Chooses the next free prize and opens the reward scenes over the running one. The choice goes
 * through three sources in turn: the old-user mark, a remote mode with plain random draws, and the
 * stored rotation. That rotation lives in the store as enum numbers joined by commas, with the
 * position under its own key, and a new one is made when the text is empty. The popup gets its
 * callback through a shared function slot, which can only be called once the scene is loaded, so a
 * coroutine waits for that.
 */
#include "economy/wallet/FreePrize.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "foundation/prefs/NumberText.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"

namespace Water {

using Dorvel::SecurePrefs;
using T = FreePrize::FreePrizeType;

// Eleven wheels, three ball machines and one of each cosmetic, 18 in all. Shuffles are stored as
// enum numbers, so renumbering FreePrizeType would change the meaning of rotations already saved.
const std::array<T, 18> FreePrize::freePrizeCycleTemplate = {
    T::Gacha, T::Gacha,     T::Gacha,     T::Gacha,     T::Gacha,         T::Gacha,         T::Gacha,
    T::Gacha, T::Gacha,     T::Gacha,     T::Gacha,     T::CosmeticInk,   T::GachaBall,     T::GachaBall,
    T::GachaBall, T::CosmeticWater, T::CosmeticGlass, T::CosmeticPen};

namespace {

bool Reopen(const std::string& scene) {
    if (!Engine::SceneManager::CanLoad(scene)) return false;
    if (Engine::SceneManager::IsSceneLoaded(scene)) Engine::SceneManager::UnloadSceneAsync(scene);
    Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
    return true;
}

// The callback is taken by value so that it lives in the coroutine's frame; a reference would
// dangle once ShowNotEnoughCoins has returned.
Engine::Task HandOverWhenLoaded(std::function<void()> callback) {
    while (!Engine::SceneManager::IsSceneLoaded("NotEnoughCoins")) co_await Engine::Wait::NextFrame();
    if (FreePrize::handOverToNotEnoughCoins) FreePrize::handOverToNotEnoughCoins(std::move(callback));
}

}  // namespace

// The mark goes 1, 2, 0 over two calls. Both of these calls return before the store is read, so
// the rotation does not move on for them.
T FreePrize::GetCurrentFreePrizeType(int& isOldUser) {
    Engine::Random& random = Engine::Random::Shared();
    if (isOldUser == 2) {
        isOldUser = 0;
        return T::GachaBall;
    }
    if (isOldUser == 1) {
        isOldUser = 2;
        // The upper bound is exclusive, as in the shuffle below: 2 to 5 are the four cosmetics.
        return static_cast<T>(random.Range(2, 6));
    }
    const std::string modeId = Dorvel::RemoteVars::ConvertLegacyId("ads", "free_prize_mode");
    // Mode 1 draws evenly from all six kinds and leaves the stored rotation and its index alone.
    if (Dorvel::RemoteVars::IsRegistered(modeId) && Dorvel::RemoteVars::Get<std::int32_t>(modeId) == 1)
        return static_cast<T>(random.Range(0, 6));

    std::string text = SecurePrefs::GetString("free_prize_cycle");
    if (text.empty()) text = RenewFreePrizeCycle();
    std::vector<int> cycle;
    std::size_t from = 0;
    // Splits at the commas. A part that is no number becomes 0 and still keeps its place, and at
    // least one entry is always pushed, so index 0 exists below.
    while (true) {
        std::size_t comma = text.find(',', from);
        auto part = std::string_view(text).substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        cycle.push_back(Dorvel::NumberText::ParseInt32(part).value_or(0));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    std::int32_t index = SecurePrefs::GetInt("free_prize_cycle_index");
    // Wraps around: after the 18th prize the stored index is 18, the next call finds it out of
    // range and starts again at 0, with the same order.
    if (index < 0 || static_cast<std::size_t>(index) >= cycle.size()) index = 0;
    SecurePrefs::SetInt("free_prize_cycle_index", index + 1);
    int entry = cycle[static_cast<std::size_t>(index)];
    // A number that names no prize is as unreadable as text: the wheel.
    return entry >= 0 && entry <= 5 ? static_cast<T>(entry) : T::Gacha;
}

std::string FreePrize::RenewFreePrizeCycle() {
    std::vector<T> list(freePrizeCycleTemplate.begin(), freePrizeCycleTemplate.end());
    // Fisher-Yates: each position draws only from the entries not placed yet, so every order is equally likely.
    Engine::Random& random = Engine::Random::Shared();
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[random.Range(0, i + 1)]);
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(static_cast<int>(list[i]));
    }
    SecurePrefs::SetString("free_prize_cycle", text);
    return text;
}

bool FreePrize::NewGacha() { return Reopen("Gacha"); }
bool FreePrize::NewGachaBall() { return Reopen("GachaBall"); }

void FreePrize::ShowNotEnoughCoins(Engine::Component& runner, std::function<void()> callback) {
    // When the popup cannot be loaded, the callback is dropped without being run.
    if (!Engine::SceneManager::CanLoad("NotEnoughCoins")) return;
    Engine::SceneManager::LoadScene("NotEnoughCoins", Engine::LoadSceneMode::Additive);
    runner.StartCoroutine(HandOverWhenLoaded(std::move(callback)));
}

}  // namespace Water
