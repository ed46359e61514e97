/*
 * Writes a file under a temporary name and swaps it in at the end. Open creates the temporary and
 * works out both paths, the caller writes through GetStream, and Commit flushes, closes and
 * renames in that order. Abandon drops an unfinished attempt and also runs from Open, a failed
 * Commit and the destructor.
 */
#include "XBase/XReplacingFile.h"

#include <cstdio>
#include <cstring>

#include "XBase/XIPhoneStream.h"
#include "XBase/XLog.h"

namespace {
constexpr const char* kTempSuffix = ".new";
}  // namespace

XReplacingFile::~XReplacingFile() { Abandon(); }

ZelResult XReplacingFile::Open(const char* name) {
  Abandon();
  if (!name || !*name) return ZEL_E_POINTER;
  XString temp(name);
  temp.Append(kTempSuffix);
  const ZelResult r = m_File.Open(temp.c_str(), kXStorageWrite | kXStorageCreate);
  if (r < 0) return r;
  // The storage put the temporary file where the named one lies: the same folder, the same
  // name but for the suffix.
  if (auto* file = dynamic_cast<XIPhoneStream*>(m_File.GetStream())) {
    m_TempPath = file->GetPath();
    const uint32_t n = static_cast<uint32_t>(std::strlen(kTempSuffix));
    // "/d/save.dat.new" has 15 bytes, so 11 are kept: "/d/save.dat". The target path is empty
    // before this because Abandon cleared it.
    if (m_TempPath.GetLength() > n)
      m_TargetPath.AppendN(m_TempPath.c_str(), m_TempPath.GetLength() - n);
  }
  return ZEL_OK;
}

ZelResult XReplacingFile::Commit() {
  if (!m_File.IsOpen()) return ZEL_E_FAIL;
  ZelResult r = m_File.Flush();
  if (r == ZEL_E_NOTIMPL) r = ZEL_OK;  // nothing was buffered
  const ZelResult closed = m_File.Close();
  // The close runs even after a failed flush, and the first error is the one returned.
  if (r >= 0) r = closed;
  if (r >= 0 && (m_TempPath.IsEmpty() || m_TargetPath.IsEmpty())) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "XReplacingFile: the storage keeps no file to rename\n");
    r = ZEL_E_FAIL;
  }
  if (r >= 0 && std::rename(m_TempPath.c_str(), m_TargetPath.c_str()) != 0) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "XReplacingFile: cannot rename %s over %s\n", m_TempPath.c_str(),
                m_TargetPath.c_str());
    r = ZEL_E_FAIL;
  }
  if (r < 0) {
    Abandon();
    return r;
  }
  // With the paths cleared, a later Abandon has nothing to remove.
  m_TempPath.AssignText(nullptr);
  m_TargetPath.AssignText(nullptr);
  return ZEL_OK;
}

void XReplacingFile::Abandon() {
  if (m_File.IsOpen()) m_File.Close();
  if (!m_TempPath.IsEmpty()) std::remove(m_TempPath.c_str());
  m_TempPath.AssignText(nullptr);
  m_TargetPath.AssignText(nullptr);
}
