// HudMan's Vunk labels and aim markers: the name, health and damage texts of up to 16 Vunks,
// the item table drawn through "HUD2" and "HUD3D", the current-Vunk arrow, the off-screen
// pointer, the crosshair, the power guide and the aim dots.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Hud/HudTransMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Round.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponFlags.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BaseMesh.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"
#include "XBase/XLog.h"
#include "XBase/ZelTime.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XSpriteSetInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr uint8_t kLabelBin = 18;
constexpr uint8_t kMarkerBin = 20;
constexpr float kTextScale = 40.0f;
// Indexed by label.damageColour, so the order must match the colour constants of HudVunkLabel. The
// last entry is fully transparent, which keeps a change of zero out of sight.
constexpr XColor4ub kDamageColours[3] = {{255, 64, 64, 255}, {64, 255, 64, 255}, {0, 0, 0, 0}};
// Stands in for the text background when high quality text is off.
constexpr XColor4ub kNoShadow{0, 0, 0, 0};
// The label items slide in from and out to this offset.
constexpr float kLabelSlide = 1250.0f;
constexpr float kLabelSlideRate = 0.1f;
// The damage number: opaque for 2000 ms, fading over 255 ms more; it rises 272 pixels.
constexpr uint32_t kDamageOpaqueMs = 2000, kDamageEndMs = 2255;
constexpr float kDamageRise = 272.0f;
// The current-Vunk arrow drops 272 units over 2000 ms, 30 units above the Vunk.
constexpr uint32_t kArrowDropMs = 2000;
// UpdateArrow multiplies the drop by a cubed fraction running from 1 to 0, so the arrow starts 272
// units above its resting place and slows as it lands.
constexpr float kArrowDrop = 272.0f, kArrowLift = 30.0f;
// The label fade: names by 4 a frame beyond camera z 270 and back below 200; both by 16 a frame
// while the view is moved by hand.
constexpr float kFarZ = 270.0f, kNearZ = 200.0f;
// From full alpha 255 the slow fade takes 64 frames to reach zero and the one by hand 16.
constexpr float kFadeStep = 4.0f, kHandFadeStep = 16.0f;
// The "HUD2" frames in pixels of its 128 x 128 texture: origin and size.
constexpr float kHud2Texture = 128.0f;
constexpr float kHud2Frames[5][4] = {
    {1, 96, 61, 32}, {65, 100, 56, 22}, {65, 71, 56, 22}, {65, 10, 56, 22}, {65, 41, 56, 22}};
// Added to the x of items drawn through "HUD2"; the "HUD3D" items go without it.
constexpr float kHud2OffsetX = 35.0f;
constexpr float kCrosshairSize = 64.0f;
constexpr float kPowerGuideReach = 5.1923075f;

// Falls back to opaque white while there is no CommonGameData, so labels can be made without it.
XColor4ub TeamColour(uint32_t team) {
  const CommonGameData* common = CommonGameData::GetInstance();
  const CommonGameData::Colour c = common ? common->GetTeamColour(team) : CommonGameData::Colour{255, 255, 255, 255};
  return {c.r, c.g, c.b, c.a};
}

// The clamp comes before the cast because converting a float outside 0 to 255 to a byte is
// undefined.
XColor4ub WithAlpha(XColor4ub c, float alpha) {
  c.a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f));
  return c;
}

void SetVisible(XResourceInstance* instance, bool on) {
  if (instance) instance->SetVisible(on);
}

// The Vunks the labels follow: the match's, at most 16.
uint32_t LabelCount(const VunkMan* vunks) { return vunks ? std::min(vunks->GetNumVunks(), HudLabels::kNumVunks) : 0; }

// Lands a running slide of the item on its target and ends it.
void CancelSlide(HudTransMan* trans, HudItem* item) {
  if (trans) trans->CancelTransition(item);
}

bool IsVunkHidden(const Vunk& v) { return !v.IsDrawnForLocalPlayer(); }

// The turn states in which neither the arrow nor the pointer shows.
bool IsMarkerlessState() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  const uint32_t s = logic ? logic->GetMainState() : 0;
  return s == BaseTurnLogic::kStateTeleportIn || s == BaseTurnLogic::kStateTurnHandingOver ||
         s == BaseTurnLogic::kStateAsyncObserve;
}

void SetText(XTextInstance* text, int32_t value) {
  if (!text) return;
  // Room for the longest case: "-2147483648" needs 12 bytes with its terminator.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", value);
  // UpdateLabels comes here for the health numbers every frame, so the text is touched only when
  // its digits differ.
  if (!(text->GetText() == digits)) text->SetText(digits);
}

// The cut-out nodes of a mesh made from one part; the tint colours its node.
void TintMesh(XMeshInstance* mesh, const float colour[4]) {
  if (!mesh) return;
  mesh->SetColour(colour[0], colour[1], colour[2], colour[3]);
  const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  // Red goes in the lowest byte and alpha in the highest: opaque red {1, 0, 0, 1} packs to
  // 0xFF0000FF.
  const uint32_t rgba = byte(colour[0]) | byte(colour[1]) << 8 | byte(colour[2]) << 16 | byte(colour[3]) << 24;
  const int32_t node = mesh->FindPaperClipNode("arrow");
  // A negative index means the mesh has no node of that name; the mesh colour set above then
  // stands alone.
  if (node >= 0) mesh->SetNodeColour(node, rgba);
}

}  // namespace

// ---- Creation ---------------------------------------------------------------------------------

