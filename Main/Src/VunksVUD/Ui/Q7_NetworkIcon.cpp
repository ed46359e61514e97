/*
 * Polls the online state on the logic update and turns a change of status into a frame change and,
 * where needed, a slide. The logic side only sets m_Status and m_SlidePending; the graphic update
 * consumes the pending flag and drives the edge animator. Each icon counts its own ticks and keeps
 * its own status, while the last status and the two flags beside it are shared by the class.
 */
#include "VunksVUD/Ui/Q7_NetworkIcon.h"

#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Ui/WidgetRecords.h"

ZEL_CLASS_RECORD(Q7_NetworkIcon, "Q7_NetworkIcon", CLSID_Q7_NetworkIcon, &g_VunksVUDUnit, 0);
XEntityClass Q7_NetworkIcon::s_Class(&s_Q7_NetworkIcon_Record, BaseWindowSource::StaticClass(),
                                     &ZelFactory<Q7_NetworkIcon>);

namespace {
constexpr uint32_t kColourSet_StandardIcon = 9;
}  // namespace

Q7_NetworkIcon::Q7_NetworkIcon() = default;

Q7_NetworkIcon::~Q7_NetworkIcon() { m_Icon.Reset(); }

ZelPtr<Q7_NetworkIcon> Q7_NetworkIcon::Create(ScreenControlStruct_NetworkIcon& desc) {
  ZelPtr<Q7_NetworkIcon> icon;
  if (!CreateControlOfClass(icon, desc, kControl_NetworkIcon, CLSID_Q7_NetworkIcon)) return {};
  return icon;
}

void Q7_NetworkIcon::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  RefreshLayout();
  // The static_cast below relies on this type check; another record type gets only the base set-up
  // and the layout.
  if (!desc.IsOfType(kControl_NetworkIcon)) return;
  const auto& d = static_cast<const ScreenControlStruct_NetworkIcon&>(desc);
  // A negative time would turn into a huge unsigned duration, so it counts as 0.
  m_Slide.SetDuration(d.slideTimeMs > 0 ? static_cast<uint32_t>(d.slideTimeMs) : 0);
  if (d.slideEdge) {
    const int32_t edge = ScreenEdgeManager::FindEdge(d.slideEdge);
    // An unknown edge name leaves the animator's edge as it was.
    if (edge >= 0) m_Slide.SetEdge(EdgeId(edge));
  }
}

void Q7_NetworkIcon::Initialize() {
  BaseWindowSource::Initialize();
  // A repeated Initialize keeps the existing child but still resets the slide and the status
  // below.
  if (!m_Icon) {
    const std::string name = std::string(GetName().c_str()) + "Icon";
    ScreenControlStruct_RecyclableGraphic desc;
    desc.name = name.c_str();
    desc.screenIndex = kScreenIndex_Root;
    desc.rotationMin = desc.rotationMax = 0;
    desc.introType = 0;
    desc.colourSet = kColourSet_StandardIcon;
    // The status is used as an index into kFrames, so the array, the count of 3 and the Status
    // enum must change together.
    desc.graphicIds = kFrames;
    desc.graphicCount = 3;
    desc.startFrame = 0;
    desc.alignment = Q7_StaticGraphic::kAlignLeft;
    desc.dropShadow = 1;
    desc.fitMode = Q7_StaticGraphic::kFitInside;
    desc.rotation = 0;
    desc.shown = 1;
    ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
    m_Icon = ZelPtr<Q7_RecyclableStaticGraphic>(Q7_RecyclableStaticGraphic::Cast(made.Get()));
  }
  m_Slide.SetRange(0.0f, 1.0f);
  // In at once, as a finished slide in from out: the first slide out then takes the whole time.
  m_Slide.Start(0, 1.0f, 0.0f);
  m_Status = kStatusIdle;
}

void Q7_NetworkIcon::CleanUp() { BaseWindowSource::CleanUp(); }

int32_t Q7_NetworkIcon::Poll() {
  const ServerMan* server = ServerMan::GetInstance();
  // With no ServerMan instance the link counts as idle. An unreachable transport wins over busy.
  const int32_t busy = server && server->IsBusy() ? kStatusBusy : kStatusIdle;
  // A missing transport leaves the link's busy state alone.
  if (GetTransportReach() == TransportReach::kUnreachable) return kStatusNoConnection;
  return busy;
}

uint32_t Q7_NetworkIcon::LogicUpdate(uint32_t timeMs) {
  const uint32_t next = BaseWindowSource::LogicUpdate(timeMs);
  // Updates 1 to 9 stop here and clear the shared change flag; the tenth polls and sets the count
  // back to 0.
  if (++m_Ticks < kPollInterval) {
    s_StatusChanged = 0;
    return next;
  }
  const int32_t status = Poll();
  if (status != m_Status) {
    if (status != kStatusIdle) s_HasShown = 1;
    // Between busy and no connection the icon stays out; only showing or hiding slides it.
    if (status == kStatusIdle || m_Status == kStatusIdle) m_SlidePending = 1;
    m_Status = status;
    s_LastStatus = status;
    s_StatusChanged = 1;
    if (m_Icon) m_Icon->SetFrame(static_cast<uint32_t>(status));
  }
  m_Ticks = 0;
  return next;
}

uint32_t Q7_NetworkIcon::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  if (m_SlidePending) {
    // The direction comes from the status at this moment, so if it went back to idle before being
    // drawn, the icon slides in.
    if (m_Status != kStatusIdle)
      m_Slide.AnimateOut();
    else
      m_Slide.AnimateIn();
    m_SlidePending = 0;
  } else {
    m_Slide.Update(timeMs);
  }
  if (m_Anchor.TakeSizeChange() && m_Icon) {
    const XVector2f size = GetSize();
    m_Icon->SetSize(size.x, size.y);
    // The icon is left-aligned, so it is placed at the window's left edge: x is -20 for a width of
    // 40.
    m_Icon->SetPosition(-size.x / 2, 0, 0);
  }
  return 0;
}

void Q7_NetworkIcon::ResetClassStateForTests() {
  // Only the shared values are reset; living icons keep their own status and tick count.
  s_LastStatus = kStatusIdle;
  s_StatusChanged = 0;
  s_HasShown = 0;
}
