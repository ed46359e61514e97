// Feeds arbitrary bytes to the zip reader as an archive in memory, lists every entry and reads
// each one through. The reader must refuse the bytes or give a consistent archive; it must
// never read outside them.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XZip/XZipArchive.h"
#include "XZip/XZipManager.h"
#include "XZip/XZipUnit.h"

namespace {
IXZipManager* g_Manager = nullptr;

// Output read from one entry before moving on: enough to cross several input pieces while
// keeping each run fast.
constexpr uint32_t kReadLimit = 1u << 20;

void Check(bool ok) {
  if (!ok) std::abort();
}

void ReadEntry(IXStorage* archive, const char* name, uint32_t step) {
  IXStream* raw = nullptr;
  const ZelResult r = archive->OpenStream(name, kXStorageRead, &raw);
  Check(ZelSucceeded(r) == (raw != nullptr));
  if (!raw) return;
  ZelPtr<IXStream> stream = raw;
  raw->Release();
  XStreamStats stats;
  Check(stream->Stat(&stats) == ZEL_OK);
  static uint8_t buffer[70000];
  const uint32_t pieces[] = {1, 13, 4096, sizeof buffer};
  uint32_t total = 0;
  for (uint32_t i = 0; total < kReadLimit; ++i) {
    const uint32_t want = pieces[(i + step) % 4];
    uint32_t done = 0xFFFFFFFFu;
    const ZelResult rr = stream->Read(buffer, want, &done);
    Check(done <= want);
    total += done;
    Check(total <= stats.size);
    if (rr == ZEL_E_STREAM_NODATA) {
      Check(done == 0 && total == stats.size);
      break;
    }
    if (ZelFailed(rr)) {
      // A failed stream stays failed.
      Check(stream->Read(buffer, 1, &done) == ZEL_E_FAIL && done == 0);
      break;
    }
    Check(rr == ZEL_OK);
    Check(done > 0 || want == 0);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);  // damaged inputs log every refusal; keep the run quiet
  RegisterXBaseUnit();
  RegisterXBaseClasses();
  RegisterXZipUnit();
  RegisterXZipClasses();
  ZelInitialize(0);
  ZelInitializeAllClasses();
  ZelIUnknown* service = Zelmo::GetInstance()->GetService(CLSID_XZipManager);
  Check(service && service->QueryInterface(IID_IXZipManager, reinterpret_cast<void**>(&g_Manager)) == ZEL_OK);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  ZelPtr<XMemoryStream> stream = ZelCreateMemoryStreamFromData(data, static_cast<uint32_t>(size));
  IXStorage* raw = nullptr;
  const ZelResult r = g_Manager->OpenArchiveStream(stream, &raw);
  Check(ZelSucceeded(r) == (raw != nullptr));
  if (!raw) return 0;
  ZelPtr<IXStorage> archive = raw;
  raw->Release();
  auto* zip = static_cast<XZipArchive*>(archive.Get());

  IXStorageEnum* rawEnum = nullptr;
  Check(archive->EnumElements(&rawEnum) == ZEL_OK && rawEnum);
  ZelPtr<IXStorageEnum> elements = rawEnum;
  rawEnum->Release();
  uint32_t listed = 0;
  for (;;) {
    XStreamStats record;
    uint32_t fetched = 0;
    const ZelResult nr = elements->Next(&record, 1, &fetched);
    if (fetched == 0) {
      Check(nr == ZEL_S_FALSE);
      break;
    }
    Check(nr == ZEL_OK && record.name && record.type == 2);
    Check(std::strlen(record.name) < 52);
    ReadEntry(archive, record.name, listed);
    ++listed;
  }
  Check(listed == zip->GetEntryCount());
  return 0;
}
