#include "XBase/XDxFieldManager.h"

#include <cstring>
#include <strings.h>

#include "XBase/PrimitiveTypes.h"
#include "XBase/XBaseUnit.h"

namespace {
XDxFieldManager* g_Manager = nullptr;

void ReleaseHook(uint16_t slot) {
  if (g_Manager) g_Manager->ReleaseSlot(slot);
}

// Name, index, offset, type and manager of one dynamic field; I is its typed interface.
template <class I, const _ZELGUID* Iid, class T>
class XDxDescriptorImpl : public ZelObject<I, ZEL::OnHeap> {
 public:
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override {
    if (!out) return ZEL_E_POINTER;
    *out = nullptr;
    if (iid != IID_ZelIUnknown && iid != *Iid) return ZEL_E_NOINTERFACE;
    this->AddRef();
    *out = static_cast<I*>(this);
    return ZEL_OK;
  }
  uint32_t AddRef() override { return this->ZelAddRefImpl(); }
  uint32_t Release() override { return this->ZelReleaseImpl(); }
  ZelClass* GetClass() override { return nullptr; }

  const XString& GetName() override { return m_Name; }
  uint16_t GetIndex() override { return m_Index; }
  const XBase::TypeInfo* GetType() override { return m_Type; }
  void CopyField(ZelObjectBase* destination, ZelObjectBase* source, IXFieldDescriptor*) override {
    this->Set(destination, this->Get(source));
  }
  bool Compare(ZelObjectBase* a, ZelObjectBase* b) override {
    T x = this->Get(a);
    T y = this->Get(b);
    return std::memcmp(&x, &y, sizeof(T)) == 0;
  }

  void Setup(XDxFieldManager* manager, const XBase::TypeInfo* type, uint16_t index,
             const char* name, uint16_t offset) {
    m_Manager = manager;
    m_Type = type;
    m_Index = index;
    m_Name.AssignText(name);
    m_Offset = offset;
  }
  uint16_t GetOffset() const { return m_Offset; }

 protected:
  XString m_Name;
  uint16_t m_Index = 0;
  uint16_t m_Offset = 0;
  const XBase::TypeInfo* m_Type = nullptr;
  XDxFieldManager* m_Manager = nullptr;  // not counted: the manager owns its descriptors
};

template <class I, const _ZELGUID* Iid, class T>
class XDxSetGetDescriptorImpl : public XDxDescriptorImpl<I, Iid, T> {
 public:
  uint32_t GetSize() override { return sizeof(T); }
  bool IsDefault(ZelObjectBase* object) override {
    uint32_t length = 0;
    this->m_Manager->GetStorage(object, &length);
    return length < uint32_t{this->m_Offset} + GetSize();
  }
  ZelResult Set(ZelObjectBase* object, T value) override {
    uint8_t* bytes = this->m_Manager->EnsureStorage(object, this->m_Offset + GetSize());
    if (!bytes) return ZEL_E_FAIL;
    std::memcpy(bytes + this->m_Offset, &value, sizeof(T));
    return ZEL_OK;
  }
  T Get(ZelObjectBase* object) override {
    T value{};
    uint32_t length = 0;
    const uint8_t* bytes = this->m_Manager->GetStorage(object, &length);
    if (length >= uint32_t{this->m_Offset} + GetSize()) std::memcpy(&value, bytes + this->m_Offset, sizeof(T));
    return value;
  }
};

class XDxBoolDescriptor : public XDxSetGetDescriptorImpl<IXDxBoolDescriptor, &IID_IXDxBoolDescriptor, bool> {};
class XDxInt32Descriptor : public XDxSetGetDescriptorImpl<IXDxInt32Descriptor, &IID_IXDxInt32Descriptor, int32_t> {};
class XDxUint32Descriptor : public XDxSetGetDescriptorImpl<IXDxUint32Descriptor, &IID_IXDxUint32Descriptor, uint32_t> {};
class XDxGuidDescriptor : public XDxSetGetDescriptorImpl<IXDxGuidDescriptor, &IID_IXDxGuidDescriptor, _ZELGUID> {};

// The reference kind holds one reference to its object.
class XDxRefDescriptor : public XDxDescriptorImpl<IXDxRefDescriptor, &IID_IXDxRefDescriptor, ZelIUnknown*> {
 public:
  uint32_t GetSize() override { return sizeof(ZelIUnknown*); }
  bool IsDefault(ZelObjectBase* object) override {
    uint32_t length = 0;
    m_Manager->GetStorage(object, &length);
    return length < uint32_t{m_Offset} + GetSize();
  }
  ZelResult Set(ZelObjectBase* object, ZelIUnknown* value) override {
    uint8_t* bytes = m_Manager->EnsureStorage(object, m_Offset + GetSize());
    if (!bytes) return ZEL_E_FAIL;
    if (value) value->AddRef();
    ZelIUnknown* old = nullptr;
    std::memcpy(&old, bytes + m_Offset, sizeof(old));
    std::memcpy(bytes + m_Offset, &value, sizeof(value));
    if (old) old->Release();
    return ZEL_OK;
  }
  ZelIUnknown* Get(ZelObjectBase* object) override {
    ZelIUnknown* value = nullptr;
    uint32_t length = 0;
    const uint8_t* bytes = m_Manager->GetStorage(object, &length);
    if (length >= uint32_t{m_Offset} + GetSize()) std::memcpy(&value, bytes + m_Offset, sizeof(value));
    return value;
  }
};

template <class D>
D* NewDescriptor() {
  void* mem = ZelAlloc(sizeof(D));
  return new (mem) D();
}
}  // namespace

