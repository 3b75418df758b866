// Every label of every screen, in every language and at a tall and a narrow screen, must fit its box:
// its laid-out block stays inside its rectangle (a text that wraps where the box has no room for a
// second line overflows its height), and it keeps clear of the icons beside it.
#include <gtest/gtest.h>

#include "modes/bonus/BonusFlowView.h"
#include "modes/boss/BossFlowView.h"
#include "modes/boss/LivesFlowView.h"
#include "modes/flip/FlipFlowView.h"
#include "modes/precise/PreciseFlowView.h"
#include "modes/turnon/TurnOnFlowView.h"
#include "modes/dontdrop/DontDropFlowView.h"
#include "modes/events/EventFlowViews.h"
#include "engine/core/GameObject.h"
#include "puzzle/level/GameController.h"
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/LocalizedText.h"
#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/level/LevelDirectory.h"
#include "foundation/ui/PanelFade.h"
#include "engine/ui/Selectable.h"
#include "rewards/race/RaceController.h"
#include "shell/LevelsController.h"
#include "foundation/remote/RemoteVars.h"
#include "shell/GDPRController.h"
#include "shell/MainController.h"
#include "shell/NewMenuController.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using Engine::Rect;
using Engine::Vec2;

constexpr float kSlack = 1.5f;  // canvas units a block may pass its box by (rounding of the rasteriser)
constexpr float kIconGap = 2;   // canvas units a label keeps from an icon beside it

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1080, 1920}, {443, 960}};

