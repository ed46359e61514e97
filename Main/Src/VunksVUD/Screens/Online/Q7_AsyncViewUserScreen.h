// The page of one player found by the player search: a framed box with the text the player was
// found by, shown as a name, and their avatar (a cross until the web service's answer arrives),
// and three actions: add them as a friend, block them, or invite them to a friendly match (the
// match settings screen, with their three avatar ids once known, else 0, 0, 0).
//
// A friends change disables the three buttons while it runs. An add that succeeds keeps the page
// with the add button disabled; a block that succeeds goes back to the screen below. A change
// that fails is shown (the friends action watch) and the buttons come back. A player who is
// already a friend cannot be added again. When the friends service is in an error state as the
// page is built, the page goes back at its first update.
//
// Names are another player's text: the page shows them as they stand (colour mark-up escaped),
// cut to 124 characters, and passes that cut text on to the match settings screen. Only an
// avatar value that is a whole number from 0 to 16,777,215 is read; any other leaves the avatar
// as it was.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Online/FriendsActionWatch.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_AvatarIcon;
class Q7_StaticText;

class Q7_AsyncViewUserScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AsyncViewUserScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AsyncViewUserScreen";
  static constexpr const char* kTitleKey = "FEText.ChooseOpponent";
  static constexpr const char* kAddKey = "FEText.AddFriend";
  static constexpr const char* kBlockKey = "FEText.BlockUser";
  static constexpr const char* kInviteKey = "FEText.Invite";
  static constexpr const char* kBoxName = "userbackground";
  static constexpr const char* kNameName = "userName";
  static constexpr const char* kAvatarName = "AvartarGraphic";
  static constexpr const char* kNameBottomEdge = "userNamebot";
  // The name takes the box's top 4/17.
  static constexpr float kNameShare = 4.0f / 17.0f;
  static constexpr uint32_t kBoxTopSlot = 26, kBoxBottomSlot = 30;
  static constexpr uint32_t kAddSlot = 34, kBlockSlot = 38, kInviteSlot = 16;
  static constexpr int32_t kCrossGraphic = 134;  // kGraphicID_Q7_Cross
  static constexpr int32_t kBlankGraphic = 14;   // kGraphicID_Blank
  static constexpr uint8_t kInnerLayer = 30;
  // The longest name shown and passed on, in characters.
  static constexpr uint32_t kMaxNameChars = 124;
  // The largest avatar value: three one-byte ids.
  static constexpr uint32_t kMaxAvatarValue = 0xFFFFFF;

  // The screen-stack entry: the searched text and the found player's GUID, given to every
  // screen it makes (again after going back to it).
  class Entry : public FrontendMan::ScreenStack {
   public:
    Entry(const XString& displayText, const XString& guid)
        : ScreenStack(kName, CLSID_Q7_AsyncViewUserScreen), m_DisplayText(displayText), m_Guid(guid) {}
    const XString& GetDisplayText() const { return m_DisplayText; }
    const XString& GetGuid() const { return m_Guid; }

   protected:
    void Prepare(BaseScreen* screen) override;

   private:
    XString m_DisplayText;
    XString m_Guid;
  };

  Q7_AsyncViewUserScreen();
  ~Q7_AsyncViewUserScreen() override;

  // Pushes the entry with the text the player was found by and their GUID, and shows it at
  // once; nothing without a front end.
  static void ScreenStackPush(const XString& displayText, const XString& guid);
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The three avatar ids of an avatar value (lowest byte first); false, and the ids untouched,
  // for a value that is not a whole number from 0 to kMaxAvatarValue (NaN and infinities too).
  static bool SplitAvatarValue(float value, uint32_t ids[3]);

  void Initialize() override;
  // The base's; then the first update of a page built over a failed friends service goes back,
  // and a failed friends change is shown; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The base clean-up, this screen's web callbacks dropped, the friends wait ended and the
  // friends service cancelled.
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- Handlers --------------------------------------------------------------------------
  void OnAvatarReceived();
  void OnAddFriend();
  void OnAddFriendDone();
  void OnBlockUser();
  void OnBlockUserDone();
  void OnInvite();

  // ---- Read-outs -------------------------------------------------------------------------
  const XString& GetUserName() const { return m_UserName; }
  const XString& GetGuid() const { return m_Guid; }
  uint32_t GetAvatarId(uint32_t layer) const { return layer < 3 ? m_AvatarIds[layer] : 0; }
  int32_t GetAvatarRequest() const { return m_AvatarRequest; }
  BaseWindow* GetUserBox() const { return m_UserBox.Get(); }
  Q7_StaticText* GetNameText() const;
  Q7_AvatarIcon* GetAvatar() const;
  BaseWindow* GetAddButton() const { return m_AddButton.Get(); }
  BaseWindow* GetBlockButton() const { return m_BlockButton.Get(); }
  BaseWindow* GetInviteButton() const { return m_InviteButton.Get(); }
  bool IsWaitingForFriends() const { return m_Watch.IsWaiting(); }

 private:
  // The push's values on a screen not initialised yet (the entry's Prepare): the name cut.
  void SetArguments(const XString& displayText, const XString& guid);
  void SetButtonsEnabled(bool enabled);
  // The friends wait begun over the buttons usable now.
  void BeginWait();
  static bool IsEnabled(const BaseWindow* window);

  uint32_t m_AvatarIds[3] = {0, 0, 0};
  int32_t m_AvatarRequest = -1;
  ZelPtr<BaseWindow> m_UserBox;
  ZelPtr<BaseWindow> m_NameText;
  ZelPtr<BaseWindow> m_Avatar;
  ZelPtr<BaseWindow> m_AddButton, m_BlockButton, m_InviteButton;
  XString m_UserName;
  XString m_Guid;
  // Beside the members above: the name-bottom edge, the friends change's wait, and whether the
  // page goes back at its first update.
  EdgeId m_NameBottom;
  FriendsActionWatch m_Watch{this};
  bool m_LeaveAtOnce = false;
};
