// The options screen: eight section rows on the right, and on the left the page of the row
// chosen (sound, keys and mouse, display, the account, the avatar, the cloud save); the game
// styles editor and the credits are screens of their own. Edits of the signed-in account are
// gathered in one copy and sent to the web service in one update before the screen goes
// anywhere, with a modal panel up while it waits. The sources are split by page:
// Q7_OptionsScreen.cpp (frame, sound, controls), ...Display.cpp, ...Account.cpp, ...Cloud.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseSliderControl;
class BaseWindow;
class IXAudioMan;
class SaveGameData;

class Q7_OptionsScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_OptionsScreen, XEntityClass)

 public:
  static constexpr const char* kEntryName = "Q7_OptionsScreen";
  enum enumRedirectButtonTarget : uint32_t {
    kTargetLogOutContinue = 0,
    kTargetBack = 1,
    kTargetGameStyles = 2,
    kTargetCredits = 3,
    kTargetSignIn = 4,
    kTargetBlockList = 5,
    kTargetCompleteLogOut = 6,
    kTargetPlayerHub = 7,
  };
  enum Section : int32_t {
    kSectionGameStyles = 0,
    kSectionAudio = 1,
    kSectionControls = 2,
    kSectionDisplay = 3,
    kSectionAccount = 4,
    kSectionAvatar = 5,
    kSectionCloud = 6,
    kSectionAbout = 7,
    kSectionNone = 8,  // before any page was shown
    kSectionLoggedOut = -1,
  };
  static constexpr uint32_t kSectionCount = 8;
  static constexpr uint32_t kAspectClasses = 9;
  static constexpr uint32_t kOtherClass = 8;
  static constexpr float kMaxMouseSensitivity = 2.0f;
  // Sizes a resize may ask for.
  static constexpr uint32_t kSmallestWidth = 320, kSmallestHeight = 240;
  using Resolution = std::pair<float, float>;
  // The display modes (width, height), widest first, as the render manager lists them.
  using DisplayModeSource = std::vector<std::pair<uint32_t, uint32_t>> (*)();
  // Null: the render manager's list.
  static void SetDisplayModeSource(DisplayModeSource source);
  // The window's current size when nothing is stored (null: the display metrics).
  using WindowSizeSource = std::pair<uint32_t, uint32_t> (*)();
  static void SetWindowSizeSource(WindowSizeSource source);

  Q7_OptionsScreen();
  ~Q7_OptionsScreen() override;

  static void ScreenStackPush(bool show = true);
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The class of a resolution: the first of 0-7 whose ratio is within 0.001, else 8.
  static uint32_t ClassifyResolution(uint32_t width, uint32_t height);
  static const char* GetAspectLabel(uint32_t aspectClass);
  // The static account copy (the record of the account it was taken from; its password field
  // holds only a password the player typed).
  static ServerMan::AccountRecord& GetAccountCopy();
  static bool IsAccountCopyTaken();
  static void ForgetAccountCopy();
  // The live options screen of that generation, or null once it is gone.
  static Q7_OptionsScreen* LiveScreen(uint32_t generation);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- The frame ---------------------------------------------------------------------------
  void OnRedirectButton(uint32_t target);
  void SelectSection(int32_t id);
  void ClearPage();
  void Empty() {}
  void SaveAudioSettings();

  // ---- Sound and controls ------------------------------------------------------------------
  void ShowAudioPage();
  void ToggleMusic();
  void ToggleSfx();
  void ShowControlsPage();
  void OpenKeyboardPanel();

  // ---- Display -----------------------------------------------------------------------------
  void BuildResolutionLists();
  void ShowDisplayPage();
  void ToggleFullscreen();
  void NextAspectRatio();
  void OpenResolutionPicker();
  void ApplyDisplay();
  void SetResolution(uint32_t width, uint32_t height);
  void CloseResolutionPicker();
  void StoreDisplaySettings();
  void KeepDisplayChange();
  void RevertDisplayChange();

  // ---- Account -----------------------------------------------------------------------------
  void ShowAccountPage();
  void ValidateEmailEntry();
  void OnEmailEntryFinished();
  void ValidatePhoneEntry();
  void OnPhoneEntryFinished();
  void ShowPhoneNotice();
  void OpenPasswordPanel();
  void ClosePasswordPanel();
  void ValidatePasswordEntry(uint32_t which);
  void OnPasswordEntryFinished();
  void ConfirmPasswordChange();
  void OnLogOut();
  void ConfirmLogOut();
  void ContinueLogOut();
  void OnLogOutSyncDone(uint32_t target);
  void CompleteLogOut();
  void OnBlockListLoaded();
  void SendAccountUpdate(uint32_t target);
  void OnAccountUpdateReply(uint32_t target);
  void ShowConnectingPanel();
  void CloseConnectingPanel();
  // The message of a failing reply code of the account update.
  static const char* AccountErrorMessage(uint8_t replyCode);
  // Whether the text is an e-mail address as the entry accepts it.
  static bool IsValidEmail(const char* text);

  // ---- Avatar and cloud --------------------------------------------------------------------
  void ShowAvatarPage();
  void OpenAvatarPicker();
  void OnAvatarChosen();
  void ClosePanel(int32_t* slot);
  void ShowCloudPage();
  void OnDeleteCloudSave();
  void ShowCloudAbout();
  void OnSyncButton();
  void DeleteCloudSave();
  void OnCloudSaveDeleted();
  void RefreshCloudSaveInfo();
  void OnCloudSaveInfoReply();
  void OnSyncDone();

  // ---- What tests read ---------------------------------------------------------------------
  int32_t GetCurrentSection() const { return m_CurrentSection; }
  int32_t GetPageBase() const { return m_PageBase; }
  const std::vector<Resolution>& GetResolutions(uint32_t aspectClass) const {
    return m_Resolutions[aspectClass < kAspectClasses ? aspectClass : 0];
  }
  uint32_t GetSavedAspect() const { return m_SavedAspect; }
  uint32_t GetSavedWidth() const { return m_SavedWidth; }
  uint32_t GetSavedHeight() const { return m_SavedHeight; }
  bool GetSavedFullscreen() const { return m_SavedFullscreen; }
  uint32_t GetPendingAspect() const { return m_PendingAspect; }
  uint32_t GetPendingWidth() const { return m_PendingWidth; }
  uint32_t GetPendingHeight() const { return m_PendingHeight; }
  bool GetPendingFullscreen() const { return m_PendingFullscreen; }
  bool IsSettingsChanged() const { return m_SettingsChanged; }
  bool IsAccountChanged() const { return m_AccountChanged; }
  bool IsWaitingForServer() const { return m_WaitingForServer; }
  bool IsSyncing() const { return m_Syncing; }
  int32_t GetAccountRequestSlot() const { return m_AccountRequestSlot; }
  int32_t GetCloudDeleteSlot() const { return m_CloudDeleteSlot; }
  int32_t GetConnectingPanel() const { return m_ConnectingPanel; }
  int32_t GetPasswordPanel() const { return m_PasswordPanel; }
  int32_t GetResolutionPicker() const { return m_ResolutionPicker; }
  int32_t GetAvatarPicker() const { return m_AvatarPicker; }
  int32_t GetPickerBackHandler() const { return m_PickerBackHandler; }
  int32_t GetConnectingBackHandler() const { return m_ConnectingBackHandler; }
  int32_t GetPasswordBackHandler() const { return m_PasswordBackHandler; }
  BaseWindow* GetControl(const char* name);

 private:
  void CreateTitle();
  void CreateSectionList();
  void ReadDisplaySettings();
  // Selects the page's section, clears the old page and sets the page base; false when the
  // section is already shown.
  bool BeginPage(int32_t section);
  void SetPageBase();
  // A relative layout edge (base + fraction x the distance between from and to, times the
  // multiplier; to null: from's own length), held while the screen lives.
  EdgeId Edge(const char* name, const char* base, const char* from, const char* to, float fraction, float multiplier,
              uint32_t axis);
  void SetFocus(const char* name);
  void SetRowEnabled(uint32_t row, bool enabled);
  void SetEnabled(const char* name, bool enabled);
  void SetText(const char* name, const char* text, bool lookUp);
  void SetOnOff(const char* name, bool on);
  // One sound switch turned over: the save's flag, the audio manager and the control.
  void ToggleSwitch(bool (SaveGameData::*get)() const, void (SaveGameData::*set)(bool),
                    ZelResult (IXAudioMan::*enable)(bool), const char* control);
  // A control on a layout slot (or on the record's own edges when slot is kNoSlot).
  ZelPtr<BaseWindow> AddOnSlot(BaseScreenControlStruct& record, uint32_t slot);
  void AddPageBox(const char* name, uint32_t slot, uint32_t boxStyle, uint8_t layer);
  ZelPtr<BaseWindow> AddPageText(const char* name, uint32_t slot, const char* text, bool lookUp, uint32_t boxStyle,
                                 uint8_t layer, const ZelPtr<FrontEndCallback>& press, const char* font = "MediumFont");
  void TakeAccountCopy();
  // A panel's record with the options screen's slide-in defaults on four edges.
  static void PanelDefaults(BasePanelStruct& record, const char* name, const char* top, const char* bottom,
                            const char* left, const char* right, const char* slide, uint32_t slideMs);
  void PopUp(const char* message, const char* first, const ZelPtr<FrontEndCallback>& firstCall, const char* second,
             const ZelPtr<FrontEndCallback>& secondCall, const char* messageFont = nullptr);
  // A size that can be asked of the view: at least 320 x 240 and at most the largest mode.
  std::pair<uint32_t, uint32_t> ClampSize(uint32_t width, uint32_t height) const;
  void ReadEntryLimits();
  // Pushes a screen's entry and shows it, unless its class cannot be made (this screen stays).
  static bool PushIfAvailable(const char* name, const _ZELGUID& clsid);

  std::vector<Resolution> m_Resolutions[kAspectClasses];
  ZelPtr<FrontEndCallback> m_SectionCallbacks[kSectionCount];
  ZelPtr<BaseSliderControl> m_MouseSlider;
  float m_LastMouseSensitivity = -1.0f;
  int32_t m_AvatarPicker = kScreenIndex_None;
  int32_t m_PasswordPanel = kScreenIndex_None;
  int32_t m_ConnectingPanel = kScreenIndex_None;
  int32_t m_ResolutionPicker = kScreenIndex_None;
  int32_t m_PageBase = -1;
  int32_t m_CurrentSection = kSectionNone;
  // -1: no update sent (0 is a slot like any other).
  int32_t m_AccountRequestSlot = -1;
  int32_t m_ConnectingBackHandler = -1;
  int32_t m_PasswordBackHandler = -1;
  int32_t m_PickerBackHandler = kScreenIndex_None;
  uint32_t m_SavedAspect = 0, m_SavedWidth = 1, m_SavedHeight = 1;
  uint32_t m_PendingAspect = 0, m_PendingWidth = 1, m_PendingHeight = 1;
  bool m_SavedFullscreen = false, m_PendingFullscreen = false;
  bool m_SettingsChanged = false;
  bool m_AccountChanged = false;
  bool m_WaitingForServer = false;
  int32_t m_CloudDeleteSlot = -1;
  ZelPtr<BaseWindow> m_SyncButton;
  bool m_Syncing = false;
  // The current password the player gave in the password panel, sent with the next update
  // and wiped once the request has taken it.
  char m_CurrentPassword[ServerMan::kPasswordBytes] = {};
  // Replies of the cloud file manager and the record request cannot be withdrawn: they find
  // the screen by this number, which no other options screen shares.
  uint32_t m_Generation = 0;
  std::vector<EdgeId> m_Edges;
};
