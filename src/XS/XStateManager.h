// The render state of one draw action: per state slot the attribute last applied and the
// default to fall back to, per texture unit the stage last applied and its default. Applying
// dispatches the attribute or stage to the owning action's handler, and only when it changes.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/ZelObject.h"
#include "XBase/ZelPtr.h"

class XActionBase;
class XAttribute;
class XContainer;
class XTextureStage;

class XStateManager : public ZelObject<IXTypedObject, ZEL::OnHeap> {
  ZEL_DECLARE_OBJECT(XStateManager)
  ZEL_DECLARE_CLASS(XStateManager, ZelClass)

 public:
  // Linked into the list of live state managers, with the singleton's defaults and one
  // texture unit; no owner yet.
  XStateManager();
  ~XStateManager() override;

  // The slot of a container class (0 for classes that are not attribute classes).
  static uint16_t GetSlot(uint32_t classIndex);

  // The action whose handlers apply state: the singleton's defaults, nothing recorded as
  // applied, one texture unit of the default stage.
  void Attach(XActionBase* owner);
  XActionBase* GetOwner() const { return m_Owner; }

  // n texture units (at least 1), each with the singleton's default stage and none applied.
  void SetTextureUnitCount(uint32_t n);
  uint32_t GetTextureUnitCount() const { return static_cast<uint32_t>(m_DefaultStages.size()); }
  // The singleton's defaults, each listed attribute then taking the place of the default of its
  // slot (attributes of classes without a slot are left out).
  void SetDefaults(XAttribute* const* list, uint32_t count);
  // The defaults by slot (entry 0 is always null) and their number, the slot count.
  XAttribute* const* GetDefaults(uint32_t* count) const;

  // Applies a shader's attributes: each one that is not hidden and is not already the current
  // attribute of its slot (or carries the changed bit) is dispatched and recorded; every slot the
  // list does not touch returns to its default. Handler results are ignored: 0.
  ZelResult ApplyAttributes(XContainer* const* list, uint32_t count);
  // Every slot whose applied attribute is not its default gets the default; a negative handler
  // result stops the run and is returned.
  ZelResult ApplyDefaults();
  // The default of one attribute class's slot, when that slot holds anything else, nothing, or
  // that default changed since.
  ZelResult ApplyDefault(const ZelClass* attributeClass);
  // Dispatches every default, changed or not, recording nothing (for code that changed the
  // state behind the manager's back); a negative handler result stops the run.
  ZelResult ForceApplyDefaults();
  // The next attribute of that class's slot is applied even when it is the recorded one.
  void Forget(const ZelClass* attributeClass);
  void ForgetAll();
  // The attribute recorded for a slot, or null.
  XAttribute* GetApplied(uint32_t slot) const { return slot < m_Applied.size() ? m_Applied[slot] : nullptr; }

  // Dispatches the stage on the unit unless it is the stage recorded there: the handler's
  // result (0 when nothing was dispatched). A unit beyond the count: 0x80000003.
  ZelResult SetTextureStage(uint32_t unit, XTextureStage* stage);
  ZelResult ResetTextureStage(uint32_t unit);
  void ForgetTextureStage(uint32_t unit);
  XTextureStage* GetAppliedStage(uint32_t unit) const {
    return unit < m_AppliedStages.size() ? m_AppliedStages[unit] : nullptr;
  }

  // Kept up to date by the singleton: a slot given to a newly registered attribute class, and
  // the default stage made.
  void AddSlot(uint32_t slot, XAttribute* defaultAttribute);
  void ResetTextureUnits(XTextureStage* defaultStage);
  // The live state managers, newest first.
  static XStateManager* GetFirstLive();
  XStateManager* GetNextLive() const { return m_NextLive; }

 private:
  ZelResult Dispatch(XContainer* object);
  // Every slot's default from the singleton; nothing applied.
  void TakeSingletonDefaults();

  XActionBase* m_Owner = nullptr;
  // Plain pointers: the shaders and the singleton own what is listed here, and m_Given holds
  // the defaults a draw action handed over (it may let go of one before the next hand-over).
  std::vector<XAttribute*> m_Defaults;  // by slot
  std::vector<ZelPtr<XAttribute>> m_Given;
  std::vector<XAttribute*> m_Applied;   // by slot; null: nothing recorded
  std::vector<XTextureStage*> m_DefaultStages;
  std::vector<XTextureStage*> m_AppliedStages;
  XStateManager* m_NextLive = nullptr;
};
