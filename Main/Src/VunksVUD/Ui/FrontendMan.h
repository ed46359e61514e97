// The front end's navigation: one screen shown at a time from a stack of entries (showing an
// entry destroys the current screen and creates the entry's screen afresh from its class id),
// a stack of back handlers that the back key runs, the exit prompt when there is none, and the
// queue in which every front-end callback waits for the manager's next update. It also owns
// the six clip regions of scrolling lists and plays the front-end sounds. One manager at a
// time, behind the global pointer: the front end's, or the one inside a match.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Framework/PadState.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelGuid.h"
#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"

class IXCamera;
class PanelStruct_PopUp;
class XScissorMode;
class XSceneFunc;
class SoundInstance;

// A panel slot of a screen (200 to 209 for pop-ups); 99999 names no panel.
enum enumScreenIndex : uint32_t { kScreenIndexNone = 99999 };

// The pending callbacks in the order queued. A ring that grows when it fills (the order kept),
// so no callback is ever lost or overwritten.
class CallbackQueue {
 public:
  static constexpr uint32_t kInitialCapacity = 10;
  CallbackQueue();

  // Adds a reference; null is ignored.
  void Push(FrontEndCallback* callback);
  // Runs the pending callbacks in order, each held while it runs; callbacks queued meanwhile
  // run in their turn.
  void Run();
  // Releases every pending callback without running it.
  void Empty();
  // Releases, without running them, the pending callbacks whose receiver is that object: a
  // receiver that goes takes its calls with it (callbacks never count their receiver). The
  // others keep their order; safe while the queue runs.
  void RemoveCallbacksFor(const void* receiver);
  bool IsEmpty() const { return m_Read == m_Write; }
  uint32_t GetPendingCount() const;
  // Whether a pending callback's sender name is exactly text.
  bool IsQueued(const char* text) const;
  uint32_t GetCapacity() const { return static_cast<uint32_t>(m_Slots.size()); }

 private:
  void Grow();

  std::vector<ZelPtr<FrontEndCallback>> m_Slots;
  uint32_t m_Read = 0;
  uint32_t m_Write = 0;
  bool m_Grown = false;
};

class FrontendMan : public BaseManager {
  ZEL_DECLARE_CLASS(FrontendMan, XEntityClass)

 public:
  static constexpr uint32_t kScreenStackSize = 10;
  static constexpr uint32_t kBackStackSize = 10;
  static constexpr uint32_t kClipRegionCount = 6;
  static constexpr uint32_t kUpdateMs = 20;
  // Bit 27 of the pad's buttons: the pause button.
  static constexpr uint32_t kPauseButton = 0x08000000;

  // A screen-stack entry: the screen's name (by convention its class name) and class id.
  // Create shows it: the queue emptied, the current screen destroyed, the entry's screen
  // created, initialised and made the manager's child. An entry whose screen needs arguments
  // derives and hands them over in Prepare, before the screen initialises.
  class ScreenStack {
   public:
    ScreenStack(const char* name, const _ZELGUID& clsid) : m_Name(name), m_ClassId(&clsid) {}
    virtual ~ScreenStack() = default;
    ScreenStack(const ScreenStack&) = delete;
    ScreenStack& operator=(const ScreenStack&) = delete;
    virtual void Create();
    const XString& GetName() const { return m_Name; }
    const _ZELGUID& GetClassId() const { return *m_ClassId; }

   protected:
    // The new screen, after construction and before Initialize.
    virtual void Prepare(BaseScreen* screen) { (void)screen; }

   private:
    friend class FrontendMan;
    XString m_Name;
    const _ZELGUID* m_ClassId;
  };

  // The entry of the generic push of screen class T.
  template <class T>
  class ScreenStackT : public ScreenStack {
   public:
    using ScreenStack::ScreenStack;
  };

