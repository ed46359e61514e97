// Class objects: one static object per class naming it, creating its objects, counting and
// linking its live instances, and serving as its type information.
#pragma once
#include <cstdint>

#include "XBase/TypeInfo.h"
#include "XBase/XCallbackPublisher.h"
#include "XBase/ZelObject.h"

class ZelClass;
using ZelFactoryFn = ZelIUnknown* (*)(ZelClass* cls);
using ZelClassInitFn = ZelResult (*)(ZelClass* cls);

// Flag word of a class object.
inline constexpr uint32_t ZELCLASS_INDEX_MASK = 0x3FF;   // bits 0-9: container class index
inline constexpr uint32_t ZELCLASS_INITIALIZED = 0x400;  // bit 10
inline constexpr uint32_t ZELCLASS_REGISTERED = 0x800;   // bit 11
inline constexpr uint32_t ZELCLASS_CATEGORY_SHIFT = 12;  // bits 12-15
inline constexpr uint32_t ZELCLASS_COUNT_UNIT = 0x10000; // bits 16-31: live instances

// Marks of a class object, beside its category.
inline constexpr uint32_t kZelClassMarkArchive = 0x1;  // a plain class archive data may create

// Class categories.
enum ZelClassCategory : uint32_t {
  kZelCategoryPlain = 0,
  kZelCategoryAction = 1,
  kZelCategoryContainer = 2,
  kZelCategoryAttribute = 3,
  kZelCategoryClassKind = 4,
  kZelCategorySingleton = 7,
  kZelCategoryEntity = 9,
  kZelCategoryService = 10,
  kZelCategoryLogicEntity = 11,
};

class ZelClass : public XBase::TypeInfo, public IXCallbackPublisher {
 public:
  // base null: a root class (its base is itself). marks: kZelClassMark... bits.
  ZelClass(const XBase::MemberRecord* record, ZelClass* base, ZelFactoryFn factory,
           uint32_t category, ZelClassInitFn init, uint32_t marks = 0);
  ~ZelClass() override;

  // Class objects are static: counting does not apply.
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  ZelClass* GetClass() override;
  const XBase::MemberRecord* GetMemberRecord() const override { return m_Record; }

  // IXPublisher: a class object never calls its callback.
  ZelResult Call(void*, void*) override { return ZEL_E_FAIL; }
  const _ZELGUID* GetPublisherId() override { return nullptr; }
  ZelResult SetCallback(XPublisherCallback callback) override {
    m_Callback = callback;
    return ZEL_OK;
  }

  // Initialises the class first when needed (errors ignored), then calls the factory.
  virtual ZelIUnknown* CreateInstance();

  void AddInstance(ZelObjectBase* header);
  void RemoveInstance(ZelObjectBase* header);
  ZelIUnknown* GetFirstInstance() const;
  ZelIUnknown* GetNextInstance(ZelIUnknown* object) const;
  void IncInstanceCount() { m_Flags += ZELCLASS_COUNT_UNIT; }
  void DecInstanceCount() { m_Flags -= ZELCLASS_COUNT_UNIT; }
  uint32_t GetInstanceCount() const { return m_Flags >> 16; }

  const char* GetName() const { return m_Record ? m_Record->name : nullptr; }
  const _ZELGUID* GetClassId() const {
    return m_Record ? static_cast<const _ZELGUID*>(m_Record->id) : nullptr;
  }
  ZelClass* GetBaseClass() const { return m_Base; }
  ZelFactoryFn GetFactory() const { return m_Factory; }
  ZelClassInitFn GetInitCallback() const { return m_Init; }
  uint32_t GetFlagWord() const { return m_Flags; }
  uint32_t GetCategory() const { return (m_Flags >> ZELCLASS_CATEGORY_SHIFT) & 0xF; }
  uint32_t GetClassIndex() const { return m_Flags & ZELCLASS_INDEX_MASK; }
  uint32_t GetMarks() const { return m_Marks; }
  // A plain class (category 0) that declares that archive data may create its objects (the
  // graph set, resource descriptors); every other plain class is refused by the readers.
  bool IsArchiveClass() const {
    return GetCategory() == kZelCategoryPlain && (m_Marks & kZelClassMarkArchive) != 0;
  }
  void SetClassIndex(uint32_t index) {
    m_Flags = (m_Flags & ~ZELCLASS_INDEX_MASK) | (index & ZELCLASS_INDEX_MASK);
  }
  bool IsInitialized() const { return (m_Flags & ZELCLASS_INITIALIZED) != 0; }
  bool IsRegistered() const { return (m_Flags & ZELCLASS_REGISTERED) != 0; }
  // True when this class is cls or derives from it.
  bool IsKindOf(const ZelClass* cls) const;

