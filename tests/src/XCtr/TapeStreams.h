// Object streams that keep the values written to them and give them back in order when read,
// so containers can be written and read back without an archive. A write or a read can be
// made to fail from a given call on, as a full disk or a cut file would.
#pragma once
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/TypeInfo.h"
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

namespace CtrTest {

// One recorded value. Numbers, guids, blocks and tags keep their raw bytes in bytes, strings use
// text and objects use object; the members a kind does not use stay empty. Readers are matched
// against kind, so a new kind needs the same spelling in both streams.
struct TapeItem {
  std::string kind;  // "u8", "f32", "str", "obj", "count", "data", "tag", ...
  std::string name;
  std::vector<uint8_t> bytes;
  XString text;
  ZelPtr<IXSerializable> object;
};

using Tape = std::deque<TapeItem>;

class TapeOutputStream : public IXObjectOutputStream {
 public:
  Tape tape;
  // Calls are numbered from 0, so 0 fails the first one and 2 lets two through. An array write
  // counts one call per element, and the begin and end of a group count as well.
  int failFrom = -1;  // calls from this one on fail (-1: never)
  int calls = 0;

  ZelResult QueryInterface(const _ZELGUID&, void** out) override {
    if (out) *out = nullptr;
    return ZEL_E_NOINTERFACE;
  }
  // The count is fixed at 1 and Release frees nothing, so whoever declares the stream owns it and
  // must keep it alive while it is in use.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult SetStream(IXStream*) override { return ZEL_OK; }
  // The binary form has no groups.
  ZelResult BeginGroup(const char*) override { return Step(); }
  ZelResult EndGroup() override { return Step(); }
  // A null object is recorded like any other and reads back as null. The flag at the end of the
  // write calls is ignored, so a value is recorded whatever it says.
  ZelResult WriteObject(IXSerializable* o, const char* n, bool) override {
    if (Step() < 0) return ZEL_E_FAIL;
    TapeItem item{"obj", n ? n : "", {}, {}, {}};
    item.object = o;
    tape.push_back(item);
    return ZEL_OK;
  }
  ZelResult WriteObjects(IXSerializable* const* o, uint32_t c, const char* n, bool d) override {
    for (uint32_t i = 0; i < c; ++i)
      if (ZelResult r = WriteObject(o[i], n, d); r < 0) return r;
    return ZEL_OK;
  }
// A single value is passed as an array of one, so three floats written in bulk make the same items
// as three single writes, and either form can read the other's.
#define TAPE_WRITE(Single, Multi, T, kind)                                          \
  ZelResult Single(T v, const char* n, bool) override { return Put(kind, n, &v, 1); } \
  ZelResult Multi(const T* v, uint32_t c, const char* n, bool) override { return Put(kind, n, v, c); }
  TAPE_WRITE(WriteBool, WriteBools, bool, "bool")
  TAPE_WRITE(WriteInt8, WriteInt8s, int8_t, "i8")
  TAPE_WRITE(WriteUint8, WriteUint8s, uint8_t, "u8")
  TAPE_WRITE(WriteInt16, WriteInt16s, int16_t, "i16")
  TAPE_WRITE(WriteUint16, WriteUint16s, uint16_t, "u16")
  TAPE_WRITE(WriteInt32, WriteInt32s, int32_t, "i32")
  TAPE_WRITE(WriteUint32, WriteUint32s, uint32_t, "u32")
  TAPE_WRITE(WriteInt64, WriteInt64s, int64_t, "i64")
  TAPE_WRITE(WriteUint64, WriteUint64s, uint64_t, "u64")
  TAPE_WRITE(WriteFloat, WriteFloats, float, "f32")
  TAPE_WRITE(WriteDouble, WriteDoubles, double, "f64")
#undef TAPE_WRITE
  ZelResult WriteGuid(const _ZELGUID& v, const char* n, bool) override { return Put("guid", n, &v, 1); }
  ZelResult WriteGuids(const _ZELGUID* v, uint32_t c, const char* n, bool) override { return Put("guid", n, v, c); }
  ZelResult WriteString(const XString& v, const char* n, bool d) override { return WriteStrings(&v, 1, n, d); }
  ZelResult WriteStrings(const XString* v, uint32_t c, const char* n, bool) override {
    for (uint32_t i = 0; i < c; ++i) {
      if (Step() < 0) return ZEL_E_FAIL;
      tape.push_back({"str", n ? n : "", {}, v[i], {}});
    }
    return ZEL_OK;
  }
  // Enums are stored as u32 without their name table, so a plain uint32 read matches them too.
  ZelResult WriteEnum(uint32_t v, const char* const*, const char* n, bool) override { return Put("u32", n, &v, 1); }
  ZelResult WriteEnums(const uint32_t* v, uint32_t c, const char* const*, const char* n, bool) override {
    return Put("u32", n, v, c);
  }
  // The whole block is one item and one call, even at length 0, unlike the array writes, so it
  // must be read back in one piece of the same length.
  ZelResult WriteData(const void* bytes, uint32_t length, const char* n) override {
    if (Step() < 0) return ZEL_E_FAIL;
    const auto* b = static_cast<const uint8_t*>(bytes);
    tape.push_back({"data", n ? n : "", std::vector<uint8_t>(b, b + length), {}, {}});
    return ZEL_OK;
  }
  ZelResult WriteTag(const void* bytes, uint32_t length) override {
    if (Step() < 0) return ZEL_E_FAIL;
    const auto* b = static_cast<const uint8_t*>(bytes);
    tape.push_back({"tag", "", std::vector<uint8_t>(b, b + length), {}, {}});
    return ZEL_OK;
  }
  ZelResult WriteCount(uint32_t c, const char* n) override { return Put("count", n, &c, 1); }

