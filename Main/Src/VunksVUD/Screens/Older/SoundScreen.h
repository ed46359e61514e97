// The older sound menu: the layout text's "Sound" list box with two five-step volume rows
// (music and sound effects) and "Accept". The steps are quarters of the save's volumes; Accept
// stores and applies them, and in the front end goes on through the auto-save screen. Leaving
// with steps that differ from the save asks whether to discard them; discarding puts back the
// two volumes only, so nothing else changed meanwhile (coins, cards, progress) is lost. A
// volume changed elsewhere while the screen is up replaces the steps shown. Holds the nested
// pause while it is up.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelPtr.h"

class ListBox;
class SaveGameData;

class SoundScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(SoundScreen, XEntityClass)

 public:
  // The layout text's number in the parser's table ("FrontEnd/OptionsSoundGFX.txt").
  static constexpr int32_t kLayoutText = 182;
  static constexpr const char* kBoxName = "Sound";
  static constexpr float kItemWidth = 265.0f, kItemHeight = 15.0f;
  static constexpr float kStepVolume = 0.25f;

  SoundScreen();
  ~SoundScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // trunc(volume x 4), within 0..4 (a volume out of range or not a number gives the nearest
  // end, 0 for not a number).
  static int32_t StepOf(float volume);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnAccept();
  void OnBack();
  void DiscardChanges();
  // The two steps shown, heard at once as quarters of full volume; the save keeps its volumes
  // until Accept. The menu's volume rows take no change callback, so nothing calls these while
  // a step moves: a change is heard only once accepted.
  void OnVolumeChanged();
  static void ApplyVolumeSteps(int32_t musicStep, int32_t sfxStep);

  int32_t GetMusicStep() const { return m_MusicStep; }
  int32_t GetSfxStep() const { return m_SfxStep; }
  ListBox* GetBox() const { return m_Box; }
  SaveGameData* GetCopy() const { return m_Copy.Get(); }

 private:
  // The live save data, null without one.
  static SaveGameData* LiveSave();
  // The copy taken again from the live save and the steps read from its volumes.
  void TakeCopy();

  ListBox* m_Box = nullptr;  // found in the layout; the window tree holds it
  int32_t m_MusicStep = 0, m_SfxStep = 0;
  ZelPtr<SaveGameData> m_Copy;
};
