/*
 * Shows one localized entry on a label. Start, a later enable and each refresh event all run
 * Refresh(-1), which gets text and factor from the language table, applies the letter case, then
 * sets the label's text and font size. The label's own size is the only record of the scene's
 * size, so lastScale must match the factor it now carries. Describe fills the fields from scene
 * JSON.
 */
#include "foundation/localization/LocalizedText.h"

#include <cmath>

#include "engine/core/Log.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/TextCase.h"

namespace Dorvel {

namespace {

int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }  // the default rounding mode is to even

}  // namespace

void LocalizedText::Awake() {
    if (!text) text = GetComponent<Engine::UI::Text>();
}

void LocalizedText::Start() { Refresh(-1); }

void LocalizedText::OnEnable() {
    // An id of 0 means not listening, so enabling twice adds no second listener.
    if (!listener_) listener_ = Localization::OnRefreshLabels().AddListener(this, [this] { Refresh(-1); });
    // The first enable comes before Start, which refreshes; later enables catch up here.
    if (started()) Refresh(-1);
}

void LocalizedText::OnDisable() {
    if (listener_) Localization::OnRefreshLabels().RemoveListener(listener_);
    // Back to 0, or the next enable would not listen again.
    listener_ = 0;
}

void LocalizedText::Refresh(int languageIndex) {
    // Before the first refresh the label has its scene size, which is factor 1; this also keeps
    // the division below from dividing by zero.
    if (lastScale == 0) lastScale = 1;
    if (ID.empty()) return;
    Localization::Data map;
    // If a key is listed twice, the later value wins.
    for (const Data& d : data) map[d.key] = d.value;
    if (!Localization::IsReady()) {
        Engine::Log::Warning("Localization instance does not exist, please put assign one to an object in the scene.");
        return;
    }
    std::string value;
    float scale = 1;
    if (languageIndex == -1) {
        // An empty list takes the overload without data, which leaves {{0}} as typed; passing the
        // empty map would blank it.
        value = data.empty() ? Localization::GetText(ID) : Localization::GetText(ID, map);
        scale = Localization::GetScale(ID);
    } else {
        value = data.empty() ? Localization::GetText(ID, languageIndex) : Localization::GetText(ID, languageIndex, map);
        scale = Localization::GetScale(ID, languageIndex);
    }
    // The case is applied after the placeholders are filled, so their values change case too.
    if (textCase == TextCase::UpperCase) value = ToUpperText(value);
    else if (textCase == TextCase::LowerCase) value = ToLowerText(value);

    if (!text) text = GetComponent<Engine::UI::Text>();
    Engine::UI::Text* label = text.get();
    if (!label) {
        // Logged once per component, as refreshes repeat with every language change.
        if (!warnedNoLabel_) Engine::Log::Warning("The localised text " + ID + " on " + gameObject()->name() + " has no label to drive.");
        warnedNoLabel_ = true;
        return;
    }
    label->SetText(value);
    // The size set in the scene is the size for factor 1: undo the last factor, then apply the new one.
    int base = RoundHalfEven(label->fontSize() / static_cast<double>(lastScale));
    // With size 40 and factor 0.8 the label gets 32; at a later factor of 1, 32 / 0.8 gives 40
    // again.
    label->SetFontSize(RoundHalfEven(base * static_cast<double>(scale)));
    // Stored only once the size is set; the early returns above leave size and factor matching.
    lastScale = scale;
}

void LocalizedText::Describe(Engine::TypeBuilder& t) {
    t.Field("ID", &LocalizedText::ID)
        .Field("text", &LocalizedText::text)
        .Custom<LocalizedText>("textCase", [](LocalizedText& c, const Engine::Json& j, Engine::FieldContext& ctx) {
            if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) c.textCase = static_cast<TextCase>(j.get<int>());
            else if (j == "NormalCase") c.textCase = TextCase::NormalCase;
            else if (j == "UpperCase") c.textCase = TextCase::UpperCase;
            else if (j == "LowerCase") c.textCase = TextCase::LowerCase;
            else Engine::Log::Error("In " + ctx.source + ", textCase must be 0, 1, 2 or NormalCase, UpperCase, LowerCase.");
        })
        .Custom<LocalizedText>("data", [](LocalizedText& c, const Engine::Json& j, Engine::FieldContext& ctx) {
            c.data.clear();
            if (!j.is_array()) {
                Engine::Log::Error("In " + ctx.source + ", data must be a list of {\"key\", \"value\"}.");
                return;
            }
            for (const auto& e : j) {
                if (!e.is_object() || !e.contains("key") || !e["key"].is_string()) {
                    Engine::Log::Error("In " + ctx.source + ", a data entry has no key; skipped.");
                    continue;
                }
                // A string is taken as it is, other JSON as its written form (50 gives "50"), and
                // a missing value as empty.
                std::string value = e.contains("value") && e["value"].is_string() ? e["value"].get<std::string>()
                                    : e.contains("value") ? e["value"].dump() : std::string{};
                c.data.push_back({e["key"].get<std::string>(), value});
            }
        });
}

}  // namespace Dorvel
