// Feeds arbitrary bytes to the container stream as a "savegame" reaches it: the payload after
// the magic word re-read into the live save graph, and read as a new graph. A refused stream
// must leave the live graph exactly as it was; an accepted one must give a graph the stream
// writes again. No read may pass the bytes given (each input sits in a block of its size).
// Each input starts from the same live graph, so that it replays alike when run alone: a graph
// a reread changed is made again for the next one. Once the read graph is let go, an input
// leaves as many containers alive as it found.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "LiveContainers.h"
#include "Main/Data/DataGraphs.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/NetStreamImpl.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XUnit.h"
#include "XBase/ZelPtr.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

ZelPtr<SaveGameData> g_Live;
// The stream of the live graph as it is made.
std::vector<uint8_t> g_Made;

std::vector<uint8_t> Streamed(XContainer* c) {
  NetStreamImpl& stream = SaveData::GetStream();
  Check(stream.WriteContainer(c) == ZEL_OK);
  uint32_t n = 0;
  const uint8_t* p = stream.GetWriteBuffer(&n);
  return std::vector<uint8_t>(p, p + n);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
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
  g_Live = DataTest::MakeSave();
  g_Made = Streamed(g_Live.Get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > SaveData::kBufferSizeHD) return 0;
  // A "savegame" is the magic word and the stream; anything else is read as a bare stream too.
  const bool magic = size >= 4 && data[0] == 0x07 && data[1] == 0x40 && data[2] == 0x23 && data[3] == 0x01;
  const size_t skip = magic ? 4 : 0;
  const size_t n = size - skip;
  std::unique_ptr<uint8_t[]> payload(new uint8_t[n ? n : 1]);
  if (n) std::memcpy(payload.get(), data + skip, n);
  NetStreamImpl& stream = SaveData::GetStream();
  const uint32_t containers = FuzzChecks::LiveContainers();

  stream.SetReadBuffer(payload.get(), static_cast<uint32_t>(n));
  if (stream.RereadContainer(g_Live.Get()) == ZEL_OK) {
    Check(stream.GetReadRemaining() <= n);
    (void)Streamed(g_Live.Get());
    // No input starts from what an earlier one read.
    g_Live = DataTest::MakeSave();
  } else {
    Check(Streamed(g_Live.Get()) == g_Made);
  }

  stream.SetReadBuffer(payload.get(), static_cast<uint32_t>(n));
  XContainer* out = nullptr;
  if (stream.ReadContainer(&out) == ZEL_OK) {
    Check(out != nullptr);
    ZelPtr<XContainer> held;
    held.Attach(out);  // the stream hands its one reference over
    (void)Streamed(held.Get());
  } else {
    Check(out == nullptr);
  }
  stream.SetReadBuffer(nullptr, 0);
  Check(FuzzChecks::LiveContainers() == containers);
  return 0;
}
