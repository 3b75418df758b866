#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Qel {

// The web page's visibility as the web edition hears it; kept across scenes. While an ad request is in
// progress a visibility change leaves the time scale alone.
class WebGLVisibilityState : public Engine::Component {
public:
    bool adRequestInProgress = false;

    static WebGLVisibilityState* Instance();
    void RegisterVisibilityChangeEvent(const std::string&, const std::string&) {}
    void AdRequestInProgress(bool state) { adRequestInProgress = state; }
    void JSLibCallback_VisibilityChange(const std::string& visibilityState);
};

// The web edition's bootstrap object: when made it loads the first game scene.
class ResolveFennicInit : public Engine::Component {
public:
    static ResolveFennicInit* Instance();
    void Awake() override;
};

}  // namespace Qel