  // A back handler: its callback, the top screen-stack name when it was added (empty while the
  // stack was empty) and its id (0-9; -1 when free).
  struct BackStack {
    ZelPtr<FrontEndCallback> callback;
    XString screenName;
    int32_t id = -1;
  };

  // One line of the results list: the text (already localised, or empty), a number or colour,
  // and what kind of line it is.
  struct Stat {
    XString text;
    uint32_t value = 0;
    uint32_t kind = 0;
  };


  FrontendMan();
  ~FrontendMan() override;

  // Null while there is no manager.
  static FrontendMan* GetInstance() { return s_Instance; }
  // Set by Initialize and cleared by CleanUp: the online services read it.
  static bool IsFrontEndActive() { return s_FrontEndActive; }

  // ---- Task operations ---------------------------------------------------------------------
  // The pending sign-in, the queue, then a pending back request; 20 ms to the next call.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // Nothing while a save prompt is outstanding; else the prompt screen (when busy) or the
  // current screen gets the input with the current player; then the pause pad is refreshed.
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override;
  uint32_t GetUpdateType() override;
  void Initialize() override;
  void CleanUp() override;

  // ---- Screen stack ------------------------------------------------------------------------
  // Takes ownership of entry; a full stack refuses it (logged) and deletes it.
  void PushScreenStack(ScreenStack* entry);
  // The nested logic update, a prune, then Create of the top entry (unless the nested update
  // created a screen itself). An empty stack does nothing (logged).
  void ShowTopScreen();
  void ShowTopScreenIfAny();
  // Deletes the top entry and prunes; the current screen stays. Empty: nothing (logged).
  void PopScreenStack();
  void ClearScreenStack();
  // Null for an empty stack or an empty name.
  const char* GetTopScreenName() const;
  uint32_t GetScreenStackDepth() const { return m_ScreenStackDepth; }
  const ScreenStack* GetScreenStackEntry(uint32_t i) const {
    return i < m_ScreenStackDepth ? m_ScreenStack[i] : nullptr;
  }
  // Empties the queue without running it, then removes every child task (the screen).
  void DestroyCurrentScreen();
  // Null when there is none or it is paused.
  BaseScreen* GetCurrentScreen() const;
  // With the trace on, a screen that becomes current prints "frontend screen <class name>".
  void SetCurrentScreen(BaseScreen* screen);
  void ClearCurrentScreen(BaseScreen* screen) {
    if (m_CurrentScreen == screen) m_CurrentScreen = nullptr;
  }
  // Screens call it from their constructors (true) and destructors (false): nothing happens.
  static void OnScreenConstructed(bool constructed) { (void)constructed; }
  // Creates the screen of entry (Create's steps). Null, logged, when the class cannot be made.
  BaseScreen* CreateEntryScreen(ScreenStack& entry);
  // The screens created through entries so far.
  uint32_t GetScreensCreated() const { return m_ScreensCreated; }

  // The match's helpers over the stack: the named class's entry (its id found by name) pushed
  // without showing, unless one of that name is on the stack; true when pushed.
  bool PushScreenOnce(const char* name);
  bool IsScreenOnStack(const char* name) const;
  // Takes the topmost entry of that name off the stack (the screen closed); false when none.
  bool RemoveScreen(const char* name);

  // ---- Back stack --------------------------------------------------------------------------
  // The new handler's id (the smallest free one), or -1 for a null callback or a full stack.
  int32_t PushBackHandler(const ZelPtr<FrontEndCallback>& callback);
  // Removes the handler of that id; nothing for an id no handler carries or above 9.
  void RemoveBackHandler(uint32_t id);
  // Removes every handler added while a screen was on the stack.
  void PruneBackStack();
  void ClearBackStack();
  uint32_t GetBackStackDepth() const { return m_BackStackDepth; }
  const BackStack& GetBackStackEntry(uint32_t i) const { return m_BackStack[i < kBackStackSize ? i : 0]; }
  // The back key: run by the next logic update.
  void RequestBack() {
    m_BackRequested = true;
    ++m_BackRequests;
  }
  bool IsBackRequested() const { return m_BackRequested; }
  uint32_t GetBackRequests() const { return m_BackRequests; }

