/*
 * Keeps one text label per crate slot and, on each graphic update, writes what the crate holds
 * above it. Initialize makes the labels hidden, RefreshLabels then matches each to its crate, and
 * CleanUp releases them. Cards in play decide whether the labels show at all and alter the amounts
 * and weapon they name; the crates themselves are only read.
 */
#include "VunksVUD/Hud/Q7_CrateHudMan.h"

#include <cstdio>

#include "VunksVUD/Cards/BaseCard.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudButton.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/World/Crate.h"
#include "Xrm/XTextInstance.h"

ZEL_CLASS_RECORD(Q7_CrateHudMan, "Q7_CrateHudMan", CLSID_Q7_CrateHudMan, &g_VunksVUDUnit, 0);
XEntityClass Q7_CrateHudMan::s_Class(&s_Q7_CrateHudMan_Record, BaseManager::StaticClass(),
                                     &ZelFactory<Q7_CrateHudMan>);

namespace {

constexpr XColor4ub kGreen{0, 255, 0, 255};
constexpr XColor4ub kShadowBlack{0, 0, 0, 255};

// A crate lying in the land: in use, neither hidden nor being removed.
bool InPlay(const Crate& crate) {
  return (crate.GetFlags() & Crate::kFlagInUse) != 0 &&
         (crate.GetFlags() & (Crate::kFlagHidden | Crate::kFlagRemoving)) == 0;
}

// A crate's amount as the cards that apply to every team change it, through hook.
template <class Hook>
uint32_t ModifiedAmount(uint32_t amount, Hook hook) {
  // amount is this function's own copy, captured by reference: what one card's hook changes
  // through its argument is what the next card starts from.
  ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { (card.*hook)(amount); });
  return amount;
}

}  // namespace

Q7_CrateHudMan::Q7_CrateHudMan() { s_Instance = this; }

Q7_CrateHudMan::~Q7_CrateHudMan() {
  if (s_Instance == this) s_Instance = nullptr;
}

void Q7_CrateHudMan::Initialize() {
  BaseManager::Initialize();
  for (uint32_t kind = 0; kind < CrateMan::kKinds; ++kind) {
    // Barrels get no label; their slots stay in the array so that the index still gives kind and
    // slot, and RefreshLabels passes over them.
    if (kind == CrateMan::kBarrel) continue;
    for (uint32_t slot = 0; slot < CrateMan::kPerKind; ++slot) {
      ZelPtr<XTextInstance>& label = m_Labels[kind * CrateMan::kPerKind + slot];
      label = CreateHudResource<XTextInstance>("Font", kSceneBin, kResourceTypeText);
      XTextInstance* text = label.Get();
      if (!text) continue;
      text->SetJustification(XTextInstance::kCentred);
      text->SetText("");
      // The remembered text must match what the label was just given, or RefreshLabels would
      // wrongly skip or repeat a SetText.
      m_Texts[kind * CrateMan::kPerKind + slot] = XString();
      text->SetForegroundColour(kGreen);
      text->SetBackgroundColour(kShadowBlack);
      text->SetPosition(0.0f, 0.0f, 0.0f, false);
      text->SetScale(kTextScale, kTextScale, kTextScale, false);
      text->SetVisible(false);
    }
  }
}

uint32_t Q7_CrateHudMan::LogicUpdate(uint32_t timeMs) {
  BaseManager::LogicUpdate(timeMs);
  // Its logic update does nothing: the logic pass may leave it out.
  SetWalkIdle(true);
  return 20;
}

uint32_t Q7_CrateHudMan::GraphicUpdate(uint32_t timeMs) {
  // The labels are refreshed in this pass because the logic pass, once marked idle, may no longer
  // call this manager.
  RefreshLabels();
  return BaseManager::GraphicUpdate(timeMs);
}