void HudMan::CreateLabels() {
  // Builds texts, sprite sets and meshes in their hidden or resting state. It may run again for
  // the same HUD: labels and items are reset first, and the two BaseMesh objects are reused.
  HudLabels& l = m_Labels;
  const VunkMan* vunks = VunkMan::GetInstance();
  const uint32_t count = LabelCount(vunks);
  for (uint32_t i = 0; i < HudLabels::kNumVunks; ++i) {
    HudVunkLabel& label = l.vunks[i];
    // Clears the slot before the count is tested, so slots past the number of Vunks end up empty
    // and hold no texts from an earlier match.
    label = HudVunkLabel{};
    if (i >= count) continue;
    const Vunk* v = vunks->GetVunk(i);
    const auto makeText = [] {
      ZelPtr<XTextInstance> made = CreateHudResource<XTextInstance>("Font", kLabelBin, kResourceTypeText);
      if (XTextInstance* text = made.Get()) {
        text->SetJustification(XTextInstance::kCentred);
        text->SetScale(kTextScale, kTextScale, kTextScale, false);
        // Hidden until ShowVunkElement turns the text on.
        text->SetVisible(false);
      }
      return made;
    };
    label.name = makeText();
    label.health = makeText();
    label.damage = makeText();
    // An index without a Vunk keeps its three hidden texts but gets no colour, name or health.
    if (!v) continue;
    const XColor4ub team = TeamColour(v->GetTeam());
    // Starts at the real health, so that the number does not begin the match by counting down.
    label.displayedHealth = static_cast<float>(v->GetHealth());
    label.world = v->GetPosition();
    if (XTextInstance* name = label.name.Get()) {
      name->SetForegroundColour(team);
      name->SetShadow(m_HighQualityText != 0);
      // The shadow is black but takes the team colour's alpha, so it is no more solid than the
      // letters.
      name->SetBackgroundColour(m_HighQualityText ? XColor4ub{0, 0, 0, team.a} : kNoShadow);
    }
    // Must follow the creation of label.name, since SetVunkName looks the label up by the Vunk's
    // index and writes into that text.
    SetVunkName(v);
    if (XTextInstance* health = label.health.Get()) {
      health->SetForegroundColour(team);
      SetText(health, v->GetHealth());
    }
    if (XTextInstance* damage = label.damage.Get()) damage->SetText("");
  }

  l.hud2 = CreateHudResource<XSpriteSetInstance>("HUD2", kLabelBin, kResourceTypeSpriteSet);
  if (XSpriteSetInstance* s = l.hud2.Get()) {
    // Items below kTeamBoxItems are the sprites of this set, with item k as sprite k; the rest go
    // to "HUD3D" with that count taken off. DrawChangedItems depends on the same split.
    s->SetNumSprites(HudLabels::kTeamBoxItems);
    s->SetNumFrames(5);
    XCoord2f* origin = s->EditFrameCoords();
    XVector2f* size = s->EditFrameSizes();
    for (uint32_t f = 0; f < 5 && origin && size; ++f) {
      // Pixels become fractions of the texture: the first frame's y of 96 gives 96 / 128 = 0.75
      // and its height of 32 gives 0.25.
      origin[f] = {kHud2Frames[f][0] / kHud2Texture, kHud2Frames[f][1] / kHud2Texture};
      size[f] = {kHud2Frames[f][2] / kHud2Texture, kHud2Frames[f][3] / kHud2Texture};
    }
  }
  l.hud3d = CreateHudResource<XSpriteSetInstance>("HUD3D", kLabelBin, kResourceTypeSpriteSet);
  if (XSpriteSetInstance* s = l.hud3d.Get()) {
    s->SetNumSprites(HudLabels::kNumItems - HudLabels::kTeamBoxItems);
    s->SetNumFrames(1);
    if (XCoord2f* origin = s->EditFrameCoords()) origin[0] = {0.0f, 0.0f};
    if (XVector2f* size = s->EditFrameSizes()) size[0] = {1.0f, 1.0f};
  }
  for (uint32_t k = 0; k < HudLabels::kNumItems; ++k) {
    l.items[k] = HudScreenItem{};
    // Marked as changed so that the DrawChangedItems call below writes each item into the freshly
    // made sets instead of leaving their sprites as created.
    l.changed[k] = 1;
  }
  HudScreenItem& crosshair = l.items[HudLabels::kCrosshairItem];
  crosshair.width = crosshair.height = kCrosshairSize;
  DrawChangedItems();

  // Fractions of the display's height.
  constexpr float kArrowScale = 0.02f;
  for (int k = 0; k < 2; ++k) {
    ZelPtr<BaseMesh>& slot = k == 0 ? l.arrow : l.pointer;
    // A second set-up of the same HUD keeps the two meshes it made.
    if (!slot) slot = static_cast<BaseMesh*>(TaskMan::CreateChildTask(this, CLSID_BaseMesh, "PaperArrow", "HudMan"));
    BaseMesh* mesh = slot.Get();
    if (!mesh) continue;
    mesh->SetMeshName("PaperArrow");
    mesh->LoadMesh(kMarkerBin);
    // The two share one mesh: the arrow gets 0.02 of the display's height and the pointer 0.03.
    mesh->SetScaleToDisplayHeight(k == 0 ? kArrowScale : kArrowScale * 1.5f);
    if (k == 0) mesh->PlayAnimation(mesh->FindAnimation("PlayArrow"), true, 1.0f, 0.0f);
    XMeshInstance* instance = mesh->GetMeshInstance();
    if (!instance) continue;
    instance->SetVisible(false);
    // The pointer's red is set once here. The arrow gets its tint in UpdateArrow, as that follows
    // the team and the drop.
    if (k == 1) {
      instance->SetOrientation(0.0f, 0.0f, 0.0f, false);
      const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
      TintMesh(instance, red);
    }
  }
  l.arrowShown = false;
  // Zero means that no drop is running; UpdateArrow starts one on the next frame in which the
  // arrow is shown.
  l.arrowEnd = 0;
  l.pointerShown = false;
  l.nameAlpha = l.healthAlpha = 255.0f;
  l.labelsToggledOff = false;

  l.powerGuide = CreateHudResource<XSpriteSetInstance>("power_icon", kLabelBin, kResourceTypeSpriteSet);
  if (XSpriteSetInstance* s = l.powerGuide.Get()) {
    s->SetNumSprites(HudLabels::kPowerIcons);
    s->SetNumFrames(1);
    if (XCoord2f* origin = s->EditFrameCoords()) origin[0] = {0.0f, 0.0f};
    if (XVector2f* size = s->EditFrameSizes()) size[0] = {1.0f, 1.0f};
    // The set is on from the start, but UpdatePowerGuide hides it whenever the current weapon is
    // not charging.
    s->SetVisible(true);
  }
  l.dots = CreateHudResource<XMeshInstance>("Dots", kMarkerBin, kResourceTypeMesh);
  if (XMeshInstance* dots = l.dots.Get()) {
    const float s = 10.0f * ScaleToDisplayY(1.0f);
    dots->SetScale(s, s, s, false);
    dots->PlayAnim("Default", nullptr, true);
    dots->SetVisible(false);
  } else {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "HudMan: the mesh \"Dots\" is missing\n");
  }
}

