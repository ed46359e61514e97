// The class object of every action class: an action class index, the class's dispatch table
// and its handler and state tables, one entry per container class index, built from the
// binding records (component records of kind 5) that name the class.
#pragma once
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"
#include "XCtr/IXAction.h"

// Component records of this kind bind handlers for one action class (the record's id): the
// record's first data pointer is a list of XActionBindingRecordEntry ended by a null class id.
inline constexpr uint32_t kXComponentKindActionBindings = 5;

// One binding of a binding record. Used only when every bit of the requirement is in the
// system's capability mask.
struct XActionBindingRecordEntry {
  const _ZELGUID* containerClassId;
  XActionHandler handler;
  uint32_t mode;
  uint8_t requirement;
};

// What this system can do for requirement bytes: nothing beyond the plain case.
inline constexpr uint8_t kXActionCapabilityMask = 0;

// Most action classes that hold an index: the index is 10 bits wide.
inline constexpr uint32_t kXActionMaxClasses = 1024;

class XActionDispatchTable;

class XActionClass : public ZelClass {
 public:
  // Action class states of the handler table entries.
  static constexpr uint8_t kStateOpen = 0;   // replaced by anything, spread into
  static constexpr uint8_t kStateFinal = 1;  // never replaced
  static constexpr uint8_t kStateKeep = 2;   // replaced only by a binding of another mode

  // base null: the root action class (its own base). A class with an init callback of its own
  // ends it by calling XActionClass::Initialize.
  XActionClass(const XBase::MemberRecord* record, ZelClass* base, ZelFactoryFn factory,
               ZelClassInitFn init = &XActionClass::Initialize);
  ~XActionClass() override;

  // The class-init callback of every action class: an action class index, then its tables
  // unless building is switched off.
  static ZelResult Initialize(ZelClass* cls);

  // The class's dispatch table, created (inheriting from the base class's) on first use.
  XActionDispatchTable* GetDispatchTable();
  const XActionHandlerTable& GetHandlerTable() const { return m_Handlers; }
  const std::vector<uint8_t>& GetStateTable() const { return m_States; }
  // The default handler for an index beyond the table.
  XActionHandler GetHandler(uint32_t index) const;
  uint8_t GetState(uint32_t index) const { return index < m_States.size() ? m_States[index] : 0; }
  // The base action class, or null for the root.
  XActionClass* GetBaseActionClass() const;

  // Builds this class's tables, then those of every initialised class derived from it.
  void Build();
  // Marks every dispatch table unresolved and, unless building is switched off, rebuilds every
  // action class from the root.
  static void RebuildAll();

  // The global list of action classes: position = action class index; null = free slot.
  static XActionClass* GetActionClass(uint32_t index);
  static uint32_t GetActionClassCount();

  // The "XAction" entry: connects the rebuilds to the class and container events, and at
  // engine stop disconnects them and empties the list of action classes.
  static ZelResult StartUnit();
  static ZelResult ShutdownUnit();

 private:
  void SetHandler(uint32_t index, XActionHandler handler, uint32_t mode);
  // Builds cls (or, while a build is running, asks that one follow it).
  static void BuildGuarded(XActionClass* cls);

  ZelPtr<XActionDispatchTable> m_DispatchTable;
  XActionHandlerTable m_Handlers;
  std::vector<uint8_t> m_States;
};
