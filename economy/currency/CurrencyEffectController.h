#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "foundation/singleton/Singleton.h"

namespace Water {

class PanelCurrency;

// The fly-to-counter effect: coin or hint icons burst from a screen point and fly into a counter while
// its number catches up with the balance, and a "+N" label pops up where they started. Made from its
// template "Singletons/Water.CurrencyEffectController" on first use and kept for the run.
class CurrencyEffectController : public Dorvel::Singleton<CurrencyEffectController> {
public:
    static void Describe(Engine::TypeBuilder& t);

    float scaleFactor = 1;                // screen width in pixels / 1242
    std::string coin, hint;               // templates of one flying icon
    std::string panelCoins, panelHints;   // templates of the "+N" label (a canvas group with a text)
    Engine::AudioClipRef soundReward;     // once when an effect starts
    Engine::AudioClipRef soundFinished;   // at every icon arrival

    // How many icons fly for an amount.
    static int IconCount(std::int64_t count);

    void SpawnCoins(int count, Engine::Vec2 position, PanelCurrency* target, Engine::Color color = {0, 0, 0, 1});
    void SpawnHints(int count, Engine::Vec2 position, PanelCurrency* target, Engine::Color color = {0, 0, 0, 1});
    // The icon flight alone: nothing for a count of 0 or no target.
    void Spawn(const std::string& icon, int count, Engine::Vec2 position, PanelCurrency* target);

    void Start() override;
    void Update() override;

private:
    void SpawnLabel(const std::string& label, int count, Engine::Vec2 position, Engine::Color color);
    void Play(const Engine::AudioClipRef& clip);
};

}  // namespace Water
