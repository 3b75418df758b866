/*
 * Turns a press on a star into either a thank-you box or the store page, then closes through
 * AnsweredPopup, whose closing() keeps a later press from acting.
 */
#include "shell/ReviewController.h"

#include "engine/config/Settings.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/Localization.h"
#include "foundation/ui/PopupAlert.h"

namespace Water {

using Dorvel::Localization;

void ReviewController::Describe(Engine::TypeBuilder& t) {
    AnsweredPopup::Describe(t);
    t.Field("buttonStars", &ReviewController::buttonStars);
}

std::string ReviewController::StorePageUrl() {
    return Engine::Settings::Active().Get("storePageUrl", "https://store.waterline.invalid/app/waterline");
}

void ReviewController::Awake() {
    AnsweredPopup::Awake();
    // The star is captured by value as index + 1: buttonStars[3] passes 4, the lowest that opens
    // the store. An empty slot is skipped without shifting the numbers of the others.
    for (std::size_t i = 0; i < buttonStars.size(); ++i)
        if (Engine::UI::Button* b = buttonStars[i]) b->onClick.AddListener(this, [this, star = static_cast<int>(i) + 1] { OnClick(star); });
}

void ReviewController::OnClick(int star) {
    if (closing()) return;
    if (star < 4) {
        // Without a box the thanks are dropped, but the popup still closes below.
        if (PopupAlert* box = PopupAlert::Create(Localization::GetText("review_thanks_title"), Localization::GetText("review_thanks_message"))) {
            box->AddAction(Localization::GetText("ok"), [] {});
            box->Show();
        }
    } else {
        Engine::Platform::OpenURL(StorePageUrl());
    }
    Close();
}

}  // namespace Water