  // ---- Callback queue ----------------------------------------------------------------------
  void QueueCallback(FrontEndCallback* callback) { m_Queue.Push(callback); }
  // Every window calls it as it goes (see CallbackQueue::RemoveCallbacksFor).
  void RemoveCallbacksFor(const void* receiver) { m_Queue.RemoveCallbacksFor(receiver); }
  bool IsCallbackQueued(const char* text) const { return m_Queue.IsQueued(text); }
  const CallbackQueue& GetCallbackQueue() const { return m_Queue; }

  // ---- Prompts and pop-up buttons ----------------------------------------------------------
  void SetPromptOpen() { m_PromptOpen = true; }
  bool IsPromptOpen() const { return m_PromptOpen; }
  bool IsPopUpShowing() const { return m_PopUpShowing; }
  void SetPopUpShowing(bool showing) { m_PopUpShowing = showing; }
  uint32_t GetPopUpCounter() const { return m_PopUpCounter; }
  bool IsSuppressingInvites() const { return m_SuppressInvites; }
  void SetSuppressInvites(bool on) { m_SuppressInvites = on; }
  // A pop-up button: hides its panel, removes its back handler, plays a sound, and the prompt
  // is no longer open.
  void OnPopUpButton(enumScreenIndex panel, uint32_t backId, bool positive);
  // The exit prompt's "Yes": the application is asked to quit.
  void ExitApplication();
  // True while the manager has an in-game overlay open (the pause screen, the golden-donkey
  // use screen): the match's input waits meanwhile.
  bool IsOverlayOpen() const { return m_OverlayOpen; }
  void SetOverlayOpen(bool open) { m_OverlayOpen = open; }
  const PadState& GetPausePad() const { return m_PausePad; }

  // The text keys the manager shows.
  static void CollectTextKeys(std::vector<std::string>& keys);

  // ---- Front-end sounds (bank "Misc") ------------------------------------------------------
  void PlayCursorSelectSound();
  void PlaySelectSound();
  void PlayHighlightSound();
  void PlayToggleSound();
  void PlayNegativeSound();
  void PlayRejectSound();
  void PlayPopUpRejectSound();
  // "Notification" (entry 150): the bell's chime.
  void PlayNotificationSound();
  // Any entry of the bank (the main menu's logo sting is 179).
  void PlayFrontEndSound(uint32_t index) { PlayMiscSound(index); }

  // ---- Clip regions ------------------------------------------------------------------------
  // A free region of group g (0 on a screen, 1 in a panel): 3g, 3g + 1 or 3g + 2; with all
  // three held, 3g is shared (logged). Each region counts its holders.
  uint32_t AllocateClipRegion(uint8_t group);
  // One holder lets the region go; free again when none holds it.
  void FreeClipRegion(uint32_t region);
  // What a window inside the region adds to its scene bin; 0 for a bad index.
  int32_t GetClipRegionBinOffset(uint32_t region) const;
  // The region's rectangle from a centre (display-centre origin, y up) and a size.
  void SetClipRegionRect(uint32_t region, float centreX, float centreY, float width, float height);
  // Whether the rectangle overlaps the region, trimmed to the overlap when it does.
  bool ClipToRegion(uint32_t region, float& centreX, float& centreY, float& halfX, float& halfY, float offsetX,
                    float offsetY) const;
  bool IsClipRegionInUse(uint32_t region) const { return region < kClipRegionCount && m_Clip[region].holders > 0; }
  uint32_t GetClipRegionHolders(uint32_t region) const {
    return region < kClipRegionCount ? m_Clip[region].holders : 0;
  }
  XScissorMode* GetClipRegionMode(uint32_t region) const;
  XScissorMode* GetScissorOffMode() const;
  uint8_t GetClipRegionPrepBin(uint32_t region) const;
  uint8_t GetClipRegionCleanupBin(uint32_t region) const;

