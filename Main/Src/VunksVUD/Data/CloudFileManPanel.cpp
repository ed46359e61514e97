// The cloud sync's progress panel: a title, the syncing graphic and the retry and accept
// buttons, laid out on edges relative to the screen's edges.
#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Framework/TaskMan.h"

namespace {

using FE = ICloudSyncFrontEnd;

// ShowPanelState finds the title, graphic and buttons again by these names, so the same constants
// must serve both creation and later changes.
constexpr const char* kPanelName = "DownloadingFilePanel";
constexpr const char* kTitle = "DownloadFileTitle";
constexpr const char* kRetry = "cfm_RetryButton";
constexpr const char* kAccept = "AcceptButton";
constexpr const char* kGraphic = "cfm_DownloadingMesh";
constexpr const char* kFont = "SmallFont";

constexpr uint32_t kVertical = 1, kHorizontal = 2;
// Each row builds only on screen edges or on rows above it, so the order matters when rows are
// added. Horizontally the panel runs from 0.14 to 0.86 of the screen width. Within the panel's
// width, retry covers 0.05 to 0.475 and accept 0.525 to 0.95. The button heights are also
// fractions of the panel's width: 0.05 to either side of the panel's bottom edge.
const FE::Edge kEdges[] = {
    {"cfm_PopUpTop", "TOP", "TOP", "BOTTOM", -0.23f, kVertical},
    {"cfm_PopUpBottom", "BOTTOM", "TOP", "BOTTOM", 0.23f, kVertical},
    {"cfm_PopUpLeft", "LEFT", "LEFT", "RIGHT", 0.14f, kHorizontal},
    {"cfm_PopUpRight", "RIGHT", "LEFT", "RIGHT", -0.14f, kHorizontal},
    {"cfm_TitleBottom", "cfm_PopUpTop", "TOP", "BOTTOM", -0.2f, kVertical},
    {"cfm_LeftTextBox", "cfm_PopUpLeft", "TOP", "BOTTOM", 0.064f, kHorizontal},
    {"cfm_RightTextBox", "cfm_PopUpRight", "TOP", "BOTTOM", -0.064f, kHorizontal},
    {"cfm_RetryLeft", "cfm_PopUpLeft", "cfm_PopUpLeft", "cfm_PopUpRight", 0.05f, kHorizontal},
    {"cfm_RetryRight", "cfm_RetryLeft", "cfm_PopUpLeft", "cfm_PopUpRight", 0.425f, kHorizontal},
    {"cfm_RetryTop", "cfm_PopUpBottom", "cfm_PopUpLeft", "cfm_PopUpRight", 0.05f, kVertical},
    {"cfm_RetryBottom", "cfm_PopUpBottom", "cfm_PopUpLeft", "cfm_PopUpRight", -0.05f, kVertical},
    {"cfm_AcceptLeft", "cfm_RetryRight", "cfm_PopUpLeft", "cfm_PopUpRight", 0.05f, kHorizontal},
    {"cfm_AcceptRight", "cfm_AcceptLeft", "cfm_PopUpLeft", "cfm_PopUpRight", 0.425f, kHorizontal},
};
constexpr FE::Bounds kPanelBounds = {"cfm_PopUpTop", "cfm_PopUpBottom", "cfm_PopUpLeft", "cfm_PopUpRight"};

// A panel control's action: a step of the running instance.
FE::Action OnInstance(void (CloudFileMan::*step)()) {
  // Only the step is captured; the instance is looked up when the action runs, so a control that
  // outlives the service does nothing.
  return [step] {
    if (CloudFileMan* man = CloudFileMan::GetInstance()) (man->*step)();
  };
}

}  // namespace

// A slot only has meaning on the screen it was made on. Once another screen is shown, the same
// number could address a different panel, so the remembered screen is compared before the slot is
// used.
bool CloudFileMan::PanelIsOnCurrentScreen() const {
  return m_PanelIndex != kNoPanel && m_PanelScreen != nullptr && CurrentScreen() == m_PanelScreen;
}

