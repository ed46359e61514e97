/*
 * Reads an object graph from an XML archive in two expat passes over the same stream. The first
 * pass creates the objects and files their identifiers; the second collects the attributes and
 * child elements of one object at a time and calls its Read, which comes back through the reading
 * methods to take them by name. m_Phase tracks the place in the document, and Fail moves it to a
 * state that ends the current read. The reader holds the created objects until the validations
 * have run, then hands the root to the caller.
 */
#include "XXml/XXmlObjectIn.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "XBase/Zelmo.h"
#include "XCtr/ArchiveObjects.h"
#include "XXml/XXmlUnit.h"
#include "XXml/XmlObjectStream.h"

using namespace XmlObjectStream;

ZEL_CLASS_RECORD(XXmlObjectIn, "XXmlObjectIn", CLSID_XXmlObjectIn, &g_XXmlUnit, 0);
ZelClass XXmlObjectIn::s_Class(&s_XXmlObjectIn_Record, nullptr, &ZelFactory<XXmlObjectIn>, kZelCategoryPlain,
                               nullptr);

ZEL_BEGIN_INTERFACE_MAP(XXmlObjectIn)
ZEL_INTERFACE_ENTRY(IXObjectInputStream)
ZEL_END_INTERFACE_MAP()

IXObjectInputStream* ZelCreateXmlObjectIn() {
  return static_cast<IXObjectInputStream*>(ZelCreateInstance(CLSID_XXmlObjectIn));
}

namespace {
XXmlObjectIn* Reader(void* userData) { return static_cast<XXmlObjectIn*>(userData); }
void XMLCALL StartElement(void* userData, const XML_Char* name, const XML_Char** attributes) {
  Reader(userData)->OnStartElement(name, attributes);
}
void XMLCALL EndElement(void* userData, const XML_Char* name) { Reader(userData)->OnEndElement(name); }
void XMLCALL Characters(void* userData, const XML_Char* text, int length) {
  Reader(userData)->OnCharacters(text, length);
}
void XMLCALL StartCdata(void* userData) { Reader(userData)->OnStartCdata(); }
void XMLCALL EndCdata(void* userData) { Reader(userData)->OnEndCdata(); }
void XMLCALL StartDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  Reader(userData)->OnDoctype();
}

// expat passes attributes as name and value pointers in turn, ended by a null name, hence the step
// of two. A missing attribute gives null; a found value is expat's memory and must be copied if it
// is to last beyond the callback.
const char* Attribute(const char** attributes, const char* name) {
  for (const char** a = attributes; a && a[0]; a += 2)
    if (std::strcmp(a[0], name) == 0) return a[1];
  return nullptr;
}
}  // namespace

XXmlObjectIn::~XXmlObjectIn() {
  if (m_Parser) XML_ParserFree(m_Parser);
  DiscardObjects();
}

ZelResult XXmlObjectIn::SetStream(IXStream* stream) {
  if (m_Busy) return ZEL_E_FAIL;
  m_Stream = stream;
  return ZEL_OK;
}

ZelResult XXmlObjectIn::SetInputHook(IXObjectInputHook* hook) {
  m_Hook = hook;
  return ZEL_OK;
}

ZelResult XXmlObjectIn::SetTypeResolver(IXTypeResolver* resolver) {
  m_Resolver = resolver;
  return ZEL_OK;
}

uint8_t XXmlObjectIn::GetClassVersion(ZelClass* cls) {
  const XBase::MemberRecord* record = cls ? cls->GetMemberRecord() : nullptr;
  return record ? record->version : 0;
}

ZelResult XXmlObjectIn::AddValidation(void* userData, XValidationCallback callback, int32_t priority) {
  // ReadDocument begins with DiscardObjects, which empties this list, so a callback added before
  // the read starts is not run.
  m_Validations.push_back({userData, callback, priority});
  return ZEL_OK;
}

void XXmlObjectIn::RunValidations() {
  ZelRunArchiveValidations(m_Validations, this);
}

