/*
 * Lets a team pick one weapon from a grid, asks for confirmation, and writes the confirmed choice
 * into a result object shared with the caller. A push wraps team and result in a stack entry,
 * whose Prepare hands them to the screen before Initialize builds the cells from them. After that,
 * control arrives through callbacks: a cell press records the pending weapon and opens the pop-up,
 * and the answer either clears it or stores it and closes the screen. The static instance pointer
 * is what tells the picker's user whether a screen is open.
 */
#include "VunksVUD/Screens/SetupScreens/BonusWeaponScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Hud/WeaponAvailability.h"
#include "VunksVUD/Hud/WeaponGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/IWeaponsPanel.h"
#include "VunksVUD/Weapons/WeaponIds.h"

ZEL_CLASS_RECORD(BonusWeaponScreen, "BonusWeaponScreen", CLSID_BonusWeaponScreen, &g_VunksVUDUnit, 0);
XEntityClass BonusWeaponScreen::s_Class(&s_BonusWeaponScreen_Record, BaseScreen::StaticClass(),
                                        &ZelFactory<BonusWeaponScreen>);

namespace {

using PressCallback = GenericCallback::OneParam<BonusWeaponScreen, uint32_t>;
using AnswerCallback = GenericCallback::OneParam<BonusWeaponScreen, bool>;
using Weapons = PanelByClassId<CLSID_WeaponsPanel, kPanel_Base>;

void RequestFade(int32_t request) {
  if (ScreenGloomMan* gloom = ScreenGloomMan::GetInstance()) gloom->RequestFade(request);
}

// The screen-stack entry: the team and the result handed to the screen before it initialises.
class BonusWeaponEntry : public FrontendMan::ScreenStack {
 public:
  BonusWeaponEntry(uint32_t team, BonusWeaponResultPtr result)
      : ScreenStack("BonusWeaponScreen", CLSID_BonusWeaponScreen), m_Team(team), m_Result(std::move(result)) {}

 protected:
  void Prepare(BaseScreen* screen) override {
    // A screen of another class fails the cast and gets neither team nor result.
    auto* bonus = dynamic_cast<BonusWeaponScreen*>(screen);
    if (!bonus) return;
    bonus->SetTeam(m_Team);
    bonus->SetResult(m_Result);
  }

 private:
  uint32_t m_Team;
  BonusWeaponResultPtr m_Result;
};

class ScreenPicker : public IBonusWeaponPicker {
 public:
  void Open(uint32_t team, const BonusWeaponResultPtr& result) override {
    BonusWeaponScreen::ScreenStackPush(team, result);
  }
  bool IsOpen() const override { return BonusWeaponScreen::GetInstance() != nullptr; }
};

}  // namespace

BonusWeaponScreen::BonusWeaponScreen() {
  s_Instance = this;
  // No back button: the only way out is a confirmed choice.
  SetBackButtonAllowed(false);
  DisableBackButton();
  SetLayoutId(-1);
}

BonusWeaponScreen::~BonusWeaponScreen() {
  // Compared first, so that the late destruction of an old screen does not clear the pointer of a
  // newer one.
  if (s_Instance == this) s_Instance = nullptr;
}

void BonusWeaponScreen::ScreenStackPush(uint32_t team, const BonusWeaponResultPtr& result) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushScreenStack(new BonusWeaponEntry(team, result));
  man->ShowTopScreen();
}

IBonusWeaponPicker& BonusWeaponScreen::Picker() {
  static ScreenPicker picker;
  return picker;
}

void BonusWeaponScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kConfirmKey, kYesKey, kNoKey}) keys.emplace_back(key);
}

uint32_t BonusWeaponScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  // Set by Initialize when it has no panel, so the close happens in an update and not in the
  // middle of initialising. The flag is cleared before the close because no member may be touched
  // after it.
  if (m_CloseDue) {
    // The screen is gone once this returns.
    m_CloseDue = false;
    CloseAndShowPreviousScreen();
  }
  return 20;
}

