// The options screen's avatar page (the account's avatar and user name, and the avatar picker)
// and its cloud-save page (when and from where the save was last stored, a sync, the deletion).
#include <cstdio>
#include <cstring>
#include <string>

#include "VunksVUD/Data/CloudFileMan.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Screens/Q7_OptionsScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/DateStrings.h"

namespace {

using Self = Q7_OptionsScreen;
using Zero = GenericCallback::ZeroParam<Self>;

constexpr int32_t kGraphicQuestionMark = 202, kGraphicCloud = 363;
constexpr uint32_t kColourTextButton = 2, kColourPanelTitle = 18;
constexpr uint32_t kCloudOff = 2;

}  // namespace

// ---- Avatar ------------------------------------------------------------------------------------

void Q7_OptionsScreen::ShowAvatarPage() {
  if (!BeginPage(kSectionAvatar)) return;
  constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
  ScreenControlStruct_Box box;
  box.name = "AvatarBox";
  GetSlotEdges(50, &box);
  ScreenControlStruct_Box top;
  GetSlotEdges(42, &top);
  box.topEdge = top.topEdge;
  box.boxStyle = 1;
  box.sceneBin = 26;
  (void)AddControl(&box);
  const char *bt = box.topEdge, *bb = box.bottomEdge, *bl = box.leftEdge, *br = box.rightEdge;
  Edge("OptionsAvatarTop", bt, bt, bb, -0.1f, 1.0f, kV);
  Edge("OptionsAvatarBottom", bt, bt, bb, -0.5f, 1.0f, kV);
  Edge("OptionsAvatarLeft", br, bl, br, -0.65f, 1.0f, kH);
  Edge("OptionsAvatarRight", br, bl, br, -0.35f, 1.0f, kH);
  Edge("OptionsAvatarNameTop", "OptionsAvatarBottom", bt, bb, -0.1f, 1.0f, kV);
  Edge("OptionsAvatarNameBottom", bb, bt, bb, 0.1f, 1.0f, kV);
  Edge("OptionsAvatarNameLeft", bl, bl, br, 0.05f, 1.0f, kH);
  Edge("OptionsAvatarNameRight", br, bl, br, -0.05f, 1.0f, kH);

  const ServerMan::AccountRecord& copy = GetAccountCopy();
  const int32_t index = FindAvatarIndex(copy.Avatar[0]);
  ScreenControlStruct_Avatar avatar;
  avatar.name = "Avatar";
  avatar.topEdge = "OptionsAvatarTop";
  avatar.bottomEdge = "OptionsAvatarBottom";
  avatar.leftEdge = "OptionsAvatarLeft";
  avatar.rightEdge = "OptionsAvatarRight";
  // An id the table lacks gives index -1: the table's fallback pictures.
  const uint32_t row = static_cast<uint32_t>(index);
  SetAvatarLayers(avatar, row);
  avatar.boxStyle = 2;
  avatar.rotationMin = avatar.rotationMax = -0.12f;
  avatar.rotation = -0.12f;
  avatar.sceneBin = 28;
  avatar.callback = Zero::Make(&Self::OpenAvatarPicker, this);
  (void)AddControl(&avatar);

  // The name is the player's own text: shown as it stands, never as a text key or markup.
  const std::string name(copy.UserName, strnlen(copy.UserName, sizeof copy.UserName));
  const XString shown = TextMan::EscapeMarkup(name.c_str());
  ScreenControlStruct_StaticText label;
  label.name = "AccountName";
  label.topEdge = "OptionsAvatarNameTop";
  label.bottomEdge = "OptionsAvatarNameBottom";
  label.leftEdge = "OptionsAvatarNameLeft";
  label.rightEdge = "OptionsAvatarNameRight";
  label.text = shown.c_str();
  label.lookUp = 0;
  label.textSizeEdge = "MediumFont";
  label.justification = 0;
  label.boxStyle = 0;
  label.colourSet = kColourPanelTitle;
  label.sceneBin = 28;
  (void)AddControl(&label);

  ScreenControlStruct_StaticText change;
  change.name = "ChangeAvatar";
  change.text = "FEText.Options.ChangeAvatar";
  change.lookUp = 1;
  change.textSizeEdge = "MediumFont";
  change.boxStyle = 6;
  change.colourSet = kColourTextButton;
  change.sceneBin = 28;
  change.callback = Zero::Make(&Self::OpenAvatarPicker, this);
  (void)AddOnSlot(change, 54);
  SetFocus("Avatar");
}

