// One line of text over a background box, with a country flag to the left of the text: the
// team health bars show a team's name and flag in one, and the turn hand-over its new-turn line.
// The text and the flag are made by the first SetText (Initialize runs one); the flag's picture
// is handed over at the logic update after each SetText. A flag id of 0, or one past the country
// table (team lists reach a match from peers), shows no flag.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/DeferredFlag.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class MenuBox;
class Q7_RecyclableStaticGraphic;
class Q7_StaticText;

class Q7_HotSeatTextBox : public BaseWindow {
  ZEL_DECLARE_CLASS(Q7_HotSeatTextBox, XEntityClass)

 public:
  static constexpr uint8_t kBoxLayer = 21, kTextLayer = 20, kFlagLayer = 28;
  // The flag's raise over the text's centre, as a fraction of the text's height (86 / 512).
  static constexpr float kFlagRaise = 0.16796875f;

  // The texts of the hand-over's new-turn line, which stands in one of these boxes: a human
  // team's (with %TeamName%) and what follows a computer team's name ("%s %s").
  static constexpr const char* kPlayerTurnText = "Com.HotSeat.Player";
  static constexpr const char* kComputerTurnText = "Text.AIGetReady1";
  static void CollectTextKeys(std::vector<std::string>& keys) {
    keys.push_back(kPlayerTurnText);
    keys.push_back(kComputerTurnText);
  }

  Q7_HotSeatTextBox();
  ~Q7_HotSeatTextBox() override;
  static Q7_HotSeatTextBox* Cast(BaseWindow* window) { return dynamic_cast<Q7_HotSeatTextBox*>(window); }

  void Initialize() override;
  // Gives the flag its picture once it shows none; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Lays the box, the text and the flag out again after a move or resize.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }

  // The text, shown as it stands (not a text key), and the flag beside it.
  void SetText(const char* text, uint32_t flagId);
  void SetLayer(uint8_t layer);
  // The box and the text; the flag only for a flag id.
  void Show() override;
  void Hide();
  // The flag's size and position from the text control's.
  void PlaceFlag();

  uint32_t GetFlagId() const { return m_FlagLoad.GetCountry(); }
  bool ShowsFlag() const { return GetFlagId() != 0; }
  const XString& GetFlagPicture() const { return m_FlagLoad.GetPicture(); }
  XVector2f GetFlagSize() const { return m_FlagSize; }
  XVector3 GetFlagPosition() const { return m_FlagPosition; }
  MenuBox* GetBox() const { return m_Box.Get(); }
  Q7_StaticText* GetText() const { return m_Text.Get(); }
  Q7_RecyclableStaticGraphic* GetFlag() const { return m_Flag.Get(); }

 private:
  void CreateChildren(const char* text, bool flagShown);

  DeferredFlag m_FlagLoad;
  XVector2f m_FlagSize{0, 0};
  XVector3 m_FlagPosition{0, 0, 0};
  // What the last graphic update laid out, to see a move or a resize.
  XVector3 m_PlacedPosition{0, 0, 0};
  XVector2f m_PlacedSize{-1, -1};
  ZelPtr<MenuBox> m_Box;
  ZelPtr<Q7_StaticText> m_Text;
  ZelPtr<Q7_RecyclableStaticGraphic> m_Flag;
};
