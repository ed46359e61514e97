// The legacy menu row that shows a network game's option text without cycling it, with two
// marks beside it, a white one and a light blue one (a strip of the "MenuIcons" sprite set
// each, on marker nodes that follow the row), and zone 8 that runs the row's callback while the
// row is enabled. It carries a number its creator gives it. A row made disabled shows its
// second marks not at all.
#pragma once
#include <cstdint>
#include <memory>

#include "VunksVUD/Ui/EditMenuItem.h"
#include "XMath/XValueTypes.h"

class MenuIconRow;
class XSpriteSetInstance;

class JoinGameMenuItem : public OptionMenuItem {
  ZEL_DECLARE_CLASS(JoinGameMenuItem, XEntityClass)

 public:
  static constexpr int32_t kZoneJoin = 8;
  static constexpr const char* kSpriteSetName = "MenuIcons";

  JoinGameMenuItem();
  ~JoinGameMenuItem() override;

  // A row under owner, made by class id, not cyclable, disabled unless enabled; null when the
  // class cannot be made.
  static ZelPtr<JoinGameMenuItem> Create(const char* name, const char* labelKey, const char* const* options,
                                         uint32_t count, int32_t* selection, float width, float textSize,
                                         BaseWindow* owner, bool enabled, int32_t value,
                                         const ZelPtr<FrontEndCallback>& callback);
  using OptionMenuItem::Setup;
  // The option row's set-up, the value and zone 8 with the callback (off until the first
  // update).
  void SetUp(const char* name, const char* labelKey, const char* const* options, uint32_t count, int32_t* selection,
             float width, float textSize, BaseWindow* owner, int32_t value, const ZelPtr<FrontEndCallback>& callback);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  // The option row's, then the two markers and their strips.
  void Initialize() override;
  void CleanUp() override;

  int32_t GetValue() const { return m_Value; }
  MenuIconRow* GetFirstMarks() const { return m_FirstStrip.get(); }
  MenuIconRow* GetSecondMarks() const { return m_SecondStrip.get(); }
  XSpriteSetInstance* GetFirstSprites() const { return m_FirstSprites.Get(); }
  XSpriteSetInstance* GetSecondSprites() const { return m_SecondSprites.Get(); }
  XColor4ub GetFirstColour() const { return m_FirstColour; }
  XColor4ub GetSecondColour() const { return m_SecondColour; }

 private:
  ZelPtr<IXResourceInstance> m_FirstMarker, m_SecondMarker;
  int32_t m_Value = 0;
  ZelPtr<XSpriteSetInstance> m_FirstSprites, m_SecondSprites;
  std::unique_ptr<MenuIconRow> m_FirstStrip, m_SecondStrip;
  XColor4ub m_FirstColour{255, 255, 255, 255};
  XColor4ub m_SecondColour{155, 200, 255, 255};
};
