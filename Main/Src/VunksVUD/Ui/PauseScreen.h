// The in-game pause menu, and the nested pause that every screen over a running match takes.
//
// The nested pause (the three statics, defined with the toolkit in PauseScreenPause.cpp, so
// that everything from the game flow to the HUD's panels calls them directly): the first
// request stops the match through the game flow's pause count (with the pause tick, in game)
// and raises the open-prompt count; the last release lets it run again. A network game is
// never stopped, but each request still raises the open-prompt count and every release
// lowers it. Sounds in play pause at each request and resume once no pause is held. The unit
// counts the requests it was given and the open-prompt raises it made itself: a release with
// no request outstanding does nothing, and it lowers the open-prompt count only for a raise
// of its own, so a count held by a queued prompt is never taken away.
//
// The screen (its members in the Screens library): two pages sliding in from the right, the
// main one (continue, restart, options, quit) and the options one (music and effects toggles,
// the controls, how to play), a back button with the options page, an advert picture on the
// left. It takes the nested pause once and releases it on continue, restart or quit; a
// re-creation after the how-to-play screen finds the pause still held and opens on the
// options page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class BaseWindow;

class PauseScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(PauseScreen, XEntityClass)

 public:
  static constexpr const char* kName = "PauseScreen";
  // The "Misc" table's "pausetick".
  static constexpr uint32_t kPauseTickSound = 41;
  // No panel.
  static constexpr int32_t kNoPanel = 99999;
  enum Page : int32_t { kPageMain = 0, kPageOptions = 1 };

  // ---- The nested pause --------------------------------------------------------------------
  // true takes a pause, false releases one taken before (nothing when none is outstanding).
  static void SetGamePaused(bool paused);
  // The pause screen alive, null when none.
  static PauseScreen* GetInstance();
  // Whether the nested pause has stopped the match (also with no pause screen alive).
  static bool IsGamePaused();
  // The requests not released yet, and the open-prompt raises of the unit not lowered yet.
  static uint32_t GetOutstandingPauses();
  static uint32_t GetOwnPromptRaises();

  // ---- The screen --------------------------------------------------------------------------
  PauseScreen();
  ~PauseScreen() override;

  // Pushes the screen's entry and shows it.
  static void ScreenStackPush();
  // The text keys of its pages and its two prompts.
  static void CollectTextKeys(std::vector<std::string>& keys);

  // The template's, the pause (unless this screen's is held), the advert and back panels, the
  // page last shown and the hot-seat health bars hidden.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // The save file and the music and effects settings written; a pause this screen holds is
  // released when the screen goes other than to the how-to-play screen.
  void CleanUp() override;

  // The buttons.
  void ShowMainPage();
  void ShowOptionsPage();
  void ShowKeyboardControls();
  void OnContinue();
  void OnRestart();
  void OnRestartConfirmed();
  void OnQuit();
  void OnQuitConfirmed();
  void OnToggleMusic();
  void OnToggleSfx();
  void OnHowToPlay();
  void OnAdvert();

  // The pause a pause screen holds, released (the dimmer faded out); nothing when none holds
  // one. The game's tear-down calls it for a pause kept over the how-to-play screen.
  static void ReleaseHeldPause();
  // The page shown last (kept across the screens), and whether a pause screen holds its pause.
  static int32_t GetLastPage() { return s_LastPage; }
  static bool HoldsPause() { return s_HoldsPause; }

  int32_t GetMainPanel() const { return m_MainPanel; }
  int32_t GetOptionsPanel() const { return m_OptionsPanel; }
  int32_t GetBackPanel() const { return m_BackPanel; }
  int32_t GetAdvertPanel() const { return m_AdvertPanel; }
  // kNoPanel while no page is current.
  int32_t GetCurrentPage() const { return m_CurrentPage ? *m_CurrentPage : kNoPanel; }
  int32_t GetPauseBackHandlerId() const { return m_PauseBackHandler; }
  BaseWindow* GetMusicValue() const { return m_MusicValue.Get(); }
  BaseWindow* GetSfxValue() const { return m_SfxValue.Get(); }
  BaseWindow* GetPauseBackButton() const { return m_PauseBackButton.Get(); }
  BaseWindow* GetAdvert() const { return m_Advert.Get(); }

 private:
  void HideCurrentPage();
  void SetMainNavigation();
  void SetOptionsNavigation();
  // Takes this screen's handler off the back stack, then puts callback on (id kept).
  void ReplaceBackHandler(const ZelPtr<FrontEndCallback>& callback);
  void RemovePauseBackHandler();

  int32_t* m_CurrentPage = nullptr;
  int32_t m_AdvertPanel = kNoPanel;
  int32_t m_BackPanel = kNoPanel;
  int32_t m_MainPanel = kNoPanel;
  int32_t m_OptionsPanel = kNoPanel;
  ZelPtr<BaseWindow> m_MusicValue, m_SfxValue, m_PauseBackButton, m_Advert;
  EdgeId m_AlignEdge;
  int32_t m_PauseBackHandler = -1;
  // Set by the how-to-play push: the pause stays held for the screen made again afterwards.
  bool m_KeepPauseForHowToPlay = false;

  static inline int32_t s_LastPage = kPageMain;
  static inline bool s_HoldsPause = false;
  // The nested pause's records (PauseScreenPause.cpp).
  static PauseScreen* s_Instance;
  static bool s_GamePaused;
};
