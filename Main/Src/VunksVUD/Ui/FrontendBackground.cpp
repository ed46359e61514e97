/*
 * Keeps the scenery behind the menus: a garden mesh with the player's country flag on its pole, a
 * fade layer, a set of hidden star instances and a promo logo that slides in and out. Initialize
 * makes the fade layer, garden and stars, while the logo is made on request and the flag from the
 * frame update. GraphicUpdate does the ongoing work: it eases the logo towards its target height,
 * starts the garden's idle loop once the intro is over and swaps the flag when the country
 * changes. The other methods mostly set visibility or a target for it to act on.
 */
#include "VunksVUD/Ui/FrontendBackground.h"

#include <cmath>
#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "XCtr/XAction.h"
#include "XCtr/XContainer.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XDepthTest.h"
#include "XS/XGroup.h"
#include "XS/XShape.h"
#include "XS/XSimpleShader.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XrmContainers.h"

ZEL_CLASS_RECORD(FrontendBackground, "FrontendBackground", CLSID_FrontendBackground, &g_VunksVUDUnit, 0);
XEntityClass FrontendBackground::s_Class(&s_FrontendBackground_Record, BaseEntity::StaticClass(),
                                         &ZelFactory<FrontendBackground>);

namespace {

FrontendBackground* g_Background = nullptr;

// The flag meshes by country number; 0 has none.
constexpr const char* kFlagNames[FrontendBackground::kCountryCount] = {
    "",
    "FlagBritish",
    "FlagAmerican",
    "FlagGerman",
    "FlagRussian",
    "FlagAustralian",
    "FlagFrench",
    "FlagCanadian",
    "FlagItalian",
    "FlagMexican",
    "FlagDutch",
    "FlagBrazilian",
    "FlagSwiss",
    "FlagSwedish",
    "FlagNorwegian",
    "FlagDanish",
    "FlagAustrian",
    "FlagSpanish",
    "FlagBelgian",
    "FlagTurkish",
    "FlagChinese",
};

// The garden's height without the display's offset.
constexpr float kGardenBaseY = 31.0f;
// Applied per call of GraphicUpdate, not per unit of time, so the slide's speed follows the frame
// rate.
constexpr float kPromoStep = 0.1f;  // of the remaining way, each frame
constexpr float kPromoX = -18.0f;
constexpr float kPromoScale = 9.0f;

// The cast is unchecked, so the type is tested first. Null and instances of other types give null,
// which callers use to skip animation.
XMeshInstance* AsMesh(IXResourceInstance* instance) {
  return instance && instance->GetType() == kResourceTypeMesh ? static_cast<XMeshInstance*>(instance) : nullptr;
}

// Without game data this gives 0, the country that has no flag.
int32_t PlayerCountry() {
  const CommonGameData* data = CommonGameData::GetInstance();
  return data ? static_cast<int32_t>(data->GetPlayerCountry(false)) : 0;
}

}  // namespace

// Picks height and scale from the display's width class, then its aspect ratio. The limits lie
// just under 16:9 (1.778) and 16:10 (1.6) so that rounding does not miss them. 1920x1080 gives y =
// 31 + 13 = 44 at scale 11.948; 1920x1200 gives 43 at 11.639; 1024x768 matches no case and keeps
// 45 at 11.948. A height of 0 counts as aspect 0 and also keeps the defaults of its width class.
FrontendBackground::Placement FrontendBackground::PlaceGarden(float width, float height) {
  const float aspect = height > 0 ? width / height : 0.0f;
  float offset = 14.0f, scale = 11.948f;
  if (width >= 1900.0f) {
    if (aspect >= 1.76f) {
      offset = 13.0f;
    } else if (aspect >= 1.59f) {
      offset = 12.0f;
      scale = 11.639f;
    }
  } else if (width >= 1200.0f) {
    if (aspect >= 1.76f) {
      offset = 13.0f;
      scale = 11.845f;
    }
  } else if (aspect >= 1.76f) {
    offset = 18.0f;
    scale = 12.36f;
  }
  return {{0.0f, kGardenBaseY + offset, -100.0f}, scale};
}

const char* FrontendBackground::FlagName(int32_t country) {
  // Country 0 and numbers outside the table give an empty name, so the index is never out of
  // bounds.
  return country > 0 && country < static_cast<int32_t>(kCountryCount) ? kFlagNames[country] : "";
}

FrontendBackground::FrontendBackground() { g_Background = this; }

