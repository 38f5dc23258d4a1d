// The save record's codec: encoding a full record into its stream and decoding it back, in MB/s of stream
// and heap allocations per record, beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "core/GameData.h"

namespace {

// A long-played profile: every unit card, a wardrobe of skins, every perk and a long season pass.
game::GameData PlayedRecord() {
  static const char* const kCards[] = {"Rifle",  "Shotgun",  "Sniper", "Grenade", "Minigun", "Flamethrower",
                                       "Rocket", "Laser",    "Medic",  "Shield",  "Drone",   "Telepath",
                                       "Mortar", "Crossbow", "Tesla",  "Freezer", "Poison",  "Commando"};
  game::GameData data;
  data.version = "8.0.0";
  data.hardCurrency = 12840;
  data.softCurrency = 1948305;
  data.squaddieCardData.emplace();
  // The eighteen names repeat, so card 18 is a Rifle again; the divisor must stay equal to the
  // length of kCards or the index runs past its end. The second value is (37 * i) % 500: card 14
  // gets 518 % 500 = 18.
  for (int i = 0; i < 40; ++i) data.squaddieCardData->push_back({i % 11, 37 * i % 500, kCards[i % 18]});
  data.costumeData.emplace();
  for (int i = 0; i < 40; ++i) data.costumeData->push_back({i, i % 3 == 0});
  data.perksData.emplace();
  for (int i = 0; i < 24; ++i) data.perksData->push_back({i, i % 6});
  game::BattlePassSave pass;
  pass.progress = 410;
  pass.previousProgress = 395;
  pass.level = 27;
  pass.isPremium = true;
  pass.previousDateInMilliseconds = 1751234567890.0;
  // Steps 0 to 19 have both flags set, steps 20 to 26 only the first, and steps 27 to 63 neither.
  // The 27 matches the pass level set above.
  for (int i = 0; i < 64; ++i) pass.battlePassStepSaves.push_back({{i < 27}, {i < 20}});
  data.battlePassSave = pass;
  return data;
}

// Call it after the timing loop, when the iteration count is final, with a heap count taken just
// before that loop. `bytes` is the size of one record: 1000 iterations over a 2000-byte stream
// report 2,000,000 bytes processed, from which the library derives the rate.
void Report(benchmark::State& state, std::size_t bytes, std::size_t allocationsBefore) {
  const auto records = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["allocs/record"] =
      static_cast<double>(bench::HeapAllocations() - allocationsBefore) / records;
}

void BM_Encode(benchmark::State& state) {
  const game::GameData record = PlayedRecord();
  // This extra encode only measures the stream. It precedes the heap snapshot so that its
  // allocations are not charged to the loop.
  const std::size_t size = record.Serialize().size();
  const std::size_t before = bench::HeapAllocations();
  for (auto _ : state) benchmark::DoNotOptimize(record.Serialize());
  Report(state, size, before);
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
  // Encoded once, ahead of both the snapshot and the timer, so only decoding is measured.
  const std::vector<std::uint8_t> stream = PlayedRecord().Serialize();
  const std::size_t before = bench::HeapAllocations();
  for (auto _ : state) benchmark::DoNotOptimize(game::GameData::Deserialize(stream));
  Report(state, stream.size(), before);
}
BENCHMARK(BM_Decode);

void BM_Memcpy(benchmark::State& state) {
  const std::vector<std::uint8_t> stream = PlayedRecord().Serialize();
  // Sized up front because memcpy needs the room to exist, and so that the loop itself allocates
  // nothing.
  std::vector<std::uint8_t> copy(stream.size());
  const std::size_t before = bench::HeapAllocations();
  for (auto _ : state) {
    std::memcpy(copy.data(), stream.data(), stream.size());
    // Exposing the pointer and then clobbering memory makes the copied bytes count as observed;
    // otherwise the compiler could drop the copy.
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  Report(state, stream.size(), before);
}
BENCHMARK(BM_Memcpy);

}  // namespace

BENCHMARK_MAIN();