std::string PathOf(const Engine::GameObject* object) {
    std::string path = object->name();
    for (auto* t = object->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

// Screen-space bounding box of four world corners.
Rect Bounds(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect WorldRect(Engine::UI::RectTransform* r, Rect local) {
    const Engine::Transform* t = r->transform();
    Vec2 c[4] = {t->TransformPoint({local.x, local.y}), t->TransformPoint({local.x + local.width, local.y}),
                 t->TransformPoint({local.x + local.width, local.y + local.height}),
                 t->TransformPoint({local.x, local.y + local.height})};
    return Bounds(c);
}

// The opaque part of a sprite as fractions of its rect (0..1, origin bottom-left): a glow's translucent
// rays are light behind a label, not a picture it can touch.
Rect SolidFraction(const Engine::Sprite& sprite) {
    const auto& texture = sprite.texture();
    if (!texture) return {0, 0, 1, 1};
    const auto& pixels = texture->image();
    Rect r = sprite.rect();
    if (pixels.empty() || r.width <= 0 || r.height <= 0) return {0, 0, 1, 1};
    int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.x + r.width);
    int top0 = pixels.height() - static_cast<int>(r.y + r.height), top1 = pixels.height() - static_cast<int>(r.y);
    int minX = x1, maxX = -1, minTop = top1, maxTop = -1;
    for (int y = std::max(0, top0); y < std::min(pixels.height(), top1); ++y)
        for (int x = std::max(0, x0); x < std::min(pixels.width(), x1); ++x)
            if (pixels.pixels()[static_cast<size_t>(y) * static_cast<size_t>(pixels.width()) + static_cast<size_t>(x)].a >= 230)
                minX = std::min(minX, x), maxX = std::max(maxX, x), minTop = std::min(minTop, y), maxTop = std::max(maxTop, y);
    if (maxX < 0) return {0, 0, 0, 0};
    float fx = (minX - x0) / r.width, fw = (maxX + 1 - minX) / r.width;
    float fy = (top1 - (maxTop + 1)) / r.height, fh = (maxTop + 1 - minTop) / r.height;
    return {fx, fy, fw, fh};
}

// Where an image's picture is drawn: its rectangle, narrowed to the picture's aspect when it keeps it
// and, for a simple picture, to its solid part.
Rect DrawnRect(Engine::UI::Image* image, Engine::UI::RectTransform* r) {
    Rect local = r->rect();
    if (image->preserveAspect && image->sprite()) {
        Vec2 s = image->sprite()->size();
        if (s.x > 0 && s.y > 0) {
            float k = std::min(local.width / s.x, local.height / s.y);
            Vec2 d{s.x * k, s.y * k};
            local = {local.x + (local.width - d.x) / 2, local.y + (local.height - d.y) / 2, d.x, d.y};
        }
    }
    if (image->sprite() && image->type == Engine::UI::ImageType::Simple) {
        Rect f = SolidFraction(*image->sprite());
        local = {local.x + f.x * local.width, local.y + f.y * local.height, f.width * local.width, f.height * local.height};
    }
    // A turned picture (a spinning wheel) is taken upright about its centre: the bounds of its turned
    // corners would reach far past a round picture.
    const Engine::Transform* t = r->transform();
    float turn = std::fmod(std::fabs(t->rotation()), 90.0f);
    if (turn > 0.5f && turn < 89.5f) {
        Vec2 c = t->TransformPoint({local.x + local.width / 2, local.y + local.height / 2});
        Vec2 ls = t->lossyScale();
        float w = local.width * std::fabs(ls.x), h = local.height * std::fabs(ls.y);
        return {c.x - w / 2, c.y - h / 2, w, h};
    }
    return WorldRect(r, local);
}

// The inked part of a label in its own space: the glyphs themselves, not the line boxes around them.
std::optional<Rect> InkRect(Engine::UI::Text* text, const Rect& own) {
    Engine::UI::TextSettings s;
    s.text = text->text();
    s.richText = text->richText;
    s.font = text->font();
    s.pixelSize = static_cast<float>(text->usedFontSize());
    s.bold = text->bold;
    s.alignment = text->alignment;
    s.wrap = text->wrap;
    s.maxWidth = own.width;
    s.lineSpacing = text->lineSpacing;
    Engine::UI::TextBlock block = Engine::UI::TextLayout::Build(s);
    if (block.empty()) return std::nullopt;
    auto picture = Engine::UI::TextLayout::Rasterise(block);
    int x0 = picture.width(), y0 = picture.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.row(y)[x].a > 60) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0) return std::nullopt;
    float left = own.x + (own.width - block.size.x) * Engine::UI::AnchorFractionX(text->alignment);
    float top = own.y + own.height - (own.height - block.size.y) * Engine::UI::AnchorFractionY(text->alignment);
    return Rect{left + x0, top - (y1 + 1), static_cast<float>(x1 + 1 - x0), static_cast<float>(y1 + 1 - y0)};
}

