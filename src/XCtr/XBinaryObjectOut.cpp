/*
 * Runs the whole graph through the objects' own Write calls twice, with m_State deciding what each
 * call does. While collecting, only object references and strings leave a trace, in tables that
 * map them to numbers, and plain values are dropped. Once the indices are assigned and the head is
 * out, the same calls put bytes, indices and string numbers into m_Writer. An object's Write must
 * therefore name the same objects and texts both times, or the lookup in the second pass fails the
 * archive. The outermost WriteObject starts both passes; nested calls come back into it from the
 * objects.
 */
#include "XCtr/XBinaryObjectOut.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "XBase/XLog.h"
#include "XCtr/XCtrUnit.h"

using namespace BinaryObjectStream;

ZEL_CLASS_RECORD(XBinaryObjectOut, "XBinaryObjectOut", CLSID_XBinaryObjectOut, &g_XCtrUnit, 0);
ZelClass XBinaryObjectOut::s_Class(&s_XBinaryObjectOut_Record, nullptr, &ZelFactory<XBinaryObjectOut>,
                                   kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XBinaryObjectOut)
ZEL_INTERFACE_ENTRY(IXObjectOutputStream)
ZEL_END_INTERFACE_MAP()

namespace {
// Objects are visited on the stack this deep; deeper ones (long chains of references) wait in
// a queue, so that no graph can exhaust the stack.
constexpr uint32_t kMaxVisitDepth = 256;
}  // namespace

// The stream is the only thing released here: the object tables hold plain pointers without
// references.
XBinaryObjectOut::~XBinaryObjectOut() {
  if (m_Stream) m_Stream->Release();
}

ZelResult XBinaryObjectOut::SetStream(IXStream* stream) {
  if (m_State != kIdle) return ZEL_E_FAIL;
  // The new stream gets its reference before the old one loses its own, so setting the same stream
  // again cannot destroy it in between. Null just detaches the current stream.
  if (stream) stream->AddRef();
  if (m_Stream) m_Stream->Release();
  m_Stream = stream;
  return ZEL_OK;
}

// Leaves m_State and m_Stream alone. It runs before a write, and again after it whatever the
// result, so that no uncounted object pointer outlives the call.
void XBinaryObjectOut::ClearTables() {
  m_Root = nullptr;
  m_Classes.clear();
  m_Objects.clear();
  m_ObjectIndex.clear();
  m_ByIndex.clear();
  m_ObjectTable.clear();
  m_ClassTable.clear();
  m_StringTable.clear();
  m_Strings.clear();
  m_Identifiers.clear();
  m_SchemaTypes.clear();
  m_Deferred.clear();
  m_Depth = 0;
}

// ---- Collecting ---------------------------------------------------------------------------

ZelResult XBinaryObjectOut::Collect(IXSerializable* object) {
  // An object met again adds nothing. Together with the entry made before Write below, this ends
  // cycles: an object that refers back to itself finds itself here.
  if (!object || m_ObjectTable.count(object)) return ZEL_OK;
  ZelClass* cls = object->GetClass();
  if (!cls) return ZEL_E_FAIL;  // nothing would tell a reader what to create
  // The reference returned points into m_Classes and is good only until the next class is added,
  // so each use finishes with it at once.
  auto entryOf = [this](ZelClass* c) -> ClassEntry& {
    auto [it, added] = m_ClassTable.try_emplace(c, static_cast<uint32_t>(m_Classes.size()));
    if (added) m_Classes.push_back({c, 0, 0, 0});
    return m_Classes[it->second];
  };
  // Only the exact class counts the object. A base class gets an entry too, but keeps count 0
  // unless objects of that very class turn up: two objects of one derived class give it 2 and its
  // base 0.
  ++entryOf(cls).objectCount;
  m_ObjectTable.emplace(object, static_cast<uint32_t>(m_Objects.size()));
  m_Objects.push_back(object);
  // Every class level is recorded, so that each level finds its own version when read.
  for (ZelClass* c = cls;;) {
    entryOf(c);
    ZelClass* base = c->GetBaseClass();
    // The walk ends at a class without a base, or at one that names itself as its base.
    if (!base || base == c) break;
    c = base;
  }
  // The object is already in the tables by now, so waiting delays only the visit to its fields.
  // Later references to it are still recognised as known.
  if (m_Depth >= kMaxVisitDepth) {
    m_Deferred.push_back(object);
    return ZEL_OK;
  }
  ++m_Depth;
  ZelResult r = object->Write(this);
  --m_Depth;
  return r < 0 ? r : ZEL_OK;
}

