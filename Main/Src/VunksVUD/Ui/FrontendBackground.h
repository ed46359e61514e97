// The animated 3-D backdrop behind every front-end screen: a garden that plays its intro and
// then idles, the waving flag of the player's country on the garden's flagpole, a dark layer
// drawn over everything behind the menus ("MenuToBlack"), three star markers (always hidden)
// and a promo logo that slides in from above and out again. A task of the front-end tree, not a
// screen: the game flow makes one when it builds the front end, and screens and the front-end
// manager reach it through the global pointer for as long as the front end lives.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseEntity.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class IXResourceInstance;
class XActionBase;
class XContainer;
class XShape;

class FrontendBackground : public BaseEntity {
  ZEL_DECLARE_CLASS(FrontendBackground, XEntityClass)

 public:
  static constexpr uint32_t kCountryCount = 21;  // 0 none, 1 to 20 a country
  static constexpr uint8_t kGardenBin = 1;
  static constexpr uint8_t kPromoBin = 7;
  static constexpr uint8_t kFadeBin = 15;
  static constexpr uint8_t kStarBin = 28;
  static constexpr uint32_t kStarCount = 3;
  // The promo logo's heights: where it rests when shown, where it goes when leaving, and how
  // far from its rest it is let go on the way out.
  static constexpr float kPromoShown = 17.0f;
  static constexpr float kPromoAway = 200.0f;
  static constexpr float kPromoReleaseDistance = 130.0f;
  static constexpr float kGardenDepthScale = 10.3f;
  static constexpr const char* kBundle = "bundles:/FEBackground.bdl";
  static constexpr const char* kFlagpoleNode = "FlagpoleLocator";
  static constexpr const char* kNoFadeClipLine = "ERROR: TryPlayAnimZero, no anim t play\n";

  // Where the garden stands and how large, for a display of w x h points.
  struct Placement {
    XVector3 position;
    float scale;
  };
  static Placement PlaceGarden(float width, float height);
  // A shape given a new simple shader, a copy of its old one's fields, whose depth test passes
  // always (in place of the copy's own depth test, else added); the old shader is let go.
  static void MakeShapeDrawAlways(XShape* shape);
  // The flag resource of a country; empty for 0 and for anything outside 1 to 20.
  static const char* FlagName(int32_t country);

  FrontendBackground();
  ~FrontendBackground() override;

  // Null while there is none.
  static FrontendBackground* GetInstance();

  void Initialize() override;
  void CleanUp() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }

  // The fade layer and the garden made visible.
  void Show();
  // The promo logo released at once; the fade layer and the garden hidden.
  void Hide();
  // Makes the promo logo (at height 200) when there is none, and sends it to its rest.
  void ShowPromoLogo();
  // Sends the promo logo away; it is released on its way up.
  void SlidePromoLogoOut();
  void HideStars();
  // A marker beside a menu entry: nothing is shown.
  void PlaceNewItemMarker(float x, float y, float z);

  IXResourceInstance* GetGarden() const { return m_Garden.Get(); }
  IXResourceInstance* GetFlag() const { return m_Flag.Get(); }
  IXResourceInstance* GetPromoLogo() const { return m_PromoLogo.Get(); }
  IXResourceInstance* GetFadeLayer() const { return m_FadeLayer.Get(); }
  IXResourceInstance* GetStar(uint32_t index) const { return index < kStarCount ? m_Stars[index].Get() : nullptr; }
  float GetPromoHeight() const { return m_PromoHeight; }
  float GetPromoTarget() const { return m_PromoTarget; }
  int32_t GetShownCountry() const { return m_ShownCountry; }
  // Whether the garden's idle loop waits for its intro to end.
  bool IsIdlePending() const { return m_IdlePending; }

 private:
  void CreateGarden();
  void RefreshFlag(int32_t country);
  // The fade layer's shapes pass the depth test always.
  static ZelResult AddAlwaysDepthTest(XActionBase* action, XContainer* node);

  ZelPtr<IXResourceInstance> m_Garden;
  ZelPtr<IXResourceInstance> m_Flag;
  ZelPtr<IXResourceInstance> m_PromoLogo;
  ZelPtr<IXResourceInstance> m_FadeLayer;
  ZelPtr<IXResourceInstance> m_Stars[kStarCount];
  float m_PromoHeight = kPromoAway;
  float m_PromoTarget = kPromoAway;
  XVector3 m_GardenPosition{0.0f, 31.0f, -100.0f};
  int32_t m_ShownCountry = 0;
  // The garden's intro, and whether its idle loop waits for the intro's end.
  int32_t m_IntroHandle = -1;
  bool m_IdlePending = false;
};
