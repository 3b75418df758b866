/*
 * Builds a message box from a template, fills its buttons one by one and keeps a count of the
 * boxes on display. Create sets the texts, AddAction claims the next button slot, and Show punches
 * the window and counts the box. The count falls on destruction rather than in Close, so a box
 * that goes away by another route is taken off too.
 */
#include "foundation/ui/PopupAlert.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/WindowPunch.h"

namespace Water {

void PopupAlert::Describe(Engine::TypeBuilder& t) {
    t.Field("window", &PopupAlert::window)
        .Field("textTitle", &PopupAlert::textTitle)
        .Field("textMessage", &PopupAlert::textMessage)
        .Field("buttons", &PopupAlert::buttons)
        .Field("buttonTexts", &PopupAlert::buttonTexts);
}

PopupAlert* PopupAlert::Create(const std::string& title, const std::string& message) {
    Engine::GameObject* made = Engine::Templates::Instantiate(kTemplate);
    PopupAlert* box = made ? made->GetComponent<PopupAlert>() : nullptr;
    if (!box) {
        Engine::Log::Error("The message box template \"" + std::string(kTemplate) + "\" could not be made.");
        // An instance without the component is removed, so a failed call leaves no stray object
        // behind.
        if (made) Engine::Destroy(made);
        return nullptr;
    }
    if (box->textTitle) box->textTitle->SetText(title);
    if (box->textMessage) box->textMessage->SetText(message);
    return box;
}

void PopupAlert::AddAction(const std::string& text, std::function<void()> callback) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttons.size())) return;
    Engine::UI::Button* button = buttons[buttonIndex];
    if (buttonIndex < static_cast<int>(buttonTexts.size()) && buttonTexts[buttonIndex])
        buttonTexts[buttonIndex]->SetText(text);
    // Advances even over an unset button, so that buttons and labels stay paired by index.
    ++buttonIndex;
    if (!button) return;
    button->gameObject()->SetActive(true);
    // The callback may destroy the box itself, so the click holds a weak reference and closes only
    // a box that is still alive.
    Engine::WeakRef<PopupAlert> self(this);
    button->onClick.AddListener(this, [self, callback = std::move(callback)] {
        if (callback) callback();
        if (auto* box = self.get()) box->Close();
    });
}

void PopupAlert::Show() {
    Dorvel::PunchWindow(window);
    // Only a shown box counts, so that one made and dropped unseen leaves the count of the others alone.
    if (!shown_) ++Counter;
    shown_ = true;
}

void PopupAlert::Close() { Engine::Destroy(gameObject()); }

void PopupAlert::OnDestroy() {
    if (shown_) Counter = std::max(Counter - 1, 0);
    shown_ = false;
}

}  // namespace Water
