/*
 * Keeps a currency label in step with the wallet while icons are still in flight. Each frame the
 * undelivered amount is taken off the balance, which GetCurrentValue reads for the currency at
 * hand, and the text is rewritten only when the result changes. Enabled counters sit in one static
 * list per currency, and the last live entry is the one Instance returns.
 */
#include "economy/currency/PanelCurrency.h"

#include <algorithm>

#include "economy/wallet/Wallet.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/NumberText.h"

namespace Water {

namespace {

template <class T>
void Remove(std::vector<Engine::WeakRef<T>>& list, const T* panel) {
    // Dead references go in the same pass, so counters that were destroyed do not pile up in the
    // list.
    std::erase_if(list, [panel](const Engine::WeakRef<T>& w) { return !w.get() || w.get() == panel; });
}

template <class T>
T* Last(std::vector<Engine::WeakRef<T>>& list) {
    while (!list.empty() && !list.back().get()) list.pop_back();
    return list.empty() ? nullptr : list.back().get();
}

}  // namespace

void PanelCurrency::Describe(Engine::TypeBuilder& t) {
    t.Field("valueText", &PanelCurrency::valueText).Field("image", &PanelCurrency::image);
}

void PanelCurrency::Start() {
    if (!image) {
        for (auto* candidate : GetComponentsInChildren<Engine::UI::Image>(true))
            if (candidate->gameObject() != gameObject()) {
                image = candidate;
                break;
            }
    }
    UpdateValue();
}

void PanelCurrency::Update() { UpdateValue(); }

void PanelCurrency::UpdateValue() {
    // With a balance of 120 and 20 still flying the label reads 100. It follows a flight's
    // progress only after RefreshFlights has summed the flights again.
    std::int64_t shown = GetCurrentValue() - valueToBeAdded;
    if (shown == lastValue) return;
    lastValue = shown;
    if (valueText) valueText->SetText(Dorvel::NumberText::Int(shown));
}

void PanelCurrency::AddFlight(const std::shared_ptr<Flight>& flight) {
    flights_.push_back(flight);
    RefreshFlights();
}

void PanelCurrency::RefreshFlights() {
    // Must come before the sum, which uses lock() without a null check. The counter holds flights
    // weakly, so one whose owner is gone simply stops holding back its amount.
    std::erase_if(flights_, [](const std::weak_ptr<Flight>& f) { return f.expired(); });
    std::int64_t sum = 0;
    for (auto& f : flights_) sum += f.lock()->remaining;
    valueToBeAdded = sum;
}

Engine::Vec2 PanelCurrency::TargetPosition() const {
    if (image && image->transform()) return image->transform()->position();
    return transform()->position();
}

PanelCoins* PanelCoins::Instance() { return Last(active_); }
std::int64_t PanelCoins::GetCurrentValue() const { return Wallet::Coins(); }

void PanelCoins::Awake() {
    if (auto* button = GetComponent<Engine::UI::Button>()) button->onClick.AddListener(this, [this] { OnClick(); });
}

void PanelCoins::OnClick() {
    if (openShop) openShop();
}

void PanelCoins::OnEnable() {
    // Removing first keeps one entry per counter and puts a re-enabled one at the end, where
    // Instance looks.
    Remove(active_, this);
    active_.emplace_back(this);
}

void PanelCoins::OnDisable() { Remove(active_, this); }

PanelHints* PanelHints::Instance() { return Last(active_); }
std::int64_t PanelHints::GetCurrentValue() const { return Wallet::Hints(); }

void PanelHints::OnEnable() {
    Remove(active_, this);
    active_.emplace_back(this);
}

void PanelHints::OnDisable() { Remove(active_, this); }

}  // namespace Water
