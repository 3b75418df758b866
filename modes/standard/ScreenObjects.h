#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "foundation/prefs/SecurePrefs.h"

// Small steps the main level screen's parts share: its references may be unset in a template, so every
// show, hide and test of one tolerates null.
namespace Water::Flows::Views::ScreenObjects {

inline void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
inline void SetActive(Engine::Component* c, bool active) { SetActive(c ? c->gameObject() : nullptr, active); }
inline Engine::GameObject* ObjectOf(Engine::Component* c) { return c ? c->gameObject() : nullptr; }
inline bool IsShown(const Engine::GameObject* go) { return go && go->activeInHierarchy(); }
inline bool IsShown(Engine::Component* c) { return c && IsShown(c->gameObject()); }

// One more on a tracker counter; nothing before the store is open.
inline void AddLong(const std::string& key) {
    if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::AddLong(key, 1);
}

// The prize and offer scenes come with later features: until a scene exists its opener has nothing to show.
inline bool SceneExists(const std::string& name) {
    return Engine::Resources::Find("Scenes/" + name, {".json"}).has_value();
}

}  // namespace Water::Flows::Views::ScreenObjects