// Lets go of the texts, sets and meshes. The item table stays and is reset by CreateLabels, which
// also makes the arrow and pointer anew because their slots are empty.
void HudMan::ReleaseLabels() {
  HudLabels& l = m_Labels;
  for (HudVunkLabel& label : l.vunks) label = HudVunkLabel{};
  l.hud2.Reset();
  l.hud3d.Reset();
  l.powerGuide.Reset();
  l.dots.Reset();
  l.arrow.Reset();
  l.pointer.Reset();
}

// ---- Per-Vunk operations ----------------------------------------------------------------------

bool HudMan::IsLabelIndex(int32_t i) const {
  // The sign is tested before the cast, which would turn -1 into a huge index. Without a VunkMan
  // the count is 0, so true also means that the manager exists; LabelVunk dereferences it on that
  // ground.
  return i >= 0 && static_cast<uint32_t>(i) < LabelCount(VunkMan::GetInstance());
}

const Vunk* HudMan::LabelVunk(int32_t i) const {
  const VunkMan* vunks = VunkMan::GetInstance();
  return IsLabelIndex(i) ? vunks->GetVunk(static_cast<uint32_t>(i)) : nullptr;
}

// Shows one part of a Vunk's label: kind 9 is the health, name and box, 10 the damage number, 11
// the name alone. Kinds 9 and 10 keep a bit per Vunk in a mask, and 11 leaves the masks alone.
void HudMan::ShowVunkElement(uint32_t kind, int32_t i) {
  const Vunk* v = LabelVunk(i);
  if (!v) return;
  HudVunkLabel& label = m_Labels.vunks[i];
  const uint32_t bit = 1u << i;
  switch (kind) {
    case 9: {
      // Asked again every tick of every Vunk: one already shown is left as it is.
      if (m_LabelMask & bit) return;
      // Set before the test of m_Hidden, so the label counts as shown even when the hidden HUD
      // puts nothing on screen.
      m_LabelMask |= bit;
      if (m_Hidden) return;
      const bool visible = !IsVunkHidden(*v);
      for (uint32_t k = 0; k < 3; ++k) {
        // The label's three items slide from offset 1250 to 0. UpdateLabels adds the first item's
        // offsetY to the health and name texts, so these ride in along with it.
        const uint32_t item = HudLabels::LabelItem(static_cast<uint32_t>(i), k);
        if (HudTransMan* trans = HudTransMan::GetInstance())
          trans->StartTransition(&m_Labels.items[item], 1, &m_Labels.changed[item], 0.0f, kLabelSlide, 0.0f, 0.0f,
                                 kLabelSlideRate);
      }
      SetVisible(label.health.Get(), visible);
      SetVisible(label.name.Get(), visible);
      // Text for a Vunk the local player does not see is not updated; RefreshVunkLabel or
      // UpdateLabels brings the number up to date later.
      if (visible) {
        SetText(label.health.Get(), v->GetHealth());
        if (label.name) label.name->RefreshText();
      }
      break;
    }
    case 10:
      if (m_DamageMask & bit) return;
      // As with the label, the bit records the request even when m_Hidden stops the drawing.
      m_DamageMask |= bit;
      if (m_Hidden) return;
      SetVisible(label.damage.Get(), true);
      if (label.damage) label.damage->RefreshText();
      break;
    case 11: {
      // Asked every tick of every Vunk, and only drawing reads the name's visibility and layout:
      // a run that draws nothing leaves them (the first tick that draws sets them).
      if (!TaskMan::IsGraphicsWalkOn()) break;
      const bool visible = !IsVunkHidden(*v);
      SetVisible(label.name.Get(), visible);
      // The layout is put off to UpdateLabels, so several ticks between two frames cost one layout
      // instead of one per tick.
      if (visible && label.name) m_NameRefreshMask |= bit;
      break;
    }
    default:
      break;
  }
}

// The counterpart of ShowVunkElement, with the same kinds. It needs a valid index but not a Vunk,
// so a label can still be taken down when its Vunk is null.
void HudMan::HideVunkElement(uint32_t kind, int32_t i) {
  if (!IsLabelIndex(i)) return;
  HudVunkLabel& label = m_Labels.vunks[i];
  const uint32_t bit = 1u << i;
  HudTransMan* trans = HudTransMan::GetInstance();
  switch (kind) {
    case 9:
      // A label that is not up starts no second slide out.
      if (!(m_LabelMask & bit)) return;
      m_LabelMask &= ~bit;
      for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t item = HudLabels::LabelItem(static_cast<uint32_t>(i), k);
        HudScreenItem& it = m_Labels.items[item];
        // Nobody would see a slide under a hidden HUD, so the items are switched off at once and a
        // slide still running is ended.
        if (m_Hidden) {
          it.active = 0;
          m_Labels.changed[item] = 1;
          CancelSlide(trans, &it);
        } else if (trans) {
          // The same two offsets as on showing, swapped: from 0 out to 1250.
          trans->StartTransition(&it, 0, &m_Labels.changed[item], 0.0f, 0.0f, 0.0f, kLabelSlide, kLabelSlideRate);
        }
      }
      // The two texts vanish at once, while the items take the time of the slide.
      SetVisible(label.health.Get(), false);
      SetVisible(label.name.Get(), false);
      break;
    case 10:
      if (!(m_DamageMask & bit)) return;
      m_DamageMask &= ~bit;
      for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t item = HudLabels::DamageItem(static_cast<uint32_t>(i), k);
        // Damage items have no slide out: they fade in UpdateLabelCounters, which calls this when
        // their time is up.
        m_Labels.items[item].active = 0;
        m_Labels.changed[item] = 1;
        CancelSlide(trans, &m_Labels.items[item]);
      }
      SetVisible(label.damage.Get(), false);
      break;
    case 11:
      // Leaves the label mask as it is, so to the mask the label is still up with its name gone.
      SetVisible(label.name.Get(), false);
      break;
    default:
      break;
  }
}

