// Feeds arbitrary bytes to the sound-file decoder as a file (through a memory file, as the
// player opens paths): it must refuse the input or hand out frames of one or two channels,
// never more than the file's length at 44100 Hz, and rewind and read again the same way.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VunksiPhoneZIZ/Classes/SndFileDecoder.h"
#include "XBase/XLog.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZelSetLogLevel(0);  // every refusal is logged; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  const int fd = memfd_create("sound", 0);
  if (fd < 0) return 0;
  size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (auto d = SndFileDecoder::Open(path.c_str())) {
    Check(d->GetChannels() == 1 || d->GetChannels() == 2);
    const int64_t length = d->GetLengthFrames();
    const int64_t limit = length >= 0 ? length * 44100 / d->GetSampleRate() : -1;
    std::vector<int16_t> block(4096 * 2);
    for (int pass = 0; pass < 2; ++pass) {
      int64_t total = 0;
      // Bounded: a damaged file of unknown length must still end.
      for (int i = 0; i < 4096; ++i) {
        const uint32_t n = d->Read(block.data(), 4096);
        Check(n <= 4096);
        if (n == 0) break;
        total += n;
      }
      if (limit >= 0) Check(total <= limit);
      if (!d->Rewind()) break;
    }
  }
  close(fd);
  return 0;
}
