#include "puzzle/level/LevelController.h"

#include <clocale>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/items/SleepStart.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelText.h"
#include "puzzle/level/LevelTracking.h"

namespace Water {

LevelController::~LevelController() = default;

void LevelController::Describe(Engine::TypeBuilder& t) { t.Field("editorGameClass", &LevelController::editorGameClass); }

void LevelController::ApplyCustomCulture() {
    // Level numbers are parsed with from_chars and written with to_chars, which ignore the locale;
    // the C numeric locale keeps any printf-style formatting elsewhere in step with them.
    std::setlocale(LC_NUMERIC, "C");
}

float LevelController::SimulationTime() const {
    if (!isSimulated_) return 0;
    return static_cast<float>(Engine::Time::time() - simulationStartTime_);
}

void LevelController::Initialize(std::unique_ptr<Flows::BaseFlow> flow) {
    flow_ = std::move(flow);
    if (flow_) flow_->OnInitialized();
}

void LevelController::ReportDataError(int index, const std::string& templateName, const std::string& what) {
    Engine::Log::Error("Level data error in " + sourceName_ + ", item " + std::to_string(index) + " \"" + templateName +
                       "\": " + what + "; the item is skipped.");
}

void LevelController::Deserialize(const std::string& data) {
    ApplyCustomCulture();
    skippedItems_ = 0;
    spawnIndex_ = 0;
    for (const LevelEntry& entry : LevelText::Split(data)) SpawnItem(entry.templateName, entry.transformData, entry.itemData);
    if (flow_) flow_->OnDeserialized();
}

Items::Item* LevelController::SpawnItem(const std::string& templateName, const std::string& transformData,
                                        const std::string& itemData) {
    int index = ++spawnIndex_;
    std::string path = "Items/" + templateName;
    if (templateName.empty() || !Engine::Resources::Find(path, {".json"})) {
        ReportDataError(index, templateName, "there is no item template \"" + path + "\"");
        ++skippedItems_;
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Templates::Instantiate(path, transform());
    if (!copy) {
        ReportDataError(index, templateName, "the item template \"" + path + "\" could not be made");
        ++skippedItems_;
        return nullptr;
    }
    copy->SetName(templateName);
    auto* item = copy->GetComponent<Items::Item>();
    try {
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
    for (const std::string& issue : item->TakeDataIssues())
        Engine::Log::Warning("Level data error in " + sourceName_ + ", item " + std::to_string(index) + " \"" +
                             templateName + "\": " + issue + ".");
    OnItemSpawned(item);
    return item;
}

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
        if (!item->isActiveAndEnabled()) continue;
        std::string name = Engine::TypeRegistry::Instance().NameOf(*item);
        entries.push_back({name.empty() ? item->gameObject()->name() : name, item->SerializeTransform(), item->Serialize()});
    }
    return LevelText::Join(entries);
}

void LevelController::Ready() {
    if (flow_) flow_->OnReady();
}

void LevelController::StartSimulation() {
    if (isSimulated_) return;
    for (const auto& sleeper : sleepStart_)
        if (Items::SleepStart* live = sleeper.get()) live->Simulate();
    isSimulated_ = true;
    simulationStartTime_ = Engine::Time::time();
    if (flow_) flow_->OnSimulationStarted();
    if (GameController* game = GameController::Instance()) LevelTracking::LevelStarted(*game);
}

void LevelController::ResetSimulationTimer() { simulationStartTime_ = Engine::Time::time(); }

void LevelController::Update() {
    if (!isSimulated_ || isFinished_ || !flow_) return;
    switch (flow_->OnUpdate()) {
        case Flows::BaseFlow::State::Failed:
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
    if (flow_) flow_->OnDestroyed();
}

}  // namespace Water
