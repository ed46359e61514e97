// The older menu of the single-player modes: a titled box of quick game, firing range, survival
// and campaign, each handed to the front-end manager. Registered with its own stack entry
// (FrontendMan::ShowSinglePlayer pushes it); no live menu opens it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"

class ListBox;

class SinglePlayerScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(SinglePlayerScreen, XEntityClass)

 public:
  static constexpr const char* kBoxName = "SinglePlayer";
  static constexpr float kItemWidth = 440.0f;

  SinglePlayerScreen();
  ~SinglePlayerScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  ListBox* GetBox() const { return m_Box.Get(); }

 private:
  ZelPtr<ListBox> m_Box;
};
