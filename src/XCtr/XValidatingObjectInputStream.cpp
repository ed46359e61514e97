/*
 * Reads the head of a compact archive and fills the type table, string table and object count that
 * the base class XBinaryObjectIn holds. SetMapping must supply the class table while the stream is
 * idle, because the data names classes only by their position in it. ReadHead then takes the
 * counts and strings in the order they were written, and resolves each class that has objects.
 */
#include "XCtr/XValidatingObjectInputStream.h"

#include <cstring>

#include "XBase/XLog.h"
#include "XCtr/XCtrUnit.h"

using namespace BinaryObjectStream;

ZEL_CLASS_RECORD(XValidatingObjectInputStream, "XValidatingObjectInputStream", CLSID_XValidatingObjectInputStream,
                 &g_XCtrUnit, 0);
ZelClass XValidatingObjectInputStream::s_Class(&s_XValidatingObjectInputStream_Record, XBinaryObjectIn::StaticClass(),
                                               &ZelFactory<XValidatingObjectInputStream>, kZelCategoryPlain,
                                               nullptr);

ZEL_BEGIN_INTERFACE_MAP(XValidatingObjectInputStream)
ZEL_INTERFACE_ENTRY(IXObjectInputStream)
ZEL_INTERFACE_ENTRY(IXValidationMap)
ZEL_END_INTERFACE_MAP()

ZelResult XValidatingObjectInputStream::SetMapping(const _ZELGUID* const* mapping) {
  // Positions in the table give the counts their meaning, so it cannot change once the stream has
  // left the idle state.
  if (GetState() != kIdle) return ZEL_E_FAIL;
  m_Mapping.clear();
  // The list ends at a null pointer, and the identifiers are copied. A null list leaves the table
  // empty.
  for (; mapping && *mapping; ++mapping) m_Mapping.push_back(**mapping);
  return ZEL_OK;
}

ZelResult XValidatingObjectInputStream::ReadHead() {
  // Logs the reason and marks the reader as failed, so the error is also held by the reader and
  // not only returned.
  auto refuse = [this](const char* what) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "Compact archive: %s\n", what);
    return m_Reader.Refuse(ZEL_E_FAIL);
  };
  uint8_t head[2];
  ZelResult r = m_Reader.Bytes(head, 2);
  if (r < 0) return r;
  if (head[0] != kCompactHeaderByte) return refuse("not a compact archive");

  uint8_t n = 0;
  // The length is one byte, at most 255, so it always fits this buffer.
  uint8_t groups[256];
  if ((r = m_Reader.U8(&n)) < 0 || (r = m_Reader.Bytes(groups, n)) < 0) return r;
  std::vector<uint32_t> counts(m_Mapping.size(), 0);
  // Here i walks the bytes and p the mapping positions. The bytes 2, 2, 5, 1 skip two positions,
  // then give position 2 five objects and position 3 one. Positions not reached keep 0.
  for (uint32_t i = 0, p = 0; i < n;) {
    if (n - i < 2) return refuse("a class group is cut short");
    p += groups[i];
    const uint32_t m = groups[i + 1];
    i += 2;
    // Since i never exceeds n here, the unsigned subtraction cannot wrap.
    if (m > n - i) return refuse("a class group is cut short");
    for (uint32_t k = 0; k < m; ++k, ++p, ++i) {
      if (p >= m_Mapping.size()) return refuse("a class lies beyond the mapping");
      counts[p] = groups[i];
    }
  }

  uint16_t count = 0, size = 0;
  if ((r = m_Reader.U16(&count)) < 0 || (r = m_Reader.U16(&size)) < 0) return r;
  // Checks the announced sizes against the data left before anything is allocated for them.
  if (!m_Reader.Holds(uint64_t{count} * 2 + size)) return refuse("the string table runs past the end of the data");
  std::vector<uint16_t> shortOffsets(count);
  if ((r = m_Reader.Elements(shortOffsets.data(), count, 2)) < 0) return r;
  std::vector<char> data(size);
  if ((r = m_Reader.Bytes(data.data(), size)) < 0) return r;
  std::vector<uint32_t> offsets(shortOffsets.begin(), shortOffsets.end());
  if ((r = BuildStrings(offsets, data)) < 0) return r;

  // The mapping stands in for the class records; the data records no versions.
  uint64_t total = 0;
  // Positions without objects get an entry too, so that type indices stay equal to mapping
  // positions.
  m_Types.assign(m_Mapping.size(), TypeEntry{});
  m_TypeClasses.assign(m_Mapping.size(), nullptr);
  for (uint32_t p = 0; p < m_Mapping.size(); ++p) {
    TypeEntry& t = m_Types[p];
    std::memcpy(t.tag, kTypeTag, 4);
    t.objectCount = counts[p];
    total += counts[p];
    // Only classes with objects are recorded: the others answer their current version.
    if (counts[p] == 0) continue;
    t.classId = m_Mapping[p];
    ZelClass* cls = ResolveClass(m_Mapping[p], "", m_Resolver);
    if (!cls) return m_Reader.Refuse(ZEL_E_FAIL);
    m_TypeClasses[p] = cls;
    const XBase::MemberRecord* record = cls->GetMemberRecord();
    // The version comes from the class as this program knows it, or 0 without a member record.
    t.version = record ? record->version : 0;
    // Copies at most one character less than the name size, leaving the zero from the cleared
    // entry as terminator.
    if (const char* name = cls->GetName()) std::strncpy(t.name, name, kTypeNameSize - 1);
  }
  // Counts each object as at least one byte of data, which bounds the total before it is narrowed
  // to 32 bits.
  if (!m_Reader.Holds(total)) return refuse("more objects than bytes");
  m_ObjectCount = static_cast<uint32_t>(total);
  m_RootIndex = 1;
  return ZEL_OK;
}