void Q7_OptionsScreen::OpenAvatarPicker() {
  PanelStruct_AvatarSelection record;
  record.name = "OptnsAvtrSel";
  record.transitionMs = 150;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 230;
  record.modal = 1;
  record.removeWhenHidden = 1;
  record.chosenCallback = Zero::Make(&Self::OnAvatarChosen, this);
  record.closedCallback = GenericCallback::OneParam<Self, int32_t*>::Make(&Self::ClosePanel, this, &m_AvatarPicker);
  record.ownBackButton = 0;
  m_AvatarPicker = AddPanelToScreen<Q7_AvatarSelectionPanel>(record);
  if (m_AvatarPicker != kScreenIndex_None) ShowPanel(m_AvatarPicker);
}

void Q7_OptionsScreen::OnAvatarChosen() {
  auto* panel = dynamic_cast<Q7_AvatarSelectionPanel*>(GetPanel(m_AvatarPicker));
  if (!panel || panel->GetChosenIndex() < 0) return;
  m_AccountChanged = true;
  ServerMan::AccountRecord& copy = GetAccountCopy();
  copy.Avatar[0] = GetAvatarId(static_cast<uint32_t>(panel->GetChosenIndex()));
  if (Q7_AvatarIcon* icon = Q7_AvatarIcon::Cast(GetControl("Avatar"))) {
    const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(copy.Avatar[0]));
    SetAvatarLayers(*icon, row);
  }
}

void Q7_OptionsScreen::ClosePanel(int32_t* slot) {
  if (!slot || *slot == kScreenIndex_None) return;
  HidePanel(*slot);
  *slot = kScreenIndex_None;
}

// ---- Cloud save --------------------------------------------------------------------------------

void Q7_OptionsScreen::ShowCloudPage() {
  if (!BeginPage(kSectionCloud)) return;
  constexpr uint32_t kH = kEdgeAxis_Horizontal;
  (void)AddPageText("DeleteCloudSave", 54, "FEText.Cloud.Delete", true, 9, 29,
                    Zero::Make(&Self::OnDeleteCloudSave, this));
  ScreenControlStruct_Box slot42;
  GetSlotEdges(42, &slot42);
  Edge("OptionsAboutCloud", slot42.rightEdge, slot42.leftEdge, slot42.rightEdge, -0.25f, 1.0f, kH);

  ScreenControlStruct_IconTextButton about;
  about.name = "AboutCloudSave";
  GetSlotEdges(42, &about);
  about.leftEdge = "OptionsAboutCloud";
  about.text = nullptr;
  about.iconGraphicId = kGraphicQuestionMark;
  about.iconPlacement = 5;
  about.boxStyle = 2;
  about.rotationMin = about.rotationMax = 0.0f;
  about.sceneBin = 28;
  about.callback = Zero::Make(&Self::ShowCloudAbout, this);
  (void)AddControl(&about);

  Edge("OptionsInfoRight", "OptionsAboutCloud", slot42.leftEdge, slot42.rightEdge, -0.05f, 1.0f, kH);
  ScreenControlStruct_StaticText info;
  info.name = "CloudSaveInfo";
  GetSlotEdges(46, &info);
  info.topEdge = slot42.topEdge;
  info.rightEdge = "OptionsInfoRight";
  info.text = "";
  info.lookUp = 0;
  info.textSizeEdge = "MediumFont";
  info.justification = 5;
  info.boxStyle = 1;
  info.sceneBin = 29;
  (void)AddControl(&info);
  RefreshCloudSaveInfo();

  ScreenControlStruct_IconTextButton sync;
  sync.name = "OptSyncButton";
  sync.text = "FEText.Cloud.Sync";
  sync.lookUp = 1;
  sync.textSizeEdge = "SmallFont";
  sync.iconGraphicId = kGraphicCloud;
  sync.iconPlacement = 0;
  sync.boxStyle = 6;
  sync.sceneBin = 26;
  sync.shown = 1;
  sync.callback = Zero::Make(&Self::OnSyncButton, this);
  m_SyncButton = AddOnSlot(sync, 50);
  SetFocus("OptSyncButton");
}

