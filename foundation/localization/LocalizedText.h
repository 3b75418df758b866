#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace Dorvel {

enum class TextCase { NormalCase = 0, UpperCase = 1, LowerCase = 2 };

// Shows the entry of its text id on a label, in a letter case and with the entry's font-size factor,
// and refreshes when started, when enabled and on every language change while active.
class LocalizedText : public Engine::Component {
public:
    struct Data {
        std::string key;    // placeholder name ("0")
        std::string value;  // fixed value for this label
    };

    std::string ID;                          // text id; when empty the label keeps its text
    TextCase textCase = TextCase::NormalCase;
    std::vector<Data> data;                  // fixed placeholder values; keys unique
    Engine::WeakRef<Engine::UI::Text> text;  // the label; the one on this object when not set
    float lastScale = 0;                     // factor now applied to the label's size; 0 before the first refresh

    // languageIndex -1 is the current language.
    void Refresh(int languageIndex = -1);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Engine::TypeBuilder& t);

private:
    Engine::Event<>::ListenerId listener_ = 0;
    bool warnedNoLabel_ = false;
};

}  // namespace Dorvel
