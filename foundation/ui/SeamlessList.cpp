/*
 * Keeps a long list cheap by showing just the rows inside a computed window. Add and Insert record
 * a row and park it; LateUpdate does the layout: it drops destroyed rows, sizes the content,
 * places the rows of the current window and parks those that left it. A new row therefore appears
 * at the next LateUpdate, whatever Add answered. children_ holds the order, childrenDict_ answers
 * membership and lives_ tells whether a row still exists, so they change together, except in
 * Clear.
 */
#include "foundation/ui/SeamlessList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Dorvel {

using Engine::GameObject;
using Engine::Transform;
using Engine::UI::RectTransform;

void SeamlessList::Awake() {
    if (!scrollRect) scrollRect = GetComponentInParent<Engine::UI::ScrollRect>();
    Init();
}

RectTransform* SeamlessList::RectTransform() {
    if (!rect_) rect_ = GetComponent<Engine::UI::RectTransform>();
    return rect_.get();
}

// Called from Awake, Add and Insert, so rows can be added before Awake has run; later calls do
// nothing while the holder lives. The holder is kept across scene loads, which is why OnDestroy
// has to destroy it.
void SeamlessList::Init() {
    if (purgatory_) return;
    GameObject* holder = GameObject::Create("Purgatory");
    auto* rect = holder->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    Engine::SceneManager::DontDestroyOnLoad(holder);
    purgatory_ = holder;
}

Transform* SeamlessList::purgatory() const { return purgatory_ ? purgatory_->transform() : nullptr; }

void SeamlessList::OnDestroy() {
    if (purgatory_) Engine::Destroy(purgatory_.get());
}

// Looks the row up by pointer value without touching the object, which may already be destroyed;
// an unknown row counts as dead.
bool SeamlessList::Alive(Transform* item) const {
    auto it = lives_.find(item);
    return it != lives_.end() && it->second;
}

// Answers the half-open range from first to end. With a viewport of 450, itemHeight 100, spacing
// 10 and scroll 250, visible is 5 + 2 = 7 and first is floor(250 / 110) = 2, so out of 20 rows
// those from 2 to 8 are shown.
SeamlessList::Window SeamlessList::VisibleWindow(int n) {
    Window w;
    if (itemHeight <= 0) return w;
    float viewport = 0;
    if (scrollRect) {
        if (scrollRect->viewport) viewport = scrollRect->viewport->rect().height;
        else if (auto* own = scrollRect->GetComponent<Engine::UI::RectTransform>()) viewport = own->rect().height;
    }
    int visible = static_cast<int>(std::ceil(viewport / static_cast<float>(itemHeight))) + 2;
    float scroll = RectTransform() ? RectTransform()->anchoredPosition().y : 0;
    w.first = std::max(0, static_cast<int>(std::floor(scroll / static_cast<float>(spacing + itemHeight))));
    w.end = std::min(w.first + visible, n);
    // Scrolled past the last row, first can exceed n; the window is then empty instead of
    // reversed.
    if (w.end < w.first) w.end = w.first;
    return w;
}

void SeamlessList::Park(Transform* item) {
    item->gameObject()->SetActive(false);
    if (Transform* holder = purgatory()) item->SetParent(holder, false);
}

bool SeamlessList::Add(Transform* item) {
    if (!item) return false;
    Init();
    if (childrenDict_.count(item)) return item->parent() == purgatory() ? false : item->parent() != nullptr;
    Park(item);
    children_.push_back(item);
    childrenDict_.insert(item);
    lives_[item] = item->gameObject();
    int childCount = transform()->childCount();
    Window w = VisibleWindow(Count());
    return childCount >= w.first && childCount < w.end;
}

