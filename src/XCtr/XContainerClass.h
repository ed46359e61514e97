// The class object of every container class: its field descriptors (its own, and all of its
// chain from the root), a name table for lookups by name, and its container-class index,
// which every live container carries in its header's user value.
#pragma once
#include <sigc++/trackable.h>

#include <vector>

#include "XBase/ZelClass.h"

class XFieldDescriptor;
class XStringHashTable;
struct XComponentData;

// One entry of a binding table: the class with this id takes this index. Tables end with an
// entry whose class id is null.
struct XContainerBindingEntry {
  const _ZELGUID* classId;
  uint32_t index;
};

// Most container classes that hold an index: the index is 10 bits wide.
inline constexpr uint32_t kXContainerMaxClasses = 1024;

class XContainerClass : public ZelClass {
 public:
  XContainerClass(const XBase::MemberRecord* record, ZelClass* base, ZelFactoryFn factory,
                  uint32_t category, ZelClassInitFn init);
  ~XContainerClass() override;

  // The class object of container class objects.
  ZelClass* GetClass() override;
  static ZelClass* StaticClass();

  // Appends to the class's own descriptors, which it owns from then on.
  ZelResult AddFieldDescriptor(XFieldDescriptor* descriptor);
  // The class-init callback of every container class: an index and the all-descriptors list.
  static ZelResult Initialize(ZelClass* cls);

  // Number of own descriptors.
  uint32_t GetFieldCount() override { return static_cast<uint32_t>(m_Own.size()); }
  uint32_t GetTotalFieldCount() const { return static_cast<uint32_t>(m_All.size()); }
  // Entry n (the field index) of the all-descriptors list, or null.
  XFieldDescriptor* GetFieldDescriptor(uint32_t n) const {
    return n < m_All.size() ? m_All[n] : nullptr;
  }
  XFieldDescriptor* GetOwnFieldDescriptor(uint32_t n) const {
    return n < m_Own.size() ? m_Own[n] : nullptr;
  }
  bool OwnsDescriptor(const XFieldDescriptor* descriptor) const;
  // Exact, case-sensitive; the most derived field of a repeated name wins.
  XFieldDescriptor* FindFieldByName(const char* name);
  // Deletes the own descriptors and the name table (the all-descriptors list must not be
  // used afterwards).
  void ReleaseDescriptors();

  // The index table.
  static XContainerClass* GetClassFromId(uint32_t index);
  static uint32_t GetIndexTableSize();
  // 0 and *index for the first class in the table with this id, else 0x80000008.
  static ZelResult FindIndexByClassId(const _ZELGUID& id, uint32_t* index);
  // Files a binding table (ended by a null class id) and rearranges the index table.
  static ZelResult AddBindingTable(const XContainerBindingEntry* entries);
  // The same for a binding component record, whose first data pointer is the table.
  static ZelResult AddBindingTable(XComponentData* record);
  // Puts the class in the first free slot, then rearranges; returns its final index (or
  // 0xFFFFFFFF when every index is taken).
  static uint32_t RegisterIndex(XContainerClass* cls);
  // Gives every bound class its bound index and every other class a free slot, moving as few
  // as possible.
  static void UpdateIndices();
  // Changes the index and the user value of every live instance.
  static void SetIndex(XContainerClass* cls, uint32_t index);
  // Counts every change of the index table and of the classes' indices.
  static uint64_t GetIndexChanges();


  // Announces every container class as it is initialised.
  class EventHelper : public sigc::trackable {
   public:
    void OnNewClass(ZelClass* cls);
  };

  // The unit's shutdown: descriptors released, index table freed, event slots disconnected.
  static ZelResult ShutdownUnit();

 private:
  std::vector<XFieldDescriptor*> m_Own;
  std::vector<XFieldDescriptor*> m_All;
  bool m_AllBuilt = false;
  XStringHashTable* m_Names = nullptr;
  XContainerClass* m_NextContainerClass = nullptr;
};
