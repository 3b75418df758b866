/*
 * Reads tabbed pages from template data and keeps one of them open. The reader registered in
 * Describe fills the page list; Start opens the tab stored in activeTab and then connects the
 * buttons, whose clicks run the same OpenTab. Each OpenTab call repaints the whole list, stores
 * the index and raises onTabChanged last, so listeners find the pages already switched.
 */
#include "foundation/ui/widgets/TabGroup.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Dorvel {

namespace {

// A missing key, a value that is not a string and an empty path all give null without trying a
// load.
std::shared_ptr<Engine::Sprite> SpriteAt(const Engine::Json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) return nullptr;
    return Engine::Sprite::Load(j[key].get<std::string>());
}

template <class C>
C* ComponentAt(const Engine::Json& j, const char* key, Engine::FieldContext& ctx) {
    if (!j.contains(key)) return nullptr;
    Engine::GameObject* go = ctx.Resolve(j[key]);
    return go ? go->GetComponent<C>() : nullptr;
}

}  // namespace

void TabGroup::Describe(Engine::TypeBuilder& t) {
    t.Field("activeColor", &TabGroup::activeColor)
        .Field("inactiveColor", &TabGroup::inactiveColor)
        .Field("activeTab", &TabGroup::activeTab)
        .Custom<TabGroup>("pages", [](TabGroup& g, const Engine::Json& j, Engine::FieldContext& ctx) {
            // Emptied before the type check, so a value that is not an array leaves no pages
            // behind when the error is thrown.
            g.pages.clear();
            if (!j.is_array()) throw Engine::Json::type_error::create(302, "a list of pages is expected", &j);
            for (const auto& p : j) {
                TabbedPage page;
                page.tab = ComponentAt<Engine::UI::Button>(p, "tab", ctx);
                page.page = p.contains("page") ? ctx.Resolve(p["page"]) : nullptr;
                page.image = ComponentAt<Engine::UI::Image>(p, "image", ctx);
                page.activeSprite = SpriteAt(p, "activeSprite");
                page.inactiveSprite = SpriteAt(p, "inactiveSprite");
                page.gameObject = p.contains("gameObject") ? ctx.Resolve(p["gameObject"]) : nullptr;
                g.pages.push_back(std::move(page));
            }
        });
}

void TabGroup::OpenTab(int index) {
    // An index that matches no entry closes everything: with 3 pages, OpenTab(5) hides all three
    // and still stores and reports 5.
    for (int j = 0; j < static_cast<int>(pages.size()); ++j) {
        TabbedPage& p = pages[static_cast<std::size_t>(j)];
        bool active = j == index;
        // A tab image takes precedence: when it is set, the button is not tinted.
        if (p.image) {
            p.image->SetSprite(active ? p.activeSprite : p.inactiveSprite);
        } else if (p.tab) {
            if (auto* own = p.tab->GetComponent<Engine::UI::Image>()) own->SetColor(active ? activeColor : inactiveColor);
        }
        if (p.page) p.page->SetActive(active);
    }
    activeTab = index;
    onTabChanged.Invoke(index);
}

void TabGroup::Start() {
    OpenTab(activeTab);
    // j is captured by value, so each button keeps its own index; reordering pages afterwards
    // would make the buttons open the wrong entries.
    for (int j = 0; j < static_cast<int>(pages.size()); ++j)
        if (auto* tab = pages[static_cast<std::size_t>(j)].tab) tab->onClick.AddListener(this, [this, j] { OpenTab(j); });
}

}  // namespace Dorvel