FrontendBackground::~FrontendBackground() {
  if (g_Background == this) g_Background = nullptr;
  for (ZelPtr<IXResourceInstance>& star : m_Stars) star.Reset();
  m_FadeLayer.Reset();
  m_PromoLogo.Reset();
  m_Flag.Reset();
  m_Garden.Reset();
}

FrontendBackground* FrontendBackground::GetInstance() { return g_Background; }

void FrontendBackground::Initialize() {
  BaseEntity::Initialize();
  m_FadeLayer = GrmMakeInstance("MenuToBlack", kFadeBin);
  CreateGarden();
  if (m_FadeLayer) {
    XMeshInstance* fade = AsMesh(m_FadeLayer.Get());
    ZelIUnknown* made = fade && fade->GetRoot() ? ZelCreateInstance(CLSID_XAction) : nullptr;
    if (made) {
      ZelPtr<XAction> action(static_cast<XAction*>(static_cast<IXAction*>(made)));
      // The binding has to be in place before Apply, which walks the mesh's graph from the root
      // and calls the function for the shapes it meets.
      action->GetDispatchTable()->AddBinding(XShape::StaticClass(), &FrontendBackground::AddAlwaysDepthTest, 0);
      action->Apply(fade->GetRoot(), nullptr, nullptr);
    }
  }
  for (ZelPtr<IXResourceInstance>& star : m_Stars) {
    star = GrmMakeInstance("Star", kStarBin);
    // Stars start out hidden, and an instance that could not be made is skipped.
    if (star) star->SetVisibility(false);
  }
  XMeshInstance* fade = AsMesh(m_FadeLayer.Get());
  // Clip 0 runs once without looping; a missing layer or one without clips only prints a line.
  if (fade && fade->GetNumAnims() != 0)
    fade->PlayAnimByIndex(0, nullptr, false, false, 1.0f);
  else
    std::fputs(kNoFadeClipLine, stdout);
}

ZelResult FrontendBackground::AddAlwaysDepthTest(XActionBase*, XContainer* node) {
  // The cast holds because the function is bound to XShape's class.
  MakeShapeDrawAlways(static_cast<XShape*>(node));
  return ZEL_OK;
}

// Gives the shape a shader of its own with a depth test that always passes, so geometry already
// drawn in front cannot hide the fade. If any of the three objects is missing, the shape stays as
// it was.
void FrontendBackground::MakeShapeDrawAlways(XShape* shape) {
  ZelPtr<XSimpleShader> shader = XrmMake<XSimpleShader>();
  ZelPtr<XDepthTest> depth = XrmMake<XDepthTest>();
  if (!shape || !shader || !depth) return;
  // Copied first so the shape keeps its look; the depth test is set afterwards so the copy cannot
  // overwrite it.
  if (XShader* old = shape->GetShader()) XContainer::CopyFields(shader.Get(), old);
  depth->SetCompareFunction(kCompareFunctionAlways);
  // In place of a depth test the copy brought along (the mesh's graph can be shared with the
  // layer of an earlier front end, whose shapes carry one already), else added.
  shader->SetAttribute(depth.Get());
  // The shape's reference on the old shader goes with the change.
  shape->SetShader(shader.Get());
}

void FrontendBackground::CreateGarden() {
  GetUiHooks().loadFrontEndBackdropBundle();
  m_Garden.Reset();
  m_Garden = GrmMakeInstance("GardenBackground", kGardenBin);
  m_IdlePending = false;
  if (XMeshInstance* garden = AsMesh(m_Garden.Get())) {
    // The idle loop follows when the intro has ended (GraphicUpdate): a cut-out mesh plays one
    // clip at a time, so the loop cannot be queued behind the intro.
    if (garden->PlayAnim("Intro", &m_IntroHandle, false, false, 1.0f) >= 0)
      m_IdlePending = true;
    else
      garden->PlayAnim("Idle", nullptr, true, false, 1.0f);
  }
  const Placement at = PlaceGarden(GetDisplayWidth(), GetDisplayHeight());
  // Kept in a member because GraphicUpdate sets the position again every frame.
  m_GardenPosition = at.position;
  if (m_Garden) {
    m_Garden->SetPosition(m_GardenPosition, false);
    m_Garden->SetScale(XVector3{at.scale, at.scale, kGardenDepthScale}, false);
  }
}

void FrontendBackground::CleanUp() {
  // The garden instance is let go before the bundle loaded in CreateGarden is unloaded.
  m_Garden.Reset();
  GetUiHooks().unloadFrontEndBackdropBundle();
  BaseEntity::CleanUp();
}

uint32_t FrontendBackground::LogicUpdate(uint32_t) { return 20; }

