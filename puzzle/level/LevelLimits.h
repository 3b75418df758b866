#pragma once

namespace Water {

// What one level may hold. The shipped levels stay far below (at most 17 items, 100 drops a pipe or a
// balloon, three hints of two points); a text beyond these is damaged or forged, and building it would
// only take the game down (thousands of glasses or drops run for minutes and take gigabytes). A level
// at these limits still plays at least at real time (bench/limits.sh measures it).
struct LevelLimits {
    static constexpr int kMaxItems = 150;            // items of one level text; more refuses the level
    static constexpr int kMaxMovingItems = 40;       // items with a body that moves (stacked, they are costly)
    static constexpr int kMaxGlasses = 10;           // glasses of one level (16 colliders each)
    static constexpr int kMaxColliders = 500;        // colliders of all items together
    static constexpr int kMaxDrops = 1500;           // drops all pipes and balloons of a level may pour
    static constexpr int kMaxPipeDrops = 1000;       // drops of one pipe; a larger count is clamped
    static constexpr int kEndlessPipeDrops = 400;    // what an endless pipe counts toward kMaxDrops
    static constexpr int kMaxBalloonDrops = 400;     // drops all balloons hold: they spill at once, not over time
    static constexpr int kMaxHints = 10;             // hint drawings of the Metadata record
    static constexpr int kMaxHintPoints = 30;        // points of one hint drawing (drawn lines on top of each other cost the square)
    static constexpr float kMaxCoordinate = 10000;   // world units from the origin a pose may place an item
    static constexpr float kMaxScale = 100;          // largest scale factor of a pose (either sign)
};

}  // namespace Water
