/*
 * Rebuilds a graph of objects from a binary archive in two passes: every object is first made from
 * the class records in the head, then each one's Read fills it in index order. References between
 * objects are therefore plain indices, and may point forward or form cycles. Control runs from
 * BeginArchive through ReadSomeObjects, repeated until done, to FinishArchive; ReadArchive does
 * all three in one call. During the second pass each object's Read calls back into the value
 * methods here, which work only while m_State is kReading. A refused archive leaves the state at
 * kReading, so that instance can't start another.
 */
#include "XCtr/XBinaryObjectIn.h"

#include <algorithm>
#include <cstring>

#include "XBase/PrimitiveTypes.h"
#include "XBase/XLog.h"
#include "XBase/Zelmo.h"
#include "XCtr/ArchiveObjects.h"
#include "XCtr/XContainer.h"
#include "XCtr/XCtrUnit.h"
#include "XCtr/XKeptArchiveArrays.h"
#include "XCtr/ZelArray.h"

using namespace BinaryObjectStream;

ZEL_CLASS_RECORD(XBinaryObjectIn, "XBinaryObjectIn", CLSID_XBinaryObjectIn, &g_XCtrUnit, 0);
ZelClass XBinaryObjectIn::s_Class(&s_XBinaryObjectIn_Record, nullptr, &ZelFactory<XBinaryObjectIn>,
                                  kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XBinaryObjectIn)
ZEL_INTERFACE_ENTRY(IXObjectInputStream)
ZEL_END_INTERFACE_MAP()

namespace {
// Writes the log line and nothing more: the caller must still return the failure, through
// m_Reader.Refuse where the reader has not failed by itself.
void LogRefusal(const char* what) {
  ZelLogPrint(kZelLogEngine, kZelLogError, "Binary archive: %s\n", what);
}
}  // namespace

IXObjectInputStream* ZelCreateBinaryObjectIn() {
  return static_cast<IXObjectInputStream*>(ZelCreateInstance(CLSID_XBinaryObjectIn));
}

// Covers a reader dropped between BeginArchive and FinishArchive, when m_Objects still holds what
// CreateObjects made.
XBinaryObjectIn::~XBinaryObjectIn() {
  DiscardObjects();
}

ZelResult XBinaryObjectIn::SetStream(IXStream* stream) {
  // The stream is handed to m_Reader in BeginArchive, so a change during a read would have no
  // effect; it is refused instead. It is also refused after a failed archive, which never returns
  // to kIdle.
  if (m_State != kIdle) return ZEL_E_FAIL;
  m_Stream = stream;
  return ZEL_OK;
}

ZelResult XBinaryObjectIn::SetInputHook(IXObjectInputHook* hook) {
  m_Hook = hook;
  return ZEL_OK;
}

ZelResult XBinaryObjectIn::SetTypeResolver(IXTypeResolver* resolver) {
  // Consulted only while the head is read, so it has to be set before BeginArchive.
  m_Resolver = resolver;
  return ZEL_OK;
}

uint8_t XBinaryObjectIn::GetClassVersion(ZelClass* cls) {
  if (!cls) return 0;
  // Every container read asks for each class of its chain: the last few answers are kept
  // until the type records change (they change only when an archive's head is read).
  for (const KeptVersion& k : m_KeptVersions)
    if (k.cls == cls) return k.version;
  // The version stored in the archive wins over the program's own, since a Read must follow the
  // layout the data was written with. If two records carry the same class id, the first decides.
  uint8_t version = 0;
  bool found = false;
  if (const _ZELGUID* id = cls->GetClassId()) {
    for (const TypeEntry& t : m_Types)
      if (t.classId == *id) {
        version = t.version;
        found = true;
        break;
      }
  }
  // A class the archive does not list gets the version of its own member record, or 0 without one.
  // This answer is kept like a found one, so it must be forgotten whenever m_Types changes.
  if (!found) {
    const XBase::MemberRecord* record = cls->GetMemberRecord();
    version = record ? record->version : 0;
  }
  // The slots are filled in a ring: after the last slot the index wraps to 0 and the oldest answer
  // is overwritten.
  m_KeptVersions[m_NextKeptVersion] = {cls, version};
  m_NextKeptVersion = (m_NextKeptVersion + 1) % kKeptVersions;
  return version;
}

