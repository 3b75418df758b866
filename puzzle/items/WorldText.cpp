/*
 * Draws a string into a texture and shows it through a sprite renderer. Text set before Awake is
 * stored; Awake makes the first picture, and later SetText calls remake it at once. Changing
 * fontSize, maxWidth or bold directly has no visible effect until the next rebuild.
 */
#include "puzzle/items/WorldText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace Water::Items {

void WorldText::Describe(Engine::TypeBuilder& t) {
    t.Custom<WorldText>("text", [](WorldText& w, const Engine::Json& j, Engine::FieldContext&) {
         w.SetText(j.get<std::string>());
     })
        .Field("fontSize", &WorldText::fontSize)
        .Field("color", &WorldText::color)
        .Field("maxWidth", &WorldText::maxWidth)
        .Field("bold", &WorldText::bold);
}

void WorldText::Awake() {
    awake_ = true;
    Rebuild();
}

void WorldText::SetText(std::string text) {
    text_ = std::move(text);
    if (awake_) Rebuild();
}

void WorldText::Rebuild() {
    if (!renderer_) renderer_ = GetComponent<Engine::SpriteRenderer>();
    if (!renderer_) renderer_ = gameObject()->AddComponent<Engine::SpriteRenderer>();
    // Cleared first, so every early return below leaves a size of 0 x 0.
    size_ = {};
    if (text_.empty() || fontSize <= 0) {
        renderer_->SetSprite(nullptr);
        return;
    }
    Engine::UI::TextSettings settings;
    settings.text = text_;
    settings.richText = false;
    settings.font = Engine::UI::Font::Default();
    // World units become pixels here and are divided out again for size_: a 0.4 font is laid out
    // at 80 pixels.
    settings.pixelSize = fontSize * kPixelsPerUnit;
    settings.bold = bold;
    // Drawn in white so that the renderer's tint, set below, gives the ink colour unchanged.
    settings.color = Engine::Color::White();
    settings.alignment = Engine::UI::TextAnchor::MiddleCenter;
    settings.wrap = maxWidth > 0;
    settings.maxWidth = maxWidth * kPixelsPerUnit;
    if (!settings.font) {
        renderer_->SetSprite(nullptr);
        return;
    }
    Engine::UI::TextBlock block = Engine::UI::TextLayout::Build(settings);
    if (block.empty()) {
        renderer_->SetSprite(nullptr);
        return;
    }
    auto texture = Engine::Texture::FromImage(Engine::UI::TextLayout::Rasterise(block));
    renderer_->SetSprite(Engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, kPixelsPerUnit));
    renderer_->color = color;
    size_ = block.size / kPixelsPerUnit;
}

}  // namespace Water::Items