void Q7_CrateHudMan::RefreshLabels() {
  const bool visible = AreContentsVisible();
  const CrateMan* crates = CrateMan::GetInstance();
  for (uint32_t i = 0; i < kLabels; ++i) {
    XTextInstance* label = m_Labels[i].Get();
    if (!label) continue;
    // Undoes the index made in Initialize: kind * kPerKind + slot divides back into the kind, with
    // the slot as remainder.
    const Crate* crate = crates ? crates->GetCrate(i / CrateMan::kPerKind, i % CrateMan::kPerKind) : nullptr;
    const bool shown = crate && InPlay(*crate) && crate->GetKind() != CrateMan::kCoin;
    // The text is set only when it changes: a label keeps its layout from tick to tick.
    const XString text = shown ? DescribeCrate(crate) : XString();
    // Text and position are kept current even while no card reveals the contents, so a label is
    // right on the first tick it becomes visible. A slot whose crate is gone falls back to the
    // empty text.
    if (!(m_Texts[i] == text)) {
      label->SetText(text.c_str());
      m_Texts[i] = text;
    }
    if (shown) {
      const XVector3 at = GetLabelPosition(crate);
      label->SetPosition(at.x, at.y, at.z, false);
    }
    label->SetVisible(shown && visible);
  }
}

void Q7_CrateHudMan::CleanUp() {
  for (ZelPtr<XTextInstance>& label : m_Labels) label.Reset();
  for (XString& text : m_Texts) text = XString();
  BaseManager::CleanUp();
}

void Q7_CrateHudMan::CollectTextKeys(std::vector<std::string>& keys) {
  // These are the keys DescribeCrate uses; a new kind of line there needs its key added here too.
  for (const char* key : {kWeaponKey, kUtilityKey, kHealthKey}) keys.emplace_back(key);
}

bool Q7_CrateHudMan::AreContentsVisible() {
  // Contents start out hidden, so with no card in play no label is shown.
  bool visible = false;
  ForEachCardInPlay([&](BaseCard& card) { card.ApplyCanSeeCrateContentsMod(visible); });
  return visible;
}

XString Q7_CrateHudMan::DescribeCrate(const Crate* crate) {
  if (!crate) return XString();
  switch (crate->GetKind()) {
    case CrateMan::kWeapon: {
      const uint32_t amount = ModifiedAmount(crate->GetAmount(), &BaseCard::ApplyAmmoCrateMod);
      uint32_t weapon = static_cast<uint32_t>(crate->GetContents());
      // Only the weapon named on the label is swapped; without a card manager the crate's own
      // contents are named.
      if (const CardsMan* cards = CardsMan::GetInstance()) weapon = cards->ApplyWeaponCrateMod(weapon);
      return Crate::ContentsLine(kWeaponKey, "Weapon", amount, static_cast<int32_t>(weapon));
    }
    case CrateMan::kUtility: {
      const uint32_t amount = ModifiedAmount(crate->GetAmount(), &BaseCard::ApplyAmmoCrateMod);
      return Crate::ContentsLine(kUtilityKey, "Utility", amount, crate->GetContents());
    }
    case CrateMan::kHealth: {
      const uint32_t amount = ModifiedAmount(crate->GetAmount(), &BaseCard::ApplyHealthCrateMod);
      // Sixteen bytes are enough: a plus sign, at most ten digits for a 32-bit amount and the
      // terminator make twelve. An amount of 25 gives "+25".
      char quantity[16];
      std::snprintf(quantity, sizeof quantity, "+%u", amount);
      TextMan* texts = TextMan::GetInstance();
      // Without a text manager the key itself stands in for the line.
      const XString line = texts ? texts->GetText(kHealthKey) : XString(kHealthKey);
      return TextMan::ReplaceToken(line.c_str(), "Quantity", quantity);
    }
    default:
      return XString();
  }
}

XVector3 Q7_CrateHudMan::GetLabelPosition(const Crate* crate) {
  if (!crate) return XVector3{0.0f, 0.0f, 0.0f};
  XVector3 world = crate->GetPosition();
  // The lift is added in world units, before projection; added afterwards it would be a shift in
  // projected coordinates instead.
  world.y += kLift;
  return HudMan::Project(world);
}