bool Overlap(const Rect& a, const Rect& b, float margin) {
    return a.x < b.x + b.width + margin && b.x < a.x + a.width + margin && a.y < b.y + b.height + margin &&
           b.y < a.y + a.height + margin;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f && inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Pictures drawn beside the label: its siblings and what they hold. A picture that covers the label's
// whole box is a plate behind it (a button face, a dimmer); what lies on that plate still counts.
// A bar's fill is the level drawn under its label, not an icon.
void CollectIcons(Engine::Transform* node, const Rect& box, std::vector<std::pair<Engine::GameObject*, Rect>>& out) {
    Engine::GameObject* object = node->gameObject();
    if (!object->activeSelf()) return;  // shown with the label's panel; hidden on its own
    for (auto* slider : Engine::FindObjectsOfType<Engine::UI::Slider>())
        if (slider->fillRect && slider->fillRect->gameObject() == object) return;
    auto* image = object->GetComponent<Engine::UI::Image>();
    auto* r = object->GetComponent<Engine::UI::RectTransform>();
    if (image && r && image->enabled() && image->color().a > 0.05f && (image->sprite() || object->GetComponent<Engine::UI::Text>() == nullptr)) {
        Rect drawn = DrawnRect(image, r);
        // A list row scrolled out of its mask is not seen.
        bool clipped = false;
        for (auto* t = node->parent(); t && !clipped; t = t->parent())
            if (auto* mask = t->gameObject()->GetComponent<Engine::UI::Mask>(); mask && mask->enabled())
                if (auto* mr = t->gameObject()->GetComponent<Engine::UI::RectTransform>())
                    clipped = !Overlap(drawn, WorldRect(mr, mr->rect()), -1.0f);
        if (!clipped && drawn.width > 0 && !Contains(WorldRect(r, r->rect()), box) && image->sprite())
            out.emplace_back(object, drawn);
    }
    for (int i = 0; i < node->childCount(); ++i) CollectIcons(node->GetChild(i), box, out);
}

class FitCheck {
public:
    // `screen` names what was opened; `where` the size and language, which with the label's path
    // identify a fault however many screens it is seen under.
    FitCheck(std::string screen, std::string where) : screen_(std::move(screen)), where_(std::move(where)) {}

    // Every label now in the loaded scenes: shown ones as they are, hidden localised ones with the text
    // they will show when their panel opens.
    void Run() {
        for (auto* loc : Engine::FindObjectsOfType<Dorvel::LocalizedText>(true))
            if (!loc->gameObject()->activeInHierarchy()) loc->Refresh(-1);
        for (auto* text : Engine::FindObjectsOfType<Engine::UI::Text>(true)) Check(text);
    }

    const std::map<std::string, std::string>& problems() const { return problems_; }

private:
    void Check(Engine::UI::Text* text) {
        Engine::GameObject* object = text->gameObject();
        const bool localised = object->GetComponent<Dorvel::LocalizedText>() != nullptr;
        if (text->text().empty() || (!object->activeInHierarchy() && !localised)) return;
        auto* r = object->GetComponent<Engine::UI::RectTransform>();
        if (!r) return;
        Vec2 box = r->size();
        Vec2 block = text->preferredSize();
        std::ostringstream what;
        what << where_ << " " << PathOf(object) << " \"" << text->text() << "\"";
        auto add = [this](const std::string& fault) { problems_.emplace(fault, screen_); };
        if (block.x > box.x + kSlack || block.y > box.y + kSlack) {
            std::ostringstream m;
            m << what.str() << ": block " << std::lround(block.x) << "x" << std::lround(block.y) << " (" << text->lineCount()
              << " lines at size " << text->usedFontSize() << ") in a box of " << std::lround(box.x) << "x"
              << std::lround(box.y);
            add(m.str());
        }
        // A one-line label (a box under two and a half lines of its full size tall) must not wrap, even
        // where best fit finds a smaller size that fits two lines.
        const int lines = 1 + static_cast<int>(std::count(text->text().begin(), text->text().end(), '\n'));
        const int fullSize = text->bestFit ? text->maxSize : text->fontSize();
        if (text->lineCount() > lines && box.y < 2.5f * static_cast<float>(fullSize))
            add(what.str() + ": wraps onto " + std::to_string(text->lineCount()) + " lines in a one-line box");
        if (!object->transform()->parent()) return;
        Rect own = r->rect();
        std::optional<Rect> ink = InkRect(text, own);
        if (!ink) return;
        Rect drawn = WorldRect(r, *ink);
        Rect boxWorld = WorldRect(r, own);
        float unit = boxWorld.width / std::max(1.0f, own.width);  // screen pixels per canvas unit
        Engine::Transform* parent = object->transform()->parent();
        std::vector<std::pair<Engine::GameObject*, Rect>> icons;
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i) != object->transform()) CollectIcons(parent->GetChild(i), boxWorld, icons);
        for (const auto& [icon, rect] : icons)
            if (Overlap(drawn, rect, kIconGap * unit - 1.0f)) add(what.str() + ": touches " + PathOf(icon));
    }

    std::string screen_, where_;
    std::map<std::string, std::string> problems_;  // fault -> the screen it was first seen on
};

template <class Pred>
bool StepUntil(Testing::GameHarness& game, Pred done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) game.Step();
    return done();
}

