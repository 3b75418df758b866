#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "puzzle/level/BaseFlow.h"
#include "puzzle/level/ReplayAnswer.h"

namespace Water {

// The game classes the level session can play, filled at start-up by the modes: per class the maker
// of its rules object and what a time-out adds to the retry. The session asks here and so never
// includes a mode. A class that is not registered plays without a rules object.
class GameClassRegistry {
public:
    using FlowMaker = std::function<std::unique_ptr<Flows::BaseFlow>()>;
    using TimeOutHook = std::function<void(Flows::BaseFlow* flow)>;

    struct GameClass {
        FlowMaker makeFlow;     // none: the class has no rules object
        TimeOutHook onTimeOut;  // run before the retry when the simulation clock ran out
        ReplayAnswer replay;    // how the level checker plays and judges the class (none: strokes)
    };

    static void Register(const std::string& levelClass, GameClass entry);
    static const GameClass* Find(const std::string& levelClass);
    // A class with a rules object, else false with an error logged once per class until Clear: what
    // an offer or a launcher asks before it spends anything on a class this build cannot play.
    static bool CanPlay(const std::string& levelClass);
    static void Clear();

    // A new rules object for the class, or null.
    static std::unique_ptr<Flows::BaseFlow> LoadFlow(const std::string& levelClass);
    // "Views/" + class when that screen template exists, else "".
    static std::string LoadView(const std::string& levelClass);
    static void TimedOut(const std::string& levelClass, Flows::BaseFlow* flow);

    // Run whenever a level is left through Home (the modes reset their attempt counters there).
    static inline std::function<void()> onLeaveLevel;

private:
    static std::map<std::string, GameClass>& classes();
    static std::set<std::string>& refused();
};

}  // namespace Water