// Sets or replaces the number over a Vunk. A positive amount is damage and a negative one a heal;
// the timing, fade and end follow in UpdateLabelCounters.
void HudMan::ShowVunkDamage(int32_t i, int32_t amount) {
  // While the HUD is hidden (a replay, a hand-over) the number is counted as when it shows, so
  // that the turn waits the same whether or not it is seen; it only does not come on screen.
  if (!IsLabelIndex(i)) return;
  HudVunkLabel& label = m_Labels.vunks[i];
  // 1. The amount, and the activity held for the last number given up (the next tick holds one
  // again).
  if (m_LabelActivities[i] != ActivityMan::kNoActivity) {
    if (ActivityMan* activities = ActivityMan::GetInstance()) activities->RemoveActivity(m_LabelActivities[i]);
    // Must go back to kNoActivity, because UpdateLabelCounters adds a new activity only when it
    // finds that value.
    m_LabelActivities[i] = ActivityMan::kNoActivity;
  }
  // 2. A heal shows its size in green, nothing shows nothing.
  label.damageColour = amount < 0 ? HudVunkLabel::kHealing : amount == 0 ? HudVunkLabel::kZero : HudVunkLabel::kDamage;
  // Stored without its sign: -25 becomes a green 25. damageStart is not touched, so a number that
  // replaces one still up goes on with the first one's clock.
  label.damageAmount = amount < 0 ? -amount : amount;
  // 3, 4. The number, under the label, in its colour.
  if (!(m_DamageMask & (1u << i))) ShowVunkElement(10, i);
  if (XTextInstance* text = label.damage.Get()) {
    SetText(text, label.damageAmount);
    // A first place from the last known screen position; UpdateLabels moves the text from the next
    // frames on.
    text->SetPosition(label.screenX, label.screenY + 20.0f * m_PixelsPerUnit + 9.0f, 0.0f, false);
    text->SetForegroundColour(kDamageColours[label.damageColour]);
    text->SetShadow(m_HighQualityText != 0);
    if (!m_HighQualityText) text->SetBackgroundColour(kNoShadow);
    // Repeated here because ShowVunkElement is skipped when the mask bit was already set.
    text->SetVisible(!m_Hidden);
  }
}

// In a running network game a team whose owner can no longer be found gets neutral names: index 3
// gives "Vunk  3", as the number is padded to two places. Otherwise the Vunk's own name is used.
XString HudMan::GetVunkLabelName(const Vunk& v, int32_t index) {
  const NetworkMan* net = NetworkMan::GetInstance();
  if (net && net->IsFlagSet(NetworkMan::kFlagGameRunning)) {
    const TeamLogic* teams = TeamLogic::GetInstance();
    // Without a TeamLogic the owner is kNoId, and the search below decides what that yields.
    const uint32_t owner = teams ? teams->GetTeam(v.GetTeam()).playerId : tNetPlayer::kNoId;
    if (!net->FindPlayer(static_cast<uint8_t>(owner), true)) {
      XString name;
      name.Format("Vunk %2d", index);
      return name;
    }
  }
  return v.GetName();
}

void HudMan::SetVunkName(const Vunk* v) {
  const VunkMan* vunks = VunkMan::GetInstance();
  if (!v || !vunks) return;
  const int32_t i = vunks->FindVunkIndex(v);
  // Filters out a Vunk that the manager does not list under a label index before the array is
  // touched.
  if (!IsLabelIndex(i)) return;
  if (XTextInstance* name = m_Labels.vunks[i].name.Get()) name->SetText(GetVunkLabelName(*v, i).c_str());
}

// Brings one health number up to date outside the frame update, provided that its label is up.
void HudMan::RefreshVunkLabel(int32_t i) {
  const Vunk* v = LabelVunk(i);
  if (!v || !(m_LabelMask & (1u << i))) return;
  XTextInstance* health = m_Labels.vunks[i].health.Get();
  const bool visible = !IsVunkHidden(*v);
  SetVisible(health, visible);
  if (visible) SetText(health, v->GetHealth());
}

// Flips the labels of the whole match. Switching off takes every label down, the current Vunk's
// too; switching on brings back those of Vunks in play except the current one.
void HudMan::ToggleVunkLabels() {
  HudLabels& l = m_Labels;
  const VunkMan* vunks = VunkMan::GetInstance();
  const uint32_t count = LabelCount(vunks);
  l.labelsToggledOff = !l.labelsToggledOff;
  for (uint32_t i = 0; i < count; ++i) {
    if (l.labelsToggledOff) {
      HideVunkElement(9, static_cast<int32_t>(i));
      continue;
    }
    const Vunk* v = vunks->GetVunk(i);
    if (v && v->IsInPlay() && static_cast<int32_t>(i) != vunks->GetCurrentIndex()) ShowVunkElement(9, static_cast<int32_t>(i));
  }
}

void HudMan::MeasurePixelsPerUnit() {
  // Screen distance covered by one world unit along x at z = 0. If the two points land at 516 and
  // 512, the scale is 4 and the 20-unit lift of a label becomes 80 pixels.
  m_PixelsPerUnit = Project(XVector3{1.0f, 1.0f, 0.0f}).x - Project(XVector3{0.0f, 0.0f, 0.0f}).x;
}

// ---- Logic steps ------------------------------------------------------------------------------

