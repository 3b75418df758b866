#pragma once

namespace Water::Flows {

// The lives of a run of levels played with hearts; kept across the reloads of the level scene.
struct Lives {
    int maxLives = 0;               // heart slots drawn
    int life = 0;                   // lives left
    bool hasBeenRetriedRV = false;  // the revive offer was shown in this run (boss: once per run)
    int retryCount = 0;             // failed attempts in this run; the mission attempt is this + 1
};

}  // namespace Water::Flows