// ---- The archive --------------------------------------------------------------------------

ZelResult XBinaryObjectOut::WriteArchive(IXSerializable* root) {
  ClearTables();
  m_Root = root;
  m_State = kCollecting;
  m_StringTable.emplace(std::string(), 0);  // the empty string is always entry 0
  m_Strings.emplace_back();

  ZelResult r = Collect(root);
  // Goes by index and reads the size afresh each round, because Write can append further objects
  // to m_Deferred and move its storage. Depth 1 stands for the waiting object's own Write, which
  // is called here without passing through Collect.
  for (size_t next = 0; r >= 0 && next < m_Deferred.size(); ++next) {
    m_Depth = 1;
    r = m_Deferred[next]->Write(this);
    m_Depth = 0;
  }
  // Indices start at 1 and are 32 bits wide. With the largest count let through, 4294967294, the
  // running index in AssignIndices ends at 4294967295 and does not wrap to 0, which means null.
  if (r >= 0 && m_Objects.size() >= std::numeric_limits<uint32_t>::max()) r = ZEL_E_FAIL;

  if (r >= 0) {
    m_State = kWriting;
    m_Writer.Reset(m_Stream);
    // Must come before the head, which stores the root's index, and before any object's Write,
    // which looks up indices.
    r = AssignIndices();
  }
  if (r >= 0) r = WriteHead();
  // Entry 0 is the null place and is skipped. The writer's own failure is asked for after each
  // object, so an error stops the archive even when the object's Write ignored it.
  for (uint32_t i = 1; r >= 0 && i < m_ByIndex.size(); ++i) {
    r = m_ByIndex[i]->Write(this);
    if (r >= 0) r = m_Writer.GetFailure();
  }
  // If collecting failed, the state is still kCollecting and the writer was not attached to the
  // stream for this archive, so there is nothing to finish.
  if (m_State == kWriting) {
    if (r < 0) m_Writer.Fail(r);
    r = m_Writer.Finish();
  }
  if (r >= 0) {
    // A buffering stream (a file) reports a full disk only when it pushes its bytes out.
    void* p = nullptr;
    // A successful query hands over a reference, which is released right after the flush. A stream
    // without this interface, or one that answers ZEL_E_NOTIMPL, still counts as written.
    if (m_Stream->QueryInterface(IID_IXExtendedStream, &p) >= 0 && p) {
      auto* extended = static_cast<IXExtendedStream*>(p);
      ZelResult flushed = extended->Flush();
      extended->Release();
      if (flushed < 0 && flushed != ZEL_E_NOTIMPL) r = flushed;
    }
  }
  ClearTables();
  if (r < 0) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "Binary archive: the archive could not be written (0x%08x)\n",
                static_cast<unsigned>(r));
    return r;  // the writer stays busy: callers discard it
  }
  m_State = kIdle;
  return ZEL_OK;
}

// Gives each class a consecutive block of indices, in the order the classes were met. Say the
// classes count 2, 0 and 1: their blocks start at 1, 3 and 3. Objects met in the order first
// class, third class, first class then get indices 1, 3 and 2, and m_ByIndex lists them as null,
// first, third, second.
ZelResult XBinaryObjectOut::AssignIndices() {
  uint32_t running = 1;
  for (ClassEntry& e : m_Classes) {
    e.firstIndex = e.nextIndex = running;
    running += e.objectCount;
  }
  m_ByIndex.assign(m_Objects.size() + 1, nullptr);
  m_ObjectIndex.resize(m_Objects.size());
  for (size_t i = 0; i < m_Objects.size(); ++i) {
    // Collect entered the class of every object, so this lookup finds an entry. For a missing
    // class, operator[] would silently add one pointing at position 0.
    ClassEntry& e = m_Classes[m_ClassTable[m_Objects[i]->GetClass()]];
    m_ObjectIndex[i] = e.nextIndex++;
    m_ByIndex[m_ObjectIndex[i]] = m_Objects[i];
  }
  return ZEL_OK;
}

