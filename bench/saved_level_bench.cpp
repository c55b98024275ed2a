// The saved unfinished level: the text written after every settled move
// (ToXml of the level in play) and the restore from it (FromXml, then the
// board built again from the restored design). On the 9x9 sample levels with
// walls (23), a deep crate collection (24) and a deep flood with soda (25),
// opened the way `grelm play N` opens them. Each run checks what it made:
// a session text, a restored level with every saved slot on the board.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "bench/opened_level.h"
#include "host/core/host.h"
#include "host/core/object.h"
#include "host/core/routine.h"
#include "match3/field/field_assistant.h"
#include "match3/field/slot.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"

namespace {

grelm::PlayOptions Level(int level) {
  grelm::PlayOptions options = FirstLevelOnATallScreen();
  options.level = level;
  return options;
}

// Why the opened level cannot be measured; empty when it can.
std::string Unready(const OpenedLevel& opened) {
  if (!opened.startFailure().empty()) return opened.startFailure();
  if (!opened.opening().reachedWait) return "the level did not reach its first move";
  if (SessionInfo::current() == nullptr) return "no level is running";
  return {};
}

void BM_SaveLevel(benchmark::State& state) {
  OpenedLevel opened(Level(static_cast<int>(state.range(0))));
  if (const std::string why = Unready(opened); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const SessionInfo& session = *SessionInfo::current();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = session.ToXml();
    if (text.find("<session ") == std::string::npos) {
      state.SkipWithError("the saved text is not a session");
      break;
    }
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLevel)->Arg(23)->Arg(24)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_RestoreLevel(benchmark::State& state) {
  OpenedLevel opened(Level(static_cast<int>(state.range(0))));
  if (const std::string why = Unready(opened); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  FieldAssistant* field = FieldAssistant::main();
  if (field == nullptr) {
    state.SkipWithError("the play scene has no field assistant");
    return;
  }
  const std::string text = SessionInfo::current()->ToXml();
  for (auto _ : state) {
    std::unique_ptr<SessionInfo> restored = SessionInfo::FromXml(text);
    if (!restored) {
      state.SkipWithError("the saved level was not restored");
      break;
    }
    const std::size_t slots = restored->design()->slots.size();
    // The outgoing level's rule object goes with its board, as when a
    // level is left.
    LevelRule* outgoing = SessionInfo::current()->rule.get();
    SessionInfo::SetCurrent(std::move(restored));
    if (outgoing != nullptr) host::Object::Destroy(outgoing->gameObject());
    field->RemoveField();
    host::Routine build = field->CreateField();
    while (build.MoveNext()) {
    }
    if (Slot::all.size() != slots) {
      state.SkipWithError("the restored board does not hold every saved slot");
      break;
    }
    host::Host::Step(0.0f);  // the removed board's deferred destruction
  }
}
BENCHMARK(BM_RestoreLevel)->Arg(23)->Arg(24)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
