#pragma once

namespace Water::Rewards {

// The keys held, in the store: "nm_collected_keys" (0..3), written by the level item that collects
// a key and cleared by each chest opening. The menu's popup queue opens the chest at three.
struct KeyStore {
    static constexpr int kKeysForChest = 3;
    static int CollectedKeys();
    static bool IsFeatureUnlocked();
    static void Clear();
};

}  // namespace Water::Rewards
