/*
 * Numbers the objects of a graph by an agreed class table and writes the compact head that
 * describes them. SetMapping supplies the table while the stream is idle. AssignIndices fills
 * m_Counts and gives each object its index, and WriteHead then packs those counts, so it depends
 * on AssignIndices having succeeded. The reader rebuilds the same numbering from the counts alone,
 * which is why the order of classes and the place of the root are fixed.
 */
#include "XCtr/XValidatingObjectOutputStream.h"

#include "XBase/XString.h"
#include "XBase/ZelDebug.h"
#include "XCtr/XCtrUnit.h"

using namespace BinaryObjectStream;

ZEL_CLASS_RECORD(XValidatingObjectOutputStream, "XValidatingObjectOutputStream",
                 CLSID_XValidatingObjectOutputStream, &g_XCtrUnit, 0);
ZelClass XValidatingObjectOutputStream::s_Class(&s_XValidatingObjectOutputStream_Record, XBinaryObjectOut::StaticClass(),
                                                &ZelFactory<XValidatingObjectOutputStream>, kZelCategoryPlain,
                                                nullptr);

ZEL_BEGIN_INTERFACE_MAP(XValidatingObjectOutputStream)
ZEL_INTERFACE_ENTRY(IXObjectOutputStream)
ZEL_INTERFACE_ENTRY(IXValidationMap)
ZEL_END_INTERFACE_MAP()

namespace {
constexpr uint32_t kMaxCompactCount = 0xFF;     // counts and the class table's length are bytes
constexpr uint32_t kMaxCompactStrings = 0xFFFF;  // the string table's numbers are 16 bits
}  // namespace

ZelResult XValidatingObjectOutputStream::SetMapping(const _ZELGUID* const* mapping) {
  if (GetState() != kIdle) return ZEL_E_FAIL;
  m_Mapping.clear();
  // The reading side needs the same identifiers in the same order, since only positions reach the
  // data.
  for (; mapping && *mapping; ++mapping) m_Mapping.push_back(**mapping);
  return ZEL_OK;
}

ZelResult XValidatingObjectOutputStream::AssignIndices() {
  m_Counts.assign(m_Mapping.size(), 0);
  std::vector<int32_t> entryAt(m_Mapping.size(), -1);  // class entry at each mapping position
  // Errors are collected and the loop goes on, so one failed write reports each class that does
  // not fit, not just the first.
  ZelResult result = ZEL_OK;
  for (uint32_t i = 0; i < m_Classes.size(); ++i) {
    const ClassEntry& e = m_Classes[i];
    if (e.objectCount == 0) continue;  // a base class only: nothing to create
    const _ZELGUID* id = e.cls->GetClassId();
    // The first matching position wins, so a repeated identifier leaves its later positions at 0.
    // A class without an identifier matches nothing.
    uint32_t p = 0;
    while (p < m_Mapping.size() && !(id && m_Mapping[p] == *id)) ++p;
    if (p == m_Mapping.size()) {
      XString text;
      text.Format("Class '%s' not in mapping table", e.cls->GetName() ? e.cls->GetName() : "?");
      ZelReportError(text.c_str(), ZEL_E_FAIL);
      result = ZEL_E_FAIL;  // its objects could not be read back
      continue;
    }
    if (e.objectCount > kMaxCompactCount) {
      ZelReportError("Too many objects of one class for the compact form", ZEL_E_FAIL);
      result = ZEL_E_FAIL;
      continue;
    }
    if (entryAt[p] < 0) {
      entryAt[p] = static_cast<int32_t>(i);
      m_Counts[p] = e.objectCount;
    }
  }
  if (result < 0) return result;

  // Indices start at 1 and run through the classes in mapping order, not in the order they were
  // met. Counts of 0, 2 and 3 give the second class indices 1 to 2 and the third 3 to 5.
  uint32_t running = 1;
  for (uint32_t p = 0; p < m_Mapping.size(); ++p) {
    if (entryAt[p] < 0) continue;
    ClassEntry& e = m_Classes[entryAt[p]];
    e.firstIndex = e.nextIndex = running;
    running += e.objectCount;
  }
  // One slot more than there are objects, as slot 0 stays null.
  m_ByIndex.assign(m_Objects.size() + 1, nullptr);
  m_ObjectIndex.resize(m_Objects.size());
  // The root first of its class: the reader takes index 1 as the root.
  const uint32_t rootAt = m_ObjectTable[m_Root];
  // Pass 0 handles only the root and pass 1 all the others. If the root is the last of three
  // objects in its class, it still takes the class's first index and the other two follow.
  for (uint32_t pass = 0; pass < 2; ++pass) {
    for (uint32_t i = 0; i < m_Objects.size(); ++i) {
      if ((pass == 0) != (i == rootAt)) continue;
      ClassEntry& e = m_Classes[m_ClassTable[m_Objects[i]->GetClass()]];
      m_ObjectIndex[i] = e.nextIndex++;
      m_ByIndex[m_ObjectIndex[i]] = m_Objects[i];
    }
  }
  // The root is first within its class, but classes ahead of it in the mapping push it back: two
  // objects in an earlier class would give it index 3.
  if (m_ObjectIndex[rootAt] != 1) {
    ZelReportError("The root's class must be the first class of the mapping with objects", ZEL_E_FAIL);
    return ZEL_E_FAIL;
  }
  return ZEL_OK;
}

