#include "VunksVUD/Ui/Q7_DrawCard.h"

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/TextMan.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextInstance.h"

namespace {

// The name's size against the face's height, and its colour on the face.
constexpr float kNameScale = 0.11f;
constexpr XColor4ub kNameColour{40, 30, 20, 255};
// The finished look greys the face.
constexpr float kFinishedShade = 0.45f;

template <class T>
ZelPtr<T> MakeInstance(const char* name, uint8_t bin, uint32_t type) {
  ZelPtr<T> out;
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(name, &made, bin, 0) >= 0 && made) {
    if (made->GetType() == type) out = static_cast<T*>(made);
    made->Release();
  }
  return out;
}

bool IsCard(int32_t card) { return card >= 0 && card < static_cast<int32_t>(kNumCardIds); }

}  // namespace

Q7_DrawCard::~Q7_DrawCard() { Release(); }

ZelResult Q7_DrawCard::Setup(const Record& record) {
  if (!IsCard(record.card) || !(record.width > 0.0f) || !(record.height > 0.0f) || record.sceneBin < kMinSceneBin)
    return ZEL_E_FAIL;
  Release();
  m_Card = record.card;
  m_Parent = record.parent;
  m_Locator = XString(record.locator ? record.locator : "");
  m_Width = record.width;
  m_Height = record.height;
  m_Mode = record.mode;
  m_Visible = record.visible;
  m_Finished = record.finished;
  m_Look2 = record.look2;
  m_Look3 = record.look3;
  m_Frame = MakeInstance<XMeshInstance>(kFrameResource, record.sceneBin, kResourceTypeMesh);
  m_Name = MakeInstance<XTextInstance>(kNameFont, static_cast<uint8_t>(record.sceneBin + 1), kResourceTypeText);
  const char* at = m_Locator.IsEmpty() ? nullptr : m_Locator.c_str();
  if (XMeshInstance* frame = m_Frame.Get()) {
    frame->SetScale(m_Width, m_Height, 1.0f, false);
    frame->SetVisible(false);
    if (m_Parent) m_Parent->AttachChild(frame, at);
  }
  if (XTextInstance* name = m_Name.Get()) {
    name->SetJustification(XTextInstance::kCentred);
    name->SetForegroundColour(kNameColour);
    const float s = kNameScale * m_Height;
    name->SetScale(s, s, s, false);
    name->SetVisible(false);
    if (m_Parent) m_Parent->AttachChild(name, at);
  }
  m_Pending = true;
  return ZEL_OK;
}

void Q7_DrawCard::SetCard(int32_t card) {
  card = IsCard(card) ? card : kCardNoCard;
  if (card == m_Card) return;
  m_Card = card;
  m_Pending = true;
}

void Q7_DrawCard::SetVisible(bool visible) {
  if (visible == m_Visible) return;
  m_Visible = visible;
  m_Pending = true;
}

void Q7_DrawCard::SetFinished(bool finished) {
  if (finished == m_Finished) return;
  m_Finished = finished;
  m_Pending = true;
}

void Q7_DrawCard::SetAlpha(uint8_t alpha) {
  if (alpha == m_Alpha) return;
  m_Alpha = alpha;
  m_Pending = true;
}

void Q7_DrawCard::GraphicUpdate(uint32_t ms) {
  (void)ms;
  if (!m_Pending) return;
  m_Pending = false;
  const bool shown = m_Visible && m_Card != kCardNoCard;
  const float shade = m_Finished ? kFinishedShade : 1.0f;
  if (XMeshInstance* frame = m_Frame.Get()) {
    const auto grey = static_cast<uint32_t>(255.0f * shade);
    const uint32_t rgba = grey | grey << 8 | grey << 16 | static_cast<uint32_t>(m_Alpha) << 24;
    for (uint32_t node = 0; node < frame->GetPaperNodeCount(); ++node)
      frame->SetNodeColour(static_cast<int32_t>(node), rgba);
    frame->SetVisible(shown);
  }
  if (XTextInstance* name = m_Name.Get()) {
    const PlayingCardInfo* info = shown ? GetPlayingCardInfo(m_Card) : nullptr;
    TextMan* texts = TextMan::GetInstance();
    const XString text = !info ? XString() : texts ? texts->GetText(info->nameKey) : XString(info->nameKey);
    if (!(name->GetText() == text)) name->SetText(text.c_str());
    name->SetAlpha(static_cast<float>(m_Alpha) / 255.0f);
    name->SetVisible(shown);
  }
}

void Q7_DrawCard::CleanUp() { Release(); }

void Q7_DrawCard::Release() {
  for (IXResourceInstance* child :
       {static_cast<IXResourceInstance*>(m_Frame.Get()), static_cast<IXResourceInstance*>(m_Name.Get())})
    if (child && m_Parent) m_Parent->DetachChild(child);
  m_Frame.Reset();
  m_Name.Reset();
  m_Parent = nullptr;
}
