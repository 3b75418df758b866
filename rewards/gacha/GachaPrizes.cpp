/*
 * Turns an index into a prize and a wheel angle into an index, by fixed tables and plain
 * arithmetic without stored state. The functions must agree on sector numbers: TutorialRestAngle
 * picks angles that SectorAt, given them as clockwise degrees, maps back to the same index.
 */
#include "rewards/gacha/GachaPrizes.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Water::Rewards {

namespace {
constexpr GachaPrize Coins(int n) { return {n, 0}; }
constexpr GachaPrize Hints(int n) { return {0, n}; }

// The wheel and ball tables of one letter hold the same seven prizes in a different order, so an
// index of one game may mean another prize in the other.
constexpr GachaPrize kWheelA[] = {Hints(1), Coins(150), Coins(50), Hints(3), Coins(250), Coins(100), Coins(25)};
constexpr GachaPrize kWheelB[] = {Hints(1), Coins(90), Coins(50), Coins(30), Coins(20), Coins(100), Coins(5)};
constexpr GachaPrize kBallA[] = {Coins(25), Coins(50), Coins(100), Coins(150), Coins(250), Hints(1), Hints(3)};
constexpr GachaPrize kBallB[] = {Coins(5), Coins(50), Coins(100), Coins(90), Coins(20), Hints(1), Coins(30)};

GachaPrize Lookup(const GachaPrize (&a)[7], const GachaPrize (&b)[7], int index, int prizeType) {
    if (index < 0 || index >= GachaPrizes::kSectors) return Coins(50);
    return prizeType == 1 ? b[index] : a[index];
}
}  // namespace

GachaPrize GachaPrizes::WheelPrize(int sector, int prizeType) { return Lookup(kWheelA, kWheelB, sector, prizeType); }
GachaPrize GachaPrizes::BallPrize(int index, int prizeType) { return Lookup(kBallA, kBallB, index, prizeType); }

int GachaPrizes::SectorAt(float clockwiseDegrees) {
    float angle = std::fmod(clockwiseDegrees, 360.0f);
    if (angle < 0) angle += 360.0f;
    int slice = static_cast<int>(std::floor(angle / kSectorDegrees));
    // 359.99... / 51.42857 may round to 7 in float: that is still the last slice.
    if (slice > kSectors - 1) slice = kSectors - 1;
    // Slices count clockwise but sectors run backwards: 100 degrees is slice 1, sector 5.
    return kSectors - 1 - slice;
}

// Each range stays clear of its sector's edges; 25 for index 0 is 335 clockwise, slice 6, sector
// 0.
float GachaPrizes::TutorialRestAngle(int prizeIndex, Engine::Random& random) {
    switch (prizeIndex) {
        case 0: return random.Range(10.0f, 40.0f);
        case 1: return random.Range(60.0f, 90.0f);
        case 3: return random.Range(160.0f, 190.0f);
        case 4: return random.Range(210.0f, 240.0f);
        case 5: return random.Range(-90.0f, -60.0f);
        case 6: return random.Range(-40.0f, -10.0f);
        default: return random.Range(110.0f, 140.0f);
    }
}

int GachaPrizes::ScaledCoins(int coins, float multiplier) {
    // A half goes to the even neighbour: 5 * 2.5 = 12.5 gives 12.
    return static_cast<int>(std::nearbyint(static_cast<double>(coins) * static_cast<double>(multiplier)));
}

}  // namespace Water::Rewards
