// One frame of the barrage engine with 100 and with 500 labels moving: every
// label moved by its velocity, then every label's leave check (the goal is
// 1 ms for 100 labels, against a 16.67 ms frame). The overlay is wide enough
// that no label leaves while the benchmark runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Barrage/BarrageDynamicAnimator.h"
#include "app/Barrage/BarrageItem.h"
#include "app/Barrage/KPBarrageManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace {

void BM_BarrageEngineTick(benchmark::State& state) {
  foundation::DebugLog::setSilenced(true);
  foundation::RunLoop::resetMain(std::make_shared<foundation::ManualClock>());
  foundation::Random::seedForTesting(1);
  const auto count = static_cast<std::size_t>(state.range(0));
  auto engine = KPBarrageManager::create();
  engine->view()->setFrame({0, 64, 1e9, static_cast<double>(count) * 20});
  engine->setColorEnable(true);
  engine->setCountOfRow(count);
  BarrageItemList items;
  for (std::size_t index = 0; index < count; ++index) {
    items.push_back(BarrageItem::create("弹幕" + std::to_string(index), graphics::Color::hex(0xffc107)));
  }
  engine->prepareForNewDataSoure(items, "1", true);
  auto animator = engine->dynamicAnimator();
  for (auto _ : state) {
    animator->step(1.0 / 60);
  }
  state.counters["labels"] = static_cast<double>(animator->behaviors().size());
  engine->invalidAllBH();
  foundation::Random::resetForTesting();
}
BENCHMARK(BM_BarrageEngineTick)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