  // ---- Pop-ups ----------------------------------------------------------------------------
  // The front end's message box: a numbered pop-up panel ("PopUp%d" on the edges
  // "PopUpNotificationLeft%d" ... "Bottom%d") that slides in from the left onto 10-90 % of the
  // display's width and 20-80 % of its height, in the screen's first free panel slot, with a
  // back handler. Only a second text: it becomes the first (its callback too when the first is
  // empty). No text: one invisible button over the whole screen. Each button closes the pop-up
  // (positive for button 0, the rightmost), then runs its callback. The back key presses
  // button 1 of two or button 0 of one when backPressesButton, else it only plays the reject
  // sound. Null fonts are "SmallFont". A null screen shows nothing (one warning line); without
  // a free slot nothing is shown and no back handler added. traceKey: the key a message already
  // looked up was made from, which the trace names (null: the message).
  static void PopUpNotification(BaseScreen* screen, const char* titleKey, const char* messageKey,
                                const char* firstText, ZelPtr<FrontEndCallback>& firstCallback,
                                const char* secondText, ZelPtr<FrontEndCallback>& secondCallback,
                                const char* titleFont, const char* messageFont, const char* buttonFont,
                                bool backPressesButton, const char* traceKey = nullptr);
  // Three buttons (0 rightmost, positive; 1 and 2 negative); the back key presses button 2.
  static void PopUpNotification(BaseScreen* screen, const char* titleKey, const char* messageKey,
                                const char* firstText, ZelPtr<FrontEndCallback>& firstCallback,
                                const char* secondText, ZelPtr<FrontEndCallback>& secondCallback,
                                const char* thirdText, ZelPtr<FrontEndCallback>& thirdCallback,
                                const char* titleFont, const char* messageFont, const char* buttonFont,
                                bool backPressesButton);
  // The taller pop-up of the version prompt (10-90 % of the height), the two buttons with
  // their icons: the negative choice on the right (button 0), which the back key presses.
  // messageKey: the key message was made from, which the trace names (null: the message).
  static void PopUpVersionNotification(BaseScreen* screen, const char* titleKey, const char* message,
                                       const char* positiveText, const ZelPtr<FrontEndCallback>& positiveCallback,
                                       const char* negativeText, const ZelPtr<FrontEndCallback>& negativeCallback,
                                       const char* messageKey = nullptr);
  // Offers the newest version (CommonGameData::GetLatestAppVersion) on the current screen,
  // unless a prompt is open; a version that is no finite number is logged and not offered.
  void ShowNewVersionPrompt();
  // body with its token "VersionNum" replaced by the version, written as %g writes it between
  // a light-green colour mark-up and the default colour's.
  static XString FormatNewVersionMessage(const char* body, float version);
  // Opens the configured store page; nothing (logged) when none is configured.
  void OpenStorePage();
  // Once a logic update: a game invitation from the server (type 7) is counted while a match
  // is being entered, played or left, and announced in a pop-up once none is and no pop-up is
  // showing (one: its player's text, several: their number, a fresh one outside a match: the
  // server's text). Held back while an online game list suppresses invitations. Server texts
  // are kept to kMaxInviteTextBytes (cut on a character boundary) and shown as they stand.
  void UpdateInviteNotification();
  static constexpr uint32_t kMaxInviteTextBytes = 255;
  // The invitations counted during a match, for whichever manager comes next.
  static uint32_t GetPendingInviteCount() { return s_PendingInviteCount; }
  static const std::string& GetPendingInviteText() { return s_PendingInviteText; }
  static void ClearPendingInvites() {
    s_PendingInviteCount = 0;
    s_PendingInviteText.clear();
  }
  // The invitation's message from the texts of "FEText.OneInvite" and "FEText.NumerousInvites":
  // one counted (the player's text for %player%), several (their number for %number%), or
  // none (a fresh one: the server's text), every server text escaped so it shows as it stands.
  static XString FormatInviteMessage(const char* oneInvite, const char* numerousInvites, uint32_t count,
                                     const std::string& player, const std::string& fresh);
  // The invitation's "FEText.GoToAsyncScreen": the asynchronous-games screen.
  void GoToAsyncScreen();
  // The version prompt's texts.
  static constexpr const char* kNewVersionTitleKey = "FEText.NewVersionAvailable.Title";
  static constexpr const char* kNewVersionBodyKey = "FEText.NewVersionAvailable.Body";
  static constexpr const char* kNewVersionGetKey = "FEText.NewVersionAvailable.Get";
  static constexpr const char* kNewVersionLaterKey = "FEText.NewVersionAvailable.Later";
  // The daily bonus: a modal panel made by class id (CLSID_Q7_DailyBonusPanel) that slides
  // down from above the top of screen onto 70 % of the display's height, 7.5 % of its width in
  // from each side, and is removed once hidden. It holds the day, a copy of the reward list
  // and a reference to the callback. Nothing is shown, with one log line, for a null screen
  // or a reward list longer than kMaxDailyBonusRewards bytes; nothing either without a free
  // panel slot or when the panel refuses the record. The four edges are fixed names: a second
  // bonus while the first is up shares them.
  static constexpr uint32_t kMaxDailyBonusRewards = 1024;
  static void PopUpDailyBonus(int32_t day, const XString& rewards, const ZelPtr<FrontEndCallback>& callback,
                              BaseScreen* screen);