void HudMan::UpdatePowerGuide() {
  XSpriteSetInstance* guide = m_Labels.powerGuide.Get();
  if (!guide) return;
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetWeapon() : nullptr;
  // The guide belongs to a weapon being charged. Ending here also keeps the code below free of
  // null checks for the Vunk and the manager.
  if (!v || !held || held->GetState() != Weapon::kStateCharging) {
    guide->SetVisible(false);
    return;
  }
  guide->SetVisible(true);
  const float power = weapons->GetPowerLevel();
  const float unit = ScaleToDisplayY(1.0f);
  const float a = v->GetAim() * kDegreesToRadians;
  // The height is the same for both directions; facing left mirrors x alone.
  const float dx = std::cos(a) * unit * (v->IsFacingRight() ? 1.0f : -1.0f), dy = std::sin(a) * unit;
  float spread = 3.3f;
  if (const CameraMan* cameras = CameraMan::GetInstance(); cameras && cameras->GetCamera()) {
    const Camera* camera = cameras->GetCamera();
    // The further the camera, the tighter the icons: a zoom distance of 160 gives 3.3 and one of
    // 336 gives 3.3 - 1.7 = 1.6.
    spread = (camera->GetZoomDistance() - 160.0f) / -176.0f * 1.7f + 3.3f;
    // The two zoom levels then shift the spread by five percent: 3.3 becomes 3.135 at level 1 and
    // 3.465 at level 0.
    if (camera->GetZoomLevel() == 1) spread *= 0.95f;
    if (camera->GetZoomLevel() == 0) spread *= 1.05f;
  }
  const float size7 = ScaleToDisplayY(7.0f);
  XCoord3f* positions = guide->EditPositions();
  XVector2f* sizes = guide->EditSizes();
  XColor4ub* colours = guide->EditColors();
  uint8_t* enables = guide->EditEnables();
  if (!positions || !sizes || !colours || !enables) return;
  const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  for (uint32_t j = 0; j < HudLabels::kPowerIcons; ++j) {
    // Power scales the whole row, so the icons move apart as the charge grows: at power 0.5 the
    // first has k = 0.5 and the fourth k = 2.
    const float k = static_cast<float>(j + 1) * power;
    const float reach = 1.0192307f * k * spread;
    // Size grows with k as well. With a spread of 1, k = 26 gives 0.11 + 0.99 = 1.1 times size7.
    const float side = 0.11f * size7 + (0.99f * size7 / 26.0f) * k * spread;
    enables[j] = 1;
    // Relative to the guide's own position, which PlaceAimMarkers moves along with the weapon
    // pivot.
    positions[j] = {dx * reach, dy * reach, 0.0f};
    sizes[j] = {side, side};
    // Runs from yellow (0.8, 0.8, 0.2) at k = 0 to red (0.8, 0, 0) at k = 26, where green and blue
    // have both come down to zero.
    colours[j] = {byte(0.8f), byte(0.8f - 0.0307692f * k), byte(0.2f - 0.0076923f * k), 255};
  }
}

// Runs the clock of the damage numbers in the logic step: it starts them, holds an activity while
// they are up, fades them and ends them. Keep this apart from drawing, since the turn waits on
// these activities.
void HudMan::UpdateLabelCounters(uint32_t t) {
  // The scale places the damage numbers only: a run that draws nothing does not measure it.
  if (TaskMan::IsGraphicsWalkOn()) MeasurePixelsPerUnit();
  const VunkMan* vunks = VunkMan::GetInstance();
  const uint32_t count = LabelCount(vunks);
  ActivityMan* activities = ActivityMan::GetInstance();
  for (uint32_t i = 0; i < count; ++i) {
    HudVunkLabel& label = m_Labels.vunks[i];
    // A change of zero holds no activity and starts no clock.
    if (label.damageAmount <= 0) continue;
    // The count starts on the first tick a number is shown, whatever the drawing did meanwhile,
    // so that the turn waits the same on every peer and in every replay.
    if (label.damageStart == 0) label.damageStart = t;
    const Vunk* v = vunks->GetVunk(i);
    // One activity per Vunk: the test for kNoActivity stops a new one from being added on every
    // tick of the same number.
    if (m_LabelActivities[i] == ActivityMan::kNoActivity && activities)
      m_LabelActivities[i] = activities->AddActivity("Vunk Health: Hud/HudManLabels.cpp", 3,
                                                     v ? &v->GetEntityIdRecord() : nullptr);
    // Unsigned subtraction, so the elapsed time stays right when the millisecond clock wraps
    // round.
    const uint32_t e = t - label.damageStart;
    if (e > kDamageEndMs) {
      // Amount and start go to zero together: the first stops the counting, and the second lets
      // the next hit take a fresh start time.
      label.damageAmount = 0;
      label.damageStart = 0;
      HideVunkElement(10, static_cast<int32_t>(i));
      if (activities) activities->RemoveActivity(m_LabelActivities[i]);
      m_LabelActivities[i] = ActivityMan::kNoActivity;
      continue;
    }
    // One step of alpha per millisecond after the opaque time: 2000 ms gives 255, 2100 ms gives
    // 155 and 2255 ms gives 0.
    const float alpha = e <= kDamageOpaqueMs ? 255.0f : static_cast<float>(kDamageEndMs - e);
    for (uint32_t k = 0; k < 3; ++k) {
      const uint32_t item = HudLabels::DamageItem(i, k);
      m_Labels.items[item].colour.a = static_cast<uint8_t>(alpha);
      m_Labels.changed[item] = 1;
    }
    // The alpha is capped at that of the table's colour, so the fade cannot make a colour more
    // solid than the table has it.
    if (XTextInstance* text = label.damage.Get())
      text->SetForegroundColour(WithAlpha(kDamageColours[label.damageColour],
                                          std::min(alpha, static_cast<float>(kDamageColours[label.damageColour].a))));
  }
}

void HudMan::PlaceDots() {
  // The dots stand where the last graphics pass put them on the weapon pivot.
  if (XMeshInstance* dots = m_Labels.dots.Get()) dots->SetPosition(*dots->GetPosition(), false);
}

// ---- Graphic steps ----------------------------------------------------------------------------

