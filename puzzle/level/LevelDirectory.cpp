#include "puzzle/level/LevelDirectory.h"

namespace Water {

void LevelDirectory::Awake() {
    Singleton::Awake();
    catalog_.LoadListAssets();
    catalog_.ValidateMainLevelList(LevelListTunables{});
}

}  // namespace Water
