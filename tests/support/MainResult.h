#pragma once
#include "tests/support/GameHarness.h"

namespace Testing {

// After a main level is won: declines the bottle's coin offer when the bottle shows, waits for the
// result's stars and presses Next, as a player would. False when a step did not come in time.
bool PassMainResult(GameHarness& game);

}  // namespace Testing