void HudMan::UpdateLabels(uint32_t) {
  // The drawing side of the labels, once a frame: it works out one fade for the whole match, then
  // places each Vunk's texts and damage items from its projected position. Items are only marked
  // here; DrawChangedItems writes them to the sprites.
  HudLabels& l = m_Labels;
  // The names shown since the last frame, laid out once for it.
  for (uint32_t i = 0; m_NameRefreshMask != 0 && i < kMaxVunks; ++i) {
    if (!(m_NameRefreshMask & (1u << i))) continue;
    m_NameRefreshMask &= ~(1u << i);
    if (XTextInstance* name = l.vunks[i].name.Get()) name->RefreshText();
  }
  // Measured before the loop, because the heights of the labels and the aim markers are multiples
  // of it.
  MeasurePixelsPerUnit();
  const float p = m_PixelsPerUnit;
  const VunkMan* vunks = VunkMan::GetInstance();
  const uint32_t count = LabelCount(vunks);
  const uint32_t t = m_LastUpdateTime;

  // 6. The fade, once a frame for all labels.
  const float healthBefore = l.healthAlpha;
  const CameraMan* cameras = CameraMan::GetInstance();
  const Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  const RawInputTranslator* translator = RawInputTranslator::GetInstance();
  bool nearer = false;
  // A touch on a virtual button does not count as moving the view, so pressing a control leaves
  // the labels up.
  if (camera && camera->WasMovedByInput() && !(translator && translator->IsTouchOnVirtualButton())) {
    l.nameAlpha -= kHandFadeStep;
    l.healthAlpha -= kHandFadeStep;
  } else {
    const float z = camera ? camera->GetViewPosition().z : 0.0f;
    // Between 200 and 270 neither test holds and the name alpha stays as it is, which keeps names
    // from flickering when the camera hovers near one limit.
    if (z > kFarZ) l.nameAlpha -= kFadeStep;
    if (z < kNearZ) {
      l.nameAlpha += kFadeStep;
      nearer = true;
    }
    l.nameAlpha = std::min(l.nameAlpha, 255.0f);
    // The health numbers come back at any camera distance; distance fades the names alone.
    l.healthAlpha += kFadeStep;
  }
  l.nameAlpha = std::max(l.nameAlpha, 0.0f);
  l.healthAlpha = std::clamp(l.healthAlpha, 0.0f, 255.0f);
  // True for a single frame, the one in which the alpha rises from zero. The texts are switched on
  // at that moment, so visibility set elsewhere is not overridden in every frame.
  const bool healthBack = healthBefore <= 0.0f && l.healthAlpha > 0.0f;
  const bool healthGone = healthBefore > 0.0f && l.healthAlpha <= 0.0f;

  const int32_t current = vunks ? vunks->GetCurrentIndex() : -1;
  for (uint32_t i = 0; i < count; ++i) {
    const Vunk* v = vunks->GetVunk(i);
    if (!v) continue;
    HudVunkLabel& label = l.vunks[i];
    const bool labelShown = (m_LabelMask & (1u << i)) != 0;
    const bool visible = !IsVunkHidden(*v);
    // 1. Where the Vunk is on screen.
    label.world = v->GetPosition();
    const XVector3 s = Project(label.world);
    // Kept in the label because ShowVunkDamage, which runs outside this pass, places a new number
    // from it.
    label.screenX = s.x;
    label.screenY = s.y;
    const float baseY = label.screenY + 20.0f * p;
    // 2. The shown health counts down to the health after a hit and jumps up after a heal.
    const float health = static_cast<float>(v->GetHealth());
    // The difference is signed, so a heal takes the else branch. After a hit from 100 to 60 the
    // first frame gives 60 * 0.07 + 100 * 0.93 = 97.2, and within 1 of the target it snaps.
    if (label.displayedHealth - health > 1.0f)
      label.displayedHealth = health * 0.07f + label.displayedHealth * 0.93f;
    else
      label.displayedHealth = health;
    // 3. The health number.
    const XColor4ub team = TeamColour(v->GetTeam());
    XTextInstance* healthText = label.health.Get();
    // The digits show the real health; the slower displayed value decides when the number goes. A
    // Vunk at zero thus keeps its number until the countdown has run out.
    if (static_cast<int32_t>(label.displayedHealth) == 0) {
      SetVisible(healthText, false);
    } else if (healthText) {
      SetText(healthText, v->GetHealth());
      healthText->SetForegroundColour(team);
      healthText->SetPosition(label.screenX, baseY + l.items[HudLabels::LabelItem(i, 0)].offsetY, 0.0f, false);
    }
    // 4. The damage number rises 272 pixels in two seconds, slowly at first.
    if (XTextInstance* damage = label.damage.Get(); damage && damage->IsVisible())
      damage->SetPosition(label.screenX, l.items[HudLabels::DamageItem(i, 0)].baseY, 0.0f, false);
    if (label.damageAmount > 0) {
      // A number not yet picked up by UpdateLabelCounters has no start time and stays at the
      // bottom.
      const float e = label.damageStart != 0 ? static_cast<float>(t - label.damageStart) : 0.0f;
      const float rise = std::min(1.0f, e / static_cast<float>(kDamageOpaqueMs));
      const int32_t n = label.damageAmount;
      // Half the number of 8-pixel slots: 1 for one digit, 1.5 for two and 2 for three or more,
      // which keeps the row near the Vunk's middle.
      const float half = (2.0f + (n > 9 ? 1.0f : 0.0f) + (n > 99 ? 1.0f : 0.0f)) * 0.5f;
      for (uint32_t k = 0; k < 3; ++k) {
        HudScreenItem& item = l.items[HudLabels::DamageItem(i, k)];
        // The fraction is cubed: after 1000 ms it is 0.5 and the rise 272 * 0.125 = 34 pixels,
        // after 2000 ms the full 272. The damage text picks up this height on the next frame.
        item.baseY = label.screenY + kDamageRise * rise * rise * rise + 20.0f;
        // Items run from right to left: for 42, half is 1.5 and the three stand at +4, -4 and -12
        // pixels.
        item.baseX = label.screenX - (static_cast<float>(k + 1) - half) * 8.0f;
        l.changed[HudLabels::DamageItem(i, k)] = 1;
      }
    }
    // 5. The name, 30 pixels above the health number.
    XTextInstance* nameText = label.name.Get();
    // The name goes as soon as the health is zero and does not wait for the countdown.
    if (v->GetHealth() == 0) {
      SetVisible(nameText, false);
    } else if (nameText) {
      nameText->SetPosition(label.screenX, baseY + 20.0f + l.items[HudLabels::LabelItem(i, 0)].offsetY + 10.0f, 0.0f,
                            false);
    }
    // 6. What the fade shows again (a hidden label stays hidden).
    if (labelShown && visible && nearer && v->GetHealth() != 0) SetVisible(nameText, true);
    // Both the mask and the Vunk's visibility are asked, so the returning fade does not bring up a
    // label that was taken down or one the local player must not see.
    if (labelShown && visible && healthBack) SetVisible(healthText, true);
    if (healthGone) SetVisible(healthText, false);
    // 7. The fade's colours.
    if (nameText) {
      nameText->SetForegroundColour(WithAlpha(team, l.nameAlpha));
      nameText->SetBackgroundColour(m_HighQualityText ? WithAlpha({0, 0, 0, 0}, l.nameAlpha) : kNoShadow);
    }
    // Here the alpha reaches the shadow alone. The digits keep the team's colour until healthGone
    // hides the text.
    if (healthText) healthText->SetBackgroundColour(m_HighQualityText ? WithAlpha({0, 0, 0, 0}, l.healthAlpha) : kNoShadow);
    // 8. The current Vunk's arrow, aim dots, crosshair and power guide.
    if (static_cast<int32_t>(i) == current) PlaceAimMarkers(*v, p);
  }
}

