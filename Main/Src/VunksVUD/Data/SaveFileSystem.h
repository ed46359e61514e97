// The file operations of the save area: existence checks, folder creation, bounded reads,
// atomic replacement of a file, copies, listing and removal. Errors answer a result code and,
// when asked, the system's description of what went wrong.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "XBase/ZelResult.h"

class SaveFileSystem {
 public:
  struct Entry {
    std::string name;
    bool isFolder = false;  // a folder, or a link to one
    bool isLink = false;    // a symbolic link, whatever it points to
  };

  static bool FileExists(const std::string& path);    // a regular file (links followed)
  static bool FolderExists(const std::string& path);  // a folder (links followed)
  static bool IsLink(const std::string& path);        // a symbolic link itself

  // Creates the folder and every missing folder above it; ZEL_OK when it exists afterwards.
  static ZelResult CreateFolders(const std::string& path, std::string* error = nullptr);
  // The same, every folder it creates made with mode (e.g. 0700 for folders of outside data).
  static ZelResult CreateFolders(const std::string& path, uint32_t mode, std::string* error = nullptr);
  // ZEL_S_FALSE when there was nothing to remove.
  static ZelResult RemoveFile(const std::string& path, std::string* error = nullptr);
  static ZelResult RemoveTree(const std::string& path, std::string* error = nullptr);
  // Removes an empty folder.
  static ZelResult RemoveFolder(const std::string& path, std::string* error = nullptr);

  // Reads a whole regular file of at most maxBytes; a larger one is refused.
  static ZelResult ReadFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                            std::string* error = nullptr);
  // Replaces path with exactly these bytes or leaves it as it was: the bytes go to a
  // temporary file in the same folder; every write, the flush to disk and the close are
  // checked before the temporary file is renamed over path. Refused when path exists and is
  // not a regular file.
  static ZelResult WriteFileAtomic(const std::string& path, const void* data, size_t length,
                                   std::string* error = nullptr);
  // A bounded read of from and an atomic write of to.
  static ZelResult CopyFile(const std::string& from, const std::string& to, size_t maxBytes,
                            std::string* error = nullptr);
  // A file the game could not read is kept for the player before anything is written in its
  // place: renames path to path + kBadSuffix (replacing an older one) and logs it under what.
  // False (logged) when it could not be kept; true when there is no file.
  static bool KeepUnreadable(const std::string& path, const char* what);
  static constexpr const char* kBadSuffix = ".bad";

  // The entries of a folder except "." and "..", sorted by name.
  static ZelResult ListFolder(const std::string& path, std::vector<Entry>& out,
                              std::string* error = nullptr);

  // Files that WriteFileAtomic writes under this folder (a throwaway one, emptied before use)
  // still replace their path atomically but skip the two flushes to disk, which only a save
  // meant to outlive a crash needs. "" (the default) flushes every write.
  static void SetScratchFolder(const std::string& folder);

  // Fault injection for tests: after this many more bytes every write of WriteFileAtomic
  // fails as on a full disk; a negative count switches the fault off (the default).
  static void SetWriteFaultAfter(int64_t bytes);
  // Fault injection for tests: the listing of a folder, the removal of a folder or the removal
  // of a file at exactly that path fails (EACCES) as it would without the permission.
  enum Fault : uint32_t { kListFault, kRemoveFolderFault, kRemoveFileFault };
  static void SetFault(Fault fault, const std::string& path);
  static void ClearFaults();

  // The temporary files of WriteFileAtomic are named "." + the file's name + this + 6 letters.
  static constexpr const char* kTempInfix = ".tmp-";
};