ZEL_CLASS_RECORD(XDxFieldManager, "XDxFieldManager", CLSID_XDxFieldManager, &g_XBaseUnit, 0);
ZelSingletonClass XDxFieldManager::s_Class(&s_XDxFieldManager_Record, nullptr,
                                           &ZelFactory<XDxFieldManager>);

ZEL_BEGIN_INTERFACE_MAP(XDxFieldManager)
ZEL_INTERFACE_ENTRY(IXDxFieldManager)
ZEL_END_INTERFACE_MAP()

XDxFieldManager::XDxFieldManager() {
  m_Table.push_back({new Record(), 0});
  g_Manager = this;
  g_ZelDxReleaseHook = &ReleaseHook;
}

XDxFieldManager::~XDxFieldManager() {
  // Take every held reference out first: releasing one may destroy an object whose own
  // storage is still in the table.
  std::vector<ZelIUnknown*> held;
  for (Slot& s : m_Table)
    if (s.record) TakeReferences(s.record, held);
  if (g_Manager == this) {
    g_Manager = nullptr;
    g_ZelDxReleaseHook = nullptr;  // objects released later no longer touch dynamic storage
  }
  for (Slot& s : m_Table) {
    if (!s.record) continue;
    ZelFree(s.record->bytes);
    delete s.record;
  }
  m_Table.clear();
  for (ZelIUnknown* o : held) o->Release();
  m_Descriptors.clear();
}

XDxFieldManager* XDxFieldManager::GetSingleton() { return g_Manager; }

IXDxFieldDescriptor* XDxFieldManager::FindDescriptor(const char* name) {
  if (!name) return nullptr;
  for (auto& d : m_Descriptors)
    if (strcasecmp(d->GetName().c_str(), name) == 0) return d.Get();
  return nullptr;
}

IXDxFieldDescriptor* XDxFieldManager::GetDescriptor(uint32_t index) {
  return index < m_Descriptors.size() ? m_Descriptors[index].Get() : nullptr;
}

template <class D>
D* XDxFieldManager::AddField(const char* name) {
  if (!name || FindDescriptor(name)) return nullptr;
  D* d = NewDescriptor<D>();
  const XBase::TypeInfo* type = nullptr;
  if constexpr (std::is_same_v<D, XDxBoolDescriptor>) type = XBase::BooleanTypeInfo::Instance();
  if constexpr (std::is_same_v<D, XDxInt32Descriptor>) type = XBase::Int32TypeInfo::Instance();
  if constexpr (std::is_same_v<D, XDxUint32Descriptor>) type = XBase::Uint32TypeInfo::Instance();
  if constexpr (std::is_same_v<D, XDxRefDescriptor>) type = XBase::InterfaceTypeInfo::Instance();
  const uint32_t align = type ? XBase::GetTypeAlignment(type) : 1;
  const uint32_t offset = (m_LayoutSize + align - 1) / align * align;
  if (offset + d->GetSize() > 0xFFFF) {
    d->AddRef();
    d->Release();
    return nullptr;  // offsets are 16 bits
  }
  m_LayoutSize = offset;
  d->Setup(this, type, static_cast<uint16_t>(m_Descriptors.size()), name, static_cast<uint16_t>(offset));
  m_Descriptors.emplace_back(d);
  m_LayoutSize += d->GetSize();
  return d;
}