ZelResult XValidatingObjectOutputStream::WriteHead() {
  // Groups {zero counts skipped, m, m counts}; trailing zero counts are left out.
  std::vector<uint8_t> groups;
  uint32_t p = 0;
  // Each turn writes one group. Counts of 0, 3, 0, 0, 7, 0 become the bytes 1, 1, 3, 2, 1, 7, and
  // the last zero ends the loop without a group.
  while (true) {
    uint32_t skipped = 0;
    while (p < m_Counts.size() && m_Counts[p] == 0) ++p, ++skipped;
    if (p == m_Counts.size()) break;
    // A skip must fit in a byte, so longer ones are split with empty groups: 300 becomes 255, 0
    // and then a group that skips 45.
    while (skipped > kMaxCompactCount) {
      groups.push_back(kMaxCompactCount);
      groups.push_back(0);
      skipped -= kMaxCompactCount;
    }
    uint32_t m = 0;
    while (p + m < m_Counts.size() && m_Counts[p + m] != 0 && m < kMaxCompactCount) ++m;
    groups.push_back(static_cast<uint8_t>(skipped));
    groups.push_back(static_cast<uint8_t>(m));
    // The cast loses nothing, because AssignIndices refuses a class with more than 255 objects.
    for (uint32_t k = 0; k < m; ++k) groups.push_back(static_cast<uint8_t>(m_Counts[p + k]));
    p += m;
  }
  const std::vector<std::string>& strings = GetStrings();
  const std::vector<uint32_t> order = SortedStringOrder();
  std::vector<uint32_t> offsets(strings.size());
  uint64_t size = 0;
  // Offsets are stored by string number while the texts lie in sorted order, each with its
  // terminating zero. For strings "b" and "ab" in the order 1, 0, the offsets are 3 and 0.
  for (uint32_t i : order) {
    offsets[i] = static_cast<uint32_t>(size);
    size += strings[i].size() + 1;
  }
  // The limits are tested before the first byte of the head is written, so a graph that is too
  // large leaves no partial head.
  if (groups.size() > kMaxCompactCount || strings.size() > kMaxCompactStrings || size > kMaxCompactStrings) {
    ZelReportError("The graph is too large for the compact form", ZEL_E_FAIL);
    return ZEL_E_FAIL;
  }
  // This sequence is the format: the reader takes the fields in exactly this order and width.
  m_Writer.U16(kCompactHeader);
  m_Writer.U8(static_cast<uint8_t>(groups.size()));
  m_Writer.Bytes(groups.data(), static_cast<uint32_t>(groups.size()));
  m_Writer.U16(static_cast<uint16_t>(strings.size()));
  m_Writer.U16(static_cast<uint16_t>(size));
  for (uint32_t offset : offsets) m_Writer.U16(static_cast<uint16_t>(offset));
  for (uint32_t i : order) m_Writer.Bytes(strings[i].c_str(), static_cast<uint32_t>(strings[i].size() + 1));
  // The single writes are not checked, so any failure the writer has recorded is returned here.
  return m_Writer.GetFailure();
}
