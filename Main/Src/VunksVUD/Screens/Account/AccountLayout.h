// The layout shared by the account pages: their edges given as rows of a table and made in order,
// the box with the logo straddling its top edge that they stand on, and the connecting panel of
// the pages that ask the service.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

class Q7_AvatarIcon;

namespace AccountLayout {

// A length edge: no base and no axis.
inline constexpr uint32_t kLength = 0;

// One edge: base + fraction x multiplier x |P(to) - P(from)| on the axis (to null: the length of
// from alone); for a length edge, fraction x |P(to) - P(from)|.
struct EdgeRow {
  const char* name;
  const char* base;
  const char* from;
  const char* to;
  float fraction;
  uint32_t axis;
  float multiplier = 1.0f;
};

// Each row's edge, made unless one of its name is live (then that one is taken), held in held.
void MakeEdges(const EdgeRow* rows, size_t count, std::vector<EdgeId>& held);
template <size_t N>
void MakeEdges(const EdgeRow (&rows)[N], std::vector<EdgeId>& held) {
  MakeEdges(rows, N, held);
}

// The box (12 % of the height inside the top, 19 % inside the bottom, 8 % of the height inside
// the sides), its padding of 3 % of the height, the inner edges one padding inside the box and
// the logo's edges.
inline constexpr EdgeRow kBoxEdges[] = {
    {"BackgroundTop", "TOP", "TOP", "BOTTOM", -0.12f, kEdgeAxis_Vertical},
    {"BackgroundBot", "BOTTOM", "TOP", "BOTTOM", 0.19f, kEdgeAxis_Vertical},
    {"BackgroundLeft", "LEFT", "TOP", "BOTTOM", 0.08f, kEdgeAxis_Horizontal},
    {"BackgroundRight", "RIGHT", "TOP", "BOTTOM", -0.08f, kEdgeAxis_Horizontal},
};
inline constexpr EdgeRow kInnerEdges[] = {
    {"Main_AL_Padding", nullptr, "TOP", "BOTTOM", 0.03f, kLength},
    {"Main_AL_In_Top", "BackgroundTop", "Main_AL_Padding", nullptr, -1.0f, kEdgeAxis_Vertical},
    {"Main_AL_In_Bottom", "BackgroundBot", "Main_AL_Padding", nullptr, 1.0f, kEdgeAxis_Vertical},
    {"Main_AL_In_Left", "BackgroundLeft", "Main_AL_Padding", nullptr, 1.0f, kEdgeAxis_Horizontal},
    {"Main_AL_In_Right", "BackgroundRight", "Main_AL_Padding", nullptr, -1.0f, kEdgeAxis_Horizontal},
    {"Main_AL_Logo_Top", "Main_AL_In_Top", "Main_AL_Padding", nullptr, 5.0f, kEdgeAxis_Vertical},
    {"Main_AL_Logo_Bottom", "Main_AL_Logo_Top", "Main_AL_Padding", nullptr, -6.0f, kEdgeAxis_Vertical},
    {"Main_AL_Logo_Left", "Main_AL_In_Left", "Main_AL_Padding", nullptr, 6.0f, kEdgeAxis_Horizontal},
    {"Main_AL_Logo_Right", "Main_AL_In_Right", "Main_AL_Padding", nullptr, -6.0f, kEdgeAxis_Horizontal},
};

// The connecting panel, which slides up across the middle while the service is asked: its edges
// (the top one on "BOTTOM", multiplier 0, while hidden) in the order panel top, bottom, left,
// right, then its text's top, bottom, left, right; its name, and its text's name, key and loading
// icon (kGraphicID_LoadingMesh). The new-account and user-name screens name their edges with a
// "2"; the sign-in screens' and the password reset's are the same edges without it.
inline constexpr EdgeRow kConnectingEdges[] = {
    {"Main_Connecting_Top2", "BOTTOM", "TOP", "BOTTOM", 0.6f, kEdgeAxis_Vertical, 0.0f},
    {"Main_Connecting_Bottom2", "Main_Connecting_Top2", "TOP", "BOTTOM", 0.2f, kEdgeAxis_Vertical},
    {"Main_Connecting_Left2", "LEFT", "RIGHT", "LEFT", 0.25f, kEdgeAxis_Horizontal},
    {"Main_Connecting_Right2", "RIGHT", "RIGHT", "LEFT", -0.25f, kEdgeAxis_Horizontal},
    {"Main_Text_Top2", "Main_Connecting_Top2", "Main_Connecting_Top2", "Main_Connecting_Bottom2", -0.05f,
     kEdgeAxis_Vertical},
    {"Main_Text_Bottom2", "Main_Connecting_Bottom2", "Main_Connecting_Top2", "Main_Connecting_Bottom2", 0.05f,
     kEdgeAxis_Vertical},
    {"Main_Text_Left2", "Main_Connecting_Left2", "Main_Connecting_Top2", "Main_Connecting_Bottom2", 0.05f,
     kEdgeAxis_Horizontal},
    {"Main_Text_Right2", "Main_Connecting_Right2", "Main_Connecting_Top2", "Main_Connecting_Bottom2", -0.05f,
     kEdgeAxis_Horizontal},
};
inline constexpr EdgeRow kSignInConnectingEdges[] = {
    {"Main_Connecting_Top", "BOTTOM", "TOP", "BOTTOM", 0.6f, kEdgeAxis_Vertical, 0.0f},
    {"Main_Connecting_Bottom", "Main_Connecting_Top", "TOP", "BOTTOM", 0.2f, kEdgeAxis_Vertical},
    {"Main_Connecting_Left", "LEFT", "RIGHT", "LEFT", 0.25f, kEdgeAxis_Horizontal},
    {"Main_Connecting_Right", "RIGHT", "RIGHT", "LEFT", -0.25f, kEdgeAxis_Horizontal},
    {"Main_Text_Top", "Main_Connecting_Top", "Main_Connecting_Top", "Main_Connecting_Bottom", -0.05f,
     kEdgeAxis_Vertical},
    {"Main_Text_Bottom", "Main_Connecting_Bottom", "Main_Connecting_Top", "Main_Connecting_Bottom", 0.05f,
     kEdgeAxis_Vertical},
    {"Main_Text_Left", "Main_Connecting_Left", "Main_Connecting_Top", "Main_Connecting_Bottom", 0.05f,
     kEdgeAxis_Horizontal},
    {"Main_Text_Right", "Main_Connecting_Right", "Main_Connecting_Top", "Main_Connecting_Bottom", -0.05f,
     kEdgeAxis_Horizontal},
};
inline constexpr const char* kConnectingPanelName = "Connecting Panel";
inline constexpr const char* kConnectingTextName = "Email title";
inline constexpr const char* kContactingKey = "FEText.ContactingServer";
inline constexpr int32_t kLoadingGraphic = 145;
// The slide of a panel that does not set its own.
inline constexpr uint32_t kPanelSlideMs = 150;

// How one screen's connecting panel differs: the edges it stands on (eight rows as above, made
// already), its text's name and how long it takes to slide.
struct ConnectingLook {
  const EdgeRow* edges = kConnectingEdges;
  const char* textName = kConnectingTextName;
  uint32_t transitionMs = 0;
};

// The connecting panel alone (black at 230 of 255 behind it) on the first four of edges, on the
// screen: the panel's screen index, or kScreenIndex_None when no panel slot was free.
int32_t AddConnectingBox(BaseScreen& screen, const EdgeRow* edges, uint32_t transitionMs);
// The connecting panel with its text and loading icon, as AddConnectingBox answers.
int32_t AddConnectingPanel(BaseScreen& screen, const ConnectingLook& look = {});

// What the two sign-in screens name alike, each of them taking it as its own: the screen's states
// besides the login states it copies, the entries' options (no "%" or "\" and the keyboard hints;
// the password's masked), the front-end graphics, the window names, the texts and the
// password reset's entry.
struct SignInNames {
  static constexpr int32_t kStateInitialising = 1, kStateWaiting = 2, kStateLeaving = 11;
  static constexpr int32_t kNoPanel = 99999;
  static constexpr uint32_t kEmailOptions = 0x70, kPasswordOptions = 0x61;
  static constexpr int32_t kCrossGraphic = 134;        // kGraphicID_Q7_Cross
  static constexpr int32_t kNewUserGraphic = 141;      // kGraphicID_NewUser
  static constexpr int32_t kSocialGraphic = 142;       // kGraphicID_FacebookIcon
  static constexpr int32_t kSignInGraphic = 143;       // kGraphicID_SignIn
  static constexpr int32_t kLoadingGraphic = AccountLayout::kLoadingGraphic;
  static constexpr uint32_t kStandardIconColours = 9;  // kColourSet_StandardIcon
  static constexpr const char* kBackingBoxName = "Backing Box";
  static constexpr const char* kCloseName = "Close Button";
  static constexpr const char* kEmailEntryName = "Email Entry";
  static constexpr const char* kPasswordEntryName = "Password Entry";
  static constexpr const char* kForgotName = "Forgot password";
  static constexpr const char* kNewUserName = "New User";
  static constexpr const char* kSocialName = "FacebookSignin";
  static constexpr const char* kSignInName = "SignIn";
  static constexpr const char* kPanelName = AccountLayout::kConnectingPanelName;
  static constexpr const char* kEmailPromptKey = "FEText.Login.EmailEntry";
  static constexpr const char* kPasswordPromptKey = "FEText.Login.PasswordEntry";
  static constexpr const char* kForgotKey = "FEText.Login.ForgotPassword";
  static constexpr const char* kSignInKey = "FEText.Login.SignIn";
  static constexpr const char* kContactingKey = AccountLayout::kContactingKey;
  static constexpr const char* kForgotScreenName = "Q7_ForgotPasswordScreen";
};

// Takes the back handler id names off the front end, once: id is -1 afterwards (and -1 is none).
void RemoveBackHandler(int32_t& id);

// The account pages' controls, on the screen's root between four edges, upright, in the small
// font. A text looked up from its key in the text buttons' colours, its letters untilted.
ScreenControlStruct_StaticText FormText(const char* name, const char* key, const char* top, const char* bottom,
                                        const char* left, const char* right);
// A button with its key's text and an icon placed as placement says.
ScreenControlStruct_IconTextButton FormButton(const char* name, const char* key, int32_t icon, uint32_t placement,
                                              const char* top, const char* bottom, const char* left,
                                              const char* right);
// An entry under the rule of its field (AccountEntries::ApplyRule) with its options: the minute
// font under the text, the normal edit colours, the hint a key, the text's alignment 4.
ScreenControlStruct_TextEntry FormEntry(const char* name, AccountEntries::Field field, const char* top,
                                        const char* bottom, const char* left, const char* right,
                                        const char* hintKey, uint32_t options);
// The new-account pages' entry: a FormEntry that starts with initial, shows the empty and
// invalid edit colours (15 and 14) and is invalid below minLength characters.
ScreenControlStruct_TextEntry NewAccountEntry(const char* name, AccountEntries::Field field, const char* top,
                                              const char* bottom, const char* left, const char* right,
                                              const char* hintKey, const char* initial, uint32_t options,
                                              int32_t minLength);

// The avatar choice of the new-account pages: the panel ("Image Panel", its own back button,
// removed once hidden) opened and shown on the screen with its two callbacks: its index, or
// kScreenIndex_None when no panel slot was free.
inline constexpr const char* kAvatarPanelName = "Image Panel";
int32_t OpenAvatarChoice(BaseScreen& screen, ZelPtr<FrontEndCallback> chosen, ZelPtr<FrontEndCallback> closed);
// Whether the avatar panel at panel is still there; id is then the chosen avatar's id, or -1
// when no avatar of the table is chosen.
bool ReadAvatarChoice(const BaseScreen& screen, int32_t panel, int32_t& id);
// The avatar panel at panel hidden when one is open; panel is kScreenIndex_None afterwards.
void CloseAvatarChoice(BaseScreen& screen, int32_t& panel);
// Avatar id as the record's first avatar and, with an icon, as the icon's layers.
void ShowAvatar(ServerAccountRecord& record, Q7_AvatarIcon* icon, uint8_t id);

}  // namespace AccountLayout
