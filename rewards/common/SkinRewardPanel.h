#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace Engine {
class GameObject;
class Random;
namespace UI {
class Button;
class Image;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// A gift from a reward list of the catalogue: which entries still give something, the grant, the
// equip, and the skin panel that shows one (glass with its smiling face, plus water, plus pencil).
class SkinRewardPanel {
public:
    // The entries with at least one named skin not owned, in list order (an empty id counts as owned).
    static std::vector<Cosmetics::SpecialReward> Candidates(const std::vector<Cosmetics::SpecialReward>& list);
    // One candidate drawn uniformly; nothing once every skin of the list is owned.
    static std::optional<Cosmetics::SpecialReward> Draw(const std::vector<Cosmetics::SpecialReward>& list, Engine::Random& random);
    // Grants every named skin (owned ones again) with badges, tracked under `reason`.
    static void Grant(const Cosmetics::SpecialReward& gift, const std::string& reason);
    // Equips every named skin that is owned: glass, then water, then pencil.
    static void Equip(const Cosmetics::SpecialReward& gift);

    // Template references (the panel's parts; any may be missing).
    Engine::GameObject* glassParent = nullptr;
    Engine::UI::Image* glass = nullptr;
    Engine::UI::Image* face = nullptr;
    Engine::GameObject* plusWater = nullptr;
    Engine::UI::Image* water = nullptr;
    Engine::GameObject* plusPencil = nullptr;
    Engine::UI::Image* pencil = nullptr;

    // Declares the parts under the screen's own field names ("panelRewardSkinItemGlass", ...).
    template <class Owner>
    static void Describe(Engine::TypeBuilder& t, SkinRewardPanel Owner::*panel);

    // Shows the parts the gift names and hides the others with their plus signs.
    void Show(const Cosmetics::SpecialReward& gift) const;
};

template <class Owner>
void SkinRewardPanel::Describe(Engine::TypeBuilder& t, SkinRewardPanel Owner::*panel) {
    auto field = [&t, panel]<class Part>(const char* name, Part SkinRewardPanel::*part) {
        t.Custom<Owner>(name, [panel, part](Owner& owner, const Engine::Json& j, Engine::FieldContext& context) {
            Engine::FieldReader<Part>::Read(j, (owner.*panel).*part, context);
        });
    };
    field("panelRewardSkinItemGlassParent", &SkinRewardPanel::glassParent);
    field("panelRewardSkinItemGlass", &SkinRewardPanel::glass);
    field("panelRewardSkinItemFace", &SkinRewardPanel::face);
    field("panelRewardSkinItemPlusWater", &SkinRewardPanel::plusWater);
    field("panelRewardSkinItemWater", &SkinRewardPanel::water);
    field("panelRewardSkinItemPlusPencil", &SkinRewardPanel::plusPencil);
    field("panelRewardSkinItemPencil", &SkinRewardPanel::pencil);
}

}  // namespace Water::Rewards
