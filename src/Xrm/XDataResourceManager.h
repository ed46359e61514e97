// The store of data resources (named, typed values), a singleton service the application
// creates and initialises at start: integers, unsigned integers, floats, vectors, colours,
// texts, string tables and any reflected containers. Each resource has a name, a section (the
// group it was loaded into) and a flag word; resources live in a fixed-size open-addressing
// table of "DRM.MaxInstances" slots (3000) found by an ELF hash of the name, with a 256-entry
// cache keyed by the address of the name text. Code may hook a callback to a resource (from a
// pool of "DRM.MaxHooks" records, 256), called whenever its value changes. A section is loaded
// from and saved to "RURE" object archives whose root is an XDataBank.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"
#include "Xrm/FlagList.h"
#include "Xrm/UpdateHookInfo.h"
#include "Xrm/XDataResourceDescriptor.h"

class XDataBank;
class XContainer;
class XStringTable;
class IXSerializable;
class IXObjectInputStream;
class IXObjectOutputStream;
class ErrorHookClassResolver;
class ErrorHookFieldResolver;

// The records of AddResources, one kind per type: name, section, flags, then the value.
struct XIntResourceRecord {
  const char* name;
  uint8_t section;
  uint32_t flags;
  int32_t value;
};
struct XUintResourceRecord {
  const char* name;
  uint8_t section;
  uint32_t flags;
  uint32_t value;
};
struct XFloatResourceRecord {
  const char* name;
  uint8_t section;
  uint32_t flags;
  float value;
};
struct XVectorResourceRecord {
  const char* name;
  uint8_t section;
  uint32_t flags;
  float value[3];
};
struct XStringResourceRecord {
  const char* name;
  uint8_t section;
  uint32_t flags;
  const char* value;
};
// A new container of the class is made and given (none for a null id).
struct XContainerResourceRecord {
  const char* name;
  uint8_t section;
  uint32_t flags;
  const _ZELGUID* classId;
};
// The table is null.
struct XStringTableResourceRecord {
  const char* name;
  uint8_t section;
  uint32_t flags;
};
struct XColorResourceRecord {
  const char* name;
  uint8_t section;
  uint32_t flags;
  uint8_t value[4];
};