IXDxBoolDescriptor* XDxFieldManager::AddBoolField(const char* name) { return AddField<XDxBoolDescriptor>(name); }
IXDxInt32Descriptor* XDxFieldManager::AddInt32Field(const char* name) { return AddField<XDxInt32Descriptor>(name); }
IXDxUint32Descriptor* XDxFieldManager::AddUint32Field(const char* name) { return AddField<XDxUint32Descriptor>(name); }
IXDxRefDescriptor* XDxFieldManager::AddRefField(const char* name) { return AddField<XDxRefDescriptor>(name); }

XDxFieldManager::Record* XDxFieldManager::RecordOf(uint16_t slot) const {
  // A slot left over from an earlier manager may lie outside this table.
  return slot != 0 && slot < m_Table.size() ? m_Table[slot].record : nullptr;
}

uint8_t* XDxFieldManager::GetStorage(ZelObjectBase* object, uint32_t* length) {
  Record* r = object ? RecordOf(object->GetDxSlot()) : nullptr;
  if (length) *length = r ? r->length : 0;
  return r ? r->bytes : nullptr;
}

uint8_t* XDxFieldManager::EnsureStorage(ZelObjectBase* object, uint32_t n) {
  if (!object) return nullptr;
  Record* r = RecordOf(object->GetDxSlot());
  if (!r) {
    uint32_t slot;
    if (m_FreeHead != 0) {
      slot = m_FreeHead;
      m_FreeHead = m_Table[slot].nextFree;
    } else {
      slot = static_cast<uint32_t>(m_Table.size());
      if (slot > 0xFFFF) return nullptr;  // the slot must fit the 16 bits read back
      m_Table.push_back({nullptr, 0});
    }
    r = new Record();
    m_Table[slot] = {r, 0};
    object->SetDxSlot(static_cast<uint16_t>(slot));
  }
  if (r->length < n) {
    auto* bytes = static_cast<uint8_t*>(ZelAllocBuffer(static_cast<int32_t>(n)));
    if (r->length) std::memcpy(bytes, r->bytes, r->length);
    std::memset(bytes + r->length, 0, n - r->length);
    ZelFree(r->bytes);
    r->bytes = bytes;
    r->length = n;
  }
  return r->bytes;
}

void XDxFieldManager::TakeReferences(Record* record, std::vector<ZelIUnknown*>& out) {
  for (auto& d : m_Descriptors) {
    void* p = nullptr;
    if (d->QueryInterface(IID_IXDxRefDescriptor, &p) < 0) continue;
    auto* ref = static_cast<XDxRefDescriptor*>(static_cast<IXDxRefDescriptor*>(p));
    ref->Release();
    const uint32_t end = uint32_t{ref->GetOffset()} + ref->GetSize();
    if (record->length < end) continue;
    ZelIUnknown* held = nullptr;
    std::memcpy(&held, record->bytes + ref->GetOffset(), sizeof(held));
    std::memset(record->bytes + ref->GetOffset(), 0, sizeof(held));
    if (held) out.push_back(held);
  }
}

void XDxFieldManager::ReleaseSlot(uint16_t slot) {
  Record* r = RecordOf(slot);
  if (!r) return;
  // The slot is recycled before the held objects go: their own release may need a slot.
  std::vector<ZelIUnknown*> held;
  TakeReferences(r, held);
  ZelFree(r->bytes);
  delete r;
  m_Table[slot] = {nullptr, m_FreeHead};
  m_FreeHead = slot;
  for (ZelIUnknown* o : held) o->Release();
}
