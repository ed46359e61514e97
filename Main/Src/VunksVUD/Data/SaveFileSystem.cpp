/*
 * Keeps saved files whole by never writing to a destination directly: the bytes go to a temporary
 * file beside it, which is renamed over it once complete. Reads are bounded by the caller's limit,
 * and a copy is simply such a read followed by such a write. The functions keep no state between
 * calls except three file-wide settings: the scratch folder, the remaining write budget and the
 * list of injected faults. Failures come back as a result code, with errno turned into text before
 * any cleanup call can change it.
 */
#include "VunksVUD/Data/SaveFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "XBase/XLog.h"

namespace {

// Bytes WriteFileAtomic may still write before it fails; -1 means no limit. The count runs on
// across files and is not refilled by ClearFaults.
std::atomic<int64_t> g_WriteBudget{-1};

// The paths at which a test makes an operation fail.
struct InjectedFault {
  SaveFileSystem::Fault fault;
  std::string path;
};
std::mutex g_FaultLock;
std::vector<InjectedFault> g_Faults;

// The path must match character for character, so "/s/a" and "/s//a" are different entries here.
bool HasFault(SaveFileSystem::Fault fault, const std::string& path) {
  std::lock_guard<std::mutex> lock(g_FaultLock);
  for (const InjectedFault& f : g_Faults)
    if (f.fault == fault && f.path == path) return true;
  return false;
}
// Set before the game's threads start; read by the writes.
std::string g_ScratchFolder;

// A comparison of text only. The '/' after the prefix is required so that with "/tmp/s" the path
// "/tmp/s/a" matches, but "/tmp/s2/a" and the folder itself do not.
bool InScratchFolder(const std::string& path) {
  return !g_ScratchFolder.empty() && path.size() > g_ScratchFolder.size() &&
         path.compare(0, g_ScratchFolder.size(), g_ScratchFolder) == 0 && path[g_ScratchFolder.size()] == '/';
}

void SetError(std::string* error, int code) {
  if (error) *error = std::generic_category().message(code);
}

void SetError(std::string* error, const std::error_code& code) {
  if (error) *error = code.message();
}

// One write(2) with the test fault applied: at most the remaining budget goes through.
ssize_t BudgetedWrite(int fd, const uint8_t* p, size_t n) {
  int64_t budget = g_WriteBudget.load();
  if (budget >= 0) {
    if (budget == 0) {
      errno = ENOSPC;
      return -1;
    }
    // Shortens the write instead of failing it, to leave a partly written file as a full disk
    // would: with a budget of 10, a write of 25 bytes puts down 10, and the caller's next call
    // gets ENOSPC.
    n = std::min<size_t>(n, static_cast<size_t>(budget));
  }
  const ssize_t done = ::write(fd, p, n);
  if (done > 0 && budget >= 0) g_WriteBudget.fetch_sub(done);
  return done;
}

// The folder part must be one that can be opened and hold the temporary file: "a.xml" gives ".",
// "/a.xml" gives "/", "/s/a.xml" gives "/s".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool SaveFileSystem::FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SaveFileSystem::FolderExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

ZelResult SaveFileSystem::CreateFolders(const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    SetError(error, ec);
    return ZEL_E_FAIL;
  }
  // The final word is whether a folder is there now, not whether this call made one.
  if (!FolderExists(path)) {
    SetError(error, ENOTDIR);
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}

ZelResult SaveFileSystem::CreateFolders(const std::string& path, uint32_t mode, std::string* error) {
  // Each missing folder from the top down, so that every one gets the mode.
  for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    // For "/a/b/c" the parts are "/a", "/a/b" and "/a/b/c". EEXIST is tolerated because something
    // else may create the folder between the check and mkdir; if it turns out not to be a folder,
    // a later step fails. The process umask still applies to mode.
    if (!part.empty() && !FolderExists(part) && ::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 &&
        errno != EEXIST) {
      SetError(error, errno);
      return ZEL_E_FAIL;
    }
    if (at == std::string::npos) break;
  }
  if (!FolderExists(path)) {
    SetError(error, ENOTDIR);
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}

bool SaveFileSystem::IsLink(const std::string& path) {
  struct stat st = {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

ZelResult SaveFileSystem::RemoveFile(const std::string& path, std::string* error) {
  if (HasFault(kRemoveFileFault, path)) {
    SetError(error, EACCES);
    return ZEL_E_FAIL;
  }
  if (::unlink(path.c_str()) == 0) return ZEL_OK;
  // A file that is already gone is no failure, unlike in RemoveFolder, where a missing folder
  // answers ZEL_E_FAIL.
  if (errno == ENOENT) return ZEL_S_FALSE;
  SetError(error, errno);
  return ZEL_E_FAIL;
}

ZelResult SaveFileSystem::RemoveTree(const std::string& path, std::string* error) {
  std::error_code ec;
  const auto removed = std::filesystem::remove_all(path, ec);
  if (ec) {
    SetError(error, ec);
    return ZEL_E_FAIL;
  }
  // remove_all counts what it deleted, so 0 means that nothing was there. The count has meaning
  // only once ec has been checked.
  return removed ? ZEL_OK : ZEL_S_FALSE;
}

ZelResult SaveFileSystem::RemoveFolder(const std::string& path, std::string* error) {
  if (HasFault(kRemoveFolderFault, path)) {
    SetError(error, EACCES);
    return ZEL_E_FAIL;
  }
  if (::rmdir(path.c_str()) == 0) return ZEL_OK;
  SetError(error, errno);
  return ZEL_E_FAIL;
}

ZelResult SaveFileSystem::ReadFile(const std::string& path, size_t maxBytes,
                                   std::vector<uint8_t>& out, std::string* error) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, errno);
    return ZEL_E_FAIL;
  }
  struct stat st = {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    SetError(error, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    ::close(fd);
    return ZEL_E_FAIL;
  }
  // Refuses an oversized file before any memory is allocated for it.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    SetError(error, EFBIG);
    ::close(fd);
    return ZEL_E_FAIL;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  for (;;) {
    // A full buffer does not prove the end of the file; only a read of 0 does. A 10-byte file
    // therefore grows the buffer once more and reads again. The limit is maxBytes + 1 because that
    // one extra byte reveals a file that is too large.
    if (got == out.size()) {
      // The file may have grown since fstat: read on, within the bound.
      if (out.size() >= maxBytes + 1) break;
      out.resize(std::min(maxBytes + 1, out.size() + 4096));
    }
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, errno);
      ::close(fd);
      out.clear();
      return ZEL_E_FAIL;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) {
    SetError(error, EFBIG);
    out.clear();
    return ZEL_E_FAIL;
  }
  out.resize(got);
  return ZEL_OK;
}