// ---- The document -------------------------------------------------------------------------

void XXmlObjectIn::Fail(const char* why) {
  // The first failure is the one logged; later calls return here. XML_StopParser with XML_FALSE
  // ends the parse for good, yet expat may still deliver a few callbacks, such as the end of an
  // empty element, which the phase switches ignore once the phase is kFailed.
  if (m_Phase == kFailed) return;
  if (m_Parser)
    XXmlLogPrint(kZelLogError, "XML archive: %s (line %lu)\n", why,
                 static_cast<unsigned long>(XML_GetCurrentLineNumber(m_Parser)));
  else
    XXmlLogPrint(kZelLogError, "XML archive: %s\n", why);
  m_Phase = kFailed;
  if (m_Parser) XML_StopParser(m_Parser, XML_FALSE);
}

void XXmlObjectIn::ClearCurrent() {
  m_Current = 0;
  m_ElementName.clear();
  m_IdText.clear();
  m_HaveId = false;
  m_IdFromElement = false;
  m_Attributes.clear();
  m_Elements.clear();
  m_ElementsByName.clear();
  m_Field = ElementEntry();
  m_FieldCdata.clear();
  m_InCdata = false;
  m_Group = -1;
}

void XXmlObjectIn::DiscardObjects() {
  ClearCurrent();
  ZelReleaseArchiveObjects(m_Objects, nullptr);
  m_Ids.clear();
  m_Validations.clear();
}