// Every language in turn, each checked once its fallback font is attached and its labels refreshed.
using Problems = std::map<std::string, std::string>;
Problems CheckAllLanguages(Testing::GameHarness& game, const std::string& screen, Size size) {
    Problems found;
    auto languages = Dorvel::Localization::Languages();
    if (!languages) return {{"no localisation table", screen}};
    for (const auto& language : *languages) {
        Dorvel::Localization::ChangeLanguage(language);
        game.Step(3);
        std::ostringstream where;
        where << size.width << "x" << size.height << " " << language;
        FitCheck check(screen, where.str());
        check.Run();
        found.insert(check.problems().begin(), check.problems().end());
    }
    Dorvel::Localization::ChangeLanguage("EN");
    game.Step(3);
    return found;
}

struct Folder {
    fs::path path = fs::temp_directory_path() / ("waterline-textfit-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::remove_all(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
        fs::remove(fs::path(path.string() + ".prefs.json"), ec);
    }
};

Testing::GameHarness::Options Boot(const std::string& dataDir, Size size, bool home) {
    Testing::GameHarness::Options o = home ? Testing::GameHarness::HomeScreen() : Testing::GameHarness::Options{};
    o.render = false;
    o.dataDir = dataDir;
    o.width = size.width;
    o.height = size.height;
    o.settings["adMediationInitDelay"] = "0.1";
    return o;
}

// A save with the first level won and the largest coin count a player meets (five digits).
void MakeSave(const std::string& dataDir) {
    Testing::GameHarness first(Boot(dataDir, kSizes[0], true));
    first.Step();
    auto& progress = Water::LevelDirectory::Instance()->progress();
    progress.CompleteLevel(1, 3, 0.0f);
    progress.ChooseLevel(2);
    Dorvel::SecurePrefs::SetLong("coins", 99999);
    // The sound switches read longer when off in several languages.
    Dorvel::SecurePrefs::SetBool("mute", true);
    Dorvel::SecurePrefs::SetBool("mute_sfx", true);
    first.Close();
}

void Report(const Problems& problems) {
    std::ostringstream all;
    for (const auto& [fault, screen] : problems) all << "\n  " << screen << ": " << fault;
    EXPECT_TRUE(problems.empty()) << problems.size() << " labels do not fit:" << all.str();
}

bool HomeUp() {
    auto* home = Water::MainController::Instance();
    return home && !home->isStarting() && home->canvas && home->canvas->activeSelf();
}

// Screens opened over the home screen; those over a level; the ones every run has loaded anyway.
const std::vector<std::string> kHomeScreens = {"Settings", "Shop", "Cosmetic", "NotEnoughCoins", "Levels",
                                               "CosmeticBrowser", "GameWidgetShowcase", "WidgetShowcase", "DailyReward",
                                               "DeepLinkReward", "Gacha", "GachaBall", "Challenges", "TutorialChallenges",
                                               "ZeduZizorPart2Unlocked", "UnlockChest", "EventValentine", "EventEaster",
                                               "EventMooncake", "EventWinter", "TOS", "Review"};
const std::vector<std::string> kLevelPopups = {"CompleteStars", "FillBonusReward", "BonusLevelOffer", "TutorialStars", "PreviewAnswer"};
// Laid out by their own test below, one panel at a time.
const std::vector<std::string> kMenuScreens = {"GDPR"};
const std::vector<std::string> kAlwaysLoaded = {"Boot", "Main", "Game"};

// A new scene file must join one of the lists above, so that its labels are checked too.
TEST(TextFit, EverySceneFileIsLaidOut) {
    std::vector<std::string> known = kHomeScreens;
    known.insert(known.end(), kLevelPopups.begin(), kLevelPopups.end());
    known.insert(known.end(), kAlwaysLoaded.begin(), kAlwaysLoaded.end());
    known.insert(known.end(), kMenuScreens.begin(), kMenuScreens.end());
    for (const auto& entry : fs::directory_iterator(fs::path(WATERLINE_RESOURCE_DIR) / "Scenes")) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_NE(std::find(known.begin(), known.end(), entry.path().stem().string()), known.end()) << entry.path();
    }
}