  // Names of the items on the tape, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TapeItem& i : tape) names.push_back(i.name);
    return names;
  }

 private:
  // Counts the call even when it fails, so once failFrom is reached the later calls fail too. With
  // failFrom 2, calls 0 and 1 pass and 2, 3 and so on fail.
  ZelResult Step() {
    const int call = calls++;
    return failFrom >= 0 && call >= failFrom ? ZEL_E_FAIL : ZEL_OK;
  }
  // Copies the bytes of each element as they lie in memory, so T must be a plain type.
  template <class T>
  ZelResult Put(const char* kind, const char* n, const T* v, uint32_t c) {
    for (uint32_t i = 0; i < c; ++i) {
      if (Step() < 0) return ZEL_E_FAIL;
      const auto* b = reinterpret_cast<const uint8_t*>(&v[i]);
      tape.push_back({kind, n ? n : "", std::vector<uint8_t>(b, b + sizeof(T)), {}, {}});
    }
    return ZEL_OK;
  }
};

class TapeInputStream : public IXObjectInputStream {
 public:
  // Takes its own tape because reading removes items: passing a copy leaves the writer's tape
  // whole for another read.
  explicit TapeInputStream(Tape t) : tape(std::move(t)) {}
  Tape tape;
  // Numbered from 0 as on the output side, but groups are not counted here, so with grouped data
  // the same number can fail at different items when writing and when reading.
  int failFrom = -1;
  int calls = 0;
  std::map<const ZelClass*, uint8_t> classVersions;  // absent: the class's current version

