// The process-wide side of render state: it gives every attribute class a state slot (1, 2,
// 3 ... in the order the classes are registered), keeps one default attribute per slot and a
// default texture stage, and keeps every live XStateManager consistent when classes come or
// are renumbered. It lives from the "StateManager" auto-init entry to its shutdown.
#pragma once
#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <cstdint>
#include <vector>

#include "XBase/ZelClass.h"
#include "XBase/ZelObject.h"
#include "XBase/ZelPtr.h"

class XAttribute;
class XTextureStage;

class XStateManagerSingleton : public ZelObject<IZelClassObserver, ZEL::OnHeapNoDestroy>,
                               public sigc::trackable {
  ZEL_DECLARE_OBJECT(XStateManagerSingleton)

 public:
  // A run of XStateManager::ApplyAttributes marks the slots it touched in 64 bits: slots 1 to
  // 63 can be given, and an attribute class beyond them is refused with a log line.
  static constexpr uint32_t kMaxSlots = 64;

  // Creates the singleton, makes it a class observer, connects it to the container-class
  // signals and gives slots to the attribute classes initialised already.
  static ZelResult Create();
  // Releases the defaults and the default stage, disconnects and destroys it.
  static ZelResult Destroy();
  static XStateManagerSingleton* GetCurrent();

  // The slot table: the slot of a container class index, 0 for every other class.
  static uint16_t GetSlot(uint32_t classIndex);
  // The highest slot given + 1.
  static uint32_t GetSlotCount();

  // A newly registered container class: an attribute class without a slot gets the next one,
  // with a default object (shared-state bit set, handed to the resource manager's pool), and
  // every live state manager gets room for it.
  void AssignSlot(uint32_t classIndex);
  // The container classes were renumbered: the table is rebuilt from the defaults' classes.
  void RebuildSlots();
  // XTextureStage initialised: the default stage is made and every live state manager reset to
  // one unit of it.
  void OnClassInitialized(ZelClass* cls) override;
  // An attribute class going away: its index no longer maps to a slot.
  void OnClassRemoved(ZelClass* cls);

  // The default of a slot (null for slot 0 and beyond the count), all of them by slot.
  XAttribute* GetDefault(uint32_t slot) const;
  const std::vector<XAttribute*>& GetDefaults() const { return m_DefaultList; }
  XTextureStage* GetDefaultStage() const { return m_DefaultStage.Get(); }

 private:
  XStateManagerSingleton() = default;
  ~XStateManagerSingleton() override;
  void MakeDefaultStage();

  std::vector<ZelPtr<XAttribute>> m_Defaults;  // by slot, [0] empty
  std::vector<XAttribute*> m_DefaultList;      // the same as plain pointers, for the managers
  ZelPtr<XTextureStage> m_DefaultStage;
  sigc::connection m_ClassAdded;
  sigc::connection m_Renumbered;
};