// The screens opened over the home screen, each on its own, then the level browser's chapter grid.
TEST(TextFit, EveryScreenOverTheHomeScreen) {
    Folder folder;
    MakeSave(folder.path.string());
    const std::vector<std::string>& screens = kHomeScreens;
    Problems problems;
    for (Size size : kSizes) {
        Testing::GameHarness game(Boot(folder.path.string(), size, true));
        ASSERT_TRUE(StepUntil(game, HomeUp, 900));
        game.Step(30);
        for (const auto& p : CheckAllLanguages(game, "Main", size)) problems.insert(p);
        // The preloader is shown once per run; lay it out as the start shows it.
        auto* home = Water::MainController::Instance();
        home->mainPreloader->SetActive(true);
        for (const auto& p : CheckAllLanguages(game, "Main preloader", size)) problems.insert(p);
        home->mainPreloader->SetActive(false);
        for (const auto& screen : screens) {
            Engine::SceneManager::LoadScene(screen, Engine::LoadSceneMode::Additive);
            game.Step(60);
            EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded(screen)) << screen;
            for (const auto& p : CheckAllLanguages(game, screen, size)) problems.insert(p);
            if (screen == "Levels" && Water::LevelsController::Instance()) {
                Water::LevelsController::Instance()->Item_onClick(1);
                game.Step(60);
                for (const auto& p : CheckAllLanguages(game, "Levels grid", size)) problems.insert(p);
            }
            Engine::SceneManager::UnloadSceneAsync(screen);
            game.Step(10);
        }
        game.Close();
    }
    Report(problems);
}

// The screens of the levels played with hearts, with each of their panels shown.
TEST(TextFit, TheBossAndChallengeScreensWithTheirPanels) {
    Folder folder;
    MakeSave(folder.path.string());
    Problems problems;
    for (const std::string gameClass : {"boss", "challenge"}) {
        for (Size size : kSizes) {
            Testing::GameHarness::Options o = Boot(folder.path.string(), size, false);
            o.play = gameClass;
            o.playLevel = 1;
            Testing::GameHarness game(o);
            game.Step(120);
            auto* g = Water::GameController::Instance();
            auto* view = g ? dynamic_cast<Water::Flows::Views::LivesFlowView*>(g->view()) : nullptr;
            ASSERT_NE(view, nullptr) << gameClass;
            for (const auto& p : CheckAllLanguages(game, gameClass, size)) problems.insert(p);
            std::vector<Engine::GameObject*> panels = {view->panelRetryRV, view->panelResult};
            if (auto* boss = dynamic_cast<Water::Flows::Views::BossFlowView*>(view)) panels.push_back(boss->panelGameOver);
            for (Engine::GameObject* panel : panels) {
                panel->SetActive(true);
                for (Engine::GameObject* other : panels) other->SetActive(other == panel);
                game.Step(2);
                for (const auto& p : CheckAllLanguages(game, gameClass + " " + panel->name(), size)) problems.insert(p);
            }
            game.Close();
        }
    }
    Report(problems);
}

