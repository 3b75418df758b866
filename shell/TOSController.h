#pragma once
#include "shell/AnsweredPopup.h"

namespace Water {

// The terms popup of the scene "TOS": closing it records that the terms were accepted.
class TOSController : public AnsweredPopup<TOSController> {
public:
    static constexpr const char* kSceneName = "TOS";
    static constexpr const char* kAcceptedKey = "tos_accepted";

    TOSController() : AnsweredPopup(kSceneName, kAcceptedKey) {}
};

}  // namespace Water
