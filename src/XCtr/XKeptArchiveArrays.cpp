/*
 * Keeps large arrays in one process-wide map, guarded by a single mutex. A load gets its key from
 * FileKey, asks Find before reading an array and offers what it read to Keep; an empty key makes
 * both do nothing. Entries are never replaced or dropped one by one: they stay until
 * SetEnabled(false) releases them all.
 */
#include "XCtr/XKeptArchiveArrays.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <tuple>

#include "XCtr/ZelArray.h"

namespace XKeptArchiveArrays {
namespace {
struct Place {
  std::string file;
  uint64_t remainingAfter;
  uint32_t count;
  uint32_t elementSize;
  bool operator<(const Place& o) const {
    return std::tie(file, remainingAfter, count, elementSize) <
           std::tie(o.file, o.remainingAfter, o.count, o.elementSize);
  }
};

struct Store {
  std::mutex lock;
  bool enabled = false;
  std::map<Place, ZelArray*> arrays;  // one reference each
  // Sum of count times elementSize over the entries; Keep and ReleaseAll change it together with
  // the map.
  uint64_t bytes = 0;

  // The caller must hold the lock; taking it here again would deadlock, as std::mutex is not
  // recursive.
  void ReleaseAll() {
    for (auto& [place, array] : arrays) array->Release();
    arrays.clear();
    bytes = 0;
  }
};

// Never destroyed: arrays released at exit would outlive the array managers.
Store& TheStore() {
  static Store* store = new Store;
  return *store;
}
}  // namespace

void SetEnabled(bool enabled) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  s.enabled = enabled;
  if (!enabled) s.ReleaseAll();
}

bool IsEnabled() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.enabled;
}

std::string FileKey(const char* path, int fd) {
  // IsEnabled drops the lock again before returning, so keeping may be switched off after this
  // test; Find and Keep test it again under their own lock.
  if (!path || !*path || fd < 0 || !IsEnabled()) return {};
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  std::string key = path;
  key += '\n';
  for (long long v : {static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino),
                      static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                      static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ctim.tv_sec),
                      static_cast<long long>(st.st_ctim.tv_nsec)}) {
    // The space keeps neighbouring numbers apart: 1 and 23 give "1 23 ", 12 and 3 give "12 3 ".
    key += std::to_string(v);
    key += ' ';
  }
  return key;
}

ZelArray* Find(const std::string& file, uint64_t remainingAfter, uint32_t count, uint32_t elementSize) {
  // Widened before multiplying, as 65536 elements of 65536 bytes would wrap to 0 in 32 bits. With
  // 1-byte elements, 16383 are too few and 16384 are enough.
  if (file.empty() || uint64_t{count} * elementSize < kMinBytes) return nullptr;
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.enabled) return nullptr;
  auto at = s.arrays.find(Place{file, remainingAfter, count, elementSize});
  if (at == s.arrays.end()) return nullptr;
  // Added under the lock, so a concurrent SetEnabled(false) cannot drop the last reference before
  // the caller has its own.
  at->second->AddRef();
  return at->second;
}

void Keep(const std::string& file, uint64_t remainingAfter, uint32_t count, uint32_t elementSize, ZelArray* array) {
  const uint64_t bytes = uint64_t{count} * elementSize;
  if (file.empty() || !array || bytes < kMinBytes || array->GetCount() != count) return;
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.enabled || s.bytes + bytes > kMaxKeptBytes) return;
  auto [at, added] = s.arrays.emplace(Place{file, remainingAfter, count, elementSize}, array);
  // The place was already taken: the earlier array stays, and neither the reference count nor the
  // byte total changes.
  if (!added) return;
  array->AddRef();
  s.bytes += bytes;
}

uint32_t GetKeptCount() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  return static_cast<uint32_t>(s.arrays.size());
}

uint64_t GetKeptBytes() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.bytes;
}
}  // namespace XKeptArchiveArrays
