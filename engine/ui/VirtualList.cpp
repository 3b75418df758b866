/*
 * Shows a long list with few row objects by working out from the scroll position which indices are
 * needed. Refresh runs every frame and after SetCount: it sizes the content, hides rows that left
 * the range, then places and binds the ones that entered. A row object is either in shown_, keyed
 * by its index, or waiting hidden in pool_, and Take draws on that pool before making a new one.
 */
#include "engine/ui/VirtualList.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::UI {

void VirtualList::Describe(TypeBuilder& t) {
    t.Field("scrollRect", &VirtualList::scrollRect)
        .Field("rowTemplate", &VirtualList::rowTemplate)
        .Field("rowHeight", &VirtualList::rowHeight)
        .Field("spacing", &VirtualList::spacing)
        .Field("paddingTop", &VirtualList::paddingTop)
        .Field("paddingBottom", &VirtualList::paddingBottom);
}

// Returns every shown row to the pool first, because Refresh binds only rows that are not in
// shown_. Keeping them there would leave old contents on screen. A negative count becomes 0.
void VirtualList::SetCount(int count, std::function<void(int, GameObject*)> bind) {
    count_ = std::max(0, count);
    bind_ = std::move(bind);
    for (auto& [i, go] : shown_) {
        go->SetActive(false);
        pool_.push_back(go);
    }
    shown_.clear();
    Refresh();
}

GameObject* VirtualList::RowObject(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second;
}

// Prefers a pooled row, then the factory, then the template; null when there is neither a factory
// nor a template path.
GameObject* VirtualList::Take() {
    if (!pool_.empty()) {
        GameObject* go = pool_.back();
        pool_.pop_back();
        return go;
    }
    if (factory_) return factory_(transform());
    if (rowTemplate.empty()) return nullptr;
    return Templates::Instantiate(rowTemplate, transform());
}

void VirtualList::Refresh() {
    if (!scrollRect) scrollRect = gameObject()->GetComponentInParent<ScrollRect>();
    RectTransform* own = GetComponent<RectTransform>();
    if (!own || !scrollRect) return;
    float step = rowHeight + spacing;
    float height = paddingTop + paddingBottom + count_ * rowHeight + std::max(0, count_ - 1) * spacing;
    // The tolerance avoids setting the size again each frame over a rounding difference. This
    // comes before the bounds are read, since they depend on the content's height.
    if (std::fabs(own->size().y - height) > 0.01f) own->SetSizeWithCurrentAnchors(1, height);
    // How far the content's top edge has scrolled above the view's top edge.
    Rect view = scrollRect->ViewBounds(), content = scrollRect->ContentBounds();
    float scrolled = (content.y + content.height) - (view.y + view.height);
    // With rows of 100, no spacing or padding, a view of 400 and 250 scrolled, first is 2 - 1 = 1,
    // visible is 4 + 2 = 6 and last is 8. Rows 1 to 7 exist while 2 to 6 are in view. A step of 0
    // or less gives no row positions to divide by, so the whole list is shown.
    int first = step > 0 ? static_cast<int>(std::floor((scrolled - paddingTop) / step)) - 1 : 0;
    int visible = step > 0 ? static_cast<int>(std::ceil(view.height / step)) + 2 : count_;
    first = std::clamp(first, 0, count_);
    int last = std::clamp(first + visible + 1, first, count_);
    // Rows are released before new ones are taken, so one that leaves at the top can come back at
    // the bottom in the same pass.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->first < first || it->first >= last) {
            it->second->SetActive(false);
            pool_.push_back(it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i < last; ++i) {
        if (shown_.count(i)) continue;
        GameObject* row = Take();
        if (!row) break;
        shown_[i] = row;
        if (auto* r = row->GetComponent<RectTransform>()) {
            // Anchored to the content's top edge at full width, with y growing downwards as a
            // negative offset: row 3 with height 100, spacing 10 and top padding 20 sits at -350.
            r->SetAnchors({0, 1}, {1, 1});
            r->SetPivot({0.5f, 1});
            r->SetSizeDelta({0, rowHeight});
            r->SetAnchoredPosition({0, -(paddingTop + i * step)});
        }
        row->SetActive(true);
        if (bind_) bind_(i, row);
    }
    first_ = first;
    last_ = last;
}

}  // namespace Engine::UI
