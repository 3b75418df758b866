#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {

class ScrollRect;
class RectTransform;

// A vertical list of equal rows where only the rows in view (plus one either side) exist as objects;
// rows leaving the view are reused for the rows coming in. Sits on the scroll list's content rect,
// which it sizes to the whole list. Rows are made from the template at `rowTemplate` (or by a factory)
// and filled by the bind callback.
class VirtualList : public Component {
public:
    static void Describe(TypeBuilder& t);

    ScrollRect* scrollRect = nullptr;  // the enclosing scroll list; found above when not set
    std::string rowTemplate;           // resource path of the row template ("Views/ShopRow")
    float rowHeight = 100;             // canvas units
    float spacing = 0;
    float paddingTop = 0, paddingBottom = 0;

    // Sets the number of rows and how a row object shows row i; rebinds what is shown.
    void SetCount(int count, std::function<void(int, GameObject*)> bind);
    int count() const { return count_; }
    // The rows [first, last) that exist now.
    int firstShown() const { return first_; }
    int lastShown() const { return last_; }
    GameObject* RowObject(int index) const;
    int liveRows() const { return static_cast<int>(shown_.size() + pool_.size()); }

    // Makes row objects in code instead of from the template.
    void SetRowFactory(std::function<GameObject*(Transform* parent)> factory) { factory_ = std::move(factory); }

    void Refresh();
    void LateUpdate() override { Refresh(); }

private:
    GameObject* Take();

    int count_ = 0;
    std::function<void(int, GameObject*)> bind_;
    std::function<GameObject*(Transform*)> factory_;
    std::map<int, GameObject*> shown_;
    std::vector<GameObject*> pool_;
    int first_ = 0, last_ = 0;
};

}  // namespace Engine::UI
