// The quick game in one step: the layout text "FrontEnd/QuickGame.txt" with its "Difficulty"
// list box, whose menu offers Beginner, Intermediate and Professional. A choice sets up the
// whole match (the player's team against one computer team of that difficulty, the second
// scheme of the save data) and asks the game flow for the game at once. Back returns to the
// screen below.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"

class QuickStartScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(QuickStartScreen, XEntityClass)

 public:
  // The layout text's number in the parser's table ("FrontEnd/QuickGame.txt").
  static constexpr int32_t kLayoutText = 193;
  static constexpr const char* kMenuBoxName = "Difficulty";
  // How far the box stands above where its layout puts it.
  static constexpr float kRaise = 5.0f;
  static constexpr float kItemHeight = 30.0f, kPadHeight = 5.0f;
  // The scheme every choice plays: the second of the save data's list.
  static constexpr uint32_t kSchemeIndex = 1;

  // One row of the menu and what its choice passes on.
  struct Choice {
    const char* item;
    const char* textKey;
    const char* label;    // of the usage event and the statistic
    uint32_t difficulty;  // 2 beginner, 1 intermediate, 0 professional
  };
  static const Choice kChoices[3];

  QuickStartScreen();

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  // The layout text, then the menu's rows and the back callback (none without the box).
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnBeginner() { Choose(kChoices[0]); }
  void OnIntermediate() { Choose(kChoices[1]); }
  void OnProfessional() { Choose(kChoices[2]); }

 private:
  static void Choose(const Choice& choice);
};