void CloudFileMan::ShowSyncPanel() {
  ICloudSyncFrontEnd* fe = FrontEnd();
  const void* screen = fe ? fe->GetCurrentScreen() : nullptr;
  if (m_PanelIndex != kNoPanel || !screen) return;
  for (const FE::Edge& edge : kEdges) fe->CreateEdge(edge);
  const uint32_t slot = fe->AddPanel(kPanelName, kPanelBounds, OnInstance(&CloudFileMan::OnPanelClosed));
  // Without a free slot the index stays kNoPanel, and the later panel calls then do nothing.
  if (slot == kNoPanel) return;
  // Both buttons start disabled; ShowPanelState enables them together.
  const FE::Control controls[] = {
      {kTitle, FE::kStaticText, kFont, "FEText.Cloud.Syncing", 0,
       {"cfm_PopUpTop", "cfm_TitleBottom", "cfm_LeftTextBox", "cfm_RightTextBox"}, false, nullptr},
      {kRetry, FE::kButton, kFont, "FEText.Retry", 0,
       {"cfm_RetryTop", "cfm_RetryBottom", "cfm_RetryLeft", "cfm_RetryRight"}, true,
       OnInstance(&CloudFileMan::OnRetry)},
      {kAccept, FE::kButton, kFont, "FEText.NextScreen", 0,
       {"cfm_RetryTop", "cfm_RetryBottom", "cfm_AcceptLeft", "cfm_AcceptRight"}, true,
       OnInstance(&CloudFileMan::OnAccept)},
      {kGraphic, FE::kStaticGraphic, nullptr, nullptr, kGraphicSyncing,
       {"cfm_TitleBottom", "cfm_RetryTop", "cfm_PopUpLeft", "cfm_PopUpRight"}, false, nullptr},
  };
  for (const FE::Control& control : controls) fe->AddControl(slot, control);
  fe->ShowPanel(slot);
  m_PanelIndex = slot;
  m_PanelScreen = screen;
  // A panel shown at game time 12000 gets the deadline 15000.
  m_PanelDeadline = TaskMan::CurrentGameTime() + kPanelMinimumMs;
}

void CloudFileMan::ReleasePanelControls() {
  if (PanelIsOnCurrentScreen()) FrontEnd()->ReleaseControls(m_PanelIndex);
}

// The front end is only touched while the panel's screen is current, but the slot is forgotten in
// either case; otherwise ShowSyncPanel would refuse to make the next panel.
void CloudFileMan::HideSyncPanel() {
  if (PanelIsOnCurrentScreen()) {
    FrontEnd()->ReleaseControls(m_PanelIndex);
    FrontEnd()->HidePanel(m_PanelIndex);
  }
  m_PanelIndex = kNoPanel;
  m_PanelScreen = nullptr;
}

void CloudFileMan::OnPanelClosed() {
  // This has to come before the slot and screen are cleared, because the release checks both.
  ReleasePanelControls();
  m_PanelIndex = kNoPanel;
  m_PanelScreen = nullptr;
  m_State = kStateFinished;
  // The screen that asked for the callback is going with its panel: it is not called, and a
  // reply still on its way is not acted on.
  m_Done = nullptr;
  ++m_RequestSerial;
}

void CloudFileMan::ShowPanelState(const char* titleKey, uint32_t graphic, bool buttonsEnabled) {
  if (!PanelIsOnCurrentScreen()) return;
  ICloudSyncFrontEnd* fe = FrontEnd();
  fe->SetText(m_PanelIndex, kTitle, titleKey);
  fe->SetGraphic(m_PanelIndex, kGraphic, graphic);
  // The flag means disabled, hence the negation: enabling the buttons clears it.
  fe->SetFlag(m_PanelIndex, kRetry, ICloudSyncFrontEnd::kFlagDisabled, !buttonsEnabled);
  fe->SetFlag(m_PanelIndex, kAccept, ICloudSyncFrontEnd::kFlagDisabled, !buttonsEnabled);
}
