// Pours N drops into a box for 10 simulated seconds through the engine's physics components and on
// bare Box2D with the same bodies, and prints both times and their ratio. Headless; not a test.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DropScenario.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace Engine;

namespace {

// The pipe: before each physics step, lets out the drops due in it.
class Pourer : public Component {
public:
    // Borrowed; must be set before the first physics step, as FixedUpdate reads it unchecked.
    const DropScenario* scenario = nullptr;
    // In spawn order and not owned: read these while the runtime that holds the objects still
    // exists.
    std::vector<Rigidbody2D*> drops;

    void FixedUpdate() override {
        // One step may let out several drops or none. With drops 0 and 1 due at step 0 and drop 2
        // at step 1, the first call makes two and the second makes one. The loop stops at the
        // first drop not yet due, so SpawnStep must not fall as the index grows.
        for (; next_ < scenario->drops && scenario->SpawnStep(next_) <= step_; ++next_) {
            // Made inactive and then switched on, as templates and pools do.
            auto* go = GameObject::Create("drop");
            go->SetActive(false);
            go->SetTag("Drop");
            go->transform()->SetPosition(scenario->SpawnPosition(next_));
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->SetUseAutoMass(true);
            rb->SetAngularDrag(scenario->angularDrag);
            rb->SetVelocity(scenario->LaunchVelocity());
            auto* circle = go->AddComponent<CircleCollider2D>();
            circle->SetRadius(scenario->radius);
            circle->SetDensity(scenario->density);
            circle->SetFriction(scenario->friction);
            circle->SetBounciness(scenario->bounciness);
            go->SetActive(true);
            drops.push_back(rb);
        }
        // Advanced after the loop, so that drops due at step 0 come out in the first call.
        ++step_;
    }

private:
    int next_ = 0;
    int step_ = 0;
};

// Returns the CPU seconds this thread spent on building the runtime, the walls and the pipe and on
// running the steps. heightSum may be null.
double RunThroughEngine(const DropScenario& s, double* heightSum) {
    double begin = ThreadCpuSeconds();
    RuntimeOptions options;
    options.headless = true;
    options.fixedFrameTime = 0.02;  // one physics step per frame
    double result = 0;
    {
        Runtime runtime(options);
        PhysicsWorld::Install(runtime);
        runtime.scenes().CreateScene("Drops");
        for (const auto& wall : s.walls()) {
            auto* go = GameObject::Create("wall");
            go->transform()->SetPosition(wall.center);
            auto* box = go->AddComponent<BoxCollider2D>();
            box->SetSize(wall.size);
            box->SetFriction(s.friction);
        }
        auto* pourer = GameObject::Create("pipe")->AddComponent<Pourer>();
        pourer->scenario = &s;
        runtime.Run(s.steps());
        // The clock stops here, so neither summing the heights nor tearing down the runtime is
        // counted.
        result = ThreadCpuSeconds() - begin;
        if (heightSum) {
            *heightSum = 0;
            for (auto* rb : pourer->drops) *heightSum += rb->position().y;
        }
    }
    return result;
}

// Takes the first "model name" line and skips the colon and the blank after it: "model name : ABC"
// gives "ABC". A file that cannot be opened ends the loop at once and gives the fallback.
std::string machineName() {
    std::ifstream cpu("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpu, line))
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown machine";
}

// Needs at least one value; main keeps runs at 1 or more.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    const bool verbose = std::getenv("BENCH_VERBOSE") != nullptr;
    // Text that is no number reads as 0 and is raised to 1.
    if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
    // Optional: the drop counts to run (default 200 500 1000).
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(std::max(1, std::atoi(argv[i])));
    if (counts.empty()) counts = {200, 500, 1000};
    std::printf("# %s, %u threads; thread CPU seconds, fastest of %d interleaved runs after a warm-up\n", machineName().c_str(),
                std::thread::hardware_concurrency(), runs);
    DropScenario warm;
    // Both results are dropped, so one-off start-up costs stay out of the measured runs.
    RunThroughEngine(warm, nullptr);
    RunDropsOnBareBox2D(warm);
    for (int n : counts) {
        DropScenario s;
        s.drops = n;
        std::vector<double> engine, bare;
        double engineHeights = 0, bareHeights = 0;
        // The two sides take turns, so a slow change in the machine's speed touches both.
        for (int r = 0; r < runs; ++r) {
            engine.push_back(RunThroughEngine(s, &engineHeights));
            bare.push_back(RunDropsOnBareBox2D(s, &bareHeights));
            if (verbose) std::printf("# run %d: engine %.4f box2d %.4f\n", r, engine.back(), bare.back());
        }
        double e = fastest(engine), b = fastest(bare);
        // A ratio above 1 means the engine took longer: 0.30 against 0.25 gives 1.200.
        std::printf("drops %d engine_s %.4f box2d_s %.4f ratio %.3f\n", n, e, b, e / b);
        // RunThroughEngine restarts its sum at 0, so the engine's mean comes from the last run
        // alone.
        std::printf("# drops %d mean height engine %.6f box2d %.6f (equal: the same simulation)\n", n, engineHeights / n,
                    bareHeights / n);

        std::fflush(stdout);
    }
    return 0;
}
