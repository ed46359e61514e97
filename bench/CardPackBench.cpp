// Loading a card-pack file of 1,024 lines beside a memcpy of its bytes, and 10,000 draws of a
// five-card gold-only pack beside as many std::mt19937 numbers as those draws took from the
// local generator.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/ZelAlloc.h"
#include "XBase/ZelPtr.h"

namespace {

// 128 packs of eight lines each.
const std::string& File() {
  // Built on the first call and kept, so the load and memcpy benchmarks, which both fetch it
  // before their loops, time the same bytes without the cost of making them. Pack 0 is the lines
  // CardPack0, an opening brace, ID, Name, Cost, Card, NumRandomCards and a closing brace, and 128
  // packs of 8 lines give the 1,024.
  static const std::string text = [] {
    std::string t;
    for (int i = 0; i < 128; ++i)
      t += "CardPack" + std::to_string(i) + "\r\n{\r\nID=CardPack" + std::to_string(i) +
           "\r\nName=FEText.PackName\r\nCost=250\r\nCard=HealthRations\r\nNumRandomCards=3\r\n}\r\n";
    return t;
  }();
  return text;
}

ZelPtr<CardPackParserMan> MakePacks() {
  ZelSetLogLevel(0);
  return ZelPtr<CardPackParserMan>(new (ZelAlloc(sizeof(CardPackParserMan))) CardPackParserMan());
}

void BM_LoadCardPackFile(benchmark::State& state) {
  ZelPtr<CardPackParserMan> packs = MakePacks();
  const std::string& text = File();
  for (auto _ : state) {
    // The same parser takes the whole text again on each pass, so the time includes whatever
    // LoadText does about the packs of the pass before.
    packs->LoadText(text.data(), static_cast<uint32_t>(text.size()));
    benchmark::DoNotOptimize(packs->GetNumPacks());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LoadCardPackFile);

void BM_MemcpyCardPackFile(benchmark::State& state) {
  const std::string& text = File();
  std::vector<char> out(text.size());
  for (auto _ : state) {
    std::memcpy(out.data(), text.data(), text.size());
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler assume the copied bytes are read, so it cannot drop the copy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_MemcpyCardPackFile);

// The draws count the values they take, so the generator benchmark beside them makes as many.
uint64_t g_Values = 0;
// Hands on ZelLocalRand's value unchanged, so counting does not alter which cards are drawn.
uint32_t CountedDraw(void*) {
  ++g_Values;
  return ZelLocalRand();
}

const char kGoldPack[] =
    "CardPackGold\n{\nID=CardPackGold\nNumRandomCards=5\nMaxRandomBronze=0\nMaxRandomSilver=0\nMaxRandomGold=5\n}\n";

uint64_t ValuesPer10000Draws() {
  ZelPtr<CardPackParserMan> packs = MakePacks();
  // The size less one leaves the terminating zero out of the text.
  packs->LoadText(kGoldPack, sizeof(kGoldPack) - 1);
  std::vector<ePlayingCard> cards;
  std::vector<uint32_t> counts;
  // The fixed seed gives both benchmarks that report this count the same sequence to draw from.
  ZelLocalRandSeed(1);
  g_Values = 0;
  CardPackParserMan::SetDrawSource(&CountedDraw);
  for (int i = 0; i < 10000; ++i) packs->OpenPack(0, cards, counts);
  // The source is set through a static function and so is not tied to this parser; left in place,
  // it would put the counter into later timed draws.
  CardPackParserMan::SetDrawSource(nullptr);
  return g_Values;
}

void BM_Draw10000GoldPacks(benchmark::State& state) {
  ZelPtr<CardPackParserMan> packs = MakePacks();
  packs->LoadText(kGoldPack, sizeof(kGoldPack) - 1);
  std::vector<ePlayingCard> cards;
  std::vector<uint32_t> counts;
  // Seeded once, before the loop: the first pass starts from seed 1 and later passes carry on
  // along the sequence.
  ZelLocalRandSeed(1);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) packs->OpenPack(0, cards, counts);
    benchmark::DoNotOptimize(cards.data());
  }
  // Counted in a separate run after the timed loop, so the counting costs the measurement nothing.
  state.counters["values"] = static_cast<double>(ValuesPer10000Draws());
}
BENCHMARK(BM_Draw10000GoldPacks)->Unit(benchmark::kMillisecond);

void BM_Mt19937AsManyValues(benchmark::State& state) {
  // Taken before the loop, so the 10,000 draws behind the number are not timed here.
  const uint64_t values = ValuesPer10000Draws();
  std::mt19937 generator(1);
  for (auto _ : state) {
    uint32_t sum = 0;
    for (uint64_t i = 0; i < values; ++i) sum += generator();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["values"] = static_cast<double>(values);
}
BENCHMARK(BM_Mt19937AsManyValues)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchMain::Run(argc, argv, {&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterVunksVUDUnit});
}