ZelResult XXmlObjectIn::Parse(bool firstPass) {
  m_Parser = XML_ParserCreate(nullptr);
  if (!m_Parser) return ZEL_E_FAIL;
  XML_SetUserData(m_Parser, this);
  XML_SetElementHandler(m_Parser, &StartElement, &EndElement);
  XML_SetCharacterDataHandler(m_Parser, &Characters);
  XML_SetCdataSectionHandler(m_Parser, &StartCdata, &EndCdata);
  // The archive never declares a document type: refusing one keeps entity declarations (and
  // their expansion) out of the reader.
  XML_SetStartDoctypeDeclHandler(m_Parser, &StartDoctype);
  m_FirstPass = firstPass;
  m_Phase = kExpectRoot;
  m_ObjectsSeen = 0;
  m_DocumentBytes = 0;
  ClearCurrent();

  for (bool last = false; !last && m_Phase != kFailed;) {
    void* buffer = XML_GetBuffer(m_Parser, static_cast<int>(kReadPieceSize));
    if (!buffer) {
      Fail("out of memory");
      break;
    }
    uint32_t done = 0;
    const ZelResult r = m_Stream->Read(buffer, kReadPieceSize, &done);
    // ZEL_E_STREAM_NODATA counts as the end, as does a successful read of zero bytes; both lead to
    // a last, empty piece that lets expat finish.
    if (r < 0 && r != ZEL_E_STREAM_NODATA) {
      Fail("the document could not be read");
      break;
    }
    if (r < 0 || done > kReadPieceSize) done = 0;
    last = done == 0;
    m_DocumentBytes += done;
    if (m_DocumentBytes > kMaxDocumentBytes) {
      Fail("the document is too large");
      break;
    }
    // When a callback has called Fail, expat reports an error too; the phase test keeps it from
    // being logged a second time.
    if (XML_ParseBuffer(m_Parser, static_cast<int>(done), last) == XML_STATUS_ERROR && m_Phase != kFailed) {
      XXmlLogPrint(kZelLogError, "XML archive: %s (line %lu)\n", XML_ErrorString(XML_GetErrorCode(m_Parser)),
                   static_cast<unsigned long>(XML_GetCurrentLineNumber(m_Parser)));
      m_Phase = kFailed;
    }
  }
  XML_ParserFree(m_Parser);
  m_Parser = nullptr;
  if (m_Phase != kFailed && m_Phase != kFinished) Fail("the document ends inside the archive");
  return m_Phase == kFinished ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult XXmlObjectIn::ReadDocument(IXSerializable** root) {
  // While m_Busy is set, ReadObject takes a call as a reference and not as a new document. It
  // stays set through the validations, so one that calls ReadObject on this reader gets
  // ZEL_E_FAIL.
  m_Busy = true;
  DiscardObjects();
  m_Units.clear();
  // Entry 0 is the null object, and both null identifiers lead to it, so a null reference resolves
  // by the same lookup as the others. It also makes the first object of the document entry 1.
  m_Objects.push_back(nullptr);
  m_Ids.emplace(kOldNullId, 0);
  m_Ids.emplace(kNullId, 0);

  uint32_t start = 0;
  // The seek by zero stores the present position in start, where the second pass begins again; the
  // archive need not lie at the beginning of the stream.
  ZelResult r = m_Stream && m_Stream->Seek(0, 1, &start) >= 0 ? Parse(true) : ZEL_E_FAIL;
  if (r >= 0) {
    // Every object exists now: the second pass reads their fields, references included.
    uint32_t previous = 0;
    r = m_Stream->Seek(static_cast<int32_t>(start), 0, &previous) >= 0 ? Parse(false) : ZEL_E_FAIL;
  }
  // The extra one is the null entry: three objects give four entries and m_ObjectsSeen 3. A second
  // pass that meets fewer is caught here, one that meets more in StartObject.
  if (r >= 0 && m_ObjectsSeen + 1 != m_Objects.size()) {
    Fail("the document changed between the passes");
    r = ZEL_E_FAIL;
  }
  if (r < 0) {
    DiscardObjects();
    m_Phase = kFailed;
    m_Busy = false;
    // A failed read gives up the caller's previous object too. *root is overwritten before
    // Release, so it does not point at an object being destroyed.
    IXSerializable* old = *root;
    *root = nullptr;
    if (old) old->Release();
    return ZEL_E_FAIL;
  }
  // Validations run while the reader still holds every object, so that their data stays valid.
  RunValidations();
  // An archive without objects succeeds and leaves *root as it was.
  if (m_Objects.size() > 1) {
    IXSerializable* result = m_Objects[1];
    result->AddRef();
    ZelReleaseArchiveObjects(m_Objects, result);
    IXSerializable* old = *root;
    *root = result;
    if (old) old->Release();
  }
  DiscardObjects();
  m_Busy = false;
  return ZEL_OK;
}

// ---- expat's callbacks --------------------------------------------------------------------

void XXmlObjectIn::OnStartElement(const char* name, const char** attributes) {
  // m_Phase is the place in the document: the archive, then a header with units and classes, or
  // the objects with their fields. An element is accepted or refused by the phase it arrives in,
  // so the depth is bounded and no stack is needed.
  switch (m_Phase) {
    case kExpectRoot:
      if (std::strcmp(name, kArchive) == 0)
        m_Phase = kInArchive;
      else
        Fail("the document is not an object archive");
      return;
    case kInArchive:
      if (std::strcmp(name, kHeader) == 0)
        m_Phase = kInHeader;
      else if (std::strcmp(name, kObjects) == 0)
        m_Phase = kInObjects;
      else
        Fail("an unexpected element in the archive");
      return;
    case kInHeader:
      if (std::strcmp(name, kUnit) != 0) {
        Fail("an unexpected element in the archive header");
        return;
      }
      if (m_FirstPass) m_Units.push_back({XString(Attribute(attributes, "name")), {}});
      m_Phase = kInUnit;
      return;
    case kInUnit:
      if (std::strcmp(name, kClass) != 0) {
        Fail("an unexpected element in a unit of the archive header");
        return;
      }
      if (m_FirstPass && !m_Units.empty()) {
        const char* count = Attribute(attributes, "instancecount");
        m_Units.back().classes.push_back({XString(Attribute(attributes, "name")),
                                          count ? static_cast<uint32_t>(std::strtoul(count, nullptr, 10)) : 0,
                                          XString(Attribute(attributes, "baseid"))});
      }
      m_Phase = kInClass;
      return;
    case kInObjects:
      StartObject(name, attributes);
      return;
    case kInObject:
      m_Field = ElementEntry();
      m_Field.name = name;
      m_FieldCdata.clear();
      if (m_FirstPass) {
        // The identifier may be an attribute or a child element. The attribute wins, and among
        // child elements the first one, since EndField sets m_HaveId.
        m_IdFromElement = !m_HaveId && std::strcmp(name, kId) == 0;
      } else {
        for (const char** a = attributes; a && a[0]; a += 2) m_Field.attributes.push_back({a[0], a[1]});
      }
      m_Phase = kInField;
      return;
    case kInField:
      Fail("an element inside a field");
      return;
    case kInClass:
      Fail("an element inside a class of the archive header");
      return;
    case kFinished:
      Fail("an element after the archive");
      return;
    default:
      return;  // failed: nothing more is looked at
  }
}

void XXmlObjectIn::OnEndElement(const char* name) {
  switch (m_Phase) {
    case kInClass:
      m_Phase = kInUnit;
      return;
    case kInUnit:
      m_Phase = kInHeader;
      return;
    case kInHeader:
    case kInObjects:
      m_Phase = kInArchive;
      return;
    case kInArchive:
      m_Phase = kFinished;
      return;
    case kInField:
      EndField();
      // EndField may have failed, and kFailed must not be overwritten.
      if (m_Phase == kInField) m_Phase = kInObject;
      return;
    case kInObject:
      EndObject(name);
      return;
    default:
      return;
  }
}

void XXmlObjectIn::OnCharacters(const char* text, int length) {
  // expat may split one run of text over several calls, so the pieces are appended. Text inside
  // CDATA goes to its own buffer, so that white space around the section does not enter the base64
  // data.
  if (m_Phase != kInField || length <= 0) return;
  if (m_FirstPass && !m_IdFromElement) return;
  (m_InCdata ? m_FieldCdata : m_Field.text).append(text, static_cast<size_t>(length));
}

void XXmlObjectIn::OnStartCdata() {
  if (m_Phase != kInField) return;
  m_InCdata = true;
  m_Field.binary = true;
}

void XXmlObjectIn::OnEndCdata() { m_InCdata = false; }

void XXmlObjectIn::OnDoctype() { Fail("a document type declaration"); }

// ---- Objects ------------------------------------------------------------------------------

void XXmlObjectIn::StartObject(const char* name, const char** attributes) {
  // Counts from 1, which makes it the object's index in m_Objects in both passes: the third object
  // meets entries 0 to 2 in the first pass and becomes entry 3, and in the second pass it finds
  // that entry by the count.
  ++m_ObjectsSeen;
  m_ElementName = name;
  const char* id = Attribute(attributes, kId);
  if (m_FirstPass) {
    // The size includes the null entry, so with a limit of 2 the third object is refused at size
    // 3.
    if (m_Objects.size() > kMaxObjects) {
      Fail("the document holds too many objects");
      return;
    }
    ZelClass* cls = m_Resolver ? m_Resolver->FindClassByName(name) : Zelmo::GetInstance()->FindClassByName(name);
    if (!cls) {
      XXmlLogPrint(kZelLogError, "XML archive: unknown class '%.64s'\n", name);
      Fail("an object of an unknown class");
      return;
    }
    // Archive data only ever creates containers and the plain classes marked for archives.
    if (!ZelIsArchiveClass(cls)) {
      XXmlLogPrint(kZelLogError, "XML archive: class '%.64s' is not a class archives may create\n", name);
      Fail("an object of a class that documents may not create");
      return;
    }
    if (m_ObjectsSeen == 1 && m_ExpectedRoot && !cls->IsKindOf(m_ExpectedRoot)) {
      XXmlLogPrint(kZelLogError, "XML archive: the root is a '%.64s', not a '%s'\n", name,
                   m_ExpectedRoot->GetName() ? m_ExpectedRoot->GetName() : "?");
      Fail("the root is of another class");
      return;
    }
    IXSerializable* object = ZelCreateArchiveObject(cls);
    if (!object) {
      Fail("an object could not be made");
      return;
    }
    m_Current = static_cast<uint32_t>(m_Objects.size());
    m_Objects.push_back(object);
    if (id) {
      m_IdText = id;
      m_HaveId = true;
    }
  } else {
    if (m_ObjectsSeen >= m_Objects.size()) {
      Fail("the document changed between the passes");
      return;
    }
    m_Current = m_ObjectsSeen;
    // The identifier is left out, or the hook would hear of it as an unread attribute.
    for (const char** a = attributes; a && a[0]; a += 2)
      if (std::strcmp(a[0], kId) != 0) m_Attributes.push_back({a[0], a[1]});
  }
  m_Phase = kInObject;
}

void XXmlObjectIn::EndField() {
  if (m_FirstPass) {
    if (m_IdFromElement && !m_HaveId) {
      m_IdText = m_Field.text;
      m_HaveId = true;
    }
    m_IdFromElement = false;
    return;
  }
  if (m_Field.binary) {
    if (!DecodeBlock(m_FieldCdata.data(), m_FieldCdata.size(), m_Field.bytes)) {
      Fail("a byte block that is not base64");
      return;
    }
    m_Field.decoded = true;
    m_FieldCdata.clear();
  }
  // Elements are filed by index, not by pointer, since m_Elements may move its entries as it
  // grows. Each name keeps its indices in document order.
  const uint32_t index = static_cast<uint32_t>(m_Elements.size());
  m_ElementsByName[m_Field.name].indices.push_back(index);
  m_Elements.push_back(std::move(m_Field));
  m_Field = ElementEntry();
}

void XXmlObjectIn::EndObject(const char* name) {
  if (m_ElementName != name) {
    Fail("an object element that does not end as it began");
    return;
  }
  if (m_FirstPass) {
    if (!m_HaveId) {
      Fail("an object without an identifier");
      return;
    }
    // emplace keeps an existing entry and reports false. The null identifiers were filed
    // beforehand, so an object that uses one is refused too.
    if (!m_Ids.emplace(m_IdText, m_Current).second) {
      Fail("an identifier that names two objects");
      return;
    }
  } else {
    IXSerializable* object = m_Objects[m_Current];
    m_InRead = true;
    // Read takes its data through this reader's methods, which m_InRead opens for this call.
    // Objects are read in document order, so one reached by reference may not have its own fields
    // yet; work that needs them belongs in a validation.
    const ZelResult r = object->Read(this);
    m_InRead = false;
    // A failure inside a nested call counts even when the object's Read returned success.
    if (m_Phase == kFailed) return;
    if (r < 0) {
      Fail("an object refused its fields");
      return;
    }
    if (m_Hook) {
      for (const ElementEntry& e : m_Elements)
        if (!e.taken) m_Hook->OnUnreadElement(object, e.name.c_str(), e.text.c_str());
      for (const AttributeEntry& a : m_Attributes)
        if (!a.taken) m_Hook->OnUnreadAttribute(object, a.name.c_str(), a.value.c_str());
      m_Hook->OnObjectRead(m_Current, object);
    }
  }
  ClearCurrent();
  m_Phase = kInObjects;
}

// ---- Reading during an object's Read ------------------------------------------------------

XXmlObjectIn::ElementEntry* XXmlObjectIn::FirstElement(const char* name) {
  auto it = m_ElementsByName.find(name ? name : "");
  if (it == m_ElementsByName.end()) return nullptr;
  const std::vector<uint32_t>& indices = it->second.indices;
  // next is a lasting cursor past taken elements, which are not given back during the object's
  // Read, so reading many elements of one name does not rescan them from the start. With the first
  // of three taken, it moves from 0 to 1. The element found is not marked here; that is left to
  // the caller.
  uint32_t& next = it->second.next;
  while (next < indices.size() && m_Elements[indices[next]].taken) ++next;
  return next < indices.size() ? &m_Elements[indices[next]] : nullptr;
}

const char* XXmlObjectIn::TakeValue(const char* name) {
  if (!name) name = "";
  // Inside a group its element's attributes are the only source. Otherwise the object's attributes
  // come before its child elements, and an entry is given out once.
  if (m_Group >= 0) {
    for (AttributeEntry& a : m_Elements[static_cast<uint32_t>(m_Group)].attributes) {
      if (!a.taken && a.name == name) {
        a.taken = true;
        return a.value.c_str();
      }
    }
    return nullptr;
  }
  for (AttributeEntry& a : m_Attributes) {
    if (!a.taken && a.name == name) {
      a.taken = true;
      return a.value.c_str();
    }
  }
  if (ElementEntry* e = FirstElement(name)) {
    e->taken = true;
    return e->text.c_str();
  }
  if (m_Hook) m_Hook->OnMissingValue(m_Objects[m_Current], name);
  return nullptr;
}

ZelResult XXmlObjectIn::BeginGroup(const char* name) {
  if (!m_InRead) return ZEL_E_FAIL;
  m_Group = -1;
  // The element is not taken until EndGroup, which lets the next BeginGroup of that name reach the
  // next element. Groups do not nest: a new one replaces m_Group.
  if (ElementEntry* e = FirstElement(name)) m_Group = static_cast<int32_t>(e - m_Elements.data());
  return ZEL_OK;
}

ZelResult XXmlObjectIn::EndGroup(const char*) {
  if (!m_InRead) return ZEL_E_FAIL;
  if (m_Group >= 0) m_Elements[static_cast<uint32_t>(m_Group)].taken = true;
  m_Group = -1;
  return ZEL_OK;
}

ZelResult XXmlObjectIn::ReadObject(IXSerializable** object, const char* name) {
  if (!m_Busy) {
    if (!object) return ZEL_E_POINTER;
    return ReadDocument(object);
  }
  if (!m_InRead) return ZEL_E_FAIL;
  IXSerializable* found = nullptr;
  if (ElementEntry* e = FirstElement(name)) {
    e->taken = true;
    AttributeEntry* href = nullptr;
    for (AttributeEntry& a : e->attributes)
      if (a.name == kHref) href = &a;
    if (!href) {
      Fail("a reference without an identifier");
      return ZEL_E_FAIL;
    }
    href->taken = true;
    // The first pass filed the identifiers of the whole document, so references to objects further
    // on resolve as well.
    auto it = m_Ids.find(href->value);
    if (it == m_Ids.end()) {
      XXmlLogPrint(kZelLogError, "XML archive: no object has the identifier '%.64s'\n", href->value.c_str());
      Fail("a reference to an object the document does not hold");
      return ZEL_E_FAIL;
    }
    found = m_Objects[it->second];
  }
  // An absent element leaves found null, and *object then becomes null, unlike a plain value,
  // which keeps what it had. A null object pointer still uses up the element.
  if (!object) return ZEL_OK;
  if (found) found->AddRef();
  IXSerializable* old = *object;
  *object = found;
  if (old) old->Release();
  return ZEL_OK;
}

ZelResult XXmlObjectIn::ReadObjects(IXSerializable** objects, uint32_t count, const char* name) {
  for (uint32_t i = 0; i < count; ++i) {
    const ZelResult r = ReadObject(objects ? &objects[i] : nullptr, name);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

ZelResult XXmlObjectIn::ReadCount(uint32_t* count, const char* name) {
  if (!m_InRead) return ZEL_E_FAIL;
  // Nothing is marked taken, so a caller can size its array and then read. A byte block counts its
  // bytes and another element 1: two text elements and a 10-byte block give 12. Attributes are not
  // counted.
  uint64_t n = 0;
  auto it = m_ElementsByName.find(name ? name : "");
  if (it != m_ElementsByName.end()) {
    for (uint32_t index : it->second.indices) {
      const ElementEntry& e = m_Elements[index];
      if (!e.taken) n += e.binary ? e.bytes.size() : 1;
    }
  }
  if (count) *count = static_cast<uint32_t>(std::min<uint64_t>(n, UINT32_MAX));
  return ZEL_OK;
}

ZelResult XXmlObjectIn::ReadData(void* buffer, uint32_t length, const char* name) {
  if (!m_InRead) return ZEL_E_FAIL;
  ElementEntry* e = FirstElement(name);
  if (!e) return ZEL_OK;
  e->taken = true;
  // A 10-byte block read into 16 bytes fills 10 and leaves the other 6 alone; read into 4, it
  // loses the rest, as the element is taken. An element without CDATA copies nothing.
  const size_t n = e->binary ? std::min<size_t>(length, e->bytes.size()) : 0;
  if (buffer && n) std::memcpy(buffer, e->bytes.data(), n);
  return ZEL_OK;
}

// ---- Values -------------------------------------------------------------------------------

template <class T, class Parser>
ZelResult XXmlObjectIn::ReadOne(T* v, const char* name, Parser parse) {
  if (!m_InRead) return ZEL_E_FAIL;
  const char* text = TakeValue(name);
  if (!text) return ZEL_OK;  // not in the document: the value stays
  T value{};
  // The parser starts from the caller's value, since ParseBool and ReadEnum leave it alone when
  // the text is not one they know. A failed parse does not reach *v, but the entry stays taken.
  if (v) value = *v;
  const ZelResult r = parse(text, value);
  if (r >= 0 && v) *v = value;
  return r;
}

template <class T, class One>
ZelResult XXmlObjectIn::ReadEach(T* v, uint32_t count, One one) {
  for (uint32_t i = 0; i < count; ++i) {
    const ZelResult r = one(v ? &v[i] : nullptr);
    if (r < 0) return r;
  }
  return ZEL_OK;
}

namespace {
// Decimal integers as atoi reads them (white space, a sign, digits), cut to the width.
template <class T>
ZelResult ParseSigned(const char* text, T& value) {
  // "300" read into an int8_t gives 44, its low eight bits; text without digits gives 0.
  value = static_cast<T>(std::strtoll(text, nullptr, 10));
  return ZEL_OK;
}
template <class T>
ZelResult ParseUnsigned(const char* text, T& value) {
  // Through the signed form first, so that "-1" wraps the way a cast of the number would.
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
  // "-1" becomes 65535 in a uint16_t. Other text needs strtoull, because strtoll stops at the
  // signed 64-bit maximum and would lose the upper half of uint64_t.
  value = *p == '-' ? static_cast<T>(std::strtoll(p, nullptr, 10)) : static_cast<T>(std::strtoull(p, nullptr, 10));
  return ZEL_OK;
}
ZelResult ParseBool(const char* text, bool& value) {
  // The match is exact: "TRUE" or "1" leaves value as it came in and still succeeds.
  if (std::strcmp(text, "true") == 0) value = true;
  if (std::strcmp(text, "false") == 0) value = false;
  return ZEL_OK;
}
ZelResult ParseFloat(const char* text, float& value) {
  value = std::strtof(text, nullptr);
  return ZEL_OK;
}
ZelResult ParseDouble(const char* text, double& value) {
  value = std::strtod(text, nullptr);
  return ZEL_OK;
}
ZelResult ParseString(const char* text, XString& value) {
  value = text;
  return ZEL_OK;
}
ZelResult ParseGuidText(const char* text, _ZELGUID& value) { return ParseGuid(text, value) ? ZEL_OK : ZEL_E_FAIL; }
}  // namespace

ZelResult XXmlObjectIn::ReadBool(bool* v, const char* name) { return ReadOne(v, name, &ParseBool); }
ZelResult XXmlObjectIn::ReadInt8(int8_t* v, const char* name) { return ReadOne(v, name, &ParseSigned<int8_t>); }
ZelResult XXmlObjectIn::ReadUint8(uint8_t* v, const char* name) { return ReadOne(v, name, &ParseUnsigned<uint8_t>); }
ZelResult XXmlObjectIn::ReadInt16(int16_t* v, const char* name) { return ReadOne(v, name, &ParseSigned<int16_t>); }
ZelResult XXmlObjectIn::ReadUint16(uint16_t* v, const char* name) {
  return ReadOne(v, name, &ParseUnsigned<uint16_t>);
}
ZelResult XXmlObjectIn::ReadInt32(int32_t* v, const char* name) { return ReadOne(v, name, &ParseSigned<int32_t>); }
ZelResult XXmlObjectIn::ReadUint32(uint32_t* v, const char* name) {
  return ReadOne(v, name, &ParseUnsigned<uint32_t>);
}
ZelResult XXmlObjectIn::ReadInt64(int64_t* v, const char* name) { return ReadOne(v, name, &ParseSigned<int64_t>); }
ZelResult XXmlObjectIn::ReadUint64(uint64_t* v, const char* name) {
  return ReadOne(v, name, &ParseUnsigned<uint64_t>);
}
ZelResult XXmlObjectIn::ReadFloat(float* v, const char* name) { return ReadOne(v, name, &ParseFloat); }
ZelResult XXmlObjectIn::ReadDouble(double* v, const char* name) { return ReadOne(v, name, &ParseDouble); }
ZelResult XXmlObjectIn::ReadString(XString* v, const char* name) { return ReadOne(v, name, &ParseString); }
ZelResult XXmlObjectIn::ReadGuid(_ZELGUID* v, const char* name) { return ReadOne(v, name, &ParseGuidText); }
ZelResult XXmlObjectIn::ReadEnum(uint32_t* v, const char* const* names, const char* name) {
  // Without names the text is a number. With them, text that FindEnumValue does not find keeps the
  // caller's value, which ReadOne put into value.
  return ReadOne(v, name, [names](const char* text, uint32_t& value) {
    if (!names) return ParseUnsigned(text, value);
    uint32_t found = 0;
    if (FindEnumValue(names, text, found)) value = found;
    return ZEL_OK;
  });
}

// Each item takes the next entry called name. With a count of 3 and two such entries, the third
// item keeps its value and the call succeeds.
#define XXML_READ_ARRAY(Op, T)                                                          \
  ZelResult XXmlObjectIn::Op##s(T* v, uint32_t count, const char* name) {               \
    return ReadEach(v, count, [&](T* x) { return Op(x, name); });                      \
  }
XXML_READ_ARRAY(ReadBool, bool)
XXML_READ_ARRAY(ReadInt8, int8_t)
XXML_READ_ARRAY(ReadUint8, uint8_t)
XXML_READ_ARRAY(ReadInt16, int16_t)
XXML_READ_ARRAY(ReadUint16, uint16_t)
XXML_READ_ARRAY(ReadInt32, int32_t)
XXML_READ_ARRAY(ReadUint32, uint32_t)
XXML_READ_ARRAY(ReadInt64, int64_t)
XXML_READ_ARRAY(ReadUint64, uint64_t)
XXML_READ_ARRAY(ReadFloat, float)
XXML_READ_ARRAY(ReadDouble, double)
XXML_READ_ARRAY(ReadString, XString)
XXML_READ_ARRAY(ReadGuid, _ZELGUID)
#undef XXML_READ_ARRAY

ZelResult XXmlObjectIn::ReadEnums(uint32_t* v, uint32_t count, const char* const* names, const char* name) {
  return ReadEach(v, count, [&](uint32_t* x) { return ReadEnum(x, names, name); });
}