void XBinaryObjectIn::ForgetKeptVersions() {
  // An emptied slot can't match a lookup, because GetClassVersion answers a null class before it
  // searches.
  for (KeptVersion& k : m_KeptVersions) k = KeptVersion{};
  m_NextKeptVersion = 0;
}

// ---- The parts before the objects ---------------------------------------------------------

ZelClass* XBinaryObjectIn::ResolveClass(const _ZELGUID& id, const char* name, IXTypeResolver* resolver) {
  // A resolver replaces the global lookup entirely: a class it does not find is not looked for in
  // Zelmo. What it does find must still pass the archive-class test below.
  ZelClass* cls = resolver ? resolver->FindClassByGuid(id) : Zelmo::GetInstance()->FindClass(id);
  if (!cls) {
    char text[39];
    ZelGuidToText(id, text);
    ZelLogPrint(kZelLogEngine, kZelLogError, "Binary archive: unknown class '%.31s' %s\n", name ? name : "", text);
    return nullptr;
  }
  // Archive data only ever creates containers and the plain classes marked for archives: a
  // class whose creation does anything else (services, tasks) is never made from outside bytes.
  if (!ZelIsArchiveClass(cls)) {
    ZelLogPrint(kZelLogEngine, kZelLogError, "Binary archive: class '%.31s' is not a class archives may create\n",
                cls->GetName() ? cls->GetName() : name);
    return nullptr;
  }
  return cls;
}

ZelResult XBinaryObjectIn::ReadStringTable() {
  uint8_t head[kStringsHeadSize];
  ZelResult r = m_Reader.Bytes(head, kStringsHeadSize);
  if (r < 0) return r;
  if (std::memcmp(head, kStringsTag, 4) != 0) {
    LogRefusal("the string table is missing");
    return m_Reader.Refuse(ZEL_E_FAIL);
  }
  const uint32_t count = LoadU32(head + 4);
  const uint32_t size = LoadU32(head + 8);
  // Checked before either buffer is sized, so a damaged count can't cause a huge allocation. The
  // sum is 64 bits wide: a count of 0x40000000 needs 0x100000000 bytes, which would wrap to 0 in
  // 32 bits. With count 3 and size 20, 32 bytes must be left.
  if (!m_Reader.Holds(uint64_t{count} * 4 + size)) {
    LogRefusal("the string table runs past the end of the data");
    return m_Reader.Refuse(ZEL_E_FAIL);
  }
  std::vector<uint32_t> offsets(count);
  r = m_Reader.Elements(offsets.data(), count, 4);
  std::vector<char> data(size);
  if (r >= 0) r = m_Reader.Bytes(data.data(), size);
  if (r < 0) return r;
  return BuildStrings(offsets, data);
}

ZelResult XBinaryObjectIn::BuildStrings(const std::vector<uint32_t>& offsets, const std::vector<char>& data) {
  const uint32_t count = static_cast<uint32_t>(offsets.size());
  const uint32_t size = static_cast<uint32_t>(data.size());
  m_Strings.clear();
  m_Strings.reserve(count);
  // Each offset is the start of a zero-terminated string. With the six bytes "ab", 0, "cd", 0,
  // offset 3 searches the last three bytes, finds the zero at 5 and gives "cd" of length 2. Offset
  // 2 gives an empty string, and offset 6 is refused. Offsets may repeat or point into the middle
  // of another string.
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t at = offsets[i];
    const void* end = at < size ? std::memchr(data.data() + at, 0, size - at) : nullptr;
    if (!end) {
      LogRefusal("a string lies outside the string data");
      return m_Reader.Refuse(ZEL_E_FAIL);
    }
    const uint32_t length = static_cast<uint32_t>(static_cast<const char*>(end) - (data.data() + at));
    m_Strings.emplace_back(data.data() + at, length);
  }
  return ZEL_OK;
}

