// The older options menu: two framed boxes of entries (teams and game styles; settings and how
// to play), each leading to a screen of the front end, with two idling Vunks beside the upper
// box. The Vunks' clips are cosmetic and drawn from the local generator, never the game's.
// Registered with its own stack entry ("OptionsScreen"); the older start screen and the older
// load and save menu open it, and no live menu opens those.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"

class BaseMesh;
class ListBox;

class OptionsScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(OptionsScreen, XEntityClass)

 public:
  // "FrontEnd/Options.txt" in the parser's table.
  static constexpr int32_t kLayoutText = 178;
  static constexpr const char* kTeamsBox = "ManageStylesTeam";
  static constexpr const char* kHelpBox = "OptionsHowTo";
  static constexpr uint32_t kClipCount = 14;
  // The clips a Vunk idles through; "LookPlayer" stands twice, so it comes twice as often.
  static constexpr const char* kClipNames[kClipCount] = {
      "Breathe", "Talk",       "LookFwdDown", "ScratchHead", "Taunt", "InflateHead", "Daft",
      "LookPlayer", "LookPlayer", "Moustache", "Sneeze",      "Doh",   "LookFwdUp",   "Wave"};
  static constexpr const char* kVunkMesh = "Soldier";
  static constexpr int32_t kVunkBin = 30;
  static constexpr float kVunkScale = 7.0f;
  static constexpr float kVunkX = 180.0f, kVunkY = -18.0f;

  OptionsScreen();
  ~OptionsScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void CleanUp() override;

  // The Vunk of a side (0 left, 1 right), null when none was made.
  BaseMesh* GetVunk(uint32_t side) const { return side < 2 ? m_Vunks[side].Get() : nullptr; }
  int32_t GetClipIndex(uint32_t entry) const { return entry < kClipCount ? m_Clips[entry] : -1; }

 private:
  void FillTeamsBox(ListBox* box);
  void FillHelpBox(ListBox* box);
  void MakeVunks(ListBox* box);
  // A clip of the table, drawn from the local generator, started on the Vunk.
  void PlayRandomClip(BaseMesh* vunk);
  void PlayClip(BaseMesh* vunk, int32_t clip);

  ZelPtr<BaseMesh> m_Vunks[2];
  int32_t m_Clips[kClipCount];
};