// The blocks follow one another without stored positions, so their order is part of the format. An
// empty identifier list still writes its head, with count 0.
ZelResult XBinaryObjectOut::WriteHead() {
  uint8_t header[kHeaderSize] = {};
  std::memcpy(header, kArchiveTag, 4);
  StoreU32(header + kHeaderVersionOffset, kVersion);
  StoreU32(header + kHeaderTypeCountOffset, static_cast<uint32_t>(m_Classes.size()));
  StoreU32(header + kHeaderObjectCountOffset, static_cast<uint32_t>(m_Objects.size()));
  // Two steps: object to its position in m_Objects, then position to index. With the numbering of
  // AssignIndices above this gives 1, since the root is the first object met and its class the
  // first entry.
  StoreU32(header + kHeaderRootIndexOffset, m_ObjectIndex[m_ObjectTable[m_Root]]);
  m_Writer.Bytes(header, kHeaderSize);
  WriteTypeRecords();

  uint8_t guids[kGuidHeadSize] = {};
  std::memcpy(guids, kGuidTag, 4);
  StoreU32(guids + 4, static_cast<uint32_t>(m_Identifiers.size()));
  m_Writer.Bytes(guids, kGuidHeadSize);
  for (const _ZELGUID& g : m_Identifiers) m_Writer.Guid(g);

  uint8_t schema[kSchemaHeadSize] = {};
  std::memcpy(schema, kSchemaTag, 4);
  StoreU16(schema + 4, kSchemaVersion);
  StoreU16(schema + 6, static_cast<uint16_t>(m_SchemaTypes.size()));
  m_Writer.Bytes(schema, kSchemaHeadSize);

  WriteStringTable();
  return m_Writer.GetFailure();
}

// First indices are not stored; they follow from the order of the records and their counts, so the
// records must keep the order AssignIndices used.
ZelResult XBinaryObjectOut::WriteTypeRecords() {
  for (const ClassEntry& e : m_Classes) {
    uint8_t record[kTypeRecordSize] = {};
    std::memcpy(record, kTypeTag, 4);
    // The record starts zeroed: a class without a member record gets version 0, one without an id
    // keeps zero bytes there, and a long name is cut so that a NUL still follows it.
    const XBase::MemberRecord* member = e.cls->GetMemberRecord();
    record[4] = member ? member->version : 0;
    StoreU32(record + 8, e.objectCount);
    if (const _ZELGUID* id = e.cls->GetClassId()) StoreGuid(record + 16, *id);
    if (const char* name = e.cls->GetName())
      std::memcpy(record + 32, name, std::min<size_t>(std::strlen(name), kTypeNameSize - 1));
    m_Writer.Bytes(record, kTypeRecordSize);
  }
  return m_Writer.GetFailure();
}

// Returns string indices in sorted order and leaves m_Strings as it is, since the indices are what
// the objects write.
std::vector<uint32_t> XBinaryObjectOut::SortedStringOrder() const {
  std::vector<uint32_t> order(m_Strings.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Byte-wise order, as strcmp gives it: the unsigned comparison of std::string.
  std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return m_Strings[a] < m_Strings[b]; });
  return order;
}

// Offsets are listed by string index, while the text lies in sorted order. For the strings "",
// "b", "a" (indices 0, 1, 2) the order is 0, 2, 1, the offsets are 0, 3, 1 and the data takes 5
// bytes, NULs included.
ZelResult XBinaryObjectOut::WriteStringTable() {
  const std::vector<uint32_t> order = SortedStringOrder();
  std::vector<uint32_t> offsets(m_Strings.size());
  uint64_t size = 0;
  for (uint32_t i : order) {
    offsets[i] = static_cast<uint32_t>(size);
    size += m_Strings[i].size() + 1;
  }
  // The sum is kept in 64 bits so that this test sees an overflow. Offsets cut short in the loop
  // above are then dropped before anything of the table is written.
  if (size > std::numeric_limits<uint32_t>::max()) {
    m_Writer.Fail(ZEL_E_FAIL);
    return ZEL_E_FAIL;
  }
  m_Writer.Bytes(kStringsTag, 4);
  m_Writer.U32(static_cast<uint32_t>(m_Strings.size()));
  m_Writer.U32(static_cast<uint32_t>(size));
  for (uint32_t offset : offsets) m_Writer.U32(offset);
  for (uint32_t i : order) m_Writer.Bytes(m_Strings[i].c_str(), static_cast<uint32_t>(m_Strings[i].size() + 1));
  return m_Writer.GetFailure();
}

