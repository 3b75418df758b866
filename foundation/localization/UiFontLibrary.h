#pragma once
#include "foundation/localization/Localization.h"

namespace Dorvel {

// The table's fonts as the interface toolkit keeps them: keys of resources/Fonts/Fonts.json. A load
// resolves on the frame after it was asked (through the runtime's resource system when there is one).
class UiFontLibrary : public FontLibrary {
public:
    Request LoadAsync(const std::string& key) override;
    bool HasFallback(const std::string& primaryFont, const std::string& key) const override;
    void AddFallback(const std::string& primaryFont, const std::string& key) override;
};

}  // namespace Dorvel
