// Object streams that record the operations made on them, for tests of code that writes or
// reads fields through the object stream interfaces.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/XString.h"

namespace VunksTest {

// One entry of a stream's log. It holds no field values, so tests can compare the order, names and
// sizes of operations but not the data.
struct RecordedCall {
  std::string op;    // "WriteFloats", "BeginGroup", ...
  // Empty when the caller passed null or the operation takes no name, as with WriteTag.
  std::string name;  // field name
  // For data and tags this is the length argument, and for WriteCount the count being written.
  uint32_t count;    // element count (1 for single values)
};

// Stands in for a real output stream: the write and group methods drop their values and go through
// Rec, which appends to calls in the order made. Interface queries, reference counting and
// SetStream leave no entry.
class RecordingOutputStream : public IXObjectOutputStream {
 public:
  // Nothing here clears the list; a test that checks two passes separately has to clear it between
  // them.
  std::vector<RecordedCall> calls;
  // Groups answer with it too. A failing value still leaves the call recorded, so a writer that
  // stops at its first error shows exactly one entry.
  ZelResult result = ZEL_OK;  // answer of every write

  // Offers no other interface, and nulls the caller's pointer so that it holds no stale value.
  ZelResult QueryInterface(const _ZELGUID&, void** out) override {
    if (out) *out = nullptr;
    return ZEL_E_NOINTERFACE;
  }
  // The counts are fixed and Release never deletes, so the test owns the stream and may keep it on
  // the stack.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult SetStream(IXStream*) override { return ZEL_OK; }
  ZelResult BeginGroup(const char* n) override { return Rec("BeginGroup", n, 1); }
  // The output interface gives no name when closing a group, so the entry has an empty one; the
  // input stream's EndGroup records its name.
  ZelResult EndGroup() override { return Rec("EndGroup", "", 1); }
  // The object is not asked to write itself, so the fields of a nested object do not appear in
  // calls.
  ZelResult WriteObject(IXSerializable*, const char* n, bool) override { return Rec("WriteObject", n, 1); }
  ZelResult WriteObjects(IXSerializable* const*, uint32_t c, const char* n, bool) override { return Rec("WriteObjects", n, c); }
  ZelResult WriteBool(bool, const char* n, bool) override { return Rec("WriteBool", n, 1); }
  // The array is never read, so a null pointer with count 0 is fine and records a count of 0. The
  // trailing bool is dropped here as in the other writes, so calls differing in it alone look the
  // same.
  ZelResult WriteBools(const bool*, uint32_t c, const char* n, bool) override { return Rec("WriteBools", n, c); }
  ZelResult WriteInt8(int8_t, const char* n, bool) override { return Rec("WriteInt8", n, 1); }
  // Width, sign and single or array form show in op: WriteUint8 and a WriteUint8s of one element
  // both count 1 but remain distinct entries.
  ZelResult WriteUint8(uint8_t, const char* n, bool) override { return Rec("WriteUint8", n, 1); }
  ZelResult WriteInt8s(const int8_t*, uint32_t c, const char* n, bool) override { return Rec("WriteInt8s", n, c); }
  ZelResult WriteUint8s(const uint8_t*, uint32_t c, const char* n, bool) override { return Rec("WriteUint8s", n, c); }
  ZelResult WriteInt16(int16_t, const char* n, bool) override { return Rec("WriteInt16", n, 1); }
  ZelResult WriteUint16(uint16_t, const char* n, bool) override { return Rec("WriteUint16", n, 1); }
  ZelResult WriteInt16s(const int16_t*, uint32_t c, const char* n, bool) override { return Rec("WriteInt16s", n, c); }
  ZelResult WriteUint16s(const uint16_t*, uint32_t c, const char* n, bool) override { return Rec("WriteUint16s", n, c); }
  ZelResult WriteInt32(int32_t, const char* n, bool) override { return Rec("WriteInt32", n, 1); }
  ZelResult WriteUint32(uint32_t, const char* n, bool) override { return Rec("WriteUint32", n, 1); }
  ZelResult WriteInt32s(const int32_t*, uint32_t c, const char* n, bool) override { return Rec("WriteInt32s", n, c); }
  ZelResult WriteUint32s(const uint32_t*, uint32_t c, const char* n, bool) override { return Rec("WriteUint32s", n, c); }
  ZelResult WriteInt64(int64_t, const char* n, bool) override { return Rec("WriteInt64", n, 1); }
  ZelResult WriteUint64(uint64_t, const char* n, bool) override { return Rec("WriteUint64", n, 1); }
  ZelResult WriteInt64s(const int64_t*, uint32_t c, const char* n, bool) override { return Rec("WriteInt64s", n, c); }
  ZelResult WriteUint64s(const uint64_t*, uint32_t c, const char* n, bool) override { return Rec("WriteUint64s", n, c); }
  ZelResult WriteFloat(float, const char* n, bool) override { return Rec("WriteFloat", n, 1); }
  ZelResult WriteFloats(const float*, uint32_t c, const char* n, bool) override { return Rec("WriteFloats", n, c); }
  ZelResult WriteDouble(double, const char* n, bool) override { return Rec("WriteDouble", n, 1); }
  ZelResult WriteDoubles(const double*, uint32_t c, const char* n, bool) override { return Rec("WriteDoubles", n, c); }
  // The count is 1 whatever the string's length.
  ZelResult WriteString(const XString&, const char* n, bool) override { return Rec("WriteString", n, 1); }
  ZelResult WriteStrings(const XString*, uint32_t c, const char* n, bool) override { return Rec("WriteStrings", n, c); }
  ZelResult WriteGuid(const _ZELGUID&, const char* n, bool) override { return Rec("WriteGuid", n, 1); }
  ZelResult WriteGuids(const _ZELGUID*, uint32_t c, const char* n, bool) override { return Rec("WriteGuids", n, c); }
  // Neither the value nor the name table is looked at, so a value outside the table is recorded
  // like any other.
  ZelResult WriteEnum(uint32_t, const char* const*, const char* n, bool) override { return Rec("WriteEnum", n, 1); }
  ZelResult WriteEnums(const uint32_t*, uint32_t c, const char* const*, const char* n, bool) override { return Rec("WriteEnums", n, c); }
  // Here count is the length: a 16-byte block is one entry with count 16.
  ZelResult WriteData(const void*, uint32_t l, const char* n) override { return Rec("WriteData", n, l); }
  ZelResult WriteTag(const void*, uint32_t l) override { return Rec("WriteTag", "", l); }
  // The written number itself lands in count: WriteCount(5, "items") records 5, while the input
  // stream's ReadCount records 1.
  ZelResult WriteCount(uint32_t c, const char* n) override { return Rec("WriteCount", n, c); }