  // ---- Into and out of a match ------------------------------------------------------------
  // The names of the screen-stack entries these operations push.
  static constexpr const char* kResultsScreenName = "ResultsScreen";
  static constexpr const char* kAutoSaveScreenName = "AutoSaveScreen";
  static constexpr const char* kPauseScreenName = "PauseScreen";
  static constexpr const char* kGoldenDonkeyUseScreenName = "GoldenDonkeyUseScreen";
  // The end of a match: the pause screen closed, then the results screen pushed and shown with
  // a copy of the list and its three callbacks: next mission (the game restarted for the next
  // mission, then the auto-save notice), retry (the game restarted afresh) and quit (the
  // auto-save notice). Without a results screen that can be made, back to the front end.
  void ShowResults(const std::vector<Stat>& stats);
  // Pushes a results entry ("ResultsScreen") for the screen class, which the entry hands a
  // copy of the list and the three callbacks (next mission, retry, quit; each may be null)
  // whenever it makes the screen; then shows it.
  void PushResultsEntry(const _ZELGUID& clsid, const std::vector<Stat>& stats, ZelPtr<FrontEndCallback> nextMission,
                        ZelPtr<FrontEndCallback> retry, ZelPtr<FrontEndCallback> quit);
  // Pushes and shows the auto-save notice.
  void ShowAutoSaveScreen();
  // Asks the game flow to go back to the front end.
  void ReturnToFrontEnd();
  // The pause screen over a match: the HUD hidden, overlay open set, the fade stopped, the
  // queue emptied and the current screen removed, then the pause screen pushed and shown. A
  // pause screen that cannot be made is logged and its entry pushed once, nothing else done,
  // so the match goes on.
  void OpenPauseScreen();
  // Overlay open cleared; with a pause screen alive it goes (its entry popped) and the screen
  // under it is shown again, created afresh.
  void ClosePauseScreen();
  // The golden donkey's use screen, opened as the pause screen is; its close shows nothing in
  // its place.
  void OpenGoldenDonkeyUseScreen();
  void CloseGoldenDonkeyUseScreen();
  // The results screen's next mission and retry: the running game restarted.
  void RestartGame();
  void RestartGameFresh();