ZelResult SaveFileSystem::WriteFileAtomic(const std::string& path, const void* data,
                                          size_t length, std::string* error) {
  // A null pointer is accepted with length 0, which writes an empty file; CopyFile relies on this
  // when its source is empty.
  if (!data && length) return ZEL_E_POINTER;
  // Only a regular file is replaced: never a device, a folder or another special file.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    SetError(error, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return ZEL_E_FAIL;
  }
  const std::string folder = FolderOf(path);
  // The same folder means the same file system, without which rename could not replace the file in
  // one step. "/s/SaveData.xml" gives "/s/.SaveData.xml.tmp-" plus six characters that mkostemp
  // fills in, writing into this string.
  std::string temp = folder + "/." + NameOf(path) + kTempInfix + "XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    SetError(error, errno);
    return ZEL_E_FAIL;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  int failure = 0;
  // write may take fewer bytes than asked, so the loop goes on from done. A result of 0 is treated
  // as EIO, as it would otherwise repeat forever.
  while (done < length) {
    const ssize_t n = BudgetedWrite(fd, p + done, length - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    if (n == 0) {
      failure = EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  const bool flush = !InScratchFolder(path);
  // The order matters: flushing before the rename keeps a crash from leaving the new name on
  // incomplete contents. failure holds the first error, so that the close and the unlink cannot
  // replace it.
  if (!failure && flush && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && !failure) failure = errno;
  if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
  if (failure) {
    ::unlink(temp.c_str());
    SetError(error, failure);
    return ZEL_E_FAIL;
  }
  // Make the rename itself durable; the new contents are in place either way.
  if (!flush) return ZEL_OK;
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return ZEL_OK;
}

ZelResult SaveFileSystem::CopyFile(const std::string& from, const std::string& to,
                                   size_t maxBytes, std::string* error) {
  std::vector<uint8_t> bytes;
  const ZelResult r = ReadFile(from, maxBytes, bytes, error);
  // Returning here leaves the destination untouched when the source is missing, unreadable or
  // above maxBytes.
  if (ZelFailed(r)) return r;
  return WriteFileAtomic(to, bytes.data(), bytes.size(), error);
}

bool SaveFileSystem::KeepUnreadable(const std::string& path, const char* what) {
  if (!FileExists(path)) return true;
  const std::string kept = path + kBadSuffix;
  // rename overwrites an earlier ".bad" file, so one kept copy exists per path, the latest. On
  // failure the unreadable file stays where it was, and false tells the caller so.
  if (std::rename(path.c_str(), kept.c_str()) != 0) {
    std::string error;
    SetError(&error, errno);
    ZelLogPrint(kZelLogUnit, kZelLogError, "%s could not be read, nor kept as %s: %s\n", what,
                kept.c_str(), error.c_str());
    return false;
  }
  ZelLogPrint(kZelLogUnit, kZelLogWarning, "%s could not be read; kept as %s\n", what, kept.c_str());
  return true;
}

ZelResult SaveFileSystem::ListFolder(const std::string& path, std::vector<Entry>& out,
                                     std::string* error) {
  out.clear();
  if (HasFault(kListFault, path)) {
    SetError(error, EACCES);
    return ZEL_E_FAIL;
  }
  DIR* dir = ::opendir(path.c_str());
  if (!dir) {
    SetError(error, errno);
    return ZEL_E_FAIL;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string full = path + "/" + name;
    // The two flags are independent: a link to a folder sets both, a link whose target is gone
    // sets isLink alone.
    out.push_back({name, FolderExists(full), IsLink(full)});
  }
  ::closedir(dir);
  // readdir promises no order. Names compare byte by byte, so "B" comes before "a".
  std::sort(out.begin(), out.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return ZEL_OK;
}

// Trailing slashes are removed because InScratchFolder expects the separator right after the
// stored text.
void SaveFileSystem::SetScratchFolder(const std::string& folder) {
  g_ScratchFolder = folder;
  while (g_ScratchFolder.size() > 1 && g_ScratchFolder.back() == '/') g_ScratchFolder.pop_back();
}

void SaveFileSystem::SetWriteFaultAfter(int64_t bytes) { g_WriteBudget.store(bytes < 0 ? -1 : bytes); }

// Faults add up until ClearFaults removes them all; a fault is not used up when it fires.
void SaveFileSystem::SetFault(Fault fault, const std::string& path) {
  std::lock_guard<std::mutex> lock(g_FaultLock);
  g_Faults.push_back({fault, path});
}

void SaveFileSystem::ClearFaults() {
  std::lock_guard<std::mutex> lock(g_FaultLock);
  g_Faults.clear();
}
