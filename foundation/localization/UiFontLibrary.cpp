/*
 * Connects the language table's font requests to the interface toolkit's fonts. Every method finds
 * fonts by key through Font::Load, and this class keeps no state of its own. LoadAsync reports
 * failure through the request's error text, AddFallback by throwing.
 */
#include "foundation/localization/UiFontLibrary.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Font.h"

namespace Dorvel {

using Engine::UI::Font;

FontLibrary::Request UiFontLibrary::LoadAsync(const std::string& key) {
    Request request;
    auto load = [request, key] {
        std::shared_ptr<Font> font = Font::Load(key);
        // The captured copy shares the error string with the returned request. It is written
        // before Complete, so whoever sees the operation done can read it.
        if (!font || !font->ok()) *request.error = "the font is missing from the font table or cannot be opened";
        request.operation.Complete();
    };
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (auto* resources = runtime ? runtime->system<Engine::ResourceSystem>() : nullptr) resources->Queue(load);
    else load();
    return request;
}

bool UiFontLibrary::HasFallback(const std::string& primaryFont, const std::string& key) const {
    std::shared_ptr<Font> primary = Font::Load(primaryFont);
    if (!primary) return false;
    for (const auto& f : primary->fallbacks())
        if (f && f->key() == key) return true;
    return false;
}

// Adds without looking for a duplicate; HasFallback answers that question.
void UiFontLibrary::AddFallback(const std::string& primaryFont, const std::string& key) {
    std::shared_ptr<Font> primary = Font::Load(primaryFont);
    if (!primary) throw std::runtime_error("the primary font " + primaryFont + " is missing");
    std::shared_ptr<Font> fallback = Font::Load(key);
    if (!fallback) throw std::runtime_error("the font is missing");
    primary->AddFallback(std::move(fallback));
}

}  // namespace Dorvel