bool SeamlessList::Insert(int index, Transform* item) {
    if (!item) return false;
    Init();
    if (childrenDict_.count(item)) return item->parent() == purgatory() ? false : item->parent() != nullptr;
    Park(item);
    // With 5 rows, -3 becomes 0 and 99 becomes 5, which appends; the answer below uses the clamped
    // index.
    index = std::clamp(index, 0, Count());
    children_.insert(children_.begin() + index, item);
    childrenDict_.insert(item);
    lives_[item] = item->gameObject();
    Window w = VisibleWindow(Count());
    return index >= w.first && index < w.end;
}

void SeamlessList::Remove(Transform* item) {
    if (!childrenDict_.count(item)) return;
    std::erase(children_, item);
    childrenDict_.erase(item);
    // Without this the next LateUpdate could park the row, though Remove leaves its object alone.
    std::erase(lastActiveChildren_, item);
    lives_.erase(item);
}

// lastActiveChildren_ and lives_ stay filled: through them the next LateUpdate finds the rows
// still shown and parks them. Emptying them here would leave old rows on screen.
void SeamlessList::Clear() {
    children_.clear();
    childrenDict_.clear();
}

Transform* SeamlessList::Get(int index) const {
    return index >= 0 && index < Count() ? children_[static_cast<size_t>(index)] : nullptr;
}

void SeamlessList::LateUpdate() {
    // Rows destroyed elsewhere leave the list.
    for (auto it = children_.begin(); it != children_.end();) {
        if (Alive(*it)) {
            ++it;
            continue;
        }
        childrenDict_.erase(*it);
        std::erase(lastActiveChildren_, *it);
        lives_.erase(*it);
        it = children_.erase(it);
    }
    // After Clear this list can hold rows that children_ no longer has, so the loop above misses
    // them; dead ones must go before Park uses them.
    std::erase_if(lastActiveChildren_, [this](Transform* t) { return !Alive(t); });

    const int n = Count();
    contentHeight_ = paddingTop + itemHeight * n + spacing * std::max(n - 1, 0) + paddingBottom;
    Engine::UI::RectTransform* own = RectTransform();
    if (own) {
        own->SetSizeWithCurrentAnchors(1, static_cast<float>(contentHeight_));
        if (scrollRect && scrollRect->content && scrollRect->content != own)
            own->SetSizeWithCurrentAnchors(0, scrollRect->content->rect().width);
    }
    if (footer) {
        Engine::Vec2 p = footer->transform()->localPosition();
        footer->transform()->SetLocalPosition({p.x, -static_cast<float>(contentHeight_)});
    }

    Window w = VisibleWindow(n);
    activeChildren_.clear();
    activeChildrenDict_.clear();
    for (int i = w.first; i < w.end; ++i) {
        Transform* row = children_[static_cast<size_t>(i)];
        activeChildren_.push_back(row);
        activeChildrenDict_.insert(row);
        row->SetParent(transform(), false);
        // Downwards is negative y: with paddingTop 20, itemHeight 100 and spacing 10, row 2 sits
        // at -240.
        row->SetLocalPosition({0, -static_cast<float>(paddingTop + i * (itemHeight + spacing))});
        row->gameObject()->SetActive(true);
    }
    for (Transform* row : lastActiveChildren_)
        if (!activeChildrenDict_.count(row)) Park(row);
    lastActiveChildren_ = activeChildren_;
    if (footer) footer->transform()->SetAsLastSibling();
}

void SeamlessList::SnapOnItem(Transform* item) {
    if (!item || !scrollRect || !RectTransform()) return;
    float height = RectTransform()->rect().height;
    if (height <= 0) return;
    scrollRect->SetVerticalNormalizedPosition((item->localPosition().y + itemHeight / 2.0f) / height);
}

void SeamlessList::Describe(Engine::TypeBuilder& t) {
    t.Field("scrollRect", &SeamlessList::scrollRect)
        .Field("paddingTop", &SeamlessList::paddingTop)
        .Field("paddingBottom", &SeamlessList::paddingBottom)
        .Field("spacing", &SeamlessList::spacing)
        .Field("itemHeight", &SeamlessList::itemHeight)
        .Field("footer", &SeamlessList::footer);
}

}  // namespace Dorvel
