#pragma once
#include <chrono>
#include <thread>

namespace Testing {

// How long a test waits for a real server or another thread: minutes, so that a machine with every
// core busy (or a sanitised build, ten times slower) passes what a quiet one passes; a hang still ends.
inline constexpr std::chrono::minutes kServerWait{5};

// Calls step (a frame, a poll) until done() holds or kServerWait has passed; true when done.
template <class Done, class Step>
bool WaitForServer(Done done, Step step) {
    const auto until = std::chrono::steady_clock::now() + kServerWait;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Testing