void Q7_OptionsScreen::RefreshCloudSaveInfo() {
  SetText("CloudSaveInfo", "", false);
  ServerMan* server = ServerMan::GetInstance();
  if (!server || !server->IsLoggedIn()) return;
  const uint32_t generation = m_Generation;
  server->RequestCloudSaveInfo([generation]() {
    if (Self* live = LiveScreen(generation)) live->OnCloudSaveInfoReply();
  });
}

void Q7_OptionsScreen::OnCloudSaveInfoReply() {
  ServerMan* server = ServerMan::GetInstance();
  const XString heading = TextMan::Localise("FEText.Cloud.LastSave");
  std::string text;
  const CloudSaveReply reply = server ? server->GetCloudSaveReply() : CloudSaveReply{};
  if (server && server->GetLastRequestResult() == ServerMan::kRequestSucceeded && reply.number != 0 &&
      reply.serverVersion != 0) {
    char date[64];
    if (!FormatDateTime(static_cast<double>(reply.number), date, sizeof date)) date[0] = '\0';
    // The device name comes from the web service: shown as it stands.
    const std::string device(reply.text, strnlen(reply.text, sizeof reply.text));
    text = std::string(heading.c_str()) + "\n" + date + "\n" + TextMan::EscapeMarkup(device.c_str()).c_str();
  } else {
    text = std::string(heading.c_str()) + "\n" + TextMan::Localise("FEText.Cloud.None").c_str();
  }
  SetText("CloudSaveInfo", text.c_str(), false);
}

void Q7_OptionsScreen::ShowCloudAbout() { PopUp("FEText.Cloud.About", "FEText.Ok", {}, nullptr, {}); }

void Q7_OptionsScreen::OnSyncButton() {
  m_Syncing = true;
  CloudFileMan* cloud = CloudFileMan::GetInstance();
  if (!cloud) {
    OnSyncDone();
    return;
  }
  const uint32_t generation = m_Generation;
  cloud->Sync(
      [generation](const char*, int32_t) {
        if (Self* live = LiveScreen(generation)) live->OnSyncDone();
      },
      true);
}

void Q7_OptionsScreen::OnSyncDone() {
  m_Syncing = false;
  const CloudFileMan* cloud = CloudFileMan::GetInstance();
  const int32_t result =
      cloud ? static_cast<int32_t>(cloud->GetResult()) : static_cast<int32_t>(CloudFileMan::kResultNotStarted);
  if (result == 6 || result == 7) return;
  if (result == 1) {
    RefreshCloudSaveInfo();
    return;
  }
  PopUp("FEText.Cloud.failedSync", "FEText.Ok", {}, nullptr, {}, "SSmallFont");
}

void Q7_OptionsScreen::OnDeleteCloudSave() {
  ServerMan* server = ServerMan::GetInstance();
  if (!server || !server->IsLoggedIn()) return;
  PopUp("FEText.Cloud.ConfirmDelete", "FEText.Yes", Zero::Make(&Self::DeleteCloudSave, this), "FEText.No", {});
}

void Q7_OptionsScreen::DeleteCloudSave() {
  SetEnabled("DeleteCloudSave", false);
  ServerMan* server = ServerMan::GetInstance();
  m_CloudDeleteSlot = server ? server->DeleteCloudSave(Zero::Make(&Self::OnCloudSaveDeleted, this)) : -1;
  // A refused request never answers: it ends as a failed one.
  if (m_CloudDeleteSlot < 0) OnCloudSaveDeleted();
}

void Q7_OptionsScreen::OnCloudSaveDeleted() {
  ServerMan* server = ServerMan::GetInstance();
  const int32_t slot = m_CloudDeleteSlot;
  const int32_t result = server && slot >= 0 ? server->GetRequestResult(slot) : ServerMan::kPooledFailed;
  SetEnabled("DeleteCloudSave", true);
  if (result == ServerMan::kPooledSucceeded) {
    PopUp("FEText.Cloud.DeleteSuccess", "FEText.Ok", {}, nullptr, {});
    if (CloudFileMan* cloud = CloudFileMan::GetInstance()) cloud->SetSyncMode(kCloudOff);
  } else {
    // Every failure is told, whatever the reply code: the save may still be on the server.
    PopUp("FEText.Cloud.DeleteError", "FEText.Ok", {}, nullptr, {});
  }
  RefreshCloudSaveInfo();
  m_SettingsChanged = true;
  m_CloudDeleteSlot = -1;
}
