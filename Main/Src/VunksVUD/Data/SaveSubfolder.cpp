/*
 * Creates a named folder inside the player's save folder, once the name has passed a byte-by-byte
 * check and SaveData has built the full path.
 */
#include "VunksVUD/Data/SaveSubfolder.h"

#include <cstring>
#include <string>

#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveFileSystem.h"
#include "VunksiPhoneZIZ/Classes/TextCut.h"
#include "XBase/XLog.h"

namespace {

constexpr size_t kMaxNameBytes = 255;

}  // namespace

bool IsSaveSubfolderName(const char* name) {
  if (!name) return false;
  const size_t length = std::strlen(name);
  if (length == 0 || length > kMaxNameBytes) return false;
  for (const char* p = name; *p; ++p) {
    const char c = *p;
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-';
    if (!ok) return false;
  }
  return true;
}

bool CreateSaveSubfolder(const char* name) {
  XString path;
  // The order matters: PathInSaveFolder is reached only with a name that is not null and has
  // passed the check.
  if (!IsSaveSubfolderName(name) || !SaveData::PathInSaveFolder(nullptr, name, path)) {
    // A refused name can hold any bytes, so it is logged through PrintableText; the later message
    // prints the name as it is, because it has passed the check.
    ZelLogPrint(kZelLogUnit, kZelLogError, "CreateSaveSubfolder: refusing the folder name \"%s\"\n",
                name ? PrintableText(name, 64).c_str() : "(null)");
    return false;
  }
  if (SaveFileSystem::FolderExists(path.c_str())) return false;
  std::string error;
  if (SaveFileSystem::CreateFolders(path.c_str(), &error) != ZEL_OK) {
    ZelLogPrint(kZelLogUnit, kZelLogError, "CreateSaveSubfolder: cannot create \"%s\": %s\n", name, error.c_str());
    return false;
  }
  return true;
}
