/*
 * Runs interface widgets inside a booted game. Each test writes a widget as template text, has
 * Make instantiate it under a canvas, attaches listeners before the first step where start-up
 * events count, and then steps the game, invokes buttons or calls the widget directly. Results are
 * read from the recorded events, from which objects are active, and from the list of opened
 * addresses. Cross-references in the templates work by id, so each ref needs an object with the
 * same id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/widgets/HintSkip.h"
#include "foundation/ui/widgets/RouletteController.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "foundation/ui/widgets/TextLinkOpener.h"
#include "foundation/ui/widgets/ToggleSetting.h"
#include "tests/support/GameHarness.h"

namespace {

using Engine::Json;

// The real game booted headless; widgets are made from template text under a canvas of their own.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Testing::GameHarness>(Testing::GameHarness::WithoutDrawing());
        // The store of an earlier game in this process may still be open: boot this one first.
        game->Step(2);
        // Waits at most ten more steps for the store to open, so a store that stays closed cannot
        // hang the set-up.
        for (int i = 0; i < 10 && !Dorvel::SecurePrefs::IsInitialized(); ++i) game->Step();
        // The list of opened addresses belongs to the platform and not to this game, so entries of
        // earlier tests could otherwise be counted.
        Engine::Platform::ClearOpenedUrls();
    }
    void TearDown() override { game.reset(); }

    // Returns the widget, not the canvas wrapped around it. The canvas is kept across scene loads
    // because the running game may change scenes while a test steps it, which would take the
    // widget away.
    Engine::GameObject* Make(const std::string& text) {
        Json node = Json::parse(text);
        Json canvas = {{"name", "Canvas"}, {"components", Json::array({{{"type", "Canvas"}}})}, {"children", Json::array({node})}};
        Engine::GameObject* root = Engine::Templates::Instantiate(canvas, "test");
        Engine::SceneManager::DontDestroyOnLoad(root);
        return root->transform()->GetChild(0)->gameObject();
    }
    static std::string Overlays(int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"(", "id": "o)" + std::to_string(i) +
                   R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}]})";
        return out;
    }
    // Gives the refs that match Overlays, so both must be called with the same n: for 2 they name
    // o0 and o1. For 0 both return an empty string, which leaves empty arrays in the template.
    static std::string Refs(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += std::string(i ? "," : "") + R"({"ref": "o)" + std::to_string(i) + R"("})";
        return out;
    }

    std::unique_ptr<Testing::GameHarness> game;
};

TEST_F(Widgets, TheRouletteRunsBackAndForthAndStops) {
    auto* go = Make(R"({"name": "R", "components": [{"type": "RectTransform"}, {"type": "RouletteController", "overlays": [)" +
                    Refs(4) + "]}], \"children\": [" + Overlays(4) + "]}");
    auto* roulette = go->GetComponent<Dorvel::RouletteController>();
    std::vector<int> seen;
    roulette->onIndexChanged.AddListener([&](int i) { seen.push_back(i); });
    // Stops at the seventh change, or after 60 steps if the roulette stalls; the assertion after
    // it then fails before the list is read past its end.
    for (int i = 0; i < 60 && seen.size() < 7; ++i) game->Step();
    ASSERT_GE(seen.size(), 7u);
    // It starts at 0 without raising an event, climbs to 3, the last of four, and turns. Each end
    // is visited once per pass, so 3 is followed by 2, and 0 by 1.
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 7), (std::vector<int>{1, 2, 3, 2, 1, 0, 1}));
    // Every overlay is shown except the highlighted one.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(roulette->overlays[static_cast<std::size_t>(i)]->gameObject()->activeSelf(), i != roulette->currentIndex);
    roulette->Stop();
    std::size_t steps = seen.size();
    int result = roulette->currentIndex;
    game->Step(30);
    EXPECT_EQ(seen.size(), steps);
    EXPECT_EQ(roulette->currentIndex, result);
    roulette->Stop();  // stopping again does nothing
}

TEST_F(Widgets, ARouletteWithTooFewOverlaysStaysStill) {
    // With no overlay or a single one there is no second index to move to, so it must come to rest
    // without a call to Stop.
    for (int n : {0, 1}) {
        auto* go = Make(R"({"name": "R", "components": [{"type": "RectTransform"}, {"type": "RouletteController", "overlays": [)" +
                        Refs(n) + "]}], \"children\": [" + Overlays(n) + "]}");
        auto* roulette = go->GetComponent<Dorvel::RouletteController>();
        int events = 0;
        roulette->onIndexChanged.AddListener([&](int) { ++events; });
        game->Step(30);
        EXPECT_EQ(events, 0) << n;
        EXPECT_EQ(roulette->currentIndex, 0);
        EXPECT_FALSE(roulette->isRunning());
    }
}

TEST_F(Widgets, TabsShowTheirPageAndReopeningStillRaisesTheEvent) {
    auto* go = Make(R"({"name": "Tabs", "components": [{"type": "RectTransform"},
        {"type": "TabGroup", "activeTab": 1, "activeColor": "#ffffff", "inactiveColor": "#808080",
         "pages": [{"tab": {"ref": "t0"}, "page": {"ref": "p0"}}, {"tab": {"ref": "t1"}, "page": {"ref": "p1"}}]}],
        "children": [
          {"name": "T0", "id": "t0", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
          {"name": "T1", "id": "t1", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
          {"name": "P0", "id": "p0", "components": [{"type": "RectTransform"}]},
          {"name": "P1", "id": "p1", "components": [{"type": "RectTransform"}]}]})");
    auto* tabs = go->GetComponent<Dorvel::TabGroup>();
    std::vector<int> changed;
    // Added before the first step, since the opening of the template's active tab 1 is itself an
    // event and would be missed later.
    tabs->onTabChanged.AddListener([&](int i) { changed.push_back(i); });
    game->Step();
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_FALSE(tabs->pages[0].page->activeSelf());
    EXPECT_TRUE(tabs->pages[1].page->activeSelf());
    EXPECT_EQ(tabs->pages[0].tab->GetComponent<Engine::UI::Image>()->color(), Engine::Color::FromHex("#808080"));
    tabs->pages[0].tab->onClick.Invoke();
    EXPECT_EQ(tabs->activeTab, 0);
    EXPECT_TRUE(tabs->pages[0].page->activeSelf());
    tabs->OpenTab(0);
    // The three entries are the start on tab 1, the click on tab 0, and the OpenTab call for the
    // tab that was already open.
    EXPECT_EQ(changed, (std::vector<int>{1, 0, 0}));
}

TEST_F(Widgets, TheSwitchChangesKnobsQuietlyOrLoudly) {
    auto* go = Make(R"({"name": "Switch", "components": [{"type": "RectTransform"}, {"type": "Button"},
        {"type": "ToggleSetting", "isOn": false, "knobOn": {"ref": "on"}, "knobOff": {"ref": "off"}}],
        "children": [{"name": "On", "id": "on", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                     {"name": "Off", "id": "off", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    auto* toggle = go->GetComponent<Dorvel::ToggleSetting>();
    std::vector<bool> raised;
    toggle->onToggleChanged.AddListener([&](bool on) { raised.push_back(on); });
    game->Step();
    EXPECT_FALSE(toggle->knobOn->gameObject()->activeSelf());
    EXPECT_TRUE(toggle->knobOff->gameObject()->activeSelf());
    // The second argument turns the event off but not the knobs. The empty list checked below also
    // shows that the start-up state raised nothing.
    toggle->SetState(true, false);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(toggle->knobOn->gameObject()->activeSelf());
    EXPECT_FALSE(toggle->knobOff->gameObject()->activeSelf());
    EXPECT_TRUE(raised.empty());
    // The switch is on after the quiet change, so the first click turns it off and the second on
    // again, each with its event.
    go->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    go->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(Widgets, TheHintLabelFollowsTheSkipMode) {
    const char* label = R"({"name": "Label", "active": false, "components": [{"type": "RectTransform"},
        {"type": "Text", "text": "scene text"}, {"type": "HintSkipText"}]})";
    struct Case {
        int mode;
        const char* text;
    };
    // Each case makes a new label, so the text of one mode cannot carry over into the next. Mode 3
    // leaves the template's own text alone.
    for (const Case& c : {Case{3, "scene text"}, Case{2, "SKIP"}, Case{0, "HINT"}, Case{1, "HINT"}}) {
        Dorvel::RemoteVars::ForceSet("skip", "mode", std::int32_t{c.mode});
        auto* go = Make(label);
        // The label is created inactive and no step follows, so the text must be chosen during
        // activation, with the mode already forced.
        go->SetActive(true);
        EXPECT_EQ(go->GetComponent<Engine::UI::Text>()->text(), c.text) << c.mode;
    }
}

TEST_F(Widgets, OnlyAClickOnAWebLinkOpensIt) {
    auto* go = Make(R"({"name": "Terms", "components": [{"type": "RectTransform", "sizeDelta": [800, 100]},
        {"type": "Text", "fontSize": 40, "alignment": "MiddleLeft",
         "text": "Read <link=\"https://example.org/terms\">terms</link> or <link=\"file:///etc/passwd\">this</link>"},
        {"type": "TextLinkOpener"}]})");
    game->Step();
    auto* opener = go->GetComponent<Dorvel::TextLinkOpener>();
    Engine::Vec2 c[4];
    go->GetComponent<Engine::UI::Text>()->rectTransform()->GetWorldCorners(c);
    Engine::UI::PointerEventData click;
    click.position = {c[0].x + 2, (c[0].y + c[2].y) / 2};  // on "Read"
    opener->OnPointerClick(click);
    EXPECT_TRUE(Engine::Platform::openedUrls().empty());
    // Clicks every 4 units along the middle of the line, so the test needs no knowledge of where
    // the glyphs of a link lie. Several clicks can hit the same link, which is why the addresses
    // are checked and not their number.
    for (float x = c[0].x; x < c[1].x; x += 4) {
        click.position = {x, (c[0].y + c[2].y) / 2};
        opener->OnPointerClick(click);
    }
    // Without at least one opened address the loop below would have nothing to check and would
    // pass. An opened file link would fail that loop.
    ASSERT_FALSE(Engine::Platform::openedUrls().empty());
    for (const auto& url : Engine::Platform::openedUrls()) EXPECT_EQ(url, "https://example.org/terms");
}

}  // namespace
