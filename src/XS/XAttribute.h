// The base of the render-state attributes a shader lists. Equal attributes may be shared;
// setters of the subclasses mark the attribute changed so that it is applied again.
#pragma once
#include "XBase/ZelClass.h"
#include "XCtr/XContainer.h"
#include "XS/XStateManager.h"

// Object flag bits the scene graph gives a meaning (beside the changed bit of every object).
// Shared state: an attribute handed to the resource manager for sharing, or a state manager's
// default.
inline constexpr uint32_t kXSSharedStateFlag = 0x01000000;
// Hidden: the cull/sort skips such a node and the state manager does not apply such an
// attribute.
inline constexpr uint32_t kXSHiddenFlag = 0x04000000;

class XAttribute : public XContainer {
  ZEL_DECLARE_CLASS(XAttribute, XContainerClass)

 public:
  // The state slot of the attribute's class, taken from the state manager when the object is
  // made (XAttributeFactory) and not archived; 0 for a class without a slot.
  uint16_t GetStateSlot() const { return m_StateSlot; }
  void SetStateSlot(uint16_t slot) { m_StateSlot = slot; }

  bool IsShared() const { return (GetFlagWord() & kXSSharedStateFlag) != 0; }
  void SetShared(bool on) {
    SetFlagWord(on ? (GetFlagWord() | kXSSharedStateFlag) : (GetFlagWord() & ~kXSSharedStateFlag));
  }
  bool IsHidden() const { return (GetFlagWord() & kXSHiddenFlag) != 0; }

  // Equality for sharing: the same class and equal archived fields (run-time fields are not
  // compared; an attribute that holds a reference is never equal to another).
  virtual bool IsEqual(XAttribute* other);

 protected:
  bool IsSameClass(XAttribute* other) { return other && other->GetClass() == GetClass(); }
  // Both disabled and both carrying the shared-state bit: what the tests with an Enable field
  // count as equal whatever their other fields.
  bool IsDisabledAndShared(bool enabled, const XAttribute* other, bool otherEnabled) const {
    return !enabled && !otherEnabled && IsShared() && other->IsShared();
  }

 private:
  uint16_t m_StateSlot = 0;
};

// The factory of every attribute class: the object made, with the state slot of its class.
template <class T>
ZelIUnknown* XAttributeFactory(ZelClass* cls) {
  ZelIUnknown* made = ZelFactory<T>(cls);
  static_cast<XAttribute*>(static_cast<XContainer*>(made))
      ->SetStateSlot(XStateManager::GetSlot(cls->GetClassIndex()));
  return made;
}