// The bonus level screen, with its drag tip, gift box and both reveals shown in turn.
TEST(TextFit, TheBonusScreenWithItsPanels) {
    Folder folder;
    MakeSave(folder.path.string());
    Problems problems;
    for (Size size : kSizes) {
        Testing::GameHarness::Options o = Boot(folder.path.string(), size, false);
        o.play = "bonus";
        o.playLevel = 1;
        Testing::GameHarness game(o);
        game.Step(120);
        auto* g = Water::GameController::Instance();
        auto* view = g ? dynamic_cast<Water::Flows::Views::BonusFlowView*>(g->view()) : nullptr;
        ASSERT_NE(view, nullptr);
        for (const auto& p : CheckAllLanguages(game, "bonus", size)) problems.insert(p);
        const std::vector<Engine::GameObject*> panels = {view->panelResult, view->panelRewardSkin, view->panelRewardCoins};
        for (Engine::GameObject* panel : panels) {
            for (Engine::GameObject* other : panels) other->SetActive(other == panel);
            game.Step(2);
            for (const auto& p : CheckAllLanguages(game, "bonus " + panel->name(), size)) problems.insert(p);
        }
        game.Close();
    }
    Report(problems);
}

// The Zed'u Zizor level screen (level 1 shows its tutorial) with its result and ink panels.
TEST(TextFit, TheZeduZizorScreenWithItsPanels) {
    Folder folder;
    MakeSave(folder.path.string());
    Problems problems;
    for (Size size : kSizes) {
        Testing::GameHarness::Options o = Boot(folder.path.string(), size, false);
        o.play = "dont_drop";
        o.playLevel = 1;
        Testing::GameHarness game(o);
        game.Step(120);
        auto* g = Water::GameController::Instance();
        auto* view = g ? dynamic_cast<Water::Flows::Views::DontDropFlowView*>(g->view()) : nullptr;
        ASSERT_NE(view, nullptr);
        for (const auto& p : CheckAllLanguages(game, "dont_drop", size)) problems.insert(p);
        const std::vector<Engine::GameObject*> panels = {view->panelResult, view->panelLevel10, view->panelLevel20};
        for (Engine::GameObject* panel : panels) {
            for (Engine::GameObject* other : panels) other->SetActive(other == panel);
            for (const auto* list : {&view->resultAnimatedTransforms, &view->panelLevel10AnimatedTransforms,
                                     &view->panelLevel20AnimatedTransforms})
                for (Engine::GameObject* go : *list) go->transform()->SetLocalScale({1, 1});
            view->panelLevel10TextNextLevel->SetActive(true);
            game.Step(2);
            for (const auto& p : CheckAllLanguages(game, "dont_drop " + panel->name(), size)) problems.insert(p);
        }
        game.Close();
    }
    Report(problems);
}

// The level screen of a main level, with its result popups laid over it.
TEST(TextFit, TheLevelScreenAndItsPopups) {
    Folder folder;
    MakeSave(folder.path.string());
    Problems problems;
    for (Size size : kSizes) {
        Testing::GameHarness game(Boot(folder.path.string(), size, false));
        game.Step(120);
        for (const auto& p : CheckAllLanguages(game, "Game", size)) problems.insert(p);
        for (const auto& screen : kLevelPopups) {
            Engine::SceneManager::LoadScene(screen, Engine::LoadSceneMode::Additive);
            game.Step(60);
            for (const auto& p : CheckAllLanguages(game, screen, size)) problems.insert(p);
            Engine::SceneManager::UnloadSceneAsync(screen);
            game.Step(10);
        }
        game.Close();
    }
    Report(problems);
}