ZelResult XBinaryObjectIn::ReadHead() {
  // The parts follow each other without an index, so each must be read or skipped exactly, in this
  // order: header, class records, identifier table (newer versions only), schema table, string
  // table. The object data starts right after.
  ZelResult r = m_Reader.Bytes(m_Header, kHeaderSize);
  if (r < 0) {
    LogRefusal("the header could not be read");
    return r;
  }
  const uint32_t version = LoadU32(m_Header + kHeaderVersionOffset);
  // Older versions pass; only a version above kVersion is refused.
  if (std::memcmp(m_Header, kArchiveTag, 4) != 0 || version > kVersion) {
    LogRefusal("not an archive of a version this program reads");
    return m_Reader.Refuse(ZEL_E_FAIL);
  }
  const uint32_t typeCount = LoadU32(m_Header + kHeaderTypeCountOffset);
  m_ObjectCount = LoadU32(m_Header + kHeaderObjectCountOffset);
  m_RootIndex = LoadU32(m_Header + kHeaderRootIndexOffset);
  // Must come before m_Types is resized, as typeCount is still an unchecked number from the data.
  if (!m_Reader.Holds(uint64_t{typeCount} * kTypeRecordSize)) {
    LogRefusal("the class records run past the end of the data");
    return m_Reader.Refuse(ZEL_E_FAIL);
  }

  m_Types.resize(typeCount);
  uint64_t total = 0;
  for (TypeEntry& t : m_Types) {
    uint8_t record[kTypeRecordSize];
    if ((r = m_Reader.Bytes(record, kTypeRecordSize)) < 0) return r;
    // Bytes 5 to 7 and 12 to 15 of a record are not used.
    std::memcpy(t.tag, record, 4);
    t.version = record[4];
    t.objectCount = LoadU32(record + 8);
    t.classId = LoadGuid(record + 16);
    // The last byte of the name field is left out and replaced by a zero, so a name that fills the
    // whole field still ends before it is printed.
    std::memcpy(t.name, record + 32, kTypeNameSize - 1);
    t.name[kTypeNameSize - 1] = 0;
    // A 64-bit sum, so that large counts can't wrap round to a matching total: 0xFFFFFFFF and 2
    // add up to 0x100000001, not 1.
    total += t.objectCount;
  }

  if (version >= kFirstVersionWithGuids) {
    uint8_t head[kGuidHeadSize];
    if ((r = m_Reader.Bytes(head, kGuidHeadSize)) < 0) return r;
    if (std::memcmp(head, kGuidTag, 4) != 0) {
      LogRefusal("the identifier table is missing");
      return m_Reader.Refuse(ZEL_E_FAIL);
    }
    // The identifiers are passed over, 16 bytes each; only their number matters here.
    if ((r = m_Reader.Skip(uint64_t{LoadU32(head + 4)} * 16)) < 0) return r;
  }
  uint8_t schema[kSchemaHeadSize];
  if ((r = m_Reader.Bytes(schema, kSchemaHeadSize)) < 0) return r;
  if (std::memcmp(schema, kSchemaTag, 4) != 0) {
    LogRefusal("the schema table is missing");
    return m_Reader.Refuse(ZEL_E_FAIL);
  }
  // The schema is not interpreted either: its head gives the size in bytes to step over.
  if ((r = m_Reader.Skip(LoadU32(schema + 8))) < 0) return r;
  if ((r = ReadStringTable()) < 0) return r;

  // Every object takes at least one byte, so the count cannot exceed what is left.
  if (total != m_ObjectCount || !m_Reader.Holds(m_ObjectCount)) {
    LogRefusal("the class records do not add up to the object count");
    return m_Reader.Refuse(ZEL_E_FAIL);
  }
  m_TypeClasses.assign(typeCount, nullptr);
  for (uint32_t i = 0; i < typeCount; ++i) {
    // A record without objects keeps a null class, so an archive that merely lists an unknown
    // class can still be read. Code that uses m_TypeClasses[i] relies on objectCount being above
    // 0.
    if (m_Types[i].objectCount == 0) continue;
    if (!(m_TypeClasses[i] = ResolveClass(m_Types[i].classId, m_Types[i].name, m_Resolver.Get()))) return m_Reader.Refuse(ZEL_E_FAIL);
  }
  return ZEL_OK;
}

