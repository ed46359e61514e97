// Opening a zip archive as a read-only storage for the search list.
#pragma once
#include "XBase/IXStorage.h"

namespace ZelHelp {

// Opens the archive through the zip manager service. *out receives the archive's storage
// with one reference, or null with the open error (0x80000008 without a zip manager).
ZelResult OpenZipArchiveStorage(const char* path, IXStorage** out);

}  // namespace ZelHelp