// ---- Operations ---------------------------------------------------------------------------

ZelResult XBinaryObjectOut::WriteObject(IXSerializable* object, const char*, bool) {
  switch (m_State) {
    case kIdle:
      if (!m_Stream) return ZEL_E_FAIL;
      // A null root is an error, whereas a null reference inside an object is ordinary data and
      // becomes index 0.
      if (!object) return ZEL_E_POINTER;
      return WriteArchive(object);
    case kCollecting:
      return Collect(object);
    default: {
      if (!object) return m_Writer.Varint(0);
      auto it = m_ObjectTable.find(object);
      if (it == m_ObjectTable.end()) {
        // The object did not take part in collecting: its Write is not the same twice.
        m_Writer.Fail(ZEL_E_FAIL);
        return ZEL_E_FAIL;
      }
      return m_Writer.Varint(m_ObjectIndex[it->second]);
    }
  }
}

ZelResult XBinaryObjectOut::WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name,
                                         bool isDefault) {
  // Without this, each element would start an archive of its own on the idle writer. A null array
  // stands for count null references.
  if (m_State == kIdle) return ZEL_E_FAIL;
  for (uint32_t i = 0; i < count; ++i) {
    ZelResult r = WriteObject(objects ? objects[i] : nullptr, name, isDefault);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

// Shared by the fixed-size values. Collecting accepts and ignores them, and an idle writer refuses
// them. The element count is not written: an object whose array length varies has to write it
// itself, with WriteCount for example.
ZelResult XBinaryObjectOut::Value(const void* data, uint32_t count, uint32_t size) {
  if (m_State == kWriting) return m_Writer.Elements(data, count, size);
  return m_State == kCollecting ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult XBinaryObjectOut::WriteBool(bool v, const char*, bool) {
  // Makes the byte exactly 0 or 1.
  const uint8_t b = v ? 1 : 0;
  return Value(&b, 1, 1);
}
ZelResult XBinaryObjectOut::WriteBools(const bool* v, uint32_t count, const char*, bool) {
  return Value(v, count, 1);
}
ZelResult XBinaryObjectOut::WriteInt8(int8_t v, const char*, bool) { return Value(&v, 1, 1); }
ZelResult XBinaryObjectOut::WriteUint8(uint8_t v, const char*, bool) { return Value(&v, 1, 1); }
ZelResult XBinaryObjectOut::WriteInt8s(const int8_t* v, uint32_t count, const char*, bool) {
  return Value(v, count, 1);
}
ZelResult XBinaryObjectOut::WriteUint8s(const uint8_t* v, uint32_t count, const char*, bool) {
  return Value(v, count, 1);
}
ZelResult XBinaryObjectOut::WriteInt16(int16_t v, const char*, bool) { return Value(&v, 1, 2); }
ZelResult XBinaryObjectOut::WriteUint16(uint16_t v, const char*, bool) { return Value(&v, 1, 2); }
ZelResult XBinaryObjectOut::WriteInt16s(const int16_t* v, uint32_t count, const char*, bool) {
  return Value(v, count, 2);
}
ZelResult XBinaryObjectOut::WriteUint16s(const uint16_t* v, uint32_t count, const char*, bool) {
  return Value(v, count, 2);
}
ZelResult XBinaryObjectOut::WriteInt32(int32_t v, const char*, bool) { return Value(&v, 1, 4); }
ZelResult XBinaryObjectOut::WriteUint32(uint32_t v, const char*, bool) { return Value(&v, 1, 4); }
ZelResult XBinaryObjectOut::WriteInt32s(const int32_t* v, uint32_t count, const char*, bool) {
  return Value(v, count, 4);
}
ZelResult XBinaryObjectOut::WriteUint32s(const uint32_t* v, uint32_t count, const char*, bool) {
  return Value(v, count, 4);
}
ZelResult XBinaryObjectOut::WriteInt64(int64_t v, const char*, bool) { return Value(&v, 1, 8); }
ZelResult XBinaryObjectOut::WriteUint64(uint64_t v, const char*, bool) { return Value(&v, 1, 8); }
ZelResult XBinaryObjectOut::WriteInt64s(const int64_t* v, uint32_t count, const char*, bool) {
  return Value(v, count, 8);
}
ZelResult XBinaryObjectOut::WriteUint64s(const uint64_t* v, uint32_t count, const char*, bool) {
  return Value(v, count, 8);
}
ZelResult XBinaryObjectOut::WriteFloat(float v, const char*, bool) { return Value(&v, 1, 4); }
ZelResult XBinaryObjectOut::WriteFloats(const float* v, uint32_t count, const char*, bool) {
  return Value(v, count, 4);
}
ZelResult XBinaryObjectOut::WriteDouble(double v, const char*, bool) { return Value(&v, 1, 8); }
ZelResult XBinaryObjectOut::WriteDoubles(const double* v, uint32_t count, const char*, bool) {
  return Value(v, count, 8);
}

ZelResult XBinaryObjectOut::WriteString(const XString& v, const char*, bool) {
  // The table holds the text up to its first NUL, as the file will.
  const char* text = v.c_str() ? v.c_str() : "";
  if (m_State == kCollecting) {
    std::string key(text);
    // The next free position is the new string's index. As "" already holds 0, the first other
    // text gets 1, and a repeated text keeps the index it has.
    auto [it, added] = m_StringTable.try_emplace(std::move(key), static_cast<uint32_t>(m_Strings.size()));
    if (added) m_Strings.push_back(it->first);
    return ZEL_OK;
  }
  if (m_State != kWriting) return ZEL_E_FAIL;
  auto it = m_StringTable.find(text);
  if (it == m_StringTable.end()) {
    m_Writer.Fail(ZEL_E_FAIL);  // a text that collecting did not meet
    return ZEL_E_FAIL;
  }
  return m_Writer.Varint(it->second);
}

ZelResult XBinaryObjectOut::WriteStrings(const XString* v, uint32_t count, const char* name, bool isDefault) {
  for (uint32_t i = 0; i < count; ++i) {
    ZelResult r = WriteString(v[i], name, isDefault);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

// The id goes out in place, in the object's own data; m_Identifiers is not touched.
ZelResult XBinaryObjectOut::WriteGuid(const _ZELGUID& v, const char*, bool) {
  if (m_State == kWriting) return m_Writer.Guid(v);
  return m_State == kCollecting ? ZEL_OK : ZEL_E_FAIL;
}
ZelResult XBinaryObjectOut::WriteGuids(const _ZELGUID* v, uint32_t count, const char* name, bool isDefault) {
  for (uint32_t i = 0; i < count; ++i) {
    ZelResult r = WriteGuid(v[i], name, isDefault);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

// Only the number is stored, in 4 bytes. The names are ignored, so renumbering an enum changes
// what existing archives mean.
ZelResult XBinaryObjectOut::WriteEnum(uint32_t v, const char* const*, const char*, bool) {
  return Value(&v, 1, 4);
}
ZelResult XBinaryObjectOut::WriteEnums(const uint32_t* v, uint32_t count, const char* const*, const char*,
                                       bool) {
  return Value(v, count, 4);
}
ZelResult XBinaryObjectOut::WriteData(const void* bytes, uint32_t length, const char*) {
  return Value(bytes, length, 1);
}
ZelResult XBinaryObjectOut::WriteTag(const void* bytes, uint32_t length) { return Value(bytes, length, 1); }

// Takes a variable number of bytes, unlike the fixed 4 of WriteUint32, so the two cannot be
// swapped without changing the format.
ZelResult XBinaryObjectOut::WriteCount(uint32_t count, const char*) {
  if (m_State == kWriting) return m_Writer.Varint(count);
  return m_State == kCollecting ? ZEL_OK : ZEL_E_FAIL;
}
