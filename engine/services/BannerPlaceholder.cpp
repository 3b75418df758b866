/*
 * Shows a band along the bottom edge, sized like an adaptive banner, and passes clicks on it to
 * AdMediation with the unit id. Open builds the widgets while the object is inactive, then Update
 * calls Fit again and again to turn HeightPixels into canvas units. There is no timer: the band
 * stays until Close or until something else destroys the object.
 */
#include "engine/services/BannerPlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Engine {

BannerPlaceholder* BannerPlaceholder::Open(const std::string& adUnitId) {
    auto* go = GameObject::Create("BannerPlaceholder");
    SceneManager::DontDestroyOnLoad(go);
    go->SetActive(false);
    auto* p = go->AddComponent<BannerPlaceholder>();
    p->adUnitId_ = adUnitId;
    p->Build();
    go->SetActive(true);
    return p;
}

// Converts the width to density-independent units (160 per inch), asks for the height in those
// units and converts back. At 480 dpi a 1080 px width is 360 units, and a height of 50 would
// become 150 px. An unknown dpi counts as 160, where both units are equal.
float BannerPlaceholder::HeightPixels() {
    float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.0f;
    float widthDp = static_cast<float>(Screen::width()) * 160.0f / dpi;
    return AdMediation::GetAdaptiveBannerHeight(widthDp) * dpi / 160.0f;
}

void BannerPlaceholder::Build() {
    auto* canvas = gameObject()->AddComponent<UI::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->match = 0.5f;

    auto* bandObject = GameObject::Create("Band", transform());
    band_ = bandObject->AddComponent<UI::RectTransform>();
    // Both anchors lie on the bottom edge and span the width, so the size's x stays 0 and only the
    // height is set. The bottom pivot makes the band grow upwards.
    band_->SetAnchors({0, 0}, {1, 0});
    band_->SetPivot({0.5f, 0});
    bandObject->AddComponent<UI::Image>()->SetColor(Color::FromHex("#2b303d"));
    auto* button = bandObject->AddComponent<UI::Button>();
    button->looks.pressedColor = Color::White();
    std::string unit = adUnitId_;
    button->onClick.AddListener(this, [unit] { AdMediation::Get().OnPlaceholderClicked(unit); });

    // A light inset with the ad mark, so the band reads as a banner and not as part of the screen.
    auto* inset = GameObject::Create("Inset", bandObject->transform())->AddComponent<UI::RectTransform>();
    inset->SetAnchors({0, 0}, {1, 1});
    // Twelve less than the band in each direction, which leaves a margin of 6 on every side.
    inset->SetSizeDelta({-12, -12});
    auto* insetImage = inset->gameObject()->AddComponent<UI::Image>();
    insetImage->SetColor(Color::FromHex("#f8cf98"));
    insetImage->raycastTarget = false;
    auto* mark = GameObject::Create("Mark", inset->transform())->AddComponent<UI::RectTransform>();
    mark->SetAnchors({0, 0}, {1, 1});
    mark->SetSizeDelta({0, 0});
    auto* text = mark->gameObject()->AddComponent<UI::Text>();
    text->SetText("AD");
    text->SetColor(Color::FromHex("#2b303d"));
    text->alignment = UI::TextAnchor::MiddleCenter;
    text->bold = true;
    text->wrap = false;
    // The band's height changes with the screen, so the text picks its size between the two limits
    // below.
    text->bestFit = true;
    text->minSize = 10;
    text->maxSize = 48;
    text->raycastTarget = false;
    Fit();
}

// Canvas units are multiplied by the scale factor on screen, so pixels are divided by it: 150 px
// at scale 1.5 is 100 units. Without a usable factor 1 is used, which also avoids dividing by
// zero.
void BannerPlaceholder::Fit() {
    auto* canvas = GetComponent<UI::Canvas>();
    float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    if (band_) band_->SetSizeDelta({0, HeightPixels() / scale});
}

// The screen may be resized while it shows.
void BannerPlaceholder::Update() { Fit(); }

void BannerPlaceholder::Close() { Destroy(gameObject()); }

}  // namespace Engine
