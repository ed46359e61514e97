// Opens zip files as read-only storages.
#pragma once
#include "XBase/IXStorage.h"
#include "XZip/XZipIds.h"

class IXZipManager : public ZelIUnknown {
 public:
  // Opens the file name for reading on the default storage, then as OpenArchiveStream; a file
  // that cannot be opened gives the file's error code.
  virtual ZelResult OpenArchive(const char* name, IXStorage** out) = 0;
  // Reads the archive's directory from stream (which the archive keeps). *out holds one
  // reference on success and is null on failure.
  virtual ZelResult OpenArchiveStream(IXStream* stream, IXStorage** out) = 0;
};