void BonusWeaponScreen::Initialize() {
  BaseScreen::Initialize();
  // The card opens the picker in the turn's hand-over: the hand-over's box and band go first,
  // so that they do not stand over the weapon grid (the view only; the turn goes on as it was).
  if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) hotSeat->EndHandOver();
  RequestFade(ScreenGloomMan::kRequestFadeIn);
  m_Pending = -1;
  CreateWeaponsPanel();
  if (m_Panel)
    ShowPanel(m_Panel->GetScreenIndex());
  else
    m_CloseDue = true;
}

void BonusWeaponScreen::CreateWeaponsPanel() {
  BasePanelStruct record;
  IWeaponsPanel::FillPanelRecord(record);
  m_Panel = BaseScreen::GetPanel(AddPanelToScreen<Weapons>(record));
  IWeaponsPanel* panel = GetWeaponsPanel();
  // A panel that is not a weapons panel is dropped as well, so Initialize's one test of m_Panel
  // covers both failures.
  if (!panel) {
    m_Panel.Reset();
    return;
  }
  uint32_t count = 0;
  const int32_t* order = GetWeaponDisplayOrder(count);
  for (uint32_t i = 0; i < count; ++i) {
    // The grid position is not the weapon id: if the order began 7, 3, the first cell would report
    // 7 when pressed, not 0.
    const int32_t weapon = order[i];
    const auto id = static_cast<uint32_t>(weapon);
    GridItemStruct_Weapon cell;
    cell.FillFor(m_Team, weapon);
    cell.tapCallback = PressCallback::Make(&BonusWeaponScreen::OnWeaponPressed, this, id);
    panel->AddWeaponItem(cell);
    // The cell is addressed by weapon id, so it has to be added first.
    panel->SetWeaponEnabled(id, IsEligible(weapon));
  }
  panel->SetTitle(kTitleKey);
}

void BonusWeaponScreen::CleanUp() {
  if (s_Instance == this) s_Instance = nullptr;
  m_Panel.Reset();
  RequestFade(ScreenGloomMan::kRequestFadeOut);
  BaseScreen::CleanUp();
}

IWeaponsPanel* BonusWeaponScreen::GetWeaponsPanel() const { return IWeaponsPanel::Of(m_Panel.Get()); }

bool BonusWeaponScreen::IsEligible(int32_t weapon) const { return IsWeaponEligibleForBonus(m_Team, weapon); }

void BonusWeaponScreen::OnWeaponPressed(uint32_t weapon) {
  // Eligibility is asked again here, so a press for a weapon the team may not take changes
  // nothing, whatever state its cell shows.
  if (!IsEligible(static_cast<int32_t>(weapon))) return;
  m_Pending = static_cast<int32_t>(weapon);
  ShowConfirmPopUp();
}

void BonusWeaponScreen::ShowConfirmPopUp() {
  if (!FrontendMan::GetInstance()) return;
  ZelPtr<FrontEndCallback> yes = AnswerCallback::Make(&BonusWeaponScreen::OnConfirmAnswer, this, true);
  ZelPtr<FrontEndCallback> no = AnswerCallback::Make(&BonusWeaponScreen::OnConfirmAnswer, this, false);
  // Both buttons lead to OnConfirmAnswer and differ only in the bound bool.
  FrontendMan::PopUpNotification(this, GetWeaponTextKey(m_Pending), kConfirmKey, kYesKey, yes, kNoKey, no,
                                 "SmallFont", "XSmallFont", "SmallFont", true);
}

void BonusWeaponScreen::OnConfirmAnswer(bool yes) {
  if (!yes) {
    // The screen stays open without a choice, ready for another press.
    m_Pending = -1;
    return;
  }
  // With a null result or a pending value that is no weapon id, nothing is written, but the screen
  // still closes.
  if (m_Result && IsWeaponId(m_Pending)) m_Result->weapon = m_Pending;
  // The screen is gone once this returns.
  CloseAndShowPreviousScreen();
}
