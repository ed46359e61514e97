// The shop front's cell of one entry: a label on the left and a square picture on the right,
// either a front-end graphic or a Vunk wearing a hat, and optionally a sparkle at the label's
// start that restarts every 1.5 s to draw the eye. Activating the cell runs the record's main
// callback; the cell has no logic of its own beyond its looks.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticGraphic;
class Q7_StaticText;

// Cell code 23: a shop entry. The shop front fills every field.
class GridItemStruct_Shop : public BaseGridStruct {
 public:
  GridItemStruct_Shop() { typeCode = kGrid_Shop; }
  bool IsOfType(uint32_t code) const override { return code == kGrid_Shop || BaseGridStruct::IsOfType(code); }
  int32_t iconKind = 0;        // 0 a front-end graphic, 1 a Vunk
  const char* text = nullptr;  // text key of the label
  int32_t graphicId = -1;      // kind 0: the picture; -1 none
  uint8_t effect = 0;          // 1: the sparkle
};

class Q7_ShopGridItem : public BaseGridItem {
  ZEL_DECLARE_CLASS(Q7_ShopGridItem, XEntityClass)

 public:
  static constexpr int32_t kSparkleGraphic = 367;
  static constexpr const char* kSparkleSprites = "Gold";
  static constexpr float kSparklePeriodMs = 1500;

  Q7_ShopGridItem();
  ~Q7_ShopGridItem() override;

  static Q7_ShopGridItem* Cast(BaseWindow* window) { return dynamic_cast<Q7_ShopGridItem*>(window); }

  void Setup(const BaseGridStruct* desc) override;
  using BaseGridItem::Setup;
  void Initialize() override;
  // The base's, then the sparkle's timer: restarted on "Gold" at its first update and every
  // 1500 ms after; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void OnVisibilityChanged() override;
  void OnSizeChanged() override;
  void OnStateChanged() override;
  void OnScaleChanged() override;

  void LayoutChildren();

  Q7_StaticText* GetTextControl() const { return m_TextControl.Get(); }
  BaseWindow* GetIconControl() const { return m_IconControl.Get(); }
  Q7_StaticGraphic* GetEffectControl() const { return m_EffectControl.Get(); }
  float GetEffectTimer() const { return m_EffectTimer; }
  uint32_t GetEffectRestarts() const { return m_EffectRestarts; }

 private:
  void CreateChildren();

  ZelPtr<Q7_StaticText> m_TextControl;
  ZelPtr<BaseWindow> m_IconControl;
  XString m_Text;
  int32_t m_IconKind = 0;
  int32_t m_GraphicId = -1;
  bool m_Effect = false;
  ZelPtr<Q7_StaticGraphic> m_EffectControl;
  float m_EffectTimer = 10000;  // ms since the sparkle last restarted: the first update restarts it
  uint32_t m_EffectRestarts = 0;
};
