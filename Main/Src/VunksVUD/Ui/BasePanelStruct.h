// The description record a panel is made from (BaseScreen::AddPanelToScreen): its name, the
// edges of its rectangle and the one it slides on, its slot, fade colour, transition time and
// the callbacks of its show, hide and end. The record holds one reference on each callback;
// a copy takes its own, a reset gives them up.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class BaseScreen;

// The panel record kinds (a panel class accepts the records that answer its code).
enum enumPanelTypes : uint32_t {
  kPanel_Base = 0,
  kPanel_Options = 1,
  kPanel_CardDetail = 2,
  kPanel_PopUp = 3,
  kPanel_StyleSelection = 4,
  kPanel_TeamSelection = 5,
  kPanel_TeamOption = 6,
  kPanel_DeleteTeam = 7,
  kPanel_TeamStats = 8,
  kPanel_IconGrid = 9,
  kPanel_VunkCustomization = 10,
  kPanel_TeamCreation = 11,
  kPanel_AsyncGameInfo = 12,
  kPanel_InviteFriend = 13,
  kPanel_ListedMenu = 14,
  kPanel_MatchSettings = 15,
  kPanel_DailyBonus = 16,
  kPanel_AvatarSelection = 17,
  kPanel_WeaponHelp = 18,
  kPanel_Leaderboards = 19,
  kPanel_SendMessage = 20,
  kPanel_ViewMessage = 21,
  kPanel_CloudSaveMode = 23,
  kPanel_FacebookFriendSelection = 24,
};

class BasePanelStruct {
 public:
  BasePanelStruct() { BasePanelStruct::Reset(); }
  virtual ~BasePanelStruct() = default;
  BasePanelStruct(const BasePanelStruct& other) { *this = other; }
  // Every field; the callbacks are counted (ZelPtr takes its reference, drops the old one).
  BasePanelStruct& operator=(const BasePanelStruct& other) = default;

  // Every record answers the plain panel's type 0, and the type it was given.
  virtual bool IsOfType(uint32_t code) const { return code == kPanel_Base || code == typeCode; }
  // Releases the three callbacks, then the defaults.
  virtual void Reset();
  // Whether the four sides and the slide edge are named; names them.
  bool HasSides() const { return topEdge && bottomEdge && leftEdge && rightEdge && slideEdge; }
  void SetSides(const char* top, const char* bottom, const char* left, const char* right, const char* slide) {
    topEdge = top;
    bottomEdge = bottom;
    leftEdge = left;
    rightEdge = right;
    slideEdge = slide;
  }

  const char* name;
  BaseWindow* requestedParent;
  BaseScreen* requestedOwner;
  uint32_t transitionMs;
  uint8_t modal;
  int32_t screenIndex;
  uint8_t fadeColour[4];  // red, green, blue, alpha
  uint32_t boxStyle;
  uint8_t removeWhenHidden;
  ZelPtr<FrontEndCallback> hiddenCallback;
  ZelPtr<FrontEndCallback> shownCallback;
  ZelPtr<FrontEndCallback> killedCallback;
  BaseWindow* parent;  // the effective parent and owner, written when the slot is reserved
  BaseScreen* owner;
  const char *topEdge, *bottomEdge, *leftEdge, *rightEdge;
  const char *centreXEdge, *centreYEdge;
  const char* slideEdge;
  uint32_t slideMode;  // 0 hidden at multiplier 0 and shown at 1; 1 the other way round
  uint32_t typeCode;
};