 private:
  // The pause button, once the pause pad has been refreshed: newly released in a match whose
  // turn timer shows, with no overlay open, and as the match allows it.
  void UpdatePauseButton();
  // Steps of the two overlays: false (logged, the entry pushed once) when the screen cannot be
  // made; otherwise the HUD hidden, overlay open, no fade, no screen, then the screen shown.
  bool OpenOverlay(const char* name, const _ZELGUID& clsid);

 public:

  // ---- Front-end flows (FrontendManFrontEndFlows.cpp) --------------------------------------
  // The single-player choice of the play menus.
  enum GameSelection : uint32_t {
    kSelectQuickGame = 0,
    kSelectPractice = 1,
    kSelectSurvival = 2,
    kSelectCampaign = 3,
    kSelectPassAndPlay = 4,
  };
  // Opens the front end on the return screen the last match left in the game feedback, which
  // reads the main menu afterwards: the title screen; the next tutorial or campaign mission
  // set up and started at once, without a screen; or the main menu with the set-up screen of
  // the mode last played on top (the campaign's with the advert check and, once, the reward
  // for finishing the campaign).
  void OpenFrontEndScreens();
  // The front end's view: from (0, 0, 59) towards (0, 0, 58) with y up. Nothing for null.
  static void SetFrontEndCamera(IXCamera* camera);
  // Called with each screen's stack name as it is built from its stack entry, before it builds
  // its windows (null: none). The program's test runs seed the presentation draws there.
  using ScreenBuildObserver = void (*)(const char* name);
  static void SetScreenBuildObserver(ScreenBuildObserver observer);
  // The front end's trace (the program's /TRACE:frontend): one line on standard output when a
  // screen becomes current ("frontend screen <class name>") and one for each pop-up shown
  // ("frontend popup <message key>"). Off by default; the log is the same either way.
  static void SetTrace(bool on);
  static bool IsTracing();
  // Told of each trace line after it is printed (what: "screen" or "popup"); null: none.
  using TraceObserver = void (*)(const char* what, const char* name);
  static void SetTraceObserver(TraceObserver observer);
  // Opens the set-up screen of the selection; a value above 4 does nothing.
  void SelectLocalGame(uint32_t selection);
  // As SelectLocalGame, but without a team of the player's own the create-a-team prompt
  // comes instead. The screen is not used.
  void SelectSinglePlayerGame(uint32_t selection, BaseScreen* screen);
  // Asks on the current screen whether to make a team now; "Yes" runs OnCreateTeamYes.
  void ShowCreateTeamPrompt(BaseScreen* screen);
  // The team settings, asked to start by creating a team.
  void OnCreateTeamYes();
  // The menus' shortcuts: each pushes its screen's entry and shows it (the help, game-style
  // and team-settings ones after a usage event).
  void ShowQuickStart();
  void ShowPracticeScreen();
  void ShowAsyncScreen();
  void ShowLegacyOptions();
  void ShowSinglePlayer();
  void ShowCredits();
  void ShowOptions();
  void ShowHowToPlay();
  void ShowGameStyles();
  void ShowTeamSettings();
  // The older screens' shortcuts, which no live menu calls: the sound volumes, the game
  // settings, the movie list and the download box; and what the load and save menu reports
  // when it has loaded or saved (nothing more happens).
  void ShowSoundScreen();
  void ShowSettingsScreen();
  void ShowMoviesSelect();
  void ShowDownloadContent();
  void OnSaveLoadDone() {}
  // Pushes the entry of the screen class named name (its class name by convention) and shows
  // it: the current screen goes, that one is created afresh.
  void PushAndShowScreen(const char* name, const _ZELGUID& clsid);
  // The same, unless the class is no screen that can be made: showing such an entry would take
  // the current screen away and put nothing in its place, so it is logged and the current
  // screen stays. False when nothing was pushed.
  bool PushAndShowScreenIfBuilt(const char* name, const _ZELGUID& clsid);
  // The same for an entry of its own (one carrying the screen's values), which the manager
  // takes: deleted at once when its class is no screen that can be made.
  bool PushAndShowEntryIfBuilt(ScreenStack* entry);

