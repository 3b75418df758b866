#pragma once
#include <string>

namespace Waterline {

// What a player could do on the screen at this moment, as JSON, for tools that drive the game by
// button name (the screen crawler): the loaded scenes, the fade, the input block, the loading overlay,
// an open message box, an ad on screen, and every control that a press would reach now, with its name,
// scene and rectangle in screen pixels (origin bottom-left), in the order a press by name searches.
class UiStateDump {
public:
    static std::string Json();
    // Written whole or not at all; false (logged) when the file cannot be written.
    static bool Write(const std::string& path);
};

}  // namespace Waterline
