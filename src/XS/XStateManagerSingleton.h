// The render-state manager's class observer. It lives from the "StateManager" auto-init entry
// to its shutdown and watches for the render-state unit's state-object class to be initialised.
#pragma once
#include "XBase/ZelClass.h"
#include "XBase/ZelObject.h"

class XStateManagerSingleton : public ZelObject<IZelClassObserver, ZEL::OnHeapNoDestroy> {
  ZEL_DECLARE_OBJECT(XStateManagerSingleton)

 public:
  // Creates the observer, adds it to the class observers and makes it current.
  static ZelResult Create();
  // Removes it from the class observers and destroys it.
  static ZelResult Destroy();
  static XStateManagerSingleton* GetCurrent();

  void OnClassInitialized(ZelClass* cls) override;

  // The class of the render state object; null until the render-state unit provides one.
  static void SetStateClass(ZelClass* cls);
  ZelIUnknown* GetStateObject() const { return m_State; }

 private:
  XStateManagerSingleton() = default;
  ~XStateManagerSingleton() override;
  ZelIUnknown* m_State = nullptr;
};
