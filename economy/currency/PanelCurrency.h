#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Water {

// A counter of coins or hints: shows the balance minus what is still flying towards it
// (`valueToBeAdded`), and the flying icons' target (`image`).
class PanelCurrency : public Engine::Component {
public:
    // One fly effect on its way to this counter: the amount it has not delivered yet.
    struct Flight {
        std::int64_t remaining = 0;
    };

    static void Describe(Engine::TypeBuilder& t);

    std::int64_t lastValue = -1;             // the number shown; -1 until the first update
    Engine::UI::Text* valueText = nullptr;   // the number
    std::int64_t valueToBeAdded = 0;         // in the balance but not shown yet; 0 at rest
    Engine::UI::Image* image = nullptr;      // the icon: first image among the children, found at start

    virtual std::int64_t GetCurrentValue() const { return 0; }

    // Effects register their flight; valueToBeAdded becomes the sum of every flight still running, so
    // two effects on one counter add up instead of overwriting each other.
    void AddFlight(const std::shared_ptr<Flight>& flight);
    void RefreshFlights();
    // Where the icons land: the icon's position, else the counter's own.
    Engine::Vec2 TargetPosition() const;

    void Start() override;
    void Update() override;

protected:
    void UpdateValue();

private:
    std::vector<std::weak_ptr<Flight>> flights_;
};

// The coin counter; a click opens the shop.
class PanelCoins : public PanelCurrency {
public:
    static void Describe(Engine::TypeBuilder& t) { PanelCurrency::Describe(t); }
    // The most recently enabled coin counter that is still enabled, or null.
    static PanelCoins* Instance();
    // The shop opener; the shell fills it at start-up.
    static inline std::function<void()> openShop;

    std::int64_t GetCurrentValue() const override;
    void OnClick();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Engine::WeakRef<PanelCoins>>& activePanelCoins() { return active_; }

private:
    static inline std::vector<Engine::WeakRef<PanelCoins>> active_;
};

// The hint counter.
class PanelHints : public PanelCurrency {
public:
    static void Describe(Engine::TypeBuilder& t) { PanelCurrency::Describe(t); }
    static PanelHints* Instance();

    std::int64_t GetCurrentValue() const override;
    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Engine::WeakRef<PanelHints>>& activePanelHints() { return active_; }

private:
    static inline std::vector<Engine::WeakRef<PanelHints>> active_;
};

}  // namespace Water