 private:
  struct ClipRegion {
    XScissorMode* mode = nullptr;  // one reference
    uint32_t holders = 0;
    uint8_t prepBin = 0;
    uint8_t cleanupBin = 0;
  };

  static void QueueHandler(FrontEndCallback* callback);
  // What a pop-up's caller puts into the record once the frame is made: the buttons and their
  // callbacks (from the two dismissals: pressed positive, pressed negative) and fonts; it
  // answers the back key's callback.
  using FillPopUp = std::function<ZelPtr<FrontEndCallback>(PanelStruct_PopUp& record, float ratio,
                                                           const ZelPtr<FrontEndCallback>& positive,
                                                           const ZelPtr<FrontEndCallback>& negative)>;
  // The frame every pop-up shares: the numbered edges (top and bottom at the fractions given),
  // the record's panel fields, the panel added and shown with the back handler fill answers.
  // traceKey names the message in the trace (null: the message itself).
  static void PlacePopUp(BaseScreen* screen, const char* titleKey, const char* message, float topFraction,
                         float bottomFraction, const FillPopUp& fill, const char* traceKey = nullptr);
  // The id the next back handler receives: the smallest no handler carries.
  uint32_t GetNextBackId() const;
  void RunBackRequest();
  void RemoveBackEntry(uint32_t slot);
  void PlayMiscSound(uint32_t index);
  void SetUpClipRegions();
  void RemoveClipRegionFunctions();
  void ReleaseClipRegions();
  bool IsValidClipRegion(uint32_t region, const char* operation) const;


  static inline FrontendMan* s_Instance = nullptr;
  static inline bool s_FrontEndActive = false;
  static inline uint32_t s_PendingInviteCount = 0;
  static inline std::string s_PendingInviteText;

  CallbackQueue m_Queue;
  bool m_OverlayOpen = false;
  bool m_PromptOpen = false;
  PadState m_PausePad;
  uint32_t m_ScreenStackDepth = 0;
  ScreenStack* m_ScreenStack[kScreenStackSize] = {};
  uint32_t m_BackStackDepth = 0;
  BackStack m_BackStack[kBackStackSize];
  bool m_BackRequested = false;
  bool m_PopUpShowing = false;
  BaseScreen* m_CurrentScreen = nullptr;  // held by the task tree
  uint32_t m_PopUpCounter = 0;
  bool m_SuppressInvites = false;
  ClipRegion m_Clip[kClipRegionCount];
  XScissorMode* m_ScissorOff = nullptr;  // one reference
  uint32_t m_ScreensCreated = 0;
  uint32_t m_BackRequests = 0;
  ZelPtr<SoundInstance> m_Sound;  // the front-end sound playing
};

// The team-settings screen's request to start by creating a new team, process-wide: raised
// by FrontendMan::OnCreateTeamYes, taken (and so cleared) by that screen as it initialises.
void RequestTeamCreation();
bool TakeTeamCreationRequest();
bool IsTeamCreationRequested();

// An empty member of the online screens: while one lives, invitation pop-ups are held back.
// A flag, not a count: the first blocker to go clears it.
class InvitePopupBlocker {
 public:
  InvitePopupBlocker() {
    if (FrontendMan* man = FrontendMan::GetInstance()) man->SetSuppressInvites(true);
  }
  ~InvitePopupBlocker() {
    FrontendMan* man = FrontendMan::GetInstance();
    if (man && man->IsSuppressingInvites()) man->SetSuppressInvites(false);
  }
  InvitePopupBlocker(const InvitePopupBlocker&) = delete;
  InvitePopupBlocker& operator=(const InvitePopupBlocker&) = delete;
};

template <class T>
void BaseScreen::ScreenStackPushT(const _ZELGUID& clsid, const char* name, bool showNow) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushScreenStack(new FrontendMan::ScreenStackT<T>(name, clsid));
  if (showNow) man->ShowTopScreen();
}