// ---- Objects ------------------------------------------------------------------------------

ZelResult XBinaryObjectIn::CreateObjects() {
  // Objects are numbered from 1, with 0 standing for a null reference. An archive without objects
  // has no valid root and is refused here too.
  if (m_RootIndex == 0 || m_RootIndex > m_ObjectCount) {
    LogRefusal("the root index is outside the objects");
    return m_Reader.Refuse(ZEL_E_FAIL);
  }
  // The root's class is known from the records before anything is created.
  uint32_t first = 1;
  for (uint32_t i = 0; i < m_Types.size(); ++i) {
    const uint32_t count = m_Types[i].objectCount;
    // Indices run through the class records in order. With counts 2, 0 and 3 the records cover 1
    // to 2, nothing, and 3 to 5; root 4 gives 4 - 3 = 1, below 3, so it belongs to the third. A
    // record with count 0 never matches, which keeps its null class from being used.
    if (m_RootIndex >= first && m_RootIndex - first < count) {
      // Without an expected root class, any class is accepted.
      if (m_ExpectedRoot && !m_TypeClasses[i]->IsKindOf(m_ExpectedRoot)) {
        ZelLogPrint(kZelLogEngine, kZelLogError, "Binary archive: the root is a '%.31s', not a '%s'\n",
                    m_Types[i].name, m_ExpectedRoot->GetName() ? m_ExpectedRoot->GetName() : "?");
        return m_Reader.Refuse(ZEL_E_FAIL);
      }
      break;
    }
    first += count;
  }

  // One slot more than there are objects: slot 0 stays null, so ReadObject turns index 0 into a
  // null pointer with no special case. Starting all slots at null also lets DiscardObjects run
  // after a creation that failed halfway.
  m_Objects.assign(size_t{m_ObjectCount} + 1, nullptr);
  m_NextIndex = 1;
  for (uint32_t i = 0; i < m_Types.size(); ++i) {
    ZelClass* cls = m_TypeClasses[i];
    for (uint32_t k = 0; k < m_Types[i].objectCount; ++k) {
      IXSerializable* object = ZelCreateArchiveObject(cls);
      if (!object) {
        ZelLogPrint(kZelLogEngine, kZelLogError, "Binary archive: no object of class '%.31s' could be made\n",
                    m_Types[i].name);
        // The objects made so far stay in m_Objects; BeginArchive passes the failure to Refused,
        // which discards them.
        return m_Reader.Refuse(ZEL_E_FAIL);
      }
      m_Objects[m_NextIndex++] = object;
    }
  }
  return ZEL_OK;
}

void XBinaryObjectIn::DiscardObjects() {
  // No object is named as the root, because after a failure none goes to the caller.
  ZelReleaseArchiveObjects(m_Objects, nullptr);
  m_ObjectCount = 0;
}

void XBinaryObjectIn::ReleaseObjects() {
  // Objects that the root cannot reach are held only by each other (the writer never leaves
  // such objects; damaged data can): their references are emptied so that no cycle among them
  // outlives the read.
  ZelReleaseArchiveObjects(m_Objects, m_RootIndex < m_Objects.size() ? m_Objects[m_RootIndex] : nullptr);
  m_ObjectCount = 0;
}

void XBinaryObjectIn::RunValidations() {
  ZelRunArchiveValidations(m_Validations, this);
}

