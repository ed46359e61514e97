// The common base of the screens on which a team gets its hand before its first turn: the ten
// slots of the hand being built (-1 for an empty one, used slots packed from slot 0) and the
// ready flag the derived screen sets once the hand is final. The screen never gives the hand to
// the cards manager: the turn logic polls it, takes the hand and closes the screen.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/HandScreens.h"
#include "XBase/ZelPtr.h"

class FrontEndCallback;
class GridList;

class BaseHandScreen : public BaseScreen, public HandScreen {
  ZEL_DECLARE_CLASS(BaseHandScreen, XEntityClass)

 public:
  BaseHandScreen();
  ~BaseHandScreen() override;

  // The base's set-up, then every slot empty and the flag clear.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void GetHand(int32_t hand[kHandSize]) const override;
  bool IsHandReady() const override { return m_Ready; }
  void Close() override;

 protected:
  // A plain panel of the hand screens on the four edges named, sliding on slide in 150 ms, with
  // box style 1 and no fade.
  int32_t AddSlidingPanel(const char* name, const char* top, const char* bottom, const char* left, const char* right,
                          const char* slide);
  // The hand's row "HandGridBox" on the panel's "HandPanelEdge_*" edges: ten blank card cells
  // with ids 0-9, each pressed through press(slot) when press is given.
  ZelPtr<GridList> AddHandRow(int32_t panel, ZelPtr<FrontEndCallback> (*press)(BaseHandScreen*, uint32_t) = nullptr);

  int32_t m_Hand[kHandSize];
  bool m_Ready = false;
};
