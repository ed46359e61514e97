// The last screen before a friendly asynchronous match: the signed-in player and the opponent,
// each as a name button with a tilted avatar, the play-cards toggle, the unlocked built-in game
// styles in the right-hand list and Go. Go first asks the web service for the program's current
// version: a newer one shows the new-version prompt and starts nothing; an up-to-date answer or
// a failed query hands the style and the cards choice to the match object and asks it for a new
// friendly match with the opponent (game id 0 or less) or to open the given game. The selected
// style is remembered in "AsyncMatchCurSel" for the next time; the cards choice is never written
// back to "bCardsOn".
//
// Everything about the opponent comes from the push: an opponent id that is not a GUID, or a
// game id that does not fit a positive 32-bit number, keeps Go disabled (one log line).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;
class Q7_IconTextButton;
class Q7_IconToggleButton;
class RequestAppVersionHelper;
class SaveDictionaryStore;
class TextMan;

class Q7_AsyncMatchSettingsScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AsyncMatchSettingsScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AsyncMatchSettingsScreen";
  static constexpr const char* kTitleKey = "FEText.ChooseOpponent";
  static constexpr const char* kGoKey = "FEText.Go";
  static constexpr const char* kSavedSelectionKey = "AsyncMatchCurSel";
  static constexpr const char* kNoSelectionMarker = "_INVALID_SAVE_IN_ASYNC_MATCH_SETTINGS_SCREEN_";
  // The style left out of the list.
  static constexpr const char* kWarzoneStyle = "FEText.MenuWarzone";
  static constexpr const char* kGoName = "GoButton";
  static constexpr const char* kCardsName = "CardButton";
  static constexpr const char* kLocalAvatarName = "LocalAvatar";
  static constexpr const char* kOpponentAvatarName = "HostileAvatar";
  static constexpr uint32_t kGoSlot = 16, kLocalSlot = 42, kOpponentSlot = 46;
  static constexpr int32_t kGoGraphic = 284;          // kGraphicID_GoButton
  static constexpr int32_t kBlankGraphic = 14;        // kGraphicID_Blank
  static constexpr int32_t kFortIcon = 235;           // kGraphicID_FortIcon
  static constexpr int32_t kGravestoneIcon = 211;     // kGraphicID_GravestoneIcon
  static constexpr float kPlayerTilt = 0.31f;         // radians, the player buttons' icons and avatars
  static constexpr uint32_t kAvatarColourSet = 30;
  // The longest name shown on a player button, in characters.
  static constexpr uint32_t kMaxNameChars = 124;
  // The usage event of a started match.
  static constexpr const char* kEventCategory = "Async";
  static constexpr const char* kEventAction = "Friendly Game Style";
  static constexpr const char* kUserStyleLabel = "User Created";

  // The screen-stack entry: the opponent's name, id and avatar id and the game id, given to every
  // screen it makes (again after going back to it).
  class Entry : public FrontendMan::ScreenStack {
   public:
    Entry(const XString& opponentName, const XString& opponentId, uint8_t avatarId, int64_t gameId);
    const XString& GetOpponentName() const { return m_OpponentName; }
    const XString& GetOpponentId() const { return m_OpponentId; }
    uint8_t GetAvatarId() const { return m_AvatarId; }
    int64_t GetGameId() const { return m_GameId; }

   protected:
    void Prepare(BaseScreen* screen) override;

   private:
    XString m_OpponentName;
    XString m_OpponentId;
    uint8_t m_AvatarId;
    int64_t m_GameId;
  };

  Q7_AsyncMatchSettingsScreen();
  ~Q7_AsyncMatchSettingsScreen() override;

  // Pushes the entry "Q7_AsyncMatchSettingsScreen" and shows it at once; nothing without a front
  // end. The two values after the avatar id are ignored. Callers pass -1 as game id for a new
  // friendly match; a game id is taken as wide as callers hold it, so that one beyond 32 bits is
  // refused rather than read as another number.
  static void ScreenStackPush(const XString& opponentName, const XString& opponentId, uint8_t avatarId,
                              uint8_t unused1, uint8_t unused2, int64_t gameId);
  static void CollectTextKeys(std::vector<std::string>& keys);
  // Whether text is a GUID as the web service hands them out: 36 characters, each a hex digit
  // or '-'.
  static bool IsOpponentGuid(const char* text);
  // The name as a player button shows it: valid UTF-8, at most kMaxNameChars characters, its
  // colour mark-up escaped so that it shows as it stands.
  static XString ShownName(const char* name);

  void Initialize() override;
  // Go and back come back once the match object is idle again after a request.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base clean-up, this screen's web callbacks dropped and the version query destroyed; a
  // match request already handed to the match object goes on.
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- Handlers --------------------------------------------------------------------------
  void OnGo();
  void StartMatch();
  void OnPlayCards();
  void SelectStyle(XString styleName);
  void OnPlayerButton() {}
  void BuildStyleList();
  void RestoreSavedStyle();

  // ---- Read-outs -------------------------------------------------------------------------
  Q7_IconToggleButton* GetPlayCardsToggle() const { return m_PlayCardsToggle.Get(); }
  Q7_IconTextButton* GetGoButton() const { return m_GoButton.Get(); }
  bool GetCardsChoice() const { return m_CardsChoice; }
  uint8_t GetOpponentAvatarId() const { return m_OpponentAvatarId; }
  const XString& GetChosenStyle() const { return m_ChosenStyle; }
  const XString& GetOpponentName() const { return m_OpponentName; }
  const XString& GetOpponentId() const { return m_OpponentId; }
  bool IsWaiting() const { return m_Waiting; }
  const std::vector<XString>& GetStyleNames() const { return m_StyleNames; }
  int32_t GetGameId() const { return m_GameId; }
  // Whether the push's opponent and game let Go start anything.
  bool HasValidTarget() const { return m_ValidTarget; }
  bool IsVersionQueryPending() const;
  GridList* GetStyleGrid() const { return GetRightPanel(); }
  BaseWindow* GetLocalButton() const { return m_LocalButton.Get(); }
  BaseWindow* GetOpponentButton() const { return m_OpponentButton.Get(); }

 private:
  // Sets the push's values on a screen not initialised yet (the entry's Prepare).
  void SetArguments(const XString& opponentName, const XString& opponentId, uint8_t avatarId, int64_t gameId);
  void CreateGoButton();
  // A player button on the slot with the name and the avatar beside it; the button.
  ZelPtr<BaseWindow> CreatePlayer(uint32_t slot, const char* name, uint8_t avatarId, const char* avatarName,
                                  const char* rightEdgeName);
  // The grid's first cell index showing that style, or -1.
  int32_t FindStyleIndex(const XString& styleName) const;
  void SetGoEnabled(bool enabled);

  ZelPtr<Q7_IconToggleButton> m_PlayCardsToggle;
  bool m_CardsChoice = false;
  uint8_t m_OpponentAvatarId = 0;
  TextMan* m_TextMan = nullptr;
  SaveDictionaryStore* m_Store = nullptr;
  XString m_ChosenStyle;
  XString m_OpponentName;
  XString m_OpponentId;
  XString m_SavedSelectionKey{kSavedSelectionKey};
  XString m_NoSelectionMarker{kNoSelectionMarker};
  ZelPtr<Q7_IconTextButton> m_GoButton;
  std::unique_ptr<RequestAppVersionHelper> m_VersionQuery;
  InvitePopupBlocker m_InviteBlocker;
  bool m_Waiting = false;
  std::vector<XString> m_StyleNames;
  int32_t m_GameId = -1;
  // Beside the members above: whether Go may start anything (see HasValidTarget), whether the
  // pushed game id fitted 32 bits, and the two player buttons.
  bool m_ValidTarget = false;
  bool m_GameIdFits = true;
  ZelPtr<BaseWindow> m_LocalButton;
  ZelPtr<BaseWindow> m_OpponentButton;
};
