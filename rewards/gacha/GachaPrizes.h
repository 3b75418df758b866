#pragma once
#include <cstdint>

namespace Engine {
class Random;
}

namespace Water::Rewards {

// A prize of the two prize games: coins or hints, the other one 0.
struct GachaPrize {
    int coins = 0;
    int hints = 0;
    bool operator==(const GachaPrize&) const = default;
};

// The prize tables of the wheel and the ball machine and the wheel's geometry. Prize type 1 picks
// table B (no hints beyond one, small coins), anything else table A.
struct GachaPrizes {
    static constexpr int kSectors = 7;
    static constexpr float kSectorDegrees = 51.42857f;  // 360 / 7

    static GachaPrize WheelPrize(int sector, int prizeType);
    static GachaPrize BallPrize(int index, int prizeType);

    // The sector under the pointer once the wheel has turned clockwise from its zero angle by the
    // given degrees (any value; taken modulo 360): sector 6 first, sector 0 last.
    static int SectorAt(float clockwiseDegrees);
    // The anticlockwise rest angle of the first spin ever, inside the sector of the given index
    // (an index outside 0 to 6 lands in sector 2).
    static float TutorialRestAngle(int prizeIndex, Engine::Random& random);
    // The sector the first spin ever pays: the index itself, or 2 for an index outside 0 to 6.
    static int TutorialSector(int prizeIndex) { return prizeIndex >= 0 && prizeIndex < kSectors ? prizeIndex : 2; }

    // Coins scaled by the coin multiplier, rounded half to even.
    static int ScaledCoins(int coins, float multiplier);
};

}  // namespace Water::Rewards
