// Writes arbitrary saved account files into a save folder of the target's own and loads them:
// the first byte chooses which of "guid2" (the enciphered record) and "guid" (the legacy plain
// one) exist, the next two where the rest is split between them (the first part "guid2", the
// second "guid"), so that either may have any length, 604 bytes or not.
//
// After the load: a "guid" of exactly 604 bytes without a "guid2" has been carried over (gone,
// "guid2" of 604 bytes, the record marked 2); beside a "guid2" it is left alone; a "guid2" of
// any length but 604 gives no account; the
// record's texts end within their fields; a second load reads the same record; and the record
// saved and loaded again comes back byte for byte.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "OnlineFuzzSetup.h"
#include "VunksVUD/Online/ServerRequests.h"

namespace {

using OnlineFuzz::Check;

void Write(const std::string& path, const uint8_t* bytes, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  Check(f != nullptr);
  Check(size == 0 || std::fwrite(bytes, 1, size, f) == size);
  Check(std::fclose(f) == 0);
}

// The file's size, -1 when it does not exist.
long SizeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  OnlineFuzz::SetUp();
  const std::string folder = SaveManager::GetInstance()->GetSavePath();
  const std::string current = folder + "/guid2", legacy = folder + "/guid";
  const bool withCurrent = data[0] & 1, withLegacy = data[0] & 2;
  const size_t rest = size - 3;
  const size_t split = (data[1] | (data[2] << 8)) % (rest + 1);
  const uint8_t* bytes = data + 3;
  unlink(current.c_str());
  unlink(legacy.c_str());
  if (withCurrent) Write(current, bytes, split);
  if (withLegacy) Write(legacy, bytes + split, rest - split);
  const long currentSize = SizeOf(current), legacySize = SizeOf(legacy);

  LoadAccountRecord();
  ServerAccountRecord first;
  GetAccountRecord(first);
  OnlineFuzz::CheckTextsTerminated(first);
  if (currentSize < 0 && legacySize == static_cast<long>(kAccountRecordBytes)) {
    Check(SizeOf(legacy) == -1);
    Check(SizeOf(current) == static_cast<long>(kAccountRecordBytes));
    Check(first.MigrationMark == 2);
  } else {
    // A "guid2" already there is the newer account: the legacy file beside it is left alone.
    if (currentSize >= 0) Check(SizeOf(legacy) == legacySize);
    if (currentSize != static_cast<long>(kAccountRecordBytes))
      Check(first.Valid == 0 && first.ResultCode == kNoAccountResult);
  }

  LoadAccountRecord();
  ServerAccountRecord second;
  GetAccountRecord(second);
  Check(std::memcmp(&first, &second, sizeof first) == 0);

  Check(SaveAccountRecord());
  Check(SizeOf(current) == static_cast<long>(kAccountRecordBytes));
  LoadAccountRecord();
  ServerAccountRecord third;
  GetAccountRecord(third);
  Check(std::memcmp(&second, &third, sizeof second) == 0);
  return 0;
}
