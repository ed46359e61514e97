#include "VunksVUD/Data/SmallTextFile.h"

#include "XBase/IXStorage.h"
#include "XBase/XFile.h"

namespace {

char s_Buffer[kSmallTextFileCapacity];
uint32_t s_Length = 0;

const char* ReadInto(XFile& file, ZelResult opened, uint32_t* length) {
  ReleaseSmallTextFile();
  if (opened >= 0 && file.IsOpen()) {
    uint32_t total = 0;
    while (total < kSmallTextFileCapacity - 1) {
      uint32_t done = 0;
      if (file.Read(s_Buffer + total, kSmallTextFileCapacity - 1 - total, &done) < 0 || done == 0) break;
      total += done;
    }
    s_Length = total;
    s_Buffer[total] = '\0';
    file.Close();
  }
  if (length) *length = s_Length;
  return s_Buffer;
}

}  // namespace

const char* ReadSmallTextFile(const char* path, uint32_t* length) {
  XFile file;
  const ZelResult r = path ? file.Open(path, kXStorageRead) : ZEL_E_POINTER;
  return ReadInto(file, r, length);
}

const char* ReadSmallTextFileConfined(const char* path, uint32_t* length) {
  XFile file;
  const ZelResult r = path ? file.OpenConfined(path, kXStorageRead) : ZEL_E_POINTER;
  return ReadInto(file, r, length);
}

void ReleaseSmallTextFile() {
  s_Length = 0;
  s_Buffer[0] = '\0';
}
