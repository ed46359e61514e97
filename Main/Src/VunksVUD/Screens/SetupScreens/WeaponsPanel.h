// The weapons panel that the in-game weapon screen and the bonus-weapon screen show: a title
// over a grid of weapon cells, 12 square cells a row with gaps of 4, as many rows as fit (the
// rest scroll). Made by class id from a plain panel record whose sides it always replaces with
// its own: hidden, its top lies on the display's bottom, and shown it stands from a margin below
// the top down to above the bottom button row.
// In the games that offer the Zozodo Vavozu (challenges and war zones) the "DonkeyButton" stands
// a margin below the panel's bottom-right corner: ready, its icon pulses and a press asks the
// input translation for the Vavozu and closes the turn's weapon panel; cooling down, it shows
// the time left and does nothing. Its look is fixed when the panel builds it.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/IWeaponsPanel.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseScreen;
class BaseWindow;
class GridList;
class Q7_IconTextButton;
class Q7_StaticText;

class WeaponsPanel : public BasePanel, public IWeaponsPanel {
  ZEL_DECLARE_CLASS(WeaponsPanel, XEntityClass)

 public:
  static constexpr float kColumns = 12.0f;
  static constexpr float kCellGap = 4.0f;
  // The button's icon (kGraphicID_GoldenDonkey) and its looks, ready and cooling down.
  static constexpr int32_t kDonkeyGraphic = 19;
  static constexpr uint32_t kReadyBoxStyle = 6, kCoolingBoxStyle = 7;
  static constexpr uint32_t kReadyIconColourSet = 9, kCoolingIconColourSet = 11;
  static constexpr float kDonkeyIconSize = 1.2f;
  // The ready icon's size swings around this by |0.5 sin(0.005 t)|, t the milliseconds of
  // logic time the panel has been given.
  static constexpr float kPulseBase = 1.0f;
  static float PulseScale(uint32_t timeMs);

  WeaponsPanel();
  ~WeaponsPanel() override;

  // The panel's own sides written over the record's, then the panel's set-up; 0x80000008 when
  // that fails.
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  ZelResult Setup(const BasePanelStruct* record);
  // The panel made from the record and placed under the record's parent; null for no record or
  // a failing set-up.
  static ZelPtr<WeaponsPanel> Create(BasePanelStruct* record);
  // The panel's box, then (on a screen) the title, the grid and, where the game offers the
  // Vavozu, its button.
  void CreateControls() override;
  // The base's; then the ready button's pulse, or the cooling one's time left.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The button released first.
  void CleanUp() override;
  // The ready button's press: the Vavozu asked for and the turn's weapon panel closed.
  void OnDonkeyPressed();
  // "m:ss" of the cooldown left after the elapsed fraction (0-1) of a cooldown of that many
  // seconds; minutes are not padded. The seconds left are clamped to 0..2^31-1.
  static XString FormatCooldown(double cooldownSeconds, double fraction);

  void AddWeaponItem(BaseGridStruct& record) override;
  void SelectWeapon(uint32_t weapon) override;
  uint32_t GetSelectedWeapon() const override;
  void HighlightWeapon(uint32_t weapon) override;
  void SetTitle(const char* key) override;
  void SetWeaponEnabled(uint32_t weapon, bool enabled) override;
  GridList* GetGrid() const override;
  Q7_StaticText* GetTitle() const;
  // Null where the game does not offer the Vavozu.
  Q7_IconTextButton* GetDonkeyButton() const;
  bool IsDonkeyReady() const { return m_DonkeyReady; }
  // The logic time the panel has been given, in milliseconds.
  uint32_t GetClock() const { return m_ClockMs; }

 private:
  void CreateDonkeyButton(BaseScreen& screen);

  ZelPtr<BaseWindow> m_Grid, m_Title, m_Donkey;
  bool m_DonkeyReady = false;
  // Logic time given to the panel, which paces the pulse.
  uint32_t m_ClockMs = 0;
};
