// Dynamic fields: named values that any engine object can carry although its class does not
// declare them. Declared at run time through the manager service; values live in a
// per-object storage block owned by the manager, reached through the slot index in the
// object's flag word. Never archived.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/XBaseIds.h"
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

class XDxFieldManager;

// A field that can be read and written on any object (object arguments are object headers).
class IXFieldDescriptor : public ZelIUnknown {
 public:
  virtual const XString& GetName() = 0;
  virtual uint16_t GetIndex() = 0;
  virtual const XBase::TypeInfo* GetType() = 0;
  // Sets the field on destination to its value on source; the third argument is not used.
  virtual void CopyField(ZelObjectBase* destination, ZelObjectBase* source,
                         IXFieldDescriptor* sourceDescriptor) = 0;
  virtual bool Compare(ZelObjectBase* a, ZelObjectBase* b) = 0;
};

class IXDxFieldDescriptor : public IXFieldDescriptor {
 public:
  virtual uint32_t GetSize() = 0;
  // True while neither this field nor any field placed after it was set on the object.
  virtual bool IsDefault(ZelObjectBase* object) = 0;
};

#define XBASE_DX_INTERFACE(Name, T)                              \
  class Name : public IXDxFieldDescriptor {                      \
   public:                                                       \
    virtual ZelResult Set(ZelObjectBase* object, T value) = 0;   \
    virtual T Get(ZelObjectBase* object) = 0;                    \
    virtual ZelClass* GetClass() = 0;                            \
  };
XBASE_DX_INTERFACE(IXDxBoolDescriptor, bool)
XBASE_DX_INTERFACE(IXDxInt32Descriptor, int32_t)
XBASE_DX_INTERFACE(IXDxUint32Descriptor, uint32_t)
XBASE_DX_INTERFACE(IXDxGuidDescriptor, _ZELGUID)
// Holds a reference; Get adds none.
XBASE_DX_INTERFACE(IXDxRefDescriptor, ZelIUnknown*)
#undef XBASE_DX_INTERFACE

class IXDxFieldManager : public ZelIUnknown {
 public:
  // The first descriptor whose name matches, ignoring case; no reference added.
  virtual IXDxFieldDescriptor* FindDescriptor(const char* name) = 0;
  virtual ZelResult Reserved() = 0;
  virtual uint32_t GetDescriptorCount() = 0;
  virtual IXDxFieldDescriptor* GetDescriptor(uint32_t index) = 0;
  // A new field, or null when one of that name (ignoring case) exists. The manager keeps the
  // descriptor alive; the caller borrows it.
  virtual IXDxBoolDescriptor* AddBoolField(const char* name) = 0;
  virtual IXDxInt32Descriptor* AddInt32Field(const char* name) = 0;
  virtual IXDxUint32Descriptor* AddUint32Field(const char* name) = 0;
  virtual IXDxRefDescriptor* AddRefField(const char* name) = 0;
  virtual ZelClass* GetClass() = 0;
};

class XDxFieldManager : public ZelObject<IXDxFieldManager, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XDxFieldManager)
  ZEL_DECLARE_CLASS(XDxFieldManager, ZelSingletonClass)

 public:
  XDxFieldManager();
  ~XDxFieldManager() override;

  IXDxFieldDescriptor* FindDescriptor(const char* name) override;
  ZelResult Reserved() override { return ZEL_E_NOTIMPL; }
  uint32_t GetDescriptorCount() override { return static_cast<uint32_t>(m_Descriptors.size()); }
  IXDxFieldDescriptor* GetDescriptor(uint32_t index) override;
  IXDxBoolDescriptor* AddBoolField(const char* name) override;
  IXDxInt32Descriptor* AddInt32Field(const char* name) override;
  IXDxUint32Descriptor* AddUint32Field(const char* name) override;
  IXDxRefDescriptor* AddRefField(const char* name) override;
  ZelClass* GetClass() override { return &s_Class; }

  uint32_t GetLayoutSize() const { return m_LayoutSize; }
  // The object's storage bytes and their length (null and 0 without storage).
  uint8_t* GetStorage(ZelObjectBase* object, uint32_t* length);
  // Storage of at least n bytes for the object, allocating its slot and growing its record.
  uint8_t* EnsureStorage(ZelObjectBase* object, uint32_t n);
  // The release path of an object with a slot: releases the references its fields hold,
  // frees the record and recycles the slot.
  void ReleaseSlot(uint16_t slot);

  // The process-wide manager while it exists (no reference added).
  static XDxFieldManager* GetSingleton();

 private:
  struct Record {
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
  };
  struct Slot {
    Record* record;     // null for a free entry
    uint32_t nextFree;  // free entries: the next free entry, 0 at the end
  };
  template <class D>
  D* AddField(const char* name);
  Record* RecordOf(uint16_t slot) const;
  // References held by reference fields of a record, taken out of it (nulls left behind).
  void TakeReferences(Record* record, std::vector<ZelIUnknown*>& out);

  std::vector<ZelPtr<IXDxFieldDescriptor>> m_Descriptors;
  uint32_t m_LayoutSize = 0;
  std::vector<Slot> m_Table;  // entry 0: a permanent empty record
  uint32_t m_FreeHead = 0;
};
