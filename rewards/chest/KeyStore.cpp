/*
 * Reads and clears the stored keys, and falls back to 0 keys and a locked feature while
 * SecurePrefs is not ready.
 */
#include "rewards/chest/KeyStore.h"

#include <algorithm>

#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/items/Key.h"

namespace Water::Rewards {

int KeyStore::CollectedKeys() {
    if (!Dorvel::SecurePrefs::IsInitialized()) return 0;
    // A damaged or edited count reads within the slots there are.
    return std::clamp(static_cast<int>(Dorvel::SecurePrefs::GetInt(Items::Key::kCollectedKeys)), 0, Items::Key::kMaxKeys);
}

bool KeyStore::IsFeatureUnlocked() {
    return Dorvel::SecurePrefs::IsInitialized() && Dorvel::SecurePrefs::GetBool(Items::Key::kFeatureUnlocked);
}

// Does nothing before the store is ready, so the stored count then stays as it was.
void KeyStore::Clear() {
    if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::SetInt(Items::Key::kCollectedKeys, 0);
}

}  // namespace Water::Rewards
