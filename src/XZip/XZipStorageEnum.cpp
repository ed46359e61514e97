/*
 * Walks an archive's entry table by index, with m_Next as its only state. The enumerator counts a
 * reference to the archive, which keeps the name pointers it hands out valid at least as long as
 * the enumerator itself.
 */
#include "XZip/XZipStorageEnum.h"

#include <new>

#include "XZip/XZipArchive.h"

ZEL_BEGIN_INTERFACE_MAP(XZipStorageEnum)
ZEL_INTERFACE_ENTRY(IXStorageEnum)
ZEL_END_INTERFACE_MAP()

XZipStorageEnum* XZipStorageEnum::CreateInstance(XZipArchive* archive) {
  return new (ZelAlloc(sizeof(XZipStorageEnum))) XZipStorageEnum(archive);
}

XZipStorageEnum::XZipStorageEnum(XZipArchive* archive) : m_Archive(archive) {
  if (m_Archive) m_Archive->AddRef();
}

XZipStorageEnum::~XZipStorageEnum() {
  if (m_Archive) m_Archive->Release();
}

// With 5 entries and n = 3, the first call gives 3 and ZEL_OK, the second 2 and ZEL_S_FALSE, the
// third 0 and ZEL_S_FALSE.
ZelResult XZipStorageEnum::Next(XStreamStats* records, uint32_t n, uint32_t* fetched) {
  if (fetched) *fetched = 0;
  if (!m_Archive) return ZEL_E_FAIL;
  if (n && !records) return ZEL_E_POINTER;
  uint32_t filled = 0;
  while (filled < n) {
    const XZipEntry* entry = m_Archive->GetEntry(m_Next);
    if (!entry) break;
    records[filled].size = entry->compressedSize;
    records[filled].name = entry->name;
    records[filled].type = 2;
    ++filled;
    ++m_Next;
  }
  if (fetched) *fetched = filled;
  return filled == n ? ZEL_OK : ZEL_S_FALSE;
}

ZelResult XZipStorageEnum::Skip(uint32_t n) {
  const uint32_t count = m_Archive ? m_Archive->GetEntryCount() : 0;
  // Comparing with the entries left avoids overflow in m_Next + n: with 10 entries and m_Next at
  // 8, a skip of 5 fails 5 < 2 and lands on 10.
  m_Next = n < count - m_Next ? m_Next + n : count;
  return ZEL_OK;
}

ZelResult XZipStorageEnum::Reset() {
  m_Next = 0;
  return ZEL_OK;
}
