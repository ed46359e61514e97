// A handler table that inherits from a parent table and adds bindings of its own. Every action
// class has one (built from the class's binding records) and every action has one (its own
// overrides, inheriting from its class's); tables resolve lazily after anything changes.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XCtr/IXAction.h"

class XActionClass;

// The initialised container classes derived directly from each container class index, in the
// order of the initialised-class list (what XDerivedContainerIndices gives one index at a
// time), listed in one pass over the classes: a table's build spreads many entries down the
// class tree, and walking every class again for each step of each entry was most of its time.
class XDerivedContainerMap {
 public:
  XDerivedContainerMap();
  const std::vector<uint32_t>& Of(uint32_t index) const;

  // The map of the classes as they are now. It is listed again only after the initialised
  // classes or the container indices have changed, since every new action (one per mesh
  // instance made) builds a table of its own; a map handed out stays whole while it is held.
  static std::shared_ptr<const XDerivedContainerMap> Current();

 private:
  std::vector<std::vector<uint32_t>> m_Children;
};

// One binding of a table: the container class, its handler and the mode.
struct XActionBindingEntry {
  ZelClass* containerClass;
  XActionHandler handler;
  uint32_t mode;
};

class XActionDispatchTable : public ZelObject<IXActionDispatchTable, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XActionDispatchTable)
  ZEL_DECLARE_CLASS(XActionDispatchTable, ZelClass)

 public:
  // Table flags.
  static constexpr uint8_t kResolved = 0x01;
  static constexpr uint8_t kClassOwned = 0x02;
  static constexpr uint8_t kNoBindings = 0x04;
  // State bits: entries at or above kInherited came from the parent (or from spreading) and
  // give way to the table's own bindings.
  static constexpr uint8_t kInherited = 0x40;
  static constexpr uint8_t kRootState = 0x80;
  static constexpr uint32_t kSpreadMode = 0x80;

  XActionDispatchTable() = default;
  ~XActionDispatchTable() override = default;

  ZelResult AddBinding(ZelClass* containerClass, XActionHandler handler, uint32_t mode) override;
  ZelResult RemoveBinding(ZelClass* containerClass, XActionHandler handler) override;
  ZelResult SetParent(XActionDispatchTable* parent) override;
  XActionDispatchTable* GetParent() override { return m_Parent.Get(); }
  const XActionHandlerTable* GetHandlerTable() override;
  // The state bytes that go with GetHandlerTable.
  const std::vector<uint8_t>* GetStateTable();

  uint8_t GetTableFlags() const { return m_TableFlags; }
  uint32_t GetBindingCount() const { return static_cast<uint32_t>(m_Bindings.size()); }
  void Invalidate() { m_TableFlags &= static_cast<uint8_t>(~kResolved); }
  // Marks every live dispatch table unresolved.
  static void InvalidateAll();

  // A class's table: its bindings are the class's binding records.
  void SetOwnerClass(XActionClass* cls);
  // An action's table: it inherits from the class of its action until given another parent.
  void SetOwnerAction(XActionBase* action) { m_OwnerAction = action; }

 private:
  // The table whose arrays are in force: this one, or an ancestor when this one adds nothing.
  XActionDispatchTable* Resolve();
  void Build();
  void ApplyEntry(uint32_t index, XActionHandler handler, uint32_t mode,
                  std::shared_ptr<const XDerivedContainerMap>& derived);

  XActionHandlerTable m_Resolved;
  uint8_t m_TableFlags = kNoBindings;
  ZelPtr<XActionDispatchTable> m_Parent;
  std::vector<XActionBindingEntry> m_Bindings;
  std::vector<uint8_t> m_States;
  XActionClass* m_OwnerClass = nullptr;
  XActionBase* m_OwnerAction = nullptr;
};

// The indices of the initialised container classes whose base class is the one at container
// class index i, in the order of the initialised-class list.
std::vector<uint32_t> XDerivedContainerIndices(uint32_t index);