ZelResult XBinaryObjectIn::ReadArchive(IXSerializable** root) {
  // The budget of UINT64_MAX can't be used up, so the loop ends when the last object is read or a
  // read fails.
  ZelResult r = BeginArchive();
  bool done = false;
  while (r >= 0 && !done) r = ReadSomeObjects(UINT64_MAX, &done);
  return r < 0 ? r : FinishArchive(root);
}

ZelResult XBinaryObjectIn::Refused(ZelResult r) {
  ZelLogPrint(kZelLogEngine, kZelLogError, "Binary archive: refused (0x%08x)\n", static_cast<unsigned>(r));
  // Validations registered by objects already read are dropped without being run.
  m_Validations.clear();
  DiscardObjects();
  return r;  // the reader stays busy: callers discard it
}

ZelResult XBinaryObjectIn::BeginArchive() {
  if (m_State != kIdle) return ZEL_E_FAIL;
  // Set before the head is read and not undone on failure, so a nested or later call can't begin a
  // second archive on this instance.
  m_State = kReading;
  // Drops the answers from the previous archive; the second call below drops any that were kept
  // while m_Types was still being filled.
  ForgetKeptVersions();
  m_Types.clear();
  m_TypeClasses.clear();
  m_Strings.clear();
  m_Validations.clear();
  m_Reader.Reset(m_Stream);
  ZelResult r = m_Stream ? ReadHead() : ZEL_E_FAIL;
  if (r >= 0) r = CreateObjects();
  ForgetKeptVersions();  // the records are read
  // CreateObjects leaves m_NextIndex one past the last object; the second pass starts again at
  // object 1.
  m_NextIndex = 1;
  return r < 0 ? Refused(r) : ZEL_OK;
}

ZelResult XBinaryObjectIn::ReadSomeObjects(uint64_t bytes, bool* done) {
  if (done) *done = false;
  if (m_State != kReading || m_Objects.empty()) return ZEL_E_FAIL;
  const uint64_t start = m_Reader.Remaining();
  ZelResult r = ZEL_OK;
  // The position lives in m_NextIndex, so the next call carries on where this one stopped.
  for (; m_NextIndex < m_Objects.size(); ++m_NextIndex) {
    // Tested before each object, never inside one, so a call can overrun its budget by part of an
    // object. With a budget of 100 and objects of 60 bytes it reads two, 120 bytes, then stops. A
    // budget of 0 reads nothing.
    if (start - m_Reader.Remaining() >= bytes) break;
    const uint32_t i = m_NextIndex;
    r = m_Objects[i]->Read(this);
    // A Read that let a failed read pass still gets the archive refused.
    if (r >= 0 && m_Reader.HasFailed()) r = m_Reader.GetFailure();
    if (r < 0) return Refused(r);
    // The hook sees an object whose own Read is complete, but objects with higher indices that it
    // refers to are not filled yet.
    if (m_Hook) m_Hook->OnObjectRead(i, m_Objects[i]);
  }
  if (done) *done = m_NextIndex >= m_Objects.size();
  return ZEL_OK;
}

ZelResult XBinaryObjectIn::FinishArchive(IXSerializable** root) {
  if (!root) return ZEL_E_POINTER;
  // Refuses until ReadSomeObjects has reported done, so a partly filled graph is never handed out.
  if (m_State != kReading || m_Objects.empty() || m_NextIndex < m_Objects.size()) return ZEL_E_FAIL;
  IXSerializable* result = m_Objects[m_RootIndex];
  // The caller's reference, taken before ReleaseObjects gives up those of the reader.
  result->AddRef();
  // Validations run while the reader still holds every object, so that their data stays valid.
  m_State = kValidating;
  // In kValidating the value and object reads fail, so a callback can't read on or start another
  // archive with this reader.
  RunValidations();
  ReleaseObjects();
  // From here the instance can take a new stream or begin another archive.
  m_State = kIdle;
  *root = result;
  return ZEL_OK;
}

