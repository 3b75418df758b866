/*
 * Takes the state of a boss attempt from the glass rule and reports its start, failure and
 * abandonment as mission events, numbered by the run's retry count plus one.
 */
#include "modes/boss/BossFlow.h"

namespace Water::Flows {

Lives& BossFlow::lives() {
    static Lives boss;
    return boss;
}

void BossFlow::OnSimulationStarted() {
    rule_.OnSimulationStarted();
    missions().Started(runLives().retryCount + 1);
}

BaseFlow::State BossFlow::OnUpdate() {
    State state = rule_.Poll();
    if (state == State::Failed) LogFailureEvent();
    return state;
}

void BossFlow::LogFailureEvent() { missions().Failed(runLives().retryCount + 1); }

void BossFlow::OnAbandoned() {
    missions().Abandoned(runLives().retryCount + 1);
    // The next attempt is numbered 1 again.
    runLives().retryCount = 0;
}

}  // namespace Water::Flows