// Places what belongs to the current Vunk's aim. The results go to the label state, the crosshair
// item and the meshes; whether they show is settled by UpdateArrow, UpdatePowerGuide and the
// Set...Shown methods.
void HudMan::PlaceAimMarkers(const Vunk& v, float p) {
  HudLabels& l = m_Labels;
  const XVector3& at = v.GetPosition();
  l.arrowWorld = XVector3{at.x, at.y + kArrowLift, at.z};
  const XColor4ub team = TeamColour(v.GetTeam());
  // Bytes become fractions because TintMesh takes floats from 0 to 1.
  l.arrowColour[0] = team.r / 255.0f;
  l.arrowColour[1] = team.g / 255.0f;
  l.arrowColour[2] = team.b / 255.0f;
  l.arrowColour[3] = team.a / 255.0f;

  const WeaponMan* weapons = WeaponMan::GetInstance();
  const Weapon* held = weapons ? weapons->GetWeapon() : nullptr;
  const XVector3 offset = held ? held->GetTipOffset() : XVector3{0.0f, 0.0f, 0.0f};
  // The point the aim turns about: the Vunk's position, the weapon tip's offset when a weapon is
  // held, and the weapon's height offset.
  const XVector3 pivot{at.x + offset.x, at.y + offset.y + v.GetWeaponOffset(), at.z + offset.z};
  const XVector3 projected = Project(pivot);
  const float w[2] = {projected.x, projected.y};
  const float a = (weapons ? weapons->GetShownAimAngle() : 0.0f) * kDegreesToRadians;
  const float s = std::sin(a);
  float c = std::cos(a);
  if (XMeshInstance* dots = l.dots.Get()) {
    dots->SetPosition(w[0], w[1], 0.0f, false);
    // Both cases are the aim direction plus half a turn. Facing left the direction is pi - a, and
    // another pi makes 2 pi - a, which is the same as -a.
    dots->SetOrientation(0.0f, 0.0f, v.IsFacingRight() ? a + kPi : -a, false);
  }
  // Mirrors the direction for the crosshair and the guide. It stands after the dots, whose angle
  // already takes the facing into account.
  if (!v.IsFacingRight()) c = -c;
  float r = 50.0f * p;
  const CameraMan* cameras = CameraMan::GetInstance();
  const Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  const float d = camera ? camera->GetZoomDistance() : 200.0f;
  // Close up the crosshair is drawn in by half the missing distance: at 160 it comes 20 pixels
  // nearer. Without a camera the 200 above leaves the radius alone.
  if (d < 200.0f) r -= (200.0f - d) * 0.5f;
  HudScreenItem& crosshair = l.items[HudLabels::kCrosshairItem];
  crosshair.baseX = w[0] + r * c;
  crosshair.baseY = w[1] + r * s;
  crosshair.colour = v.IsAimingDirectly() ? XColor4ub{255, 255, 255, 255} : team;
  l.changed[HudLabels::kCrosshairItem] = 1;
  l.crosshairX = crosshair.baseX;
  l.crosshairY = crosshair.baseY;
  // The guide starts a little way out along the aim, and the icon positions of UpdatePowerGuide
  // count from there.
  if (XSpriteSetInstance* guide = l.powerGuide.Get())
    guide->SetPosition(w[0] + kPowerGuideReach * p * c, w[1] + kPowerGuideReach * p * s, 0.0f, false);
}

void HudMan::UpdatePointer() {
  HudLabels& l = m_Labels;
  BaseMesh* pointer = l.pointer.Get();
  XMeshInstance* mesh = pointer ? pointer->GetMeshInstance() : nullptr;
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
  const float w = GetDisplayWidth(), h = GetDisplayHeight();
  // The display's edges themselves count as inside.
  const auto outside = [&](const XVector3& s) { return s.x < 0.0f || s.x > w || s.y < 0.0f || s.y > h; };
  // 1. The target: a tracked shot off screen, else the current Vunk off screen.
  bool target = false;
  XVector3 at{0.0f, 0.0f, 0.0f};
  const WeaponMan* weapons = WeaponMan::GetInstance();
  if (const Round* round = weapons ? weapons->GetCurrentRound() : nullptr;
      round && WeaponHasFlag(round->GetWeaponId(), kWeaponFlagOffscreenPointer)) {
    at = Project(round->GetPosition());
    target = outside(at);
  }
  // Reached when there is no such shot or when it is on screen, so the shot takes precedence only
  // while it cannot be seen.
  if (!target && v) {
    at = Project(v->GetPosition());
    target = outside(at);
  }
  // 2. Not at the turn's ends, nor while the Zozodo Vavozu is on its way.
  BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  if (IsMarkerlessState() || (logic && logic->WasGoldenDonkeyUsed())) target = false;
  l.pointerShown = target;
  if (target) {
    // 3. At the display's edge, turned towards the target.
    const float m = 0.08f * h;
    // Keeps the pointer clear of the edges. At h = 1000 the margin is 80 at the sides and 96 at
    // top and bottom, and a target far to the left gives x = 80.
    l.pointerX = std::max(m, std::min(at.x, w - m));
    l.pointerY = std::max(1.2f * m, std::min(at.y, h - 1.2f * m));
    const float dx = at.x - GetHalfDisplayWidth(), dy = at.y - GetHalfDisplayHeight(), dz = at.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A target exactly at the centre has length zero; the guard avoids the division and leaves
    // both at 0.
    const float cosine = length > 0.0f ? dx / length : 0.0f, sine = length > 0.0f ? dy / length : 0.0f;
    float theta;
    // The angle is linear in the cosine instead of using an arc cosine. A target due left gives
    // -pi / 2, due right pi / 2, straight down 0 and straight up pi; the sine picks the upper or
    // lower half.
    if (cosine <= 0.0f) {
      theta = cosine * kPi / 2.0f;
      if (sine > 0.0f) theta = kPi - theta;
    } else {
      theta = kPi - cosine * kPi / 2.0f;
      if (sine < 0.0f) theta = kPi - theta;
    }
    l.pointerRotation = theta;
  }
  // 4.
  if (mesh) {
    // Without a target the mesh keeps its last pose and is just hidden below.
    if (target) {
      mesh->SetPosition(l.pointerX, l.pointerY, 0.0f, false);
      mesh->SetOrientation(0.0f, 0.0f, l.pointerRotation, false);
    }
    // Depends on the current Vunk even when the target is a shot: with none, or with one hidden
    // from the local player, the pointer stays off.
    mesh->SetVisible(target && v && !IsVunkHidden(*v));
  }
}

