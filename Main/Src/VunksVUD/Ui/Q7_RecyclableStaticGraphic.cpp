/*
 * Points a static graphic at an image lent by the picture cache, by replacing its frame list with
 * one graphic id: the lent placeholder's or the spinner's. SetImagePath and changes of visibility
 * leave state that GraphicUpdate acts on, ahead of the base's update so that the base already sees
 * the new list; Refresh acts at once. m_SlotName carries the lent name from RequestImage to
 * GiveSlotBack.
 */
#include "VunksVUD/Ui/Q7_RecyclableStaticGraphic.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UserPictureCache.h"

ZEL_CLASS_RECORD(Q7_RecyclableStaticGraphic, "Q7_RecyclableStaticGraphic", CLSID_Q7_RecyclableStaticGraphic,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_RecyclableStaticGraphic::s_Class(&s_Q7_RecyclableStaticGraphic_Record, Q7_StaticGraphic::StaticClass(),
                                                 &ZelFactory<Q7_RecyclableStaticGraphic>);

void Q7_RecyclableStaticGraphic::Setup(const BaseScreenControlStruct& desc) {
  Q7_StaticGraphic::Setup(desc);
  const auto* record = dynamic_cast<const ScreenControlStruct_RecyclableGraphic*>(&desc);
  if (record && record->imagePath && *record->imagePath) {
    m_ImagePath = record->imagePath;
    // With the list equal to m_ShownGraphicId, GraphicUpdate does not take it for a graphic set
    // from outside and drop the path.
    ShowOnly(m_ShownGraphicId);
    SetFrame(0);
  }
  WakeLogic();  // a repeat callback may have come with the record
}

uint32_t Q7_RecyclableStaticGraphic::LogicUpdate(uint32_t timeMs) {
  const uint32_t result = Q7_StaticGraphic::LogicUpdate(timeMs);
  if (!GetRepeatCallback()) IdleUntilDrawn();
  return result;
}

void Q7_RecyclableStaticGraphic::Initialize() { Q7_StaticGraphic::Initialize(); }

void Q7_RecyclableStaticGraphic::CleanUp() {
  Q7_StaticGraphic::CleanUp();
  GiveSlotBack();
}

void Q7_RecyclableStaticGraphic::SetImagePath(const char* path) {
  if (m_ImagePath == (path ? path : "")) return;
  m_ImagePath = path ? path : "";
  // While hidden nothing is flagged; becoming visible starts the request by itself.
  if (m_LastVisible) m_Retry = true;
}

void Q7_RecyclableStaticGraphic::Refresh() {
  GiveSlotBack();
  RequestImage();
}

uint32_t Q7_RecyclableStaticGraphic::GraphicUpdate(uint32_t timeMs) {
  const bool visible = IsVisible();
  if (visible != m_LastVisible) m_Changed = true;
  // Another graphic of the list shown from outside (SetFrame, SetFrameIds): the file goes.
  const std::vector<int32_t>& frames = GetFrames();
  // For example, with the spinner's list {145} showing, SetFrameIds with {14} makes the entry
  // differ from m_ShownGraphicId, and the path is cleared.
  if (IsGraphicMarked() && GetFrame() < frames.size() && frames[GetFrame()] != m_ShownGraphicId) {
    m_ImagePath = XString();
    m_ShownGraphicId = frames[GetFrame()];
    m_Changed = true;
  }
  if (m_Changed || m_Retry) {
    // This also clears m_Retry; RequestImage sets it again if the file still cannot be had, and
    // returns at once when hidden.
    GiveSlotBack();
    if (!m_ImagePath.IsEmpty())
      RequestImage();
    else
      MarkGraphic();
    m_LastVisible = visible;
    m_Changed = false;
  }
  return Q7_StaticGraphic::GraphicUpdate(timeMs);
}

void Q7_RecyclableStaticGraphic::GiveSlotBack() {
  if (!m_SlotName.IsEmpty()) {
    UserPictureCache::GetInstance().ReleaseByName(m_SlotName.c_str());
    m_SlotName = XString();
  }
  m_Retry = false;
}

void Q7_RecyclableStaticGraphic::RequestImage() {
  if (m_ImagePath.IsEmpty() || !IsVisible()) return;
  if (UserPictureCache::GetInstance().GetPlaceholderName(m_ImagePath.c_str(), m_SlotName)) {
    m_Retry = false;
    ShowOnly(FindFrontEndGraphicId(m_SlotName.c_str()));
    return;
  }
  // Not to be had yet (no free slot, or the file not there): the spinner, and again next frame.
  if (m_ShownGraphicId != kGraphicLoadingMesh) {
    m_SlotName = XString();
    ShowOnly(kGraphicLoadingMesh);
  }
  m_Retry = true;
}

void Q7_RecyclableStaticGraphic::ShowOnly(int32_t graphicId) {
  m_ShownGraphicId = graphicId;
  SetFrameIds(&m_ShownGraphicId, 1);
}
