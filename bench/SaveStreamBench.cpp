// A full saved game graph (four teams, thirteen schemes, trophies) streamed through the
// container stream and re-read into the live graph, as a save and a load do, beside memcpy of
// the streamed bytes as the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Main/Data/DataGraphs.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/NetStreamImpl.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {

// Builds one populated save graph and measures a write, copy and re-read of it against a bare
// memcpy of the same number of bytes. The constructor registers and initializes the classes before
// it makes any object, then streams the graph once to keep a sample of its bytes. Both benchmarks
// share this one instance, and the first also shares the stream and buffer held by SaveData.
struct FullSave {
  ZelPtr<SaveGameData> save;
  std::vector<uint8_t> bytes;
  FullSave() {
    ZelSetLogLevel(0);
    RegisterXBaseUnit();
    RegisterXBaseClasses();
    RegisterXCtrUnit();
    RegisterXCtrClasses();
    RegisterXSUnit();
    RegisterXSClasses();
    RegisterVunksVUDUnit();
    RegisterDataClasses();
    ZelInitialize(0);
    ZelInitializeAllClasses();
    SaveData::RegisterContainerClasses();
    save = DataTest::Make<SaveGameData>();
    for (uint32_t n = 0; n < 4; ++n) DataTest::Append(save, save->m_Team, DataTest::MakeTeam(n));
    for (uint32_t n = 0; n < 13; ++n) DataTest::Append(save, save->m_Scheme, DataTest::MakeScheme(n));
    save->SetCurrentTrophyData(DataTest::MakeTrophies());
    NetStreamImpl& stream = SaveData::GetStream();
    stream.WriteContainer(save.Get());
    uint32_t n = 0;
    const uint8_t* p = stream.GetWriteBuffer(&n);
    // An own copy, so the memcpy reference does not depend on the stream's buffer, which the other
    // benchmark writes again.
    bytes.assign(p, p + n);
  }
};

// Built on the first call; both benchmarks call this before their loops, so the setup is never
// timed.
FullSave& Save() {
  static FullSave s;
  return s;
}

void BM_StreamAndRereadSave(benchmark::State& state) {
  FullSave& s = Save();
  NetStreamImpl& stream = SaveData::GetStream();
  for (auto _ : state) {
    stream.WriteContainer(s.save.Get());
    uint32_t n = 0;
    const uint8_t* p = stream.GetWriteBuffer(&n);
    std::memcpy(SaveData::GetBuffer(), p, n);  // the save's copy into its buffer
    stream.SetReadBuffer(SaveData::GetBuffer(), n);
    benchmark::DoNotOptimize(stream.RereadContainer(s.save.Get()));
  }
  // Counts the stream's length once per iteration, though each pass writes, copies and reads it,
  // so the rate compares directly with the memcpy's.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(BM_StreamAndRereadSave);

void BM_MemcpyOfTheStreamedBytes(benchmark::State& state) {
  FullSave& s = Save();
  std::vector<uint8_t> out(s.bytes.size());
  for (auto _ : state) {
    std::memcpy(out.data(), s.bytes.data(), s.bytes.size());
    benchmark::DoNotOptimize(out.data());
    // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(BM_MemcpyOfTheStreamedBytes);

}  // namespace

BENCHMARK_MAIN();