// Copies changed items into the sprites of the two sets. Code that alters an item must set its
// changed flag, or the sprite keeps its old values.
void HudMan::DrawChangedItems() {
  HudLabels& l = m_Labels;
  XSpriteSetInstance* sets[2] = {l.hud2.Get(), l.hud3d.Get()};
  for (uint32_t k = 0; k < HudLabels::kNumItems; ++k) {
    if (!l.changed[k]) continue;
    // Cleared before the set is looked up, so a change for a missing set is dropped and not tried
    // again each frame.
    l.changed[k] = 0;
    const bool team = k < HudLabels::kTeamBoxItems;
    XSpriteSetInstance* set = sets[team ? 0 : 1];
    if (!set) continue;
    const uint32_t sprite = team ? k : k - HudLabels::kTeamBoxItems;
    // Guards the sprite arrays in case the set has fewer sprites than the table has items.
    if (sprite >= set->GetNumSprites()) continue;
    const HudScreenItem& item = l.items[k];
    uint8_t* enables = set->EditEnables();
    if (!enables) continue;
    if (!item.active) {
      // For an inactive item the other values do not matter, so switching the sprite off is
      // enough.
      enables[sprite] = 0;
      continue;
    }
    XCoord3f* positions = set->EditPositions();
    XVector2f* sizes = set->EditSizes();
    XColor4ub* colours = set->EditColors();
    float* rotations = set->EditRotations();
    uint8_t* frames = set->EditFrameNumbers();
    if (!positions || !sizes || !colours || !rotations || !frames) continue;
    positions[sprite] = {item.baseX + item.offsetX + (team ? kHud2OffsetX : 0.0f), item.baseY + item.offsetY, 0.0f};
    // The sets differ in units: "HUD2" sizes are scaled to the display, while "HUD3D" sizes are
    // halved, so a width of 64 becomes 32.
    sizes[sprite] = team ? ScaleToDisplayPoint(XVector2f{item.width, item.height})
                         : XVector2f{item.width / 2.0f, item.height / 2.0f};
    colours[sprite] = item.colour;
    rotations[sprite] = item.rotation;
    frames[sprite] = item.frame;
    enables[sprite] = 1;
  }
}

// Drops the arrow onto the current Vunk and fades it in on the way. The resting place and colour
// come from PlaceAimMarkers, so UpdateLabels has to have run for this Vunk.
void HudMan::UpdateArrow() {
  HudLabels& l = m_Labels;
  BaseMesh* arrow = l.arrow.Get();
  XMeshInstance* mesh = arrow ? arrow->GetMeshInstance() : nullptr;
  const VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* v = vunks ? vunks->GetCurrentVunk() : nullptr;
  // The flag itself is cleared, so the arrow does not return when the state ends; SetArrowShown
  // has to ask for it again.
  if (IsMarkerlessState()) l.arrowShown = false;
  if (!l.arrowShown) {
    // The drop plays again the next time the arrow is shown.
    l.arrowEnd = 0;
    SetVisible(mesh, false);
    return;
  }
  const uint32_t now = ZelGetTimeMs();
  // Taken on the first frame shown, and before the mesh is tested, so the drop's time runs even
  // without a mesh.
  if (l.arrowEnd == 0) l.arrowEnd = now + kArrowDropMs;
  const float c = now < l.arrowEnd ? static_cast<float>(l.arrowEnd - now) / static_cast<float>(kArrowDropMs) : 0.0f;
  // Halfway through, c is 0.5 and d is 0.125: the arrow is still 34 units up and its alpha is
  // 0.875. At the start d is 1, which makes it fully transparent.
  const float d = c * c * c;
  if (!mesh) return;
  const XVector3 s = Project(XVector3{l.arrowWorld.x, l.arrowWorld.y + kArrowDrop * d, 0.0f});
  mesh->SetPosition(s.x, s.y, 0.0f, false);
  const float colour[4] = {l.arrowColour[0], l.arrowColour[1], l.arrowColour[2], 1.0f - d};
  TintMesh(mesh, colour);
  mesh->SetVisible(v && !IsVunkHidden(*v));
}

// Switches the item; the sprite follows at the next DrawChangedItems.
void HudMan::SetCrosshairShown(bool on) {
  HudScreenItem& item = m_Labels.items[HudLabels::kCrosshairItem];
  item.active = on ? 1 : 0;
  m_Labels.changed[HudLabels::kCrosshairItem] = 1;
  if (on)
    CancelSlide(HudTransMan::GetInstance(), &item);
}

void HudMan::SetDotsShown(bool on) { SetVisible(m_Labels.dots.Get(), on); }

// Takes effect in UpdateArrow. Clearing the end time makes the next showing start with a full
// drop, even if no frame was drawn in between.
void HudMan::SetArrowShown(bool on) {
  m_Labels.arrowShown = on;
  if (!on) m_Labels.arrowEnd = 0;
}

// Turns the whole item table off but keeps positions, sizes and colours, so an item can be
// switched on again without being set up anew.
void HudMan::ResetItems() {
  for (uint32_t k = 0; k < HudLabels::kNumItems; ++k) {
    m_Labels.items[k].active = 0;
    m_Labels.changed[k] = 1;
  }
}

// Sets the shown health straight to the real one, so that a change made out of sight is not
// counted down afterwards.
void HudMan::ResetDisplayedHealth() {
  const VunkMan* vunks = VunkMan::GetInstance();
  const uint32_t count = LabelCount(vunks);
  for (uint32_t i = 0; i < count; ++i)
    if (const Vunk* v = vunks->GetVunk(i)) m_Labels.vunks[i].displayedHealth = static_cast<float>(v->GetHealth());
}
