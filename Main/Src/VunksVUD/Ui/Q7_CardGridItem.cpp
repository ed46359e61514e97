/*
 * Shows a card in a grid cell by making one object both the cell and the face. Setup only copies
 * the record into m_Face; Initialize adds the bin, the size and the owner, and the face builds its
 * instances from that description. From then on the cell's change handlers pass visibility, size
 * and flags to the face's setters, which only mark work, and GraphicUpdate lets the face carry it
 * out.
 */
#include "VunksVUD/Ui/Q7_CardGridItem.h"

#include <algorithm>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_CardGridItem, "Q7_CardGridItem", CLSID_Q7_CardGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_CardGridItem::s_Class(&s_Q7_CardGridItem_Record, BaseGridItem::StaticClass(),
                                      &ZelFactory<Q7_CardGridItem>);

namespace {

constexpr float kCardAspect = 0.79296875f;
// The face's share of the cell's height beside the pip's.
constexpr float kFaceShare = 0.8f, kPipShare = 0.2f;

// The alliance group of team index of the game in play; 0 when there is no such team.
uint32_t AllianceGroupOf(int32_t team) {
  CommonGameData* common = CommonGameData::GetInstance();
  GameData* game = common ? common->GetGameData() : nullptr;
  if (!game || team < 0 || static_cast<uint32_t>(team) >= game->m_Team.GetCount()) return 0;
  const auto* data = static_cast<const TeamData*>(game->m_Team[static_cast<uint32_t>(team)]);
  // An existing team gives at least 1, which leaves 0 free to mean that there is no team.
  // CreateOwnerPip takes 1 off again for the colour set, so groups 0 and 1 get the same colours.
  return data ? std::max<uint32_t>(data->GetAlliedGroup(), 1) : 0;
}

}  // namespace

Q7_CardGridItem::Q7_CardGridItem() = default;

Q7_CardGridItem::~Q7_CardGridItem() {
  m_OwnerPip.Reset();
  m_Face.ownerWindow.Reset();
  m_Face.parent.Reset();
}

ZelPtr<Q7_CardGridItem> Q7_CardGridItem::Create(const BaseGridStruct* desc) {
  ZelPtr<BaseGridItem> cell = CreateCell(CLSID_Q7_CardGridItem, kGrid_Card, desc);
  return ZelPtr<Q7_CardGridItem>(Cast(cell.Get()));
}

void Q7_CardGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_Card*>(desc);
  if (!d) return;
  m_Face.card = d->card;
  m_Face.ownedCount = d->ownedCount;
  m_Face.view = d->view;
  m_Face.enabled = d->enabled;
  m_Face.blocked = d->blocked;
  m_Face.used = d->used;
  m_Face.visible = 0;  // the visibility handler shows it
  m_OwnerTeam = d->ownerTeam;
  m_ShowOwnerPip = d->showOwnerPip;
}

void Q7_CardGridItem::Initialize() {
  BaseGridItem::Initialize();
  m_Face.sceneBin = ResolveSceneBin(kCellLayer);
  m_Face.width = GetWidth();
  m_Face.height = GetHeight();
  m_Face.ownerWindow = this;
  (void)Q7_DrawCard::Setup(&m_Face);
  // Made before OnSizeChanged runs, so that the pip gets its size and place along with the face.
  if (m_ShowOwnerPip && AllianceGroupOf(m_OwnerTeam) != 0) CreateOwnerPip();
  OnSizeChanged();
}

void Q7_CardGridItem::CreateOwnerPip() {
  static const int32_t kPip[] = {kPipGraphic};
  ScreenControlStruct_StaticGraphic desc;
  desc.name = kPipName;
  desc.screenIndex = kScreenIndex_Root;
  desc.sceneBin = kCellLayer;
  desc.graphicIds = kPip;
  desc.graphicCount = 1;
  desc.colourSet = CommonGameData::GetAllianceColourSet(AllianceGroupOf(m_OwnerTeam) - 1);
  ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
  m_OwnerPip = ZelPtr<Q7_StaticGraphic>(dynamic_cast<Q7_StaticGraphic*>(made.Get()));
}

void Q7_CardGridItem::CleanUp() {
  BaseGridItem::CleanUp();
  Q7_DrawCard::CleanUp();
  m_Face.ownerWindow.Reset();
}

uint32_t Q7_CardGridItem::LogicUpdate(uint32_t timeMs) {
  BaseGridItem::LogicUpdate(timeMs);
  return 20;
}

uint32_t Q7_CardGridItem::GraphicUpdate(uint32_t timeMs) {
  const uint32_t next = BaseGridItem::GraphicUpdate(timeMs);
  // After the base's update, so that a change its handlers pass on during that update is drawn in
  // this same call.
  Q7_DrawCard::Update(timeMs);
  return next;
}

void Q7_CardGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  const bool visible = IsVisible();
  Q7_DrawCard::SetVisible(visible);
  if (m_OwnerPip) m_OwnerPip->SetShown(visible);
}

void Q7_CardGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  const float w = GetWidth(), h = GetHeight();
  if (!m_ShowOwnerPip) {
    Q7_DrawCard::SetSize(w, h);
    return;
  }
  // The flag alone picks this layout, so the face is just as small when the owner is no team and
  // no pip was made. With h 100 the face is 80 high at y -10 and the pip 20 high at y 40; taken
  // about their centres they cover -50 to 30 and 30 to 50.
  const float faceHeight = kFaceShare * h;
  Q7_DrawCard::SetSize(std::min(w, kCardAspect * faceHeight), faceHeight);
  Q7_DrawCard::SetPosition(0, (faceHeight - h) / 2.0f, 0);
  if (m_OwnerPip) {
    m_OwnerPip->SetSize(std::min(w, kPipShare * h), kPipShare * h);
    m_OwnerPip->SetPosition(0, (h - kPipShare * h) / 2.0f, 0);
  }
}

void Q7_CardGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  // The face ignores a value it already has, so a state change that touches none of these three
  // flags costs no recolouring.
  Q7_DrawCard::SetEnabled(!HasFlag(kFlagDisabled, true));
  Q7_DrawCard::SetPressed(HasFlag(kFlagPressed, true));
  Q7_DrawCard::SetSelected(HasFlag(kFlagSelected, true));
}
