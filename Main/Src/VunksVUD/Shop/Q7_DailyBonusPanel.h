// The daily bonus: the panel that greets a signed-in player with the day's reward, the week's
// strip of seven days (ticks before today, today's reward pictured, locks after), a randomly
// dressed Vunk and an Accept button; on the seventh day Accept first tells of the card bonus
// pack. The reward was credited when it arrived: the panel shows what the award reader credits
// and nothing else, and credits, saves and sends nothing itself. Only amounts and the names of
// defined packs reach the screen, never the text as the web service sent it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/PanelStruct_DailyBonus.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticText;
class Q7_VunkControl;

class Q7_DailyBonusPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_DailyBonusPanel, XEntityClass)

 public:
  static constexpr uint32_t kDaysInCycle = 7;
  // Pictures of the strip (front-end graphic ids).
  static constexpr int32_t kGraphicWip = 0, kGraphicBronzeMini = 1, kGraphicSilverMini = 3, kGraphicGoldMini = 5,
                           kGraphicGift = 17, kGraphicLocked = 25, kGraphicTick = 135, kGraphicCoinIcon = 153;

  // What the figure wears: its class and the three accessories (empty: none).
  struct FigureLook {
    uint32_t vunkClass = 0;
    XString hat, glasses, moustache;
  };

  Q7_DailyBonusPanel();
  ~Q7_DailyBonusPanel() override;

  using BasePanel::Setup;
  // 0x80000008 for a record of another type or one the base refuses.
  ZelResult Setup(const BasePanelStruct& record) override;
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;
  // Accept and the back key: on day 7 the card-pack pop-up first, else the panel hides and the
  // closed callback runs.
  void OnAccept();

  // The reward's line: the coin text with the amount for a name beginning "coin", "%d %s" of
  // the amount and the pack's name for one beginning "CardPack", else empty.
  static XString GetRewardText(int32_t amount, const XString& name);
  // Today's picture for an exact name: "coins" 153, "bronzecard" 1, "silvercard" 3, "goldcard" 5,
  // "gift" 17, any other 0.
  static int32_t GetRewardGraphic(const XString& name);
  // The seven draws of the local generator, in order: class, then a test and a pick for the
  // hat, the glasses and the moustache (a pick only after a passed test).
  static FigureLook DrawFigureLook();
  // The strip's fractions of the panel width: day i's box width and left edge, and the label's
  // width.
  static float BoxWidth(uint32_t i);
  static float BoxLeft(uint32_t i);
  static float LabelWidth();

  // The text keys the panel shows.
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t GetDay() const { return m_Day; }
  const XString& GetTodayText() const { return m_TodayText; }
  const std::vector<XString>& GetRewardNames() const { return m_RewardNames; }
  const std::vector<int32_t>& GetRewardAmounts() const { return m_RewardAmounts; }
  int32_t GetBackHandlerId() const { return m_BackHandlerId; }
  int32_t GetTodayGraphic() const { return m_TodayGraphic; }
  const FigureLook& GetFigureLook() const { return m_Look; }
  Q7_VunkControl* GetFigure() const { return m_Figure.Get(); }

 private:
  // A named edge: base + fraction x the panel's height (vertical, unless byWidth) or width; an
  // edge of that name already live keeps its first definition.
  void Edge(const char* name, const char* base, bool vertical, float fraction, bool byWidth = false);
  void AddEdges();
  void AddTexts(BaseScreen& screen);
  void AddStrip(BaseScreen& screen);
  void AddFigure(BaseScreen& screen);
  void AddCloseButton(BaseScreen& screen);

  ZelPtr<FrontEndCallback> m_ClosedCallback;
  uint32_t m_Day = 0;
  int32_t m_BackHandlerId = -1;
  XString m_TodayText;
  std::vector<XString> m_RewardNames;
  std::vector<int32_t> m_RewardAmounts;
  int32_t m_TodayGraphic = kGraphicCoinIcon;
  bool m_CardFan = false;
  FigureLook m_Look;
  ZelPtr<BaseWindow> m_TitleText, m_TodayTextControl, m_LastText, m_CloseButton;
  ZelPtr<Q7_VunkControl> m_Figure;
  XString m_TopName, m_BottomName, m_LeftName, m_RightName;
  // The named edges the controls are bound to, held while the panel lives.
  std::vector<EdgeId> m_Edges;
};