// The seasonal event level screens with each result face (the gate, Next, OK, the mooncake prize
// window), and the events' popups with their waiting panel and level select.
TEST(TextFit, TheEventScreensWithTheirPanels) {
    Folder folder;
    MakeSave(folder.path.string());
    Problems problems;
    using Water::Flows::Views::SeasonalFlowView;
    const std::pair<const char*, const char*> events[] = {
        {"valentine2019", "EventValentine"}, {"easter2019", "EventEaster"}, {"mooncake2019", "EventMooncake"}, {"winter2019", "EventWinter"}};
    for (const auto& [gameClass, popup] : events) {
        for (Size size : kSizes) {
            Testing::GameHarness::Options o = Boot(folder.path.string(), size, false);
            o.play = gameClass;
            o.playLevel = 1;
            Testing::GameHarness game(o);
            game.Step(120);
            auto* g = Water::GameController::Instance();
            auto* view = g ? dynamic_cast<SeasonalFlowView*>(g->view()) : nullptr;
            ASSERT_NE(view, nullptr) << gameClass;
            const std::string name = gameClass;
            for (const auto& p : CheckAllLanguages(game, name, size)) problems.insert(p);
            view->panelGame->SetActive(false);
            view->panelResult->SetActive(true);
            std::vector<Engine::GameObject*> faces = {view->panelNextLevel, view->buttonNextLevel ? view->buttonNextLevel->gameObject() : nullptr,
                                                      view->buttonOk ? view->buttonOk->gameObject() : nullptr};
            if (auto* cake = dynamic_cast<Water::Flows::Views::MooncakeFlowView*>(view)) faces.push_back(cake->windowCompleteCanvas);
            for (Engine::GameObject* face : faces) {
                if (!face) continue;
                for (Engine::GameObject* other : faces)
                    if (other) other->SetActive(other == face);
                game.Step(2);
                for (const auto& p : CheckAllLanguages(game, name + " result " + face->name(), size)) problems.insert(p);
            }
            Engine::SceneManager::LoadScene(popup, Engine::LoadSceneMode::Additive);
            game.Step(30);
            Engine::Scene* scene = Engine::SceneManager::GetSceneByName(popup);
            ASSERT_NE(scene, nullptr) << popup;
            auto show = [scene](const char* objectName, bool on) {
                for (Engine::GameObject* root : scene->GetRootGameObjects())
                    for (Engine::Transform* t : root->GetComponentsInChildren<Engine::Transform>(true))
                        if (t->gameObject()->name() == objectName) t->gameObject()->SetActive(on);
            };
            show("PanelNext", true);
            show("PanelReward", true);
            game.Step(2);
            for (const auto& p : CheckAllLanguages(game, std::string(popup) + " waiting", size)) problems.insert(p);
            show("Window", false);
            show("WindowLevelSelect", true);
            game.Step(2);
            for (const auto& p : CheckAllLanguages(game, std::string(popup) + " days", size)) problems.insert(p);
            game.Close();
        }
    }
    Report(problems);
}

// The menu over the level with every button unlocked, the debug panel over the level, and each panel
// of the consent screen.
TEST(TextFit, TheMenuOverTheLevelTheDebugPanelAndTheConsentPanels) {
    Folder folder;
    MakeSave(folder.path.string());
    {
        Testing::GameHarness prepare(Boot(folder.path.string(), kSizes[0], true));
        prepare.Step();
        Dorvel::RemoteVars::ForceSet("HomeScreen", std::int32_t{1});
        auto& progress = Water::LevelDirectory::Instance()->progress();
        for (int level = 1; level <= 40; ++level) progress.CompleteLevel(level, 3, 0.0f);
        Dorvel::SecurePrefs::SetBool("rate", true);
        prepare.Close();
    }
    Problems problems;
    for (Size size : kSizes) {
        Testing::GameHarness::Options o = Boot(folder.path.string(), size, true);
        o.settings["debugPanel"] = "1";
        Testing::GameHarness game(o);
        ASSERT_TRUE(StepUntil(game, [] {
            auto* menu = Water::NewMenuController::Instance();
            return menu && menu->IsVisible && Water::GameController::Instance() && Water::GameController::Instance()->isReady();
        }, 900));
        game.Step(60);
        for (const auto& p : CheckAllLanguages(game, "Menu over the level", size)) problems.insert(p);
        Water::MainController::Instance()->ShowGDPR();
        game.Step(30);
        auto* consent = Water::GDPRController::Instance();
        ASSERT_NE(consent, nullptr);
        for (auto show : {&Water::GDPRController::ShowIntro, &Water::GDPRController::ShowSettingsIntro,
                          &Water::GDPRController::ShowSettings, &Water::GDPRController::ShowSad}) {
            (consent->*show)();
            game.Step(20);
            for (const auto& p : CheckAllLanguages(game, "GDPR", size)) problems.insert(p);
        }
        game.Close();
    }
    Report(problems);
}

