#pragma once
#include "engine/core/Component.h"

namespace Water::Flows::Views {

// The screen of a mode, made from the template "Views/" + game class by the level session.
class BaseFlowView : public Engine::Component {
public:
    // Once, right after the screen is made, before the level text is read.
    virtual void Initialize() {}
    // The level was completed; the stroke in progress is ended and drawing is off by now.
    virtual void OnCompleted() {}
    // Leaves the level and counts the press in "tracker_home_push".
    virtual void Home();
    virtual void Retry();
    // Prize wheel and ball machine behind a rewarded video; they need the ad service and the prize
    // scenes, which do not exist yet, so the base only counts the press.
    virtual void Gacha();
    virtual void GachaBall();
};

}  // namespace Water::Flows::Views
