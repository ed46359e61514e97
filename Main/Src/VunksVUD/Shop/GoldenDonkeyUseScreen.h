// The first-use picture of the Zozodo Vavozu: an overlay over the match, opened by the turn
// logic the first time the power-up is launched with an input method, that shows how it is
// launched and steered with that method. The match is paused and dimmed while it is up; the
// back action closes it and play goes on.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class GoldenDonkeyUseScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(GoldenDonkeyUseScreen, XEntityClass)

 public:
  static constexpr const char* kName = "GoldenDonkeyUseScreen";
  // The pictures by input method: the keyboard and mouse (1), a pad (2 to 6), touch (any other).
  static constexpr int32_t kGraphicDPad = 272, kGraphicJoypad = 331, kGraphicTouch = 210;

  GoldenDonkeyUseScreen();
  ~GoldenDonkeyUseScreen() override;

  // Pushes the screen's entry and shows it.
  static void ScreenStackPush();
  // The picture for an input method.
  static int32_t UsageGraphicFor(int32_t inputMethod);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;

  BaseWindow* GetBox() const { return m_Box.Get(); }
  BaseWindow* GetPicture() const { return m_Picture.Get(); }
  // How many logic updates the screen has had.
  uint32_t GetLogicUpdateCount() const { return m_LogicUpdates; }

 private:
  ZelPtr<BaseWindow> m_Box, m_Picture;
  std::vector<EdgeId> m_Edges;
  bool m_Paused = false;
  uint32_t m_LogicUpdates = 0;
};
