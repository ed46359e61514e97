// The animated body of a creature: one of the four class meshes ("Soldier", "Scout",
// "Scientist", "Heavy") with up to three accessory meshes (hat, glasses, moustache) that
// follow named locator nodes of the body every frame, and a skin colour painted onto the
// body's head, hands, animated texture and tail.
//
// Accessory names come from team records, also from peers and asynchronous matches: only a
// name that the customisation catalogue holds is attached, and the resource and picture
// names are built from the catalogue's entry, never from the name as given.
#pragma once
#include <cstdint>

#include "VunksVUD/World/BaseMesh.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class XMeshInstance;
class XResourceInstance;

class BaseVunkMesh : public BaseMesh {
  ZEL_DECLARE_CLASS(BaseVunkMesh, XEntityClass)

 public:
  enum Slot : uint32_t { kSlotHat = 0, kSlotGlasses = 1, kSlotMoustache = 2, kSlotSkin = 3, kNumSlots = 4 };

  struct VunkAccessoryData {
    XString name;                       // empty when free
    ZelPtr<XMeshInstance> mesh;         // null for the skin
    ZelPtr<XResourceInstance> image;    // the picture lent by the picture cache
    int32_t node = -1;                  // the locator node (slots 0-2) or the skin index (slot 3)
    float depth = 0.0f;                 // z in front of the body
    uint8_t shown = 0;
    uint8_t inUse = 0;
  };

  BaseVunkMesh();
  ~BaseVunkMesh() override;

  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;

  // Class 0-3 (another class is taken as the Soldier): the class's mesh loaded into the bin,
  // its "Base" clip put at time 0.
  void SetClass(uint32_t classIndex, int32_t sceneBin);
  uint32_t GetClassIndex() const { return m_Class; }
  // "_SD", "_SC", "_SI" or "_HV".
  const char* GetClassSuffix() const;
  static const char* GetClassMeshName(uint32_t classIndex);

  void AttachAccessory(uint32_t slot, const char* name);
  void RemoveAccessory(uint32_t slot);
  void SetAccessoryShown(uint32_t slot, bool on);
  const VunkAccessoryData& GetAccessory(uint32_t slot) const { return m_Slots[slot < kNumSlots ? slot : 0]; }

  // RGBA bytes, red lowest.
  void SetSkinColour(uint32_t colour);
  void SetSkinOverride(bool on, uint32_t colour);
  // The colour last painted.
  uint32_t GetSkinColour() const { return m_PaintedColour; }

  // Places the accessories at their locators (called by every graphics update).
  void UpdateAccessories();

 private:
  int32_t m_Class;
  VunkAccessoryData m_Slots[kNumSlots];
  uint8_t m_SkinOverride;
  uint32_t m_SkinOverrideColour;
  uint32_t m_PaintedColour;
};