  ZelClass* GetNextClass() const { return static_cast<ZelClass*>(GetNextClassLink()); }

 private:
  friend ZelResult ZelRegisterPendingClasses();
  friend ZelResult ZelInitializeClass(ZelClass* cls);
  friend ZelResult ZelUnregisterAllClasses();
  friend void ZelRegisterClass(ZelClass* cls);

  const XBase::MemberRecord* m_Record;
  ZelClass* m_Base;
  ZelFactoryFn m_Factory;
  ZelClassInitFn m_Init;
  uint32_t m_Flags;
  uint32_t m_Marks;
  XPublisherCallback m_Callback = nullptr;
  ZelObjectBase* m_Instances = nullptr;  // newest first
  bool m_Pending = false;                // on the pending queue
};

// Kind of singleton managers: the first creation makes the one instance and registers it as
// the service of its class id; later creations return it.
class ZelSingletonClass : public ZelClass {
 public:
  ZelSingletonClass(const XBase::MemberRecord* record, ZelClass* base, ZelFactoryFn factory,
                    ZelClassInitFn init = nullptr)
      : ZelClass(record, base, factory, kZelCategorySingleton, init) {}
  ZelIUnknown* CreateInstance() override;
};

class IZelClassObserver : public ZelIUnknown {
 public:
  virtual void OnClassInitialized(ZelClass* cls) = 0;
};

// The class of class objects ("ZelClass", category 4).
ZelClass* ZelGetClassOfClasses();

// Queue a class for registration at engine start (before ZelInitialize). A class already
// queued or registered is left alone.
void ZelRegisterClass(ZelClass* cls);
ZelResult ZelRegisterPendingClasses();
ZelResult ZelInitializeClass(ZelClass* cls);
ZelResult ZelInitializeAllClasses();
ZelClass* ZelFindClassByName(const char* name, bool initializedOnly);
ZelResult ZelUnregisterAllClasses();
ZelClass* ZelGetInitializedClasses();
ZelClass* ZelGetRegisteredClasses();
ZelClass* ZelGetPendingClasses();
ZelResult ZelAddClassObserver(IZelClassObserver* observer);
ZelResult ZelRemoveClassObserver(IZelClassObserver* observer);
void ZelClearClassObservers();

namespace XBase {
class ZelClassManagerEvents;
}
XBase::ZelClassManagerEvents* ZelGetClassManagerEvents();

// ---- Factory ------------------------------------------------------------------------------
template <class T>
ZelIUnknown* ZelFactory(ZelClass* cls) {
  void* mem = T::ZelAllocateObject(sizeof(T));
  T* obj;
  try {
    obj = new (mem) T();
  } catch (...) {
    ZelFree(mem);
    throw;
  }
  ZelObjectBase* header = static_cast<ZelObjectBase*>(obj);
  using I = typename T::ZelPrimary;
  assert(reinterpret_cast<char*>(header) ==
             reinterpret_cast<char*>(static_cast<I*>(obj)) + sizeof(void*) &&
         "the header must follow the primary interface pointer");
  assert(obj->ZelGetObjectClass() == cls && "a class object creates objects of its own class");
  if constexpr (std::is_same_v<typename T::ZelPolicy, ZEL::OnHeapWithID>) {
    header->SetUserValue(static_cast<uint16_t>(cls->GetClassIndex()));
  }
  cls->AddInstance(header);
  cls->IncInstanceCount();
  return static_cast<ZelIUnknown*>(static_cast<I*>(obj));
}

// Member record of class T in the unit whose XUnit record is unit.
#define ZEL_CLASS_RECORD(T, name, clsid, unit, version)                                  \
  static_assert(sizeof(T) < 0x10000, "instance sizes are 16 bits");                      \
  static const XBase::MemberRecord s_##T##_Record = {                                    \
      name, 0, static_cast<uint16_t>(sizeof(T)), &(clsid), unit, 0, 0, version, nullptr, nullptr}