  ZelResult QueryInterface(const _ZELGUID&, void** out) override {
    if (out) *out = nullptr;
    return ZEL_E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelResult SetStream(IXStream*) override { return ZEL_OK; }
  ZelResult BeginGroup(const char*) override { return ZEL_OK; }
  ZelResult EndGroup(const char*) override { return ZEL_OK; }
  // On failure *o is left as it was, so callers should start it at null. o itself must not be
  // null, unlike in the array form.
  ZelResult ReadObject(IXSerializable** o, const char* n) override {
    TapeItem item;
    if (ZelResult r = Take("obj", n, item); r < 0) return r;
    *o = item.object.Get();
    if (*o) (*o)->AddRef();  // the caller's reference
    return ZEL_OK;
  }
  // Slots must hold null or a reference the array owns, as the old object is released once its
  // successor has been read. A null array skips the objects and drops their references. After a
  // failure the earlier slots hold new objects and the rest their old ones.
  ZelResult ReadObjects(IXSerializable** o, uint32_t c, const char* n) override {
    for (uint32_t i = 0; i < c; ++i) {
      IXSerializable* read = nullptr;
      if (ZelResult r = ReadObject(&read, n); r < 0) return r;
      if (o) {
        if (o[i]) o[i]->Release();
        o[i] = read;
      } else if (read) {
        read->Release();
      }
    }
    return ZEL_OK;
  }
  ZelResult ReadObjectAs(void** o, const _ZELGUID&, const char*) override {
    if (o) *o = nullptr;
    return ZEL_E_NOTIMPL;
  }
  ZelResult AddValidation(void*, XValidationCallback, int32_t) override { return ZEL_OK; }
#define TAPE_READ(Single, Multi, T, kind)                                                  \
  ZelResult Single(T* v, const char* n) override { return Get(kind, n, v, 1); }            \
  ZelResult Multi(T* v, uint32_t c, const char* n) override { return Get(kind, n, v, c); }
  TAPE_READ(ReadBool, ReadBools, bool, "bool")
  TAPE_READ(ReadInt8, ReadInt8s, int8_t, "i8")
  TAPE_READ(ReadUint8, ReadUint8s, uint8_t, "u8")
  TAPE_READ(ReadInt16, ReadInt16s, int16_t, "i16")
  TAPE_READ(ReadUint16, ReadUint16s, uint16_t, "u16")
  TAPE_READ(ReadInt32, ReadInt32s, int32_t, "i32")
  TAPE_READ(ReadUint32, ReadUint32s, uint32_t, "u32")
  TAPE_READ(ReadInt64, ReadInt64s, int64_t, "i64")
  TAPE_READ(ReadUint64, ReadUint64s, uint64_t, "u64")
  TAPE_READ(ReadFloat, ReadFloats, float, "f32")
  TAPE_READ(ReadDouble, ReadDoubles, double, "f64")
  TAPE_READ(ReadGuid, ReadGuids, _ZELGUID, "guid")
#undef TAPE_READ
  ZelResult ReadString(XString* v, const char* n) override { return ReadStrings(v, 1, n); }
  ZelResult ReadStrings(XString* v, uint32_t c, const char* n) override {
    for (uint32_t i = 0; i < c; ++i) {
      TapeItem item;
      if (ZelResult r = Take("str", n, item); r < 0) return r;
      if (v) v[i] = item.text;
    }
    return ZEL_OK;
  }
  ZelResult ReadEnum(uint32_t* v, const char* const*, const char* n) override { return Get("u32", n, v, 1); }
  ZelResult ReadEnums(uint32_t* v, uint32_t c, const char* const*, const char* n) override {
    return Get("u32", n, v, c);
  }
  // The length must match the recorded block exactly. A null buffer skips the block but the length
  // is still checked. A block of the wrong length is already off the tape when the call fails.
  ZelResult ReadData(void* buffer, uint32_t length, const char* n) override {
    TapeItem item;
    if (ZelResult r = Take("data", n, item); r < 0) return r;
    if (item.bytes.size() != length) return ZEL_E_FAIL;
    if (buffer) std::memcpy(buffer, item.bytes.data(), length);
    return ZEL_OK;
  }
  ZelResult ReadTag(const void* expected, uint32_t length) override {
    TapeItem item;
    if (ZelResult r = Take("tag", "", item); r < 0) return r;
    if (item.bytes.size() != length || std::memcmp(item.bytes.data(), expected, length) != 0) return ZEL_E_FAIL;
    return ZEL_OK;
  }
  ZelResult ReadCount(uint32_t* c, const char* n) override { return Get("count", n, c, 1); }
  ZelResult SetInputHook(IXObjectInputHook*) override { return ZEL_OK; }
  ZelResult SetTypeResolver(IXTypeResolver*) override { return ZEL_OK; }
  bool IsTextFormat() override { return false; }
  // An entry in classVersions makes a class look older or newer than it is, so reading that
  // depends on the version can be tried on any tape.
  uint8_t GetClassVersion(ZelClass* cls) override {
    auto it = classVersions.find(cls);
    return it != classVersions.end() ? it->second : XBase::GetMemberVersion(cls);
  }

 private:
  // The next item, which must be of the kind asked for. Names of counts, blocks, strings and
  // objects are checked too (numbers may be read in bulk under the first field's name).
  ZelResult Take(const char* kind, const char* name, TapeItem& out) {
    // A call refused here is not counted and takes nothing. A wrong kind or name is counted but
    // leaves the item at the front, so the next read sees it again.
    if (failFrom >= 0 && calls >= failFrom) return ZEL_E_FAIL;
    ++calls;
    if (tape.empty()) return ZEL_E_STREAM_NODATA;
    TapeItem& front = tape.front();
    if (front.kind != kind || (CheckName(kind) && front.name != (name ? name : ""))) return ZEL_E_FAIL;
    out = front;
    tape.pop_front();
    return ZEL_OK;
  }
  static bool CheckName(const char* kind) {
    return !std::strcmp(kind, "count") || !std::strcmp(kind, "data") || !std::strcmp(kind, "str") ||
           !std::strcmp(kind, "obj");
  }
  // Values ahead of a failing one are already stored and gone from the tape. A null v skips the
  // values while still checking kind and size.
  template <class T>
  ZelResult Get(const char* kind, const char* n, T* v, uint32_t c) {
    for (uint32_t i = 0; i < c; ++i) {
      TapeItem item;
      if (ZelResult r = Take(kind, n, item); r < 0) return r;
      if (item.bytes.size() != sizeof(T)) return ZEL_E_FAIL;
      if (v) std::memcpy(&v[i], item.bytes.data(), sizeof(T));
    }
    return ZEL_OK;
  }
};

}  // namespace CtrTest
