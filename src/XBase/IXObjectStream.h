// The operations with which serialisable objects write and read their fields. The binary and
// the XML archives implement them; each write takes the field name and whether the value is
// its default (the binary writer ignores both).
#pragma once
#include <cstdint>

#include "XBase/IXStream.h"
#include "XBase/XBaseIds.h"
#include "XBase/ZelGuid.h"
#include "XBase/ZelUnknown.h"

class XString;
class IXObjectOutputStream;
class IXObjectInputStream;
class IXTypeResolver;
class ZelClass;

// An object that can be written to and read from an object stream (tasks, containers).
class IXSerializable : public IXTypedObject {
 public:
  virtual ZelResult Write(IXObjectOutputStream* out) = 0;
  virtual ZelResult Read(IXObjectInputStream* in) = 0;
};

// A plain archive class (one that is no container, see ZelClass::IsArchiveClass) whose
// objects hold references to other objects answers this interface, so that a reader letting go
// of the objects it made can tell what a root reaches and break any cycle among them.
class IXArchiveReferences : public ZelIUnknown {
 public:
  using Visit = void (*)(ZelIUnknown* object, void* data);
  // Calls visit once for every reference the object holds (null ones included).
  virtual void ForEachReference(Visit visit, void* data) = 0;
  // Lets go of every reference the object holds.
  virtual void ClearReferences() = 0;
};

// Called after each object an input stream has read, with the object's index in the archive
// (1 for the first). A text-format stream also reports what the document held that the
// object's Read did not take, and what the Read asked for in vain.
class IXObjectInputHook {
 public:
  virtual ZelResult OnObjectRead(uint32_t index, IXSerializable* object) = 0;
  virtual void OnUnreadElement(IXSerializable* /*object*/, const char* /*name*/, const char* /*text*/) {}
  virtual void OnUnreadAttribute(IXSerializable* /*object*/, const char* /*name*/, const char* /*value*/) {}
  virtual void OnMissingValue(IXSerializable* /*object*/, const char* /*name*/) {}
  virtual ~IXObjectInputHook() = default;
};

// A validation queued by an object while it reads; run after every object is read, with the
// reader that read them.
using XValidationCallback = ZelResult (*)(void* userData, IXObjectInputStream* reader);

