#pragma once

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Water {

// Registers the component types of the start-up host and the app object ("QelController", "QelAds",
// "CameraEx", "AppController", "Tracker", "EzLauncher"), the home screen and the screen services.
void RegisterHostTypes();

// Makes the first scene's application object and service host, in that order, with the app's listeners
// bound before the host's creation runs (the creation happens inside this call). Adds the services system
// to the current runtime. Call it while building the boot scene; the settings must be active already
// (Dorvel::FoundationSettings::LoadAndActivate). Returns the host's object (null when another host
// exists: the new one then removed itself).
Engine::GameObject* CreateBootObjects(Engine::Scene* scene = nullptr);

// Forgets the run-wide state of the host, the analytics and the ad rules, and puts the stand-in services
// back to a freshly started process: each game made in one process is a new launch.
void ResetBootRun();

}  // namespace Water
