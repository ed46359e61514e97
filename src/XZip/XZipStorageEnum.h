// Lists the entries of a zip archive in directory order: each record gives the entry's
// compressed size, its name (kept by the archive) and the type 2.
#pragma once
#include <cstdint>

#include "XBase/IXStorage.h"
#include "XBase/ZelObject.h"

class XZipArchive;

class XZipStorageEnum : public ZelObject<IXStorageEnum, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XZipStorageEnum)

 public:
  // A new enumerator (count 0) before the first entry of archive.
  static XZipStorageEnum* CreateInstance(XZipArchive* archive);
  ~XZipStorageEnum() override;

  // Fills up to n records; stops at the last entry (result 1 when fewer than n were left).
  ZelResult Next(XStreamStats* records, uint32_t n, uint32_t* fetched) override;
  // Moves n entries on, no further than past the last.
  ZelResult Skip(uint32_t n) override;
  ZelResult Reset() override;

 private:
  explicit XZipStorageEnum(XZipArchive* archive);

  XZipArchive* m_Archive;  // counted
  uint32_t m_Next = 0;     // index of the entry Next gives first
};
