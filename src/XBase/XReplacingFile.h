// A file written whole or not at all. The bytes go to a temporary file beside the named one
// (the name with ".new" appended, on the same storage), which takes the name only when Commit
// finds that every write succeeded; until then, and whenever anything failed, the file under
// the name keeps its old contents.
#pragma once
#include "XBase/XFile.h"
#include "XBase/XString.h"

class XReplacingFile {
 public:
  XReplacingFile() = default;
  XReplacingFile(const XReplacingFile&) = delete;
  XReplacingFile& operator=(const XReplacingFile&) = delete;
  // A temporary file that was not committed is removed.
  ~XReplacingFile();

  // Creates (or empties) the temporary file for writing; the open's result.
  ZelResult Open(const char* name);
  // The temporary file's stream while it is open.
  IXStream* GetStream() const { return m_File.GetStream(); }
  // Flushes and closes the temporary file and renames it over the named one. A failure of any
  // step (the flush, the close, the rename, a file that is no file of the file system) is
  // returned and the temporary file removed. 0x80000008 when nothing is open.
  ZelResult Commit();
  // Closes and removes the temporary file, leaving the named one alone.
  void Abandon();

 private:
  XFile m_File;
  XString m_TempPath;    // where the temporary file lies in the file system ("" when unknown)
  XString m_TargetPath;  // where the named file lies
};
