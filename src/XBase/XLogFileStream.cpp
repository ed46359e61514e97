#include "XBase/XLogFileStream.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

ZEL_BEGIN_INTERFACE_MAP(XLogFileStream)
ZEL_INTERFACE_ENTRY(IXSequentialStream)
ZEL_END_INTERFACE_MAP()

namespace {
// Makes every missing folder above the file; false with errno set when one cannot be made.
bool MakeParentFolders(const std::string& path) {
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string folder = path.substr(0, at);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}
}  // namespace

XLogFileStream::~XLogFileStream() {
  if (m_File) std::fclose(m_File);
}

bool XLogFileStream::Open(const char* path, std::string& why) {
  if (m_File) std::fclose(m_File);
  m_File = nullptr;
  m_Path.clear();
  if (!path || !*path) {
    why = "no path";
    return false;
  }
  const std::string name(path);
  if (!MakeParentFolders(name)) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st;
  if (lstat(path, &st) == 0 && std::rename(path, (name + ".1").c_str()) != 0) {
    why = std::strerror(errno);
    return false;
  }
  m_File = std::fopen(path, "w");
  if (!m_File) {
    why = std::strerror(errno);
    return false;
  }
  // One write to the file per line: buffered within the line, pushed at its end.
  std::setvbuf(m_File, nullptr, _IOLBF, 4096);
  m_Path = name;
  return true;
}

ZelResult XLogFileStream::Write(const void* buffer, uint32_t count, uint32_t* done) {
  if (done) *done = 0;
  if (!m_File) return ZEL_E_FAIL;
  if (count > 0 && std::fwrite(buffer, 1, count, m_File) != count) {
    std::fclose(m_File);  // a full disk or a lost file: the log goes on without it
    m_File = nullptr;
    return ZEL_E_FAIL;
  }
  if (done) *done = count;
  return ZEL_OK;
}

ZelResult XLogFileStream::Read(void*, uint32_t, uint32_t* done) {
  if (done) *done = 0;
  return ZEL_E_NOTIMPL;
}
