/*
 * Loads the list assets first, because the main list is validated from them, then attaches
 * tracking.
 */
#include "puzzle/level/LevelDirectory.h"

#include "puzzle/level/LevelTracking.h"

namespace Water {

void LevelDirectory::Awake() {
    Singleton::Awake();
    catalog_.LoadListAssets();
    catalog_.ValidateMainLevelList(LevelListTunables{});
    LevelTracking::Attach(progress_);
}

}  // namespace Water
