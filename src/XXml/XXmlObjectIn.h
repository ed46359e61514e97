// Reads an XML object archive back into a graph of containers. The document is parsed twice:
// the first pass creates every object (container classes and the plain classes marked for
// archives only, by class name), so that a reference may name an object whose element comes
// later; the second hands each object its own attributes and field elements and calls its
// Read. A malformed or damaged document gives an error and no objects.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "XBase/IXObjectStream.h"
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/ArchiveObjects.h"
#include "XXml/XXmlIds.h"

struct XML_ParserStruct;

class XXmlObjectIn : public ZelObject<IXObjectInputStream, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XXmlObjectIn)
  ZEL_DECLARE_CLASS(XXmlObjectIn, ZelClass)

 public:
  enum Phase : uint32_t {
    kIdle = 0,
    kExpectRoot = 3,
    kInArchive = 4,
    kInHeader = 5,
    kInUnit = 6,
    kInObjects = 7,
    kInObject = 8,
    kInField = 9,
    kFinished = 10,
    kFailed = 11,
    kInClass = 12,  // a "class" element of the header, which holds nothing
  };

  struct ClassEntry {
    XString name;
    uint32_t instanceCount;
    XString baseId;
  };
  struct UnitEntry {
    XString name;
    std::vector<ClassEntry> classes;
  };
  struct AttributeEntry {
    std::string name;
    std::string value;
    bool taken = false;
  };
  struct ElementEntry {
    std::string name;
    std::string text;            // character data (markup already resolved)
    std::vector<uint8_t> bytes;  // the decoded block of a byte block
    bool binary = false;
    bool decoded = false;
    bool taken = false;
    std::vector<AttributeEntry> attributes;
  };

  XXmlObjectIn() = default;
  ~XXmlObjectIn() override;

  // The class the root must be (or derive from); null accepts any class archives may create.
  void SetExpectedRootClass(ZelClass* cls) { m_ExpectedRoot = cls; }

  // 0x80000008 while a read is under way. The stream is counted.
  ZelResult SetStream(IXStream* stream) override;
  ZelResult BeginGroup(const char* name) override;
  ZelResult EndGroup(const char* name) override;
  // At the top level reads the whole document: *object receives object 1 with one reference
  // (left as it was for a document without objects), or null on failure, when no object of
  // the document is left alive. Inside an object's Read, the object a reference element names
  // (null when the element is missing).
  ZelResult ReadObject(IXSerializable** object, const char* name) override;
  ZelResult ReadObjects(IXSerializable** objects, uint32_t count, const char* name) override;
  ZelResult ReadObjectAs(void**, const _ZELGUID&, const char*) override { return ZEL_E_NOTIMPL; }
  // Recorded; a text document runs no validations.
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
  // 0x80000008 (from this read only) for a text that is not an identifier.
  ZelResult ReadGuid(_ZELGUID* v, const char* name) override;
  ZelResult ReadEnum(uint32_t* v, const char* const* names, const char* name) override;
  // Copies at most the bytes the block holds.
  ZelResult ReadData(void* buffer, uint32_t length, const char* name) override;
  ZelResult ReadTag(const void*, uint32_t) override { return ZEL_OK; }
  // Over the remaining field elements of that name: a byte block's byte count, 1 for others.
  ZelResult ReadCount(uint32_t* count, const char* name) override;
  ZelResult SetInputHook(IXObjectInputHook* hook) override;
  ZelResult SetTypeResolver(IXTypeResolver* resolver) override;
  bool IsTextFormat() override { return true; }
  // The class's current version.
  uint8_t GetClassVersion(ZelClass* cls) override;

  uint32_t GetPhase() const { return m_Phase; }
  const std::vector<UnitEntry>& GetUnits() const { return m_Units; }

  // expat's callbacks (user data: the reader).
  void OnStartElement(const char* name, const char** attributes);
  void OnEndElement(const char* name);
  void OnCharacters(const char* text, int length);
  void OnStartCdata();
  void OnEndCdata();
  void OnDoctype();

 private:
  ZelResult ReadDocument(IXSerializable** root);
  ZelResult Parse(bool firstPass);
  void Fail(const char* why);
  void StartObject(const char* name, const char** attributes);
  void EndObject(const char* name);
  void EndField();
  void DiscardObjects();
  void ClearCurrent();
  void RunValidations();

  // The value text of a name: the open group's attribute, else the object's attribute or
  // first remaining field element; taken from what remains. Null when the document has none.
  const char* TakeValue(const char* name);
  ElementEntry* FirstElement(const char* name);
  template <class T, class Parser>
  ZelResult ReadOne(T* v, const char* name, Parser parse);
  template <class T, class One>
  ZelResult ReadEach(T* v, uint32_t count, One one);

  ZelPtr<IXStream> m_Stream;  // counted
  XML_ParserStruct* m_Parser = nullptr;
  uint32_t m_Phase = kIdle;
  bool m_FirstPass = true;
  bool m_InCdata = false;
  bool m_Busy = false;  // a top-level read is under way
  std::vector<IXSerializable*> m_Objects;  // one reference each; entry 0 null
  std::unordered_map<std::string, uint32_t> m_Ids;  // identifier → object index
  ZelPtr<IXTypeResolver> m_Resolver;  // counted; null: the object manager
  IXObjectInputHook* m_Hook = nullptr;   // not counted
  ZelClass* m_ExpectedRoot = nullptr;
  std::vector<UnitEntry> m_Units;
  std::vector<XArchiveValidation> m_Validations;
  uint64_t m_DocumentBytes = 0;

  // The object element being read.
  uint32_t m_Current = 0;      // its index (0: none)
  uint32_t m_ObjectsSeen = 0;  // object elements met in this pass
  std::string m_ElementName;
  std::string m_IdText;        // its identifier (first pass)
  bool m_HaveId = false;
  bool m_IdFromElement = false;  // the field element being parsed may give the identifier
  std::vector<AttributeEntry> m_Attributes;
  std::vector<ElementEntry> m_Elements;
  // The field elements of one name: their indices in document order and the first position
  // not yet taken.
  struct NamedElements {
    std::vector<uint32_t> indices;
    uint32_t next = 0;
  };
  std::unordered_map<std::string, NamedElements> m_ElementsByName;
  ElementEntry m_Field;        // the field element being parsed
  std::string m_FieldCdata;    // its byte-block text
  int32_t m_Group = -1;        // the open group element, or -1
  bool m_InRead = false;       // inside the current object's Read
};

// A new XML archive reader (count 0), created by class id.
IXObjectInputStream* ZelCreateXmlObjectIn();
