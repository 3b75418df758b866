#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Water {

class InkUI;
class PanelCoins;

// The view of the game-widget showcase: dresses its ink swatches and wires a grant button that pays
// coins through the wallet and flies them into the coin counter.
class GameWidgetShowcase : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder& t);

    std::vector<InkUI*> inks;            // swatches, dressed with inkIds in order
    std::vector<std::string> inkIds;
    Engine::UI::Button* grant = nullptr;  // pays 50 coins with the fly effect
    PanelCoins* coins = nullptr;
    Engine::UI::Text* rouletteLabel = nullptr;  // shows the highlighted roulette choice

    void Awake() override;
    void Start() override;
};

}  // namespace Water
