/*
 * Builds the items of a level text under its own object, then runs the simulation and reports how
 * it ends. The calls come in a fixed order: Initialize hands over the rules object, Deserialize
 * spawns the items, Ready announces the level and StartSimulation starts the clock. From then on
 * Update asks the rules object for its state each frame and raises onFailed or onCompleted. The
 * rules object may be null, in which case Update reports nothing.
 */
#include "puzzle/level/LevelController.h"

#include <algorithm>
#include <cctype>
#include <clocale>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "puzzle/items/Balloon.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/items/SleepStart.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelLimits.h"
#include "puzzle/level/LevelText.h"
#include "puzzle/level/LevelTracking.h"
#include "puzzle/water/WaterDrop.h"

namespace Water {

LevelController::~LevelController() = default;

void LevelController::Describe(Engine::TypeBuilder& t) { t.Field("editorGameClass", &LevelController::editorGameClass); }

void LevelController::ApplyCustomCulture() {
    // Level numbers are parsed with from_chars and written with to_chars, which ignore the locale;
    // the C numeric locale keeps any printf-style formatting elsewhere in step with them.
    std::setlocale(LC_NUMERIC, "C");
}

// Zero until StartSimulation, so time spent drawing beforehand does not count against the limit.
float LevelController::SimulationTime() const {
    if (!isSimulated_) return 0;
    return static_cast<float>(Engine::Time::time() - simulationStartTime_);
}

// Takes ownership of the rules object and tells it before any item exists, so that it can receive
// OnItemSpawned later.
void LevelController::Initialize(std::unique_ptr<Flows::BaseFlow> flow) {
    flow_ = std::move(flow);
    if (flow_) flow_->OnInitialized();
}

void LevelController::ReportDataError(int index, const std::string& templateName, const std::string& what) {
    Engine::Log::Error("Level data error in " + sourceName_ + ", item " + std::to_string(index) + " \"" + templateName +
                       "\": " + what + "; the item is skipped.");
}

// Limits are checked in two stages. Item and glass counts come from the split text before anything
// is made; drops, colliders and moving pieces are known only from the spawned items. A false
// return means the level is not built, whereas a single bad item is just skipped and does not fail
// the level.
bool LevelController::Deserialize(const std::string& data) {
    ApplyCustomCulture();
    // Every level draws its drop sizes from the start of the stream (a pipe starts it again too), so a
    // balloon's water is the same whatever was played before.
    WaterDrop::ResetRandom();
    // Both counters belong to one text, so they start again with each call.
    skippedItems_ = 0;
    spawnIndex_ = 0;
    std::vector<LevelEntry> entries = LevelText::Split(data);
    if (entries.size() > static_cast<size_t>(LevelLimits::kMaxItems)) {
        Engine::Log::Error("The level " + sourceName_ + " holds " + std::to_string(entries.size()) +
                           " items, more than the " + std::to_string(LevelLimits::kMaxItems) +
                           " a level may hold; it is not built.");
        return false;
    }
    auto glasses = std::count_if(entries.begin(), entries.end(), [](const LevelEntry& e) { return e.templateName == "Glass"; });
    if (glasses > LevelLimits::kMaxGlasses) {
        Engine::Log::Error("The level " + sourceName_ + " holds " + std::to_string(glasses) + " glasses, more than the " +
                           std::to_string(LevelLimits::kMaxGlasses) + " a level may hold; it is not built.");
        return false;
    }
    std::vector<Items::Item*> spawned;
    // The sums are 64 bits wide so that many items with large drop counts cannot overflow them
    // before the comparison.
    long long drops = 0, balloonDrops = 0;
    size_t colliders = 0;
    int moving = 0;
    for (const LevelEntry& entry : entries)
        if (Items::Item* item = SpawnItem(entry.templateName, entry.transformData, entry.itemData)) {
            spawned.push_back(item);
            drops += item->DropsHeld();
            // Balloon drops count twice on purpose: in the total for the level and in the stricter
            // sum for water that may spill at once.
            if (dynamic_cast<Items::Balloon*>(item)) balloonDrops += item->DropsHeld();
            colliders += item->gameObject()->GetComponentsInChildren<Engine::Collider2D>(true).size();
            auto* body = item->GetComponent<Engine::Rigidbody2D>();
            // An item without a body, or with a static one, is not counted; any other body type
            // is.
            if (body && body->bodyType() != Engine::RigidbodyType2D::Static) ++moving;
        }
    std::string tooMuch;
    // The chain stops at the first limit exceeded, so a level that breaks several of them reports
    // one.
    if (drops > LevelLimits::kMaxDrops)
        tooMuch = "would pour " + std::to_string(drops) + " drops, more than the " + std::to_string(LevelLimits::kMaxDrops) +
                  " a level may pour (an endless pipe counts " + std::to_string(LevelLimits::kEndlessPipeDrops) + ")";
    else if (balloonDrops > LevelLimits::kMaxBalloonDrops)
        tooMuch = "holds " + std::to_string(balloonDrops) + " drops in balloons, more than the " +
                  std::to_string(LevelLimits::kMaxBalloonDrops) + " that may spill at once";
    else if (colliders > static_cast<size_t>(LevelLimits::kMaxColliders))
        tooMuch = "has " + std::to_string(colliders) + " colliders, more than the " +
                  std::to_string(LevelLimits::kMaxColliders) + " a level may have";
    else if (moving > LevelLimits::kMaxMovingItems)
        tooMuch = "has " + std::to_string(moving) + " moving pieces, more than the " +
                  std::to_string(LevelLimits::kMaxMovingItems) + " a level may have";
    if (!tooMuch.empty()) {
        Engine::Log::Error("The level " + sourceName_ + " " + tooMuch + "; it is not built.");
        for (Items::Item* item : spawned) {
            // Switched off first so that the item takes no further part, even if Destroy does not
            // remove it at once.
            item->gameObject()->SetActive(false);
            Engine::Destroy(item->gameObject());
        }
        // OnItemSpawned filled these two while the items were made, so they are emptied to keep no
        // reference to items of the refused level.
        metadata_ = nullptr;
        sleepStart_.clear();
        return false;
    }
    // Sent only once the items are in place and the limits hold; a refused level does not reach
    // it.
    if (flow_) flow_->OnDeserialized();
    return true;
}

// Makes one item from its entry and returns null when the entry is skipped. Name, template and
// data are checked in turn, and each failure is logged and counted, so the caller only has to
// leave out the null.
Items::Item* LevelController::SpawnItem(const std::string& templateName, const std::string& transformData,
                                        const std::string& itemData) {
    // Counted before the checks, so skipped entries use up a number too and the index in a message
    // is the entry's place in the text, starting at 1.
    int index = ++spawnIndex_;
    // A template name is a class name: nothing in it may lead the path out of "Items/".
    bool plainName = !templateName.empty() && std::all_of(templateName.begin(), templateName.end(), [](char c) {
        // Dots and slashes fail this test, so "../x" is refused before a path is formed from it.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    if (!plainName) {
        std::string shown;
        // The refused name may hold anything, so it is cut to 60 characters and unprintable ones
        // are shown as "?" to keep the log line readable.
        for (char c : templateName.substr(0, 60)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
        ReportDataError(index, shown, "it is not the name of an item class");
        ++skippedItems_;
        return nullptr;
    }
    std::string path = "Items/" + templateName;
    // Asked separately so that a template that does not exist and one that cannot be made give
    // different messages.
    if (!Engine::Resources::Find(path, {".json"})) {
        ReportDataError(index, templateName, "there is no item template \"" + path + "\"");
        ++skippedItems_;
        return nullptr;
    }
    // Made under this object's transform, where Serialize later looks for the items.
    Engine::GameObject* copy = Engine::Templates::Instantiate(path, transform());
    if (!copy) {
        ReportDataError(index, templateName, "the item template \"" + path + "\" could not be made");
        ++skippedItems_;
        return nullptr;
    }
    // OnItemSpawned recognises the metadata item by this name, and Serialize falls back to it when
    // the type has no registered name.
    copy->SetName(templateName);
    auto* item = copy->GetComponent<Items::Item>();
    try {
        // Thrown inside the try block so that a missing component takes the same clean-up path as
        // unreadable item data.
        if (!item) throw Items::ItemDataError("the template has no item component");
        item->DeserializeTransform(transformData);
        item->Deserialize(itemData);
    } catch (const Items::ItemDataError& error) {
        ReportDataError(index, templateName, error.what());
        ++skippedItems_;
        copy->SetActive(false);
        Engine::Destroy(copy);
        return nullptr;
    }
    // These issues did not stop the item from being read, so it stays in the level and they are
    // logged as warnings only.
    for (const std::string& issue : item->TakeDataIssues())
        Engine::Log::Warning("Level data error in " + sourceName_ + ", item " + std::to_string(index) + " \"" +
                             templateName + "\": " + issue + ".");
    OnItemSpawned(item);
    return item;
}

// The controller's own references are recorded before the rules object is told. If a text holds
// several metadata items, the last one spawned is kept.
void LevelController::OnItemSpawned(Items::Item* item) {
    Engine::GameObject* go = item->gameObject();
    if (go->name() == "Metadata") metadata_ = dynamic_cast<Items::Metadata*>(item);
    if (auto* sleeper = go->GetComponent<Items::SleepStart>()) sleepStart_.push_back(sleeper);
    if (flow_) flow_->OnItemSpawned(item);
}

std::string LevelController::Serialize() const {
    ApplyCustomCulture();
    std::vector<LevelEntry> entries;
    for (Items::Item* item : gameObject()->GetComponentsInChildren<Items::Item>()) {
        // Inactive or disabled items are left out of the text.
        if (!item->isActiveAndEnabled()) continue;
        // The registered type name comes first, so an item whose object was renamed is still
        // written under its class.
        std::string name = Engine::TypeRegistry::Instance().NameOf(*item);
        entries.push_back({name.empty() ? item->gameObject()->name() : name, item->SerializeTransform(), item->Serialize()});
    }
    return LevelText::Join(entries);
}

void LevelController::Ready() {
    if (flow_) flow_->OnReady();
}

void LevelController::StartSimulation() {
    // A second call does nothing, so the clock and the tracking start once per attempt.
    if (isSimulated_) return;
    // Items may have been destroyed since they were spawned, so each weak reference is tested
    // before use.
    for (const auto& sleeper : sleepStart_)
        if (Items::SleepStart* live = sleeper.get()) live->Simulate();
    // The flag and start time are set before the rules object is told, so SimulationTime already
    // counts from zero when OnSimulationStarted runs.
    isSimulated_ = true;
    simulationStartTime_ = Engine::Time::time();
    if (flow_) flow_->OnSimulationStarted();
    if (GameController* game = GameController::Instance()) LevelTracking::LevelStarted(*game);
}

// Moves only the start time. With a limit of 5 s and a start at 10, a reset at 11.5 moves the end
// from 15 to 16.5.
void LevelController::ResetSimulationTimer() { simulationStartTime_ = Engine::Time::time(); }

// Runs only between the start of the simulation and the first result. Without a rules object no
// result comes from here, though the game controller's time-out still applies.
void LevelController::Update() {
    if (!isSimulated_ || isFinished_ || !flow_) return;
    switch (flow_->OnUpdate()) {
        case Flows::BaseFlow::State::Failed:
            // Listeners run while isFinished_ is still false; setting it afterwards stops the
            // polling, so the result is not raised again next frame.
            onFailed.Invoke();
            isFinished_ = true;
            break;
        case Flows::BaseFlow::State::Completed:
            onCompleted.Invoke();
            isFinished_ = true;
            break;
        case Flows::BaseFlow::State::Progress:
            break;
    }
}

void LevelController::OnDestroy() {
    SceneSingleton::OnDestroy();
    // The rules object is told while it still exists; it is freed later, together with this
    // controller's members.
    if (flow_) flow_->OnDestroyed();
}

}  // namespace Water