 private:
  // A null name becomes "" because building a std::string from null is undefined. The entry is
  // added before result is returned, so failures are logged too.
  ZelResult Rec(const char* op, const char* name, uint32_t count) {
    calls.push_back({op, name ? name : "", count});
    return result;
  }
};

// The reading counterpart: it logs requests but supplies almost no data. Apart from single object
// pointers and ReadCount, destinations are left untouched, so a reader under test must initialise
// its fields before it looks at them.
class RecordingInputStream : public IXObjectInputStream {
 public:
  std::vector<RecordedCall> calls;
  // Steers code that asks for the format down either branch; the recording is the same for both.
  bool textFormat = false;
  // Answer of the reads and groups. The nulled object pointers and countAnswer are stored even
  // when this is a failure.
  ZelResult result = ZEL_OK;
  uint32_t countAnswer = 0;                        // what ReadCount stores
  // Keyed by the class object's address, so the test must use the same ZelClass pointer as the
  // code it runs.
  std::map<const ZelClass*, uint8_t> classVersions;  // stored versions; absent classes: 0

  ZelResult QueryInterface(const _ZELGUID&, void** out) override {
    if (out) *out = nullptr;
    return ZEL_E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult SetStream(IXStream*) override { return ZEL_OK; }
  ZelResult BeginGroup(const char* n) override { return Rec("BeginGroup", n, 1); }
  ZelResult EndGroup(const char* n) override { return Rec("EndGroup", n, 1); }
  // The reader gets a null object together with result, so with ZEL_OK it sees a successful read
  // of nothing.
  ZelResult ReadObject(IXSerializable** o, const char* n) override { if (o) *o = nullptr; return Rec("ReadObject", n, 1); }
  // Unlike the single form, this leaves the array's entries as the caller set them.
  ZelResult ReadObjects(IXSerializable**, uint32_t c, const char* n) override { return Rec("ReadObjects", n, c); }
  ZelResult ReadObjectAs(void** o, const _ZELGUID&, const char* n) override { if (o) *o = nullptr; return Rec("ReadObjectAs", n, 1); }
  // The callback is neither kept nor called, and the registration leaves no entry.
  ZelResult AddValidation(void*, XValidationCallback, int32_t) override { return ZEL_OK; }
  ZelResult ReadBool(bool*, const char* n) override { return Rec("ReadBool", n, 1); }
  ZelResult ReadBools(bool*, uint32_t c, const char* n) override { return Rec("ReadBools", n, c); }
  ZelResult ReadInt8s(int8_t*, uint32_t c, const char* n) override { return Rec("ReadInt8s", n, c); }
  ZelResult ReadUint8s(uint8_t*, uint32_t c, const char* n) override { return Rec("ReadUint8s", n, c); }
  ZelResult ReadInt16s(int16_t*, uint32_t c, const char* n) override { return Rec("ReadInt16s", n, c); }
  ZelResult ReadUint16s(uint16_t*, uint32_t c, const char* n) override { return Rec("ReadUint16s", n, c); }
  ZelResult ReadInt32s(int32_t*, uint32_t c, const char* n) override { return Rec("ReadInt32s", n, c); }
  ZelResult ReadUint32s(uint32_t*, uint32_t c, const char* n) override { return Rec("ReadUint32s", n, c); }
  ZelResult ReadInt64s(int64_t*, uint32_t c, const char* n) override { return Rec("ReadInt64s", n, c); }
  ZelResult ReadUint64s(uint64_t*, uint32_t c, const char* n) override { return Rec("ReadUint64s", n, c); }
  ZelResult ReadFloats(float*, uint32_t c, const char* n) override { return Rec("ReadFloats", n, c); }
  ZelResult ReadDoubles(double*, uint32_t c, const char* n) override { return Rec("ReadDoubles", n, c); }
  ZelResult ReadStrings(XString*, uint32_t c, const char* n) override { return Rec("ReadStrings", n, c); }
  ZelResult ReadGuids(_ZELGUID*, uint32_t c, const char* n) override { return Rec("ReadGuids", n, c); }
  ZelResult ReadEnums(uint32_t*, uint32_t c, const char* const*, const char* n) override { return Rec("ReadEnums", n, c); }
  // Single reads are logged under their own op rather than passed on as arrays of one, so a test
  // can tell which form the code chose.
  ZelResult ReadInt8(int8_t*, const char* n) override { return Rec("ReadInt8", n, 1); }
  ZelResult ReadUint8(uint8_t*, const char* n) override { return Rec("ReadUint8", n, 1); }
  ZelResult ReadInt16(int16_t*, const char* n) override { return Rec("ReadInt16", n, 1); }
  ZelResult ReadUint16(uint16_t*, const char* n) override { return Rec("ReadUint16", n, 1); }
  ZelResult ReadInt32(int32_t*, const char* n) override { return Rec("ReadInt32", n, 1); }
  ZelResult ReadUint32(uint32_t*, const char* n) override { return Rec("ReadUint32", n, 1); }
  ZelResult ReadInt64(int64_t*, const char* n) override { return Rec("ReadInt64", n, 1); }
  ZelResult ReadUint64(uint64_t*, const char* n) override { return Rec("ReadUint64", n, 1); }
  ZelResult ReadFloat(float*, const char* n) override { return Rec("ReadFloat", n, 1); }
  ZelResult ReadDouble(double*, const char* n) override { return Rec("ReadDouble", n, 1); }
  ZelResult ReadString(XString*, const char* n) override { return Rec("ReadString", n, 1); }
  ZelResult ReadGuid(_ZELGUID*, const char* n) override { return Rec("ReadGuid", n, 1); }
  ZelResult ReadEnum(uint32_t*, const char* const*, const char* n) override { return Rec("ReadEnum", n, 1); }
  ZelResult ReadData(void*, uint32_t l, const char* n) override { return Rec("ReadData", n, l); }
  // The expected bytes are not compared with anything; the answer is result whatever the tag.
  ZelResult ReadTag(const void*, uint32_t l) override { return Rec("ReadTag", "", l); }
  // With countAnswer at 3 the caller receives 3, but the entry's count is 1. Successive counts all
  // get the same answer until the test changes it.
  ZelResult ReadCount(uint32_t* c, const char* n) override { if (c) *c = countAnswer; return Rec("ReadCount", n, 1); }
  // Hooks and resolvers are accepted and dropped, so they are never consulted during reads.
  ZelResult SetInputHook(IXObjectInputHook*) override { return ZEL_OK; }
  ZelResult SetTypeResolver(IXTypeResolver*) override { return ZEL_OK; }
  bool IsTextFormat() override { return textFormat; }
  uint8_t GetClassVersion(ZelClass* cls) override {
    // Using find rather than indexing keeps a query from adding an entry to the map; the query is
    // not logged either.
    auto it = classVersions.find(cls);
    return it == classVersions.end() ? 0 : it->second;
  }

 private:
  // Same order as on the output side: log first, then answer, with a null name stored as "".
  ZelResult Rec(const char* op, const char* name, uint32_t count) {
    calls.push_back({op, name ? name : "", count});
    return result;
  }
};

}  // namespace VunksTest