class IXObjectOutputStream : public ZelIUnknown {
 public:
  virtual ZelResult SetStream(IXStream* stream) = 0;
  virtual ZelResult BeginGroup(const char* name) = 0;
  virtual ZelResult EndGroup() = 0;
  virtual ZelResult WriteObject(IXSerializable* object, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteObjects(IXSerializable* const* objects, uint32_t count, const char* name,
                                 bool isDefault) = 0;
  virtual ZelResult WriteBool(bool v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteBools(const bool* v, uint32_t count, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteInt8(int8_t v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteUint8(uint8_t v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteInt8s(const int8_t* v, uint32_t count, const char* name,
                               bool isDefault) = 0;
  virtual ZelResult WriteUint8s(const uint8_t* v, uint32_t count, const char* name,
                                bool isDefault) = 0;
  virtual ZelResult WriteInt16(int16_t v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteUint16(uint16_t v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteInt16s(const int16_t* v, uint32_t count, const char* name,
                                bool isDefault) = 0;
  virtual ZelResult WriteUint16s(const uint16_t* v, uint32_t count, const char* name,
                                 bool isDefault) = 0;
  virtual ZelResult WriteInt32(int32_t v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteUint32(uint32_t v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteInt32s(const int32_t* v, uint32_t count, const char* name,
                                bool isDefault) = 0;
  virtual ZelResult WriteUint32s(const uint32_t* v, uint32_t count, const char* name,
                                 bool isDefault) = 0;
  virtual ZelResult WriteInt64(int64_t v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteUint64(uint64_t v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteInt64s(const int64_t* v, uint32_t count, const char* name,
                                bool isDefault) = 0;
  virtual ZelResult WriteUint64s(const uint64_t* v, uint32_t count, const char* name,
                                 bool isDefault) = 0;
  virtual ZelResult WriteFloat(float v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteFloats(const float* v, uint32_t count, const char* name,
                                bool isDefault) = 0;
  virtual ZelResult WriteDouble(double v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteDoubles(const double* v, uint32_t count, const char* name,
                                 bool isDefault) = 0;
  virtual ZelResult WriteString(const XString& v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteStrings(const XString* v, uint32_t count, const char* name,
                                 bool isDefault) = 0;
  virtual ZelResult WriteGuid(const _ZELGUID& v, const char* name, bool isDefault) = 0;
  virtual ZelResult WriteGuids(const _ZELGUID* v, uint32_t count, const char* name,
                               bool isDefault) = 0;
  // names: the enumeration's null-terminated list of value names.
  virtual ZelResult WriteEnum(uint32_t v, const char* const* names, const char* name,
                              bool isDefault) = 0;
  virtual ZelResult WriteEnums(const uint32_t* v, uint32_t count, const char* const* names,
                               const char* name, bool isDefault) = 0;
  virtual ZelResult WriteData(const void* bytes, uint32_t length, const char* name) = 0;
  virtual ZelResult WriteTag(const void* bytes, uint32_t length) = 0;
  virtual ZelResult WriteCount(uint32_t count, const char* name) = 0;
};

class IXObjectInputStream : public ZelIUnknown {
 public:
  virtual ZelResult SetStream(IXStream* stream) = 0;
  virtual ZelResult BeginGroup(const char* name) = 0;
  virtual ZelResult EndGroup(const char* name) = 0;
  // *object is replaced by the object read (one reference held by the caller; null for none).
  virtual ZelResult ReadObject(IXSerializable** object, const char* name) = 0;
  virtual ZelResult ReadObjects(IXSerializable** objects, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadObjectAs(void** object, const _ZELGUID& iid, const char* name) = 0;
  virtual ZelResult AddValidation(void* userData, XValidationCallback callback,
                                  int32_t priority) = 0;
  virtual ZelResult ReadBool(bool* v, const char* name) = 0;
  virtual ZelResult ReadBools(bool* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadInt8s(int8_t* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadUint8s(uint8_t* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadInt16s(int16_t* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadUint16s(uint16_t* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadInt32s(int32_t* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadUint32s(uint32_t* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadInt64s(int64_t* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadUint64s(uint64_t* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadFloats(float* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadDoubles(double* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadStrings(XString* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadGuids(_ZELGUID* v, uint32_t count, const char* name) = 0;
  virtual ZelResult ReadEnums(uint32_t* v, uint32_t count, const char* const* names,
                              const char* name) = 0;
  virtual ZelResult ReadInt8(int8_t* v, const char* name) = 0;
  virtual ZelResult ReadUint8(uint8_t* v, const char* name) = 0;
  virtual ZelResult ReadInt16(int16_t* v, const char* name) = 0;
  virtual ZelResult ReadUint16(uint16_t* v, const char* name) = 0;
  virtual ZelResult ReadInt32(int32_t* v, const char* name) = 0;
  virtual ZelResult ReadUint32(uint32_t* v, const char* name) = 0;
  virtual ZelResult ReadInt64(int64_t* v, const char* name) = 0;
  virtual ZelResult ReadUint64(uint64_t* v, const char* name) = 0;
  virtual ZelResult ReadFloat(float* v, const char* name) = 0;
  virtual ZelResult ReadDouble(double* v, const char* name) = 0;
  virtual ZelResult ReadString(XString* v, const char* name) = 0;
  virtual ZelResult ReadGuid(_ZELGUID* v, const char* name) = 0;
  virtual ZelResult ReadEnum(uint32_t* v, const char* const* names, const char* name) = 0;
  virtual ZelResult ReadData(void* buffer, uint32_t length, const char* name) = 0;
  virtual ZelResult ReadTag(const void* expected, uint32_t length) = 0;
  virtual ZelResult ReadCount(uint32_t* count, const char* name) = 0;
  virtual ZelResult SetInputHook(IXObjectInputHook* hook) = 0;
  virtual ZelResult SetTypeResolver(IXTypeResolver* resolver) = 0;
  virtual bool IsTextFormat() = 0;
  virtual uint8_t GetClassVersion(ZelClass* cls) = 0;
  // False when fewer than bytes bytes of data are left to read, so that an object can refuse a
  // damaged count before it sizes anything by it. A stream that cannot tell answers true.
  virtual bool CanHold(uint64_t /*bytes*/) { return true; }
};
