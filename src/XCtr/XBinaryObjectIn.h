// Reads a "RURE" binary archive back into a graph of containers: it checks the header, the
// class records and the string table, creates every object by its class id (container classes
// and the plain classes marked for archives only), reads their fields in index order and hands
// back the root. A damaged archive gives an error and no objects.
#pragma once
#include <string>
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/ArchiveObjects.h"
#include "XCtr/BinaryObjectStream.h"
#include "XCtr/XCtrIds.h"

class ZelArray;

class XBinaryObjectIn : public ZelObject<IXObjectInputStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XBinaryObjectIn)
  ZEL_DECLARE_CLASS(XBinaryObjectIn, ZelClass)

 public:
  enum State : uint32_t { kIdle = 0, kReading = 1, kValidating = 2 };


  XBinaryObjectIn() = default;
  ~XBinaryObjectIn() override;

  // The class the root must be (or derive from); null accepts any class archives may create.
  void SetExpectedRootClass(ZelClass* cls) { m_ExpectedRoot = cls; }

  // 0x80000008 while a read is under way.
  ZelResult SetStream(IXStream* stream) override;
  ZelResult BeginGroup(const char*) override { return ZEL_OK; }
  ZelResult EndGroup(const char*) override { return ZEL_OK; }
  // At the top level (idle) reads a whole archive: *object receives the root with one
  // reference, or null on any failure (then no object of the archive is left alive). Inside
  // an object's Read, the referenced object (counted; index 0 gives null).
  ZelResult ReadObject(IXSerializable** object, const char* name) override;
  ZelResult ReadObjects(IXSerializable** objects, uint32_t count, const char* name) override;
  ZelResult ReadObjectAs(void** object, const _ZELGUID& iid, const char* name) override;
  // Run after every object is read, highest priority first; equal priorities keep their order.
  ZelResult AddValidation(void* userData, XValidationCallback callback, int32_t priority) override;
  ZelResult ReadBool(bool* v, const char* name) override;
  ZelResult ReadBools(bool* v, uint32_t count, const char* name) override;
  ZelResult ReadInt8s(int8_t* v, uint32_t count, const char* name) override;
  ZelResult ReadUint8s(uint8_t* v, uint32_t count, const char* name) override;
  ZelResult ReadInt16s(int16_t* v, uint32_t count, const char* name) override;
  ZelResult ReadUint16s(uint16_t* v, uint32_t count, const char* name) override;
  ZelResult ReadInt32s(int32_t* v, uint32_t count, const char* name) override;
  ZelResult ReadUint32s(uint32_t* v, uint32_t count, const char* name) override;
  ZelResult ReadInt64s(int64_t* v, uint32_t count, const char* name) override;
  ZelResult ReadUint64s(uint64_t* v, uint32_t count, const char* name) override;
  ZelResult ReadFloats(float* v, uint32_t count, const char* name) override;
  ZelResult ReadDoubles(double* v, uint32_t count, const char* name) override;
  ZelResult ReadStrings(XString* v, uint32_t count, const char* name) override;
  ZelResult ReadGuids(_ZELGUID* v, uint32_t count, const char* name) override;
  ZelResult ReadEnums(uint32_t* v, uint32_t count, const char* const* names, const char* name) override;
  ZelResult ReadInt8(int8_t* v, const char* name) override;
  ZelResult ReadUint8(uint8_t* v, const char* name) override;
  ZelResult ReadInt16(int16_t* v, const char* name) override;
  ZelResult ReadUint16(uint16_t* v, const char* name) override;
  ZelResult ReadInt32(int32_t* v, const char* name) override;
  ZelResult ReadUint32(uint32_t* v, const char* name) override;
  ZelResult ReadInt64(int64_t* v, const char* name) override;
  ZelResult ReadUint64(uint64_t* v, const char* name) override;
  ZelResult ReadFloat(float* v, const char* name) override;
  ZelResult ReadDouble(double* v, const char* name) override;
  ZelResult ReadString(XString* v, const char* name) override;
  ZelResult ReadGuid(_ZELGUID* v, const char* name) override;
  ZelResult ReadEnum(uint32_t* v, const char* const* names, const char* name) override;
  ZelResult ReadData(void* buffer, uint32_t length, const char* name) override;
  // 0x80000008 when the bytes differ from the expected ones.
  ZelResult ReadTag(const void* expected, uint32_t length) override;
  ZelResult ReadCount(uint32_t* count, const char* name) override;
  ZelResult SetInputHook(IXObjectInputHook* hook) override;
  ZelResult SetTypeResolver(IXTypeResolver* resolver) override;
  bool IsTextFormat() override { return false; }
  // While an archive is read: whether the data still holds that many bytes.
  bool CanHold(uint64_t bytes) override { return m_State == kReading && m_Reader.Holds(bytes); }
  // The version recorded for the class in this archive, or the class's current version.
  uint8_t GetClassVersion(ZelClass* cls) override;

  uint32_t GetState() const { return m_State; }

  // A whole archive read in parts, so that a large one can be spread over several calls (the
  // result is that of ReadObject at the top level): BeginArchive, on the idle reader, reads the
  // file's head and creates the objects; each ReadSomeObjects reads whole objects until at least
  // `bytes` of the stream have gone or every object is read (*done set); FinishArchive then
  // hands over the root with one reference. A failed part leaves no object alive and the reader
  // busy, as a failed ReadObject does.
  ZelResult BeginArchive();
  ZelResult ReadSomeObjects(uint64_t bytes, bool* done);
  ZelResult FinishArchive(IXSerializable** root);
  // The stream's bytes that the archive has not read yet.
  uint64_t GetRemainingBytes() const { return m_Reader.Remaining(); }

  // The file key (XKeptArchiveArrays::FileKey) under which large byte arrays of this archive
  // are kept for later loads of the same file; empty (the default) keeps none.
  void SetKeptArrayFile(std::string key) { m_KeptArrayFile = std::move(key); }
  // For an array field of count elements of elementSize bytes about to be read: the array kept
  // from an earlier load of the same file at this place, with one reference added and the
  // reader moved past its bytes; null (nothing read) when there is none.
  ZelArray* TakeKeptArray(uint32_t count, uint32_t elementSize);
  // Offers the array just read (count elements of elementSize bytes, ending at the reader's
  // position) for later loads of the same file.
  void OfferKeptArray(ZelArray* array, uint32_t count, uint32_t elementSize);

 protected:
  // The parts of the file before the objects: fills the type records (with the classes they
  // name), the object count, the root index and the string table. The compact reader
  // replaces it.
  virtual ZelResult ReadHead();
  ZelResult ReadStringTable();
  // The table's strings from their offsets into data (each must end with a NUL inside it).
  ZelResult BuildStrings(const std::vector<uint32_t>& offsets, const std::vector<char>& data);
  // Resolves a class id (through resolver, or the object manager when null) to a class that
  // archive data may create (ZelIsArchiveClass). name (may be empty) is for the log.
  ZelClass* ResolveClass(const _ZELGUID& id, const char* name, IXTypeResolver* resolver = nullptr);
  // Empties the answers GetClassVersion keeps: called before the type records change.
  void ForgetKeptVersions();

  BinaryObjectStream::Reader m_Reader;
  ZelPtr<IXTypeResolver> m_Resolver;  // counted
  uint8_t m_Header[BinaryObjectStream::kHeaderSize] = {};
  std::vector<BinaryObjectStream::TypeEntry> m_Types;
  std::vector<ZelClass*> m_TypeClasses;  // the class of each type record (null for count 0)
  std::vector<XString> m_Strings;
  uint32_t m_ObjectCount = 0;
  uint32_t m_RootIndex = 0;

 private:
  ZelResult ReadArchive(IXSerializable** root);
  // A part's failure: logged, every object let go.
  ZelResult Refused(ZelResult r);
  ZelResult CreateObjects();
  // Lets go of every object created so far, first emptying their reference fields so that
  // references among them cannot keep them alive.
  void DiscardObjects();
  // Lets go of the objects after a successful read (the root keeps the caller's reference).
  void ReleaseObjects();
  ZelResult ReadValues(void* v, uint32_t count, uint32_t size);
  void RunValidations();

  ZelPtr<IXStream> m_Stream;  // counted
  uint32_t m_State = kIdle;
  std::vector<IXSerializable*> m_Objects;  // index → object (one reference each), entry 0 null
  uint32_t m_NextIndex = 0;
  IXObjectInputHook* m_Hook = nullptr;  // not counted
  std::vector<XArchiveValidation> m_Validations;
  ZelClass* m_ExpectedRoot = nullptr;
  std::string m_KeptArrayFile;
  // GetClassVersion's last answers, for the type records as they are.
  struct KeptVersion {
    ZelClass* cls = nullptr;
    uint8_t version = 0;
  };
  static constexpr uint32_t kKeptVersions = 4;
  KeptVersion m_KeptVersions[kKeptVersions];
  uint32_t m_NextKeptVersion = 0;
};

// A new binary archive reader (count 0), created by class id.
IXObjectInputStream* ZelCreateBinaryObjectIn();
