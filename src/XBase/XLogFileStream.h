// The log's file: a sequential stream appending what is written to a file of the file system
// (not a storage), pushed to the file at every line end so that a crash keeps every line
// finished before it.
#pragma once
#include <cstdio>
#include <string>

#include "XBase/IXStream.h"
#include "XBase/ZelObject.h"

class XLogFileStream : public ZelObject<IXSequentialStream, ZEL::OnHeapNoDestroy> {
  ZEL_DECLARE_OBJECT(XLogFileStream)

 public:
  XLogFileStream() = default;
  ~XLogFileStream() override;

  // Moves a file at path to path + ".1" (the previous run's log), makes the missing folders
  // and creates the file. False (why says what failed) when it cannot be created.
  bool Open(const char* path, std::string& why);
  bool IsOpen() const { return m_File != nullptr; }
  const std::string& GetPath() const { return m_Path; }

  // Fails with 0x80000008 once the file is closed or a write failed.
  ZelResult Write(const void* buffer, uint32_t count, uint32_t* done) override;
  ZelResult Read(void*, uint32_t, uint32_t* done) override;

 private:
  std::FILE* m_File = nullptr;
  std::string m_Path;
};