ZelResult XBinaryObjectIn::ReadObject(IXSerializable** object, const char*) {
  // The call has two meanings: on an idle reader it reads a whole archive and returns the root;
  // from inside an object's Read it reads one reference.
  if (m_State == kIdle) {
    if (!object) return ZEL_E_POINTER;
    *object = nullptr;
    return ReadArchive(object);
  }
  if (m_State != kReading) return ZEL_E_FAIL;
  uint32_t index = 0;
  ZelResult r = m_Reader.Varint(&index);
  if (r < 0) return r;
  if (index >= m_Objects.size()) return m_Reader.Refuse(ZEL_E_FAIL);  // no such object
  // A null target still consumes the index, which is how a caller skips a reference.
  if (!object) return ZEL_OK;
  // The object exists, but if its index is above that of the object being read, its own Read has
  // not run yet. Work that depends on its contents belongs in a validation.
  IXSerializable* found = m_Objects[index];
  // The new reference is taken before the old one is released, because both may be the same object
  // and releasing first could destroy it.
  if (found) found->AddRef();
  IXSerializable* old = *object;
  *object = found;
  if (old) old->Release();
  return ZEL_OK;
}

ZelResult XBinaryObjectIn::ReadObjects(IXSerializable** objects, uint32_t count, const char* name) {
  // Needed although ReadObject checks the state too: on an idle reader ReadObject would read a
  // whole archive for each element.
  if (m_State != kReading) return ZEL_E_FAIL;
  for (uint32_t i = 0; i < count; ++i) {
    ZelResult r = ReadObject(objects ? &objects[i] : nullptr, name);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

ZelResult XBinaryObjectIn::ReadObjectAs(void** object, const _ZELGUID& iid, const char* name) {
  if (!object) return ZEL_E_POINTER;
  IXSerializable* read = nullptr;
  ZelResult r = m_State == kIdle ? ReadArchive(&read) : ReadObject(&read, name);
  // A failed read leaves the caller's pointer untouched, whereas an object lacking the interface
  // replaces it with null further down.
  if (r < 0) return r;
  void* answer = nullptr;
  if (read) {
    r = read->QueryInterface(iid, &answer);
    // The queried interface holds its own reference, so the one from reading is given back whether
    // or not the query succeeded.
    read->Release();
    if (r < 0) {
      answer = nullptr;
      // Only a reference inside an archive fails the reader. When a whole archive was read, the
      // state is already back at kIdle and just the return value tells of the mismatch.
      if (m_State == kReading) m_Reader.Refuse(r);  // the data names an object of another kind
    }
  }
  // The target must hold null or a valid interface pointer on entry, since its old value is
  // released.
  auto* old = static_cast<ZelIUnknown*>(*object);
  *object = answer;
  if (old) old->Release();
  return r < 0 ? r : ZEL_OK;
}

ZelResult XBinaryObjectIn::AddValidation(void* userData, XValidationCallback callback, int32_t priority) {
  // Only queued here: FinishArchive runs the callbacks once every object is read. BeginArchive
  // clears the list, so one added before it is lost.
  m_Validations.push_back({userData, callback, priority});
  return ZEL_OK;
}

// ---- Values -------------------------------------------------------------------------------

ZelResult XBinaryObjectIn::ReadValues(void* v, uint32_t count, uint32_t size) {
  // The typed reads below all come here and differ only in the element width they pass.
  if (m_State != kReading) return ZEL_E_FAIL;
  return m_Reader.Elements(v, count, size);
}

ZelArray* XBinaryObjectIn::TakeKeptArray(uint32_t count, uint32_t elementSize) {
  // An array is recognised by its file, the bytes left after it, its count and its element size.
  // With 1000 bytes left and 100 elements of 4 bytes, the lookup uses 600, the same figure
  // OfferKeptArray sees once those elements are read. Holds comes first so that the subtraction
  // can't go below zero.
  const uint64_t bytes = uint64_t{count} * elementSize;
  if (m_State != kReading || m_KeptArrayFile.empty() || m_Reader.HasFailed() || !m_Reader.Holds(bytes))
    return nullptr;
  ZelArray* kept = XKeptArchiveArrays::Find(m_KeptArrayFile, m_Reader.Remaining() - bytes, count, elementSize);
  // The elements are stepped over as if they had been read, which leaves the stream ready for the
  // next value. If that fails, the reference from Find is given back.
  if (kept && m_Reader.Skip(bytes) < 0) {
    kept->Release();
    return nullptr;
  }
  return kept;
}

void XBinaryObjectIn::OfferKeptArray(ZelArray* array, uint32_t count, uint32_t elementSize) {
  // Has to be called directly after the array's elements are read: anything read in between
  // changes Remaining, and TakeKeptArray would not find the array again.
  if (m_State != kReading || m_KeptArrayFile.empty() || m_Reader.HasFailed()) return;
  XKeptArchiveArrays::Keep(m_KeptArrayFile, m_Reader.Remaining(), count, elementSize, array);
}

ZelResult XBinaryObjectIn::ReadBools(bool* v, uint32_t count, const char*) {
  if (m_State != kReading) return ZEL_E_FAIL;
  // Bytes go through a buffer rather than straight into the bools, because a bool may hold only 0
  // or 1 while a stored byte can be anything; any nonzero byte counts as true. For 600 values the
  // chunks are 256, 256 and 88.
  uint8_t chunk[256];
  for (uint32_t done = 0; done < count;) {
    const uint32_t n = std::min<uint32_t>(count - done, sizeof(chunk));
    ZelResult r = m_Reader.Bytes(chunk, n);
    if (r < 0) return r;
    if (v)
      for (uint32_t i = 0; i < n; ++i) v[done + i] = chunk[i] != 0;
    done += n;
  }
  return ZEL_OK;
}
ZelResult XBinaryObjectIn::ReadBool(bool* v, const char* name) { return ReadBools(v, 1, name); }

ZelResult XBinaryObjectIn::ReadInt8s(int8_t* v, uint32_t count, const char*) { return ReadValues(v, count, 1); }
ZelResult XBinaryObjectIn::ReadUint8s(uint8_t* v, uint32_t count, const char*) { return ReadValues(v, count, 1); }
ZelResult XBinaryObjectIn::ReadInt16s(int16_t* v, uint32_t count, const char*) { return ReadValues(v, count, 2); }
ZelResult XBinaryObjectIn::ReadUint16s(uint16_t* v, uint32_t count, const char*) {
  return ReadValues(v, count, 2);
}
ZelResult XBinaryObjectIn::ReadInt32s(int32_t* v, uint32_t count, const char*) { return ReadValues(v, count, 4); }
ZelResult XBinaryObjectIn::ReadUint32s(uint32_t* v, uint32_t count, const char*) {
  return ReadValues(v, count, 4);
}
ZelResult XBinaryObjectIn::ReadInt64s(int64_t* v, uint32_t count, const char*) { return ReadValues(v, count, 8); }
ZelResult XBinaryObjectIn::ReadUint64s(uint64_t* v, uint32_t count, const char*) {
  return ReadValues(v, count, 8);
}
ZelResult XBinaryObjectIn::ReadFloats(float* v, uint32_t count, const char*) { return ReadValues(v, count, 4); }
ZelResult XBinaryObjectIn::ReadDoubles(double* v, uint32_t count, const char*) { return ReadValues(v, count, 8); }
// The list of names is ignored: an enum is stored as a plain 4-byte number.
ZelResult XBinaryObjectIn::ReadEnums(uint32_t* v, uint32_t count, const char* const*, const char*) {
  return ReadValues(v, count, 4);
}
ZelResult XBinaryObjectIn::ReadInt8(int8_t* v, const char*) { return ReadValues(v, 1, 1); }
ZelResult XBinaryObjectIn::ReadUint8(uint8_t* v, const char*) { return ReadValues(v, 1, 1); }
ZelResult XBinaryObjectIn::ReadInt16(int16_t* v, const char*) { return ReadValues(v, 1, 2); }
ZelResult XBinaryObjectIn::ReadUint16(uint16_t* v, const char*) { return ReadValues(v, 1, 2); }
ZelResult XBinaryObjectIn::ReadInt32(int32_t* v, const char*) { return ReadValues(v, 1, 4); }
ZelResult XBinaryObjectIn::ReadUint32(uint32_t* v, const char*) { return ReadValues(v, 1, 4); }
ZelResult XBinaryObjectIn::ReadInt64(int64_t* v, const char*) { return ReadValues(v, 1, 8); }
ZelResult XBinaryObjectIn::ReadUint64(uint64_t* v, const char*) { return ReadValues(v, 1, 8); }
ZelResult XBinaryObjectIn::ReadFloat(float* v, const char*) { return ReadValues(v, 1, 4); }
ZelResult XBinaryObjectIn::ReadDouble(double* v, const char*) { return ReadValues(v, 1, 8); }
ZelResult XBinaryObjectIn::ReadEnum(uint32_t* v, const char* const*, const char*) { return ReadValues(v, 1, 4); }
ZelResult XBinaryObjectIn::ReadData(void* buffer, uint32_t length, const char*) {
  return ReadValues(buffer, length, 1);
}

ZelResult XBinaryObjectIn::ReadGuids(_ZELGUID* v, uint32_t count, const char*) {
  if (m_State != kReading) return ZEL_E_FAIL;
  // Null skips the identifiers, 16 bytes each.
  if (!v) return m_Reader.Skip(uint64_t{count} * 16);
  for (uint32_t i = 0; i < count; ++i) {
    ZelResult r = m_Reader.Guid(&v[i]);
    if (r < 0) return r;
  }
  return ZEL_OK;
}
ZelResult XBinaryObjectIn::ReadGuid(_ZELGUID* v, const char* name) { return ReadGuids(v, 1, name); }

ZelResult XBinaryObjectIn::ReadStrings(XString* v, uint32_t count, const char*) {
  if (m_State != kReading) return ZEL_E_FAIL;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t index = 0;
    ZelResult r = m_Reader.Varint(&index);
    if (r < 0) return r;
    // Index 0 is an ordinary string here, unlike object references, where it means null.
    if (index >= m_Strings.size()) return m_Reader.Refuse(ZEL_E_FAIL);  // not in the table
    if (v) v[i] = m_Strings[index];  // shares the table's text
  }
  return ZEL_OK;
}
ZelResult XBinaryObjectIn::ReadString(XString* v, const char* name) { return ReadStrings(v, 1, name); }

ZelResult XBinaryObjectIn::ReadTag(const void* expected, uint32_t length) {
  if (m_State != kReading) return ZEL_E_FAIL;
  const auto* want = static_cast<const uint8_t*>(expected);
  uint8_t chunk[64];
  for (uint32_t done = 0; done < length;) {
    const uint32_t n = std::min<uint32_t>(length - done, sizeof(chunk));
    ZelResult r = m_Reader.Bytes(chunk, n);
    if (r < 0) return r;
    // A mismatch fails the whole archive, since it shows that reader and data are out of step.
    // With a null expected value the bytes are consumed without being compared.
    if (want && std::memcmp(chunk, want + done, n) != 0) return m_Reader.Refuse(ZEL_E_FAIL);
    done += n;
  }
  return ZEL_OK;
}

ZelResult XBinaryObjectIn::ReadCount(uint32_t* count, const char*) {
  if (m_State != kReading) return ZEL_E_FAIL;
  uint32_t n = 0;
  ZelResult r = m_Reader.Varint(&n);
  // Each counted element takes at least one byte, so a larger count cannot be real: refusing
  // it here keeps a damaged count from sizing an array before its elements are read.
  if (r >= 0 && !m_Reader.Holds(n)) r = m_Reader.Refuse(ZEL_E_FAIL);
  // A failed read reports 0, so a caller that sizes an array or loops before looking at the result
  // does nothing.
  if (count) *count = r < 0 ? 0 : n;
  return r;
}
