/*
 * Builds and tears down the help screen of a single weapon. ScreenStackPush puts an entry on the
 * stack that stores the weapon on the new screen, so the id is in place when Initialize builds the
 * content from it. The instance pointer is set by the constructor and cleared by CleanUp or the
 * destructor, while the dimmer's fade-in and fade-out requests are paired in Initialize and
 * CleanUp.
 */
#include "VunksVUD/Hud/WeaponInfoScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(WeaponInfoScreen, "WeaponInfoScreen", CLSID_WeaponInfoScreen, &g_VunksVUDUnit, 0);
XEntityClass WeaponInfoScreen::s_Class(&s_WeaponInfoScreen_Record, BaseScreen::StaticClass(),
                                       &ZelFactory<WeaponInfoScreen>);

namespace {

using Edges = ScreenEdgeManager;
constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
constexpr const char* kOffscreenTop = "Offscreen_Top";
constexpr float kOffscreenOffset = 5.0f;

EdgeId Edge(const char* name) { return EdgeId(Edges::FindEdge(name)); }

// The screen's entry: it hands the weapon to the screen before it initialises.
class InfoEntry : public FrontendMan::ScreenStack {
 public:
  explicit InfoEntry(int32_t weapon) : ScreenStack("WeaponInfoScreen", CLSID_WeaponInfoScreen), m_Weapon(weapon) {}

 protected:
  void Prepare(BaseScreen* screen) override {
    // A null screen or one of another class fails the cast and is left untouched.
    if (auto* info = dynamic_cast<WeaponInfoScreen*>(screen)) info->SetWeapon(m_Weapon);
  }

 private:
  int32_t m_Weapon;
};

void RequestFade(int32_t request) {
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(request);
}

}  // namespace

WeaponInfoScreen::WeaponInfoScreen() { s_Instance = this; }

WeaponInfoScreen::~WeaponInfoScreen() {
  // Clears the pointer only if it is this screen's own, so a newer instance that has replaced it
  // stays registered.
  if (s_Instance == this) s_Instance = nullptr;
  m_Content.Release();
}

void WeaponInfoScreen::ScreenStackPush(int32_t weapon) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushScreenStack(new InfoEntry(weapon));
  man->ShowTopScreen();
}

void WeaponInfoScreen::Initialize() {
  BaseScreen::Initialize();
  RequestFade(ScreenGloomMan::kRequestFadeIn);
  CreateContent();
  // CreateContent sets m_PanelIndex, so it has to run before the panel can be shown.
  ShowPanel(m_PanelIndex);
}

void WeaponInfoScreen::CreateContent() {
  // FindEdge gives a negative index when no edge has this name. An existing edge is reused, and
  // only a missing one is created.
  const int32_t live = Edges::FindEdge(kOffscreenTop);
  if (live >= 0) {
    m_OffscreenTop = EdgeId(live);
  } else {
    EdgeFixedOffset handle;
    m_OffscreenTop = handle.Create(kOffscreenTop, Edge("TOP"), kV, false, kOffscreenOffset, 1.0f);
  }
  const EdgeId top = Edge("TOP"), bottom = Edge("BOTTOM"), left = Edge("LEFT"), right = Edge("RIGHT");
  const EdgeId slide =
      EdgeRelativeOffset::FindOrCreateBetween("InfoPanelEdge_Bottom", m_OffscreenTop, top, bottom, -0.9f, 0.0f, kV);
  // The panel's top is built on the slide edge, so that edge has to be made first.
  const EdgeId panelTop = EdgeRelativeOffset::FindOrCreateBetween("InfoPanelEdge_Top", slide, top, bottom, 0.8f, 1.0f, kV);
  const EdgeId panelLeft =
      EdgeRelativeOffset::FindOrCreateBetween("InfoPanelEdge_Left", left, left, right, 0.15f, 1.0f, kH);
  const EdgeId panelRight =
      EdgeRelativeOffset::FindOrCreateBetween("InfoPanelEdge_Right", right, left, right, -0.15f, 1.0f, kH);
  BasePanelStruct record;
  record.name = kPanelName;
  record.transitionMs = 150;
  record.fadeColour[0] = 70;
  record.fadeColour[1] = 90;
  record.fadeColour[2] = 20;
  record.fadeColour[3] = 0;
  record.boxStyle = 1;
  record.modal = 0;
  record.removeWhenHidden = 0;
  record.typeCode = kPanel_Base;
  record.topEdge = "InfoPanelEdge_Top";
  record.bottomEdge = "InfoPanelEdge_Bottom";
  record.leftEdge = "InfoPanelEdge_Left";
  record.rightEdge = "InfoPanelEdge_Right";
  // The panel's own bottom edge doubles as its slide edge.
  record.slideEdge = "InfoPanelEdge_Bottom";
  m_PanelIndex = AddPanelToScreen<BasePanel>(record);
  BasePanel* panel = GetPanel(m_PanelIndex);
  // Without a panel there is no navigation map for the content, so the screen stays empty.
  if (!panel) return;
  m_Content.Build(*this, m_PanelIndex, "", m_Weapon,
                  GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this),
                  panel->GetNavigation());
}

uint32_t WeaponInfoScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void WeaponInfoScreen::CleanUp() {
  // Cleared here as well as in the destructor, so GetInstance gives null from clean-up on, even
  // while the object still exists.
  if (s_Instance == this) s_Instance = nullptr;
  RequestFade(ScreenGloomMan::kRequestFadeOut);
  // The content was built on this screen and its panel, so it is released before the base cleans
  // up.
  m_Content.Release();
  BaseScreen::CleanUp();
}
