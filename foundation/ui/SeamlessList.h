#pragma once
#include <map>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Dorvel {

// A vertical list of equal-height rows on the content rectangle of a scroll view that keeps only the
// rows in sight under itself and parks the others, inactive, in a hidden holder.
class SeamlessList : public Engine::Component {
public:
    Engine::UI::ScrollRect* scrollRect = nullptr;  // the enclosing scroll view; the nearest one above when not set
    int paddingTop = 0;                            // interface units above the first row
    int paddingBottom = 0;                         // below the last row
    int spacing = 0;                               // between rows
    int itemHeight = 100;                          // every row's height
    Engine::UI::RectTransform* footer = nullptr;   // optional: kept last, under the last row

    // Appends a row (parked until it is in sight). For a row already listed: false when parked, else
    // whether it has a parent. Otherwise whether the list's child count lies in the visible window.
    bool Add(Engine::Transform* item);
    // Inserts a row at index; answers whether index lies in the visible window.
    bool Insert(int index, Engine::Transform* item);
    // Forgets a row and leaves its object where it is.
    void Remove(Engine::Transform* item);
    // Forgets every row; the next pass parks those that were shown.
    void Clear();
    Engine::Transform* Get(int index) const;
    bool Contains(Engine::Transform* item) const { return childrenDict_.count(item) > 0; }
    int Count() const { return static_cast<int>(children_.size()); }
    // Scrolls so that the item comes into view.
    void SnapOnItem(Engine::Transform* item);
    // Makes the hidden holder once.
    void Init();
    Engine::UI::RectTransform* RectTransform();

    int contentHeight() const { return contentHeight_; }
    const std::vector<Engine::Transform*>& activeChildren() const { return activeChildren_; }
    Engine::Transform* purgatory() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Describe(Engine::TypeBuilder& t);

private:
    struct Window {
        int first = 0, end = 0;
    };
    Window VisibleWindow(int n);
    void Park(Engine::Transform* item);
    bool Alive(Engine::Transform* item) const;

    std::vector<Engine::Transform*> children_;  // all rows, in list order
    std::set<Engine::Transform*> childrenDict_;
    std::vector<Engine::Transform*> activeChildren_;
    std::set<Engine::Transform*> activeChildrenDict_;
    std::vector<Engine::Transform*> lastActiveChildren_;
    std::map<Engine::Transform*, Engine::WeakRef<Engine::GameObject>> lives_;  // so that destroyed rows are noticed
    Engine::WeakRef<Engine::GameObject> purgatory_;
    Engine::WeakRef<Engine::UI::RectTransform> rect_;
    int contentHeight_ = 0;
};

}  // namespace Dorvel
