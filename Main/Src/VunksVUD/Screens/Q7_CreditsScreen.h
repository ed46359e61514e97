// The "about" page reached from the options screen: the credits scrolling over the whole panel,
// ending in one line that identifies the build (the application's name, the bundle version,
// three build values and the account's server id), and a row of three logos in the bottom
// button row that open the project's community page, news page and web site.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_AvatarIcon;
class ScreenControlStruct_Avatar;

class Q7_CreditsScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_CreditsScreen, XEntityClass)

 public:
  // The build values the version line shows.
  static constexpr float kBuildValue = 0.25014001f;
  static constexpr int32_t kChangeList = 347256;
  static constexpr int32_t kTextVersion = 20;
  // The longest server id shown.
  static constexpr size_t kMaxServerIdLength = 32;

  Q7_CreditsScreen();
  ~Q7_CreditsScreen() override;

  // Pushes this screen's entry and shows it at once.
  static void ScreenStackPush();
  // "<name> V[<version>] Bld[0.250140] CL[347256] TV[20] <server id>"; empty without a text
  // manager.
  static XString MakeVersionLine();
  // The server id as the line shows it: the online services' id when it is a short plain name
  // (letters, digits, '.', '-', '_') and not a session credential, else nothing.
  static XString ShownServerId();
  // The same for a given id: the id itself when it may be shown, else nothing.
  static XString ShownServerId(const std::string& id, bool isCredential);
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  void SetupNavigation() override;

  void OnFacebookPressed();
  void OnTwitterPressed();
  void OnHalvexPressed();

  BaseWindow* GetMakerLogo() const { return m_MakerLogo.Get(); }
  BaseWindow* GetTwitterLogo() const { return m_TwitterLogo.Get(); }
  BaseWindow* GetFacebookLogo() const { return m_FacebookLogo.Get(); }

 private:
  void CreateCreditsText();
  void CreateLogos();
  ZelPtr<BaseWindow> CreateLogo(const char* name, const char* left, const char* right, int32_t graphic,
                                void (Q7_CreditsScreen::*press)());

  float m_LogoAspect = 2.0f;
  float m_LogoGap = 0.05f;
  ZelPtr<BaseWindow> m_MakerLogo, m_TwitterLogo, m_FacebookLogo;
  // The logo row's five edges.
  EdgeRelativeOffset m_LogoEdges[5];
};

// ---- The avatar table ------------------------------------------------------------------------
// The 151 built-in avatars: each row three front-end graphics (layers) with their alignment
// flags (1 top, 2 bottom, 4 left, 8 right; 0 centred) and their side as a fraction of the
// icon's height, the save's lock flag that offers it at random, and its one-byte id. Everything
// else names an avatar by id and turns it into a row index with FindAvatarIndex; an index out
// of range (-1 among them, the arguments being unsigned) draws the empty avatar frame.
uint32_t GetAvatarCount();
// The first row with that id, or -1.
int32_t FindAvatarIndex(uint8_t id);
// 255 above the last row.
uint8_t GetAvatarId(uint32_t index);
// kGraphicID_NoAvatar (203) above the last row or for a layer past 2.
int32_t GetAvatarLayerGraphic(uint32_t index, uint32_t layer);
// 0 above the last row.
uint32_t GetAvatarLayerAlignment(uint32_t index, uint32_t layer);
// 1.0 above the last row.
float GetAvatarLayerScale(uint32_t index, uint32_t layer);
uint32_t GetAvatarLayerAlignmentById(uint8_t id, uint32_t layer);
float GetAvatarLayerScaleById(uint8_t id, uint32_t layer);
// The row's lock flag in the save; false above the last row or before CommonGameData exists.
bool IsAvatarUnlocked(uint32_t index);
// Each layer's graphic, alignment and scale of the row (out of range: the empty frame), into a
// record of an avatar control or onto one already shown.
void SetAvatarLayers(ScreenControlStruct_Avatar& record, uint32_t index);
void SetAvatarLayers(Q7_AvatarIcon& icon, uint32_t index);
bool IsUnlockFlagSet(uint32_t bit);
// The id of an avatar drawn at random for a new account: indices below bound drawn from the
// game-state generator under tag until one is unlocked, at most kMaxAvatarDraws draws; when
// every draw is refused (nothing unlocked: no game data yet, a damaged save) the last index
// drawn is kept. An index beyond the table gives id 255, as GetAvatarId does.
inline constexpr uint32_t kMaxAvatarDraws = 128;
uint8_t PickRandomAvatarId(const char* tag, uint32_t bound);