// The Precise, Vovude Glass and Turn On screens, each with its panel shown over it.
TEST(TextFit, TheChallengeModeScreensWithTheirPanels) {
    Folder folder;
    MakeSave(folder.path.string());
    Problems problems;
    for (const std::string gameClass : {"precise", "flip", "turn_on"}) {
        for (Size size : kSizes) {
            Testing::GameHarness::Options o = Boot(folder.path.string(), size, false);
            o.play = gameClass;
            o.playLevel = 1;
            Testing::GameHarness game(o);
            game.Step(120);
            auto* g = Water::GameController::Instance();
            Water::Flows::Views::BaseFlowView* view = g ? g->view() : nullptr;
            ASSERT_NE(view, nullptr) << gameClass;
            for (const auto& p : CheckAllLanguages(game, gameClass, size)) problems.insert(p);
            Engine::GameObject* panel = nullptr;
            if (auto* v = dynamic_cast<Water::Flows::Views::PreciseFlowView*>(view)) panel = v->panelRevive;
            if (auto* v = dynamic_cast<Water::Flows::Views::FlipFlowView*>(view)) panel = v->panelRevive;
            if (auto* v = dynamic_cast<Water::Flows::Views::TurnOnFlowView*>(view)) panel = v->panelWin;
            ASSERT_NE(panel, nullptr) << gameClass;
            panel->SetActive(true);
            game.Step(2);
            for (const auto& p : CheckAllLanguages(game, gameClass + " " + panel->name(), size)) problems.insert(p);
            game.Close();
        }
    }
    Report(problems);
}

// The race's panels over the home screen (with its race button), each shown as the game shows it, in
// every language: their texts are written when they open.
TEST(TextFit, TheRacePanels) {
    using Water::Rewards::RaceController;
    Folder folder;
    MakeSave(folder.path.string());
    Problems problems;
    for (Size size : kSizes) {
        Testing::GameHarness game(Boot(folder.path.string(), size, true));
        ASSERT_TRUE(StepUntil(game, HomeUp, 900));
        RaceController* race = RaceController::Instance();
        auto check = [&](const std::string& panel, const std::string& language) {
            std::ostringstream where;
            where << size.width << "x" << size.height << " " << language;
            FitCheck fit("Race " + panel, where.str());
            fit.Run();
            problems.insert(fit.problems().begin(), fit.problems().end());
        };
        auto closeResult = [&] {
            race->ButtonClaim_OnClick();
            ASSERT_TRUE(StepUntil(game, [&] { return !race->IsResultPanelShown() && !Water::PanelFade::isFading(); }, 600));
        };
        const auto languages = Dorvel::Localization::Languages();
        ASSERT_TRUE(languages);
        for (const auto& language : *languages) {
            Dorvel::Localization::ChangeLanguage(language);
            game.Step(3);
            race->ShowPanelJoin({});
            ASSERT_TRUE(StepUntil(game, [&] { return race->panelJoinNoThanks->gameObject()->activeInHierarchy(); }, 600));
            game.Step(30);
            check("offer", language);
            race->Join();
            ASSERT_TRUE(StepUntil(game, [&] { return !race->panelJoin->activeSelf() && !Water::PanelFade::isFading(); }, 600));
            race->ShowPanelProgress();
            game.Step(30);
            check("progress", language);
            race->ClosePanelProgress();
            for (int rank : {2, 1, 4}) {
                Dorvel::SecurePrefs::SetInt(RaceController::PrefsRaceResult, rank);
                race->ShowPanelResultImmediately(false);
                game.Step(120);
                check("result " + std::to_string(rank), language);
                closeResult();
            }
        }
        Dorvel::Localization::ChangeLanguage("EN");
        game.Close();
    }
    Report(problems);
}

}  // namespace