class XDataResourceManager : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XDataResourceManager)
  ZEL_DECLARE_CLASS(XDataResourceManager, ZelSingletonClass)

 public:
  // Flag bits of AddResource and the loads.
  static constexpr uint32_t kFlagAllowChange = 0x01;    // an existing resource may change
  static constexpr uint32_t kFlagKeepSection = 0x04;    // take the existing resource's section
  static constexpr uint32_t kFlagMoveSection = 0x08;    // move the existing resource first
  static constexpr uint32_t kFlagTakeContainer = 0x10;  // containers: held, not copied
  static constexpr uint32_t kFlagBinaryArchive = 0x20;  // SaveBankFile writes a binary archive
  // Resource types (XDataResourceDescriptor::Type).
  static constexpr uint32_t kTypeString = XDataResourceDescriptor::kString;
  static constexpr uint32_t kTypeNone = XDataResourceDescriptor::kNone;
  static constexpr const char* kBankRootName = "DataResourceManagerBank";
  // The slot numbers of the name cache and the hooks are 16 bits, 0xFFFF meaning none.
  static constexpr uint32_t kMaxCapacity = 0xFFFF;

  // Reads "DRM.MaxInstances" (3000, at most kMaxCapacity) and "DRM.MaxHooks" (256).
  XDataResourceManager();
  ~XDataResourceManager() override;

  // 0x80000008 when already initialised.
  virtual ZelResult Initialize();
  // 0x80000001 when initialised, 0x80000008 otherwise.
  virtual ZelResult Reinitialize();
  // Releases every resource; not initialised afterwards.
  virtual ZelResult Shutdown();

  // Adds a resource of the value's type, or changes an existing one.
  //  New: 0 (stored flags: without bit 0; texts also without bits 2 and 3; containers as
  //  given); 0x80000008 when the table is full.
  //  Existing: 0x80000008 without bit 0 or for another type. The section used is the given
  //  one, or the resource's own with bit 2; bit 3 moves the resource to it; a section other
  //  than the resource's fails (0x80000008). Then the value is set: 1 when it was unchanged
  //  (no hook runs), else 0 after the hooks.
  ZelResult AddResource(const char* name, int32_t value, uint8_t section, uint32_t flags);
  ZelResult AddResource(const char* name, uint32_t value, uint8_t section, uint32_t flags);
  ZelResult AddResource(const char* name, float value, uint8_t section, uint32_t flags);
  ZelResult AddResource(const char* name, const XVector3& value, uint8_t section, uint32_t flags);
  ZelResult AddResource(const char* name, const char* text, uint8_t section, uint32_t flags);
  // New: the value is a copy (same class, every field) of the container; existing: bit 4 holds
  // the container itself (0x80000008 when the held value has another class), else its fields
  // are copied into the held value of its class (0x80000008 for another class); a null
  // container releases the value. A container nobody held (count 0) is taken over and, unless
  // held, destroyed.
  ZelResult AddResource(const char* name, XContainer* container, uint8_t section, uint32_t flags);
  // The stored value is a copy of the table; a table equal in contents to the stored one
  // counts as unchanged.
  ZelResult AddResource(const char* name, XStringTable* table, uint8_t section, uint32_t flags);
  ZelResult AddResource(const char* name, const XColor4ub& value, uint8_t section, uint32_t flags);
  // Adds each record; the last negative result, or 0.
  ZelResult AddResources(const XIntResourceRecord* records, uint32_t count);
  ZelResult AddResources(const XUintResourceRecord* records, uint32_t count);
  ZelResult AddResources(const XFloatResourceRecord* records, uint32_t count);
  ZelResult AddResources(const XVectorResourceRecord* records, uint32_t count);
  ZelResult AddResources(const XStringResourceRecord* records, uint32_t count);
  // A class id that names no container class fails its record (0x80000008).
  ZelResult AddResources(const XContainerResourceRecord* records, uint32_t count);
  ZelResult AddResources(const XStringTableResourceRecord* records, uint32_t count);
  ZelResult AddResources(const XColorResourceRecord* records, uint32_t count);

  // 0x80000008 unless the name is found and held by the table alone.
  ZelResult RemoveResource(const char* name);
  // 0x80000008 unless oldName is found and held by the table alone, newName is not taken and
  // the table has room for it.
  ZelResult RenameResource(const char* oldName, const char* newName);
  // Reads every resource's name and value: 0, or 0x80000008 for a resource of no known type.
  ZelResult ValidateResources();
  uint32_t GetNumResources() const { return m_Capacity - m_FreeCount; }
  // From slot *cursor on, the next resource: *out holds it (counted; the one it held is
  // released), *cursor the slot after it; false at the end.
  bool GetNextResource(uint32_t* cursor, XDataResourceDescriptor** out);
  // *out (whose previous resource is released) receives the resource, counted, and 0; or null
  // and 0x80000008.
  ZelResult FindResource(const char* name, XDataResourceDescriptor** out);
  // Hooks callback (with userData) to the named resource: *out (whose previous hook is
  // released) receives the hook, counted; the hook goes when its last reference does.
  // 0x80000008 when the name is not found or the pool is empty.
  ZelResult AddUpdateHook(const char* name, XDataResourceCallback callback, void* userData, UpdateHookInfo** out);

  // The value and 0; 0x80000008 when the name is not found or is of another type. Texts,
  // containers and tables are the stored ones (no reference added), valid until they change.
  ZelResult GetInt(const char* name, int32_t* out);
  ZelResult GetUint(const char* name, uint32_t* out);
  ZelResult GetFloat(const char* name, float* out);
  ZelResult GetVector(const char* name, XVector3* out);
  ZelResult GetString(const char* name, const char** text);
  ZelResult GetContainer(const char* name, XContainer** out);
  ZelResult GetStringTable(const char* name, XStringTable** out);
  ZelResult GetColor(const char* name, XColor4ub* out);
  // The type and 0, or kTypeNone and 0x80000008 when the name is not found.
  ZelResult GetResourceType(const char* name, uint32_t* type);
  // String index of the named table (first unit and length) and 0; 0x80000008 when the name
  // is no string table or index is not below its count.
  ZelResult GetTableString(const char* name, uint32_t index, const uint16_t** text, uint32_t* length);

  // Every resource of the section: texts become empty (their hooks run when they change),
  // containers lose their value (no hooks); numbers, vectors, colours and string tables keep
  // theirs. 0.
  ZelResult ClearSection(uint8_t section);

  // Writes the resources of section, sorted by name, as a binary bank archive under
  // kBankRootName. Needs flag bit 5 (0x80000008 without it, touching no file). The archive is
  // written beside the file and takes its name only once complete: on any failure the file
  // keeps its previous bank. The open, write or replace error, or 0.
  ZelResult SaveBankFile(const char* fileName, uint8_t section, uint32_t flags);
  // A bank (its Section left 0) of every resource of the section, in slot order, written by
  // the stream with no name; the write's error, or 0.
  ZelResult SaveSection(IXObjectOutputStream* out, uint8_t section);
  // As SaveSection for every resource whose flags share a bit with mask.
  ZelResult SaveFlagged(IXObjectOutputStream* out, uint32_t mask);

  // Reads a bank archive (a file of the default storage, bytes, or from an archive reader)
  // and adds its entries in section with flags OR each entry's flags (containers also with
  // bit 4; LoadBankStream uses section 0 and flags 5). The load error is cleared first; a
  // failed read, or a root that is no XDataBank (0x80000008), records level 1 and is returned.
  // The reader reports unknown classes (level 3), fields asked for in vain (4) and fields no
  // object took (5) through the store's error hooks.
  ZelResult LoadBankFile(const char* fileName, uint8_t section, uint32_t flags);
  ZelResult LoadBankData(const void* bytes, uint32_t length, uint8_t section, uint32_t flags);
  ZelResult LoadBankStream(IXObjectInputStream* in);
  uint32_t GetLoadError() const { return m_LoadErrorLevel; }
  const XString& GetLoadErrorString() const { return m_LoadErrorText; }
  // Raises the load error level to level and appends text (after a separator line); past
  // 10,239 bytes the text gets one "\n\nTRUNCATED...\n" instead. The stored level.
  uint32_t ReportLoadError(uint32_t level, const char* text);

  uint32_t GetMaxInstances() const { return m_Capacity; }
  uint32_t GetMaxHooks() const { return m_MaxHooks; }
  uint32_t GetInitializeCount() const { return m_Initializations; }
  bool IsInitialized() const { return m_Initialized; }

 private:
  friend class UpdateHookInfo;
  struct CacheEntry {
    const char* name = nullptr;
    uint16_t slot = UpdateHookInfo::kNoSlot;
  };

  // Found: the slot; not found: -1 with *insert the slot a new name takes (-1 when full).
  int32_t FindSlot(const char* name, int32_t* insert);
  XDataResourceDescriptor* Find(const char* name);
  // The named resource when it is of type R, else null.
  template <class R>
  R* FindTyped(const char* name);
  // The value of the named resource of type R into *out (when out is not null).
  template <class R, class Out>
  ZelResult GetTyped(const char* name, Out* out);
  // Stores a new resource in slot.
  void Place(int32_t slot, XDataResourceDescriptor* resource);
  // Empties the slot (marking it freed), letting the resource's hooks go.
  void Vacate(uint32_t slot);
  void ClearNameCache();
  // Whether an existing resource may take a value in section with flags (moving it first
  // with bit 3).
  static bool SectionAllows(XDataResourceDescriptor* resource, uint8_t section, uint32_t flags);
  template <class R, class V>
  ZelResult AddValue(const char* name, const V& value, uint8_t section, uint32_t flags, uint32_t keptFlagsMask);
  template <class Record, class Add>
  static ZelResult AddEach(const Record* records, uint32_t count, Add add);
  // Back from its last holder: off the resource, cleared, back on the free list.
  void ReturnHook(UpdateHookInfo* hook);

  // A bank of every resource that pick chooses, in slot order, written by out.
  template <class Pick>
  ZelResult SaveMatching(IXObjectOutputStream* out, Pick pick);
  ZelResult AddBank(XDataBank* bank, uint8_t section, uint32_t flags);
  ZelResult AddLoaded(ZelResult readResult, IXSerializable* root, uint8_t section, uint32_t flags);
  // Clears the load error, reads a bank with read (root, reader options) and adds it.
  template <class Read>
  ZelResult LoadWith(Read read, uint8_t section, uint32_t flags);
  void ClearLoadError();

  uint32_t m_Capacity = 3000;
  uint32_t m_MaxHooks = 256;
  uint32_t m_Initializations = 0;
  bool m_Initialized = false;
  std::vector<ZelPtr<XDataResourceDescriptor>> m_Table;
  FlagList m_Freed;  // one flag per slot: its resource was removed or renamed away
  uint32_t m_FreeCount = 0;
  std::array<CacheEntry, 256> m_NameCache{};
  std::unique_ptr<UpdateHookInfo[]> m_HookPool;
  std::vector<uint32_t> m_FreeHooks;  // taken from and returned to the end
  uint32_t m_LoadErrorLevel = 0;
  XString m_LoadErrorText;
  ZelPtr<ErrorHookClassResolver> m_ClassResolver;
  std::unique_ptr<ErrorHookFieldResolver> m_FieldResolver;
};

// The service (created on first request).
XDataResourceManager* GetDataResourceManager();