uint32_t FrontendBackground::GraphicUpdate(uint32_t timeMs) {
  if (m_PromoLogo) m_PromoLogo->SetPosition(XVector3{kPromoX, m_PromoHeight, 0.0f}, false);
  // Covers a tenth of the remaining way: from 100 towards 0 the height goes 90, 81, 72.9. The logo
  // was placed just above, so a new height shows one frame later.
  m_PromoHeight = (1.0f - kPromoStep) * m_PromoHeight + kPromoStep * m_PromoTarget;
  // Easing only approaches its target, so the release goes by distance from the shown height. The
  // target is checked too, because a logo that has just been made starts equally far out while
  // sliding in.
  if (m_PromoLogo && std::fabs(m_PromoHeight - kPromoShown) >= kPromoReleaseDistance && m_PromoTarget == kPromoAway)
    m_PromoLogo.Reset();
  if (m_Garden) m_Garden->SetPosition(m_GardenPosition, false);
  XMeshInstance* garden = AsMesh(m_Garden.Get());
  if (m_IdlePending && garden && garden->IsAnimFinished(m_IntroHandle)) {
    m_IdlePending = false;
    garden->PlayAnim("Idle", nullptr, true, false, 1.0f);
  }
  const int32_t country = PlayerCountry();
  if (country != m_ShownCountry) RefreshFlag(country);
  return BaseEntity::GraphicUpdate(timeMs);
}

void FrontendBackground::RefreshFlag(int32_t country) {
  const bool haveData = CommonGameData::GetInstance() != nullptr;
  if (!haveData || country <= 0 || country >= static_cast<int32_t>(kCountryCount)) {
    // Recorded so an invalid country is handled once and not every frame. Without game data
    // nothing is recorded, and the check repeats until the data exists.
    if (haveData) m_ShownCountry = country;
    if (m_Flag) m_Flag->SetVisibility(false);
    return;
  }
  // Set before the mesh is made, so a flag that cannot be made is not tried again each frame.
  m_ShownCountry = country;
  // The old flag is held by its attachment as well: taken off the flagpole before it goes, or
  // it would stay there beside the new one.
  if (m_Flag) {
    if (IXResourceInstance* parent = m_Flag->GetParent()) parent->DetachChild(m_Flag.Get());
    m_Flag.Reset();
  }
  m_Flag = GrmMakeInstance(FlagName(country), kGardenBin);
  if (!m_Flag || !m_Garden) return;
  m_Garden->AttachChild(m_Flag.Get(), kFlagpoleNode);
  if (XMeshInstance* flag = AsMesh(m_Flag.Get())) flag->PlayAnim("Go", nullptr, true, false, 1.0f);
}

void FrontendBackground::Show() {
  if (m_FadeLayer) m_FadeLayer->SetVisibility(true);
  if (m_Garden) m_Garden->SetVisibility(true);
}

void FrontendBackground::Hide() {
  // Dropped at once without sliding out; Show does not bring it back, only ShowPromoLogo does.
  m_PromoLogo.Reset();
  if (m_FadeLayer) m_FadeLayer->SetVisibility(false);
  if (m_Garden) m_Garden->SetVisibility(false);
}

void FrontendBackground::ShowPromoLogo() {
  // A logo still on its way out is reused and turns round from its current height; only a new one
  // starts from kPromoAway.
  if (!m_PromoLogo) {
    m_PromoLogo = GrmMakeInstance("PromoLogo", kPromoBin);
    if (m_PromoLogo) {
      // A starting place only: the next GraphicUpdate moves it to kPromoX and the eased height.
      m_PromoLogo->SetPosition(XVector3{130.0f, 240.0f, 0.0f}, false);
      m_PromoLogo->SetScale(XVector3{kPromoScale, kPromoScale, kPromoScale}, false);
      if (XMeshInstance* logo = AsMesh(m_PromoLogo.Get())) logo->PlayAnimByIndex(0, nullptr, true, false, 1.0f);
    }
    m_PromoHeight = kPromoAway;
  }
  m_PromoTarget = kPromoShown;
  if (m_PromoLogo) m_PromoLogo->SetVisibility(true);
}

// Changes only the target; GraphicUpdate moves the logo and releases it once it is far enough
// away.
void FrontendBackground::SlidePromoLogoOut() { m_PromoTarget = kPromoAway; }

void FrontendBackground::HideStars() {
  for (ZelPtr<IXResourceInstance>& star : m_Stars)
    if (star) star->SetVisibility(false);
}

void FrontendBackground::PlaceNewItemMarker(float, float, float) {}
