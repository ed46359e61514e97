// The legacy menu row that shows a yes or a no mark right of its text. The mark is a strip of
// the "MenuIcons" sprite set on a marker node that follows the row: kind 1 for yes, 2 for no,
// greyed while the row is disabled, and it flashes when the row is tapped or held. Zone 5, over
// the whole row, runs the row's callback while the row is enabled.
#pragma once
#include <cstdint>
#include <memory>

#include "VunksVUD/Ui/TextMenuItem.h"
#include "XMath/XValueTypes.h"

class MenuIconRow;
class XSpriteSetInstance;

class YesNoMenuItem : public TextMenuItem {
  ZEL_DECLARE_CLASS(YesNoMenuItem, XEntityClass)

 public:
  static constexpr int32_t kZoneYesNo = 5;
  static constexpr uint32_t kMarkYes = 1, kMarkNo = 2;
  static constexpr const char* kSpriteSetName = "MenuIcons";

  YesNoMenuItem();
  ~YesNoMenuItem() override;

  // A row under owner, made by class id; null when the class cannot be made.
  static ZelPtr<YesNoMenuItem> Create(const char* name, const char* labelKey, BaseWindow* owner,
                                      const ZelPtr<FrontEndCallback>& callback, bool state, float width,
                                      float textSize);
  using TextMenuItem::Setup;
  // The text row's set-up (left-justified, the whole width), the state and width, and zone 5
  // with the callback, off until the first update.
  void SetUp(const char* name, const char* labelKey, BaseWindow* owner, const ZelPtr<FrontEndCallback>& callback,
             bool state, float width, float textSize);

  // A tap or hold of the row (zone 0 or 5) flashes the mark.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The marker follows the row, the mark takes its colour, zone 5 follows the enabled state.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The text row's, then the marker and the mark strip.
  void Initialize() override;
  void CleanUp() override;
  IXResourceInstance* pResource() override { return m_Marker.Get(); }
  // The text's width, the mark and a gap.
  float GetWidth() override;

  void SetState(bool state);
  void SetWidth(float width);
  // Widens an extent by the mark's room.
  void AddMarkExtent(float& x, float& width) const;

  bool GetState() const { return m_State; }
  float GetItemWidth() const { return m_ItemWidth; }
  float GetMarkSize() const { return m_MarkSize; }
  MenuIconRow* GetMarkStrip() const { return m_Strip.get(); }
  XSpriteSetInstance* GetMarks() const { return m_Sprites.Get(); }
  // The colour the strip was last drawn in.
  XColor4ub GetMarkColour() const { return m_MarkColour; }

 private:
  ZelPtr<IXResourceInstance> m_Marker;
  bool m_State = false;
  float m_ItemWidth = 0;
  float m_MarkSize = 0;
  XVector3 m_MarkPosition{0, 0, 0};
  ZelPtr<XSpriteSetInstance> m_Sprites;
  std::unique_ptr<MenuIconRow> m_Strip;
  XColor4ub m_MarkColour{255, 255, 255, 255};
};
