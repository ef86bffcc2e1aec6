// Settings store: reads are served from memory; each write is a committed transaction.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/store/store.h"

namespace {

// Times reads and writes on a store file in the temp folder. Both benchmarks use the same path,
// and the old file is deleted before each opening, so no run inherits keys.
std::string BenchPath() {
  auto p = std::filesystem::temp_directory_path() / "moxel-bench-store.db";
  std::filesystem::remove(p);
  return p.string();
}

void BM_StoreRead(benchmark::State& state) {
  engine::Store s;
  s.Open(BenchPath(), nullptr);
  for (int i = 0; i < 40; ++i) s.Write("Key" + std::to_string(i), i);
  const std::string key = "Key17";
  for (auto _ : state) benchmark::DoNotOptimize(s.Read(key));
}
BENCHMARK(BM_StoreRead);

void BM_StoreCommittedWrite(benchmark::State& state) {
  engine::Store s;
  s.Open(BenchPath(), nullptr);
  int v = 0;
  // The value grows each pass, so no write repeats the stored one.
  for (auto _ : state) s.Write("CreditCount", ++v);
}
BENCHMARK(BM_StoreCommittedWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
