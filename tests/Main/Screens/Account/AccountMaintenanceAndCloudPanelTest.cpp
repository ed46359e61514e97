// The bare account-details screen (its list box, three rows that do nothing, the back key) and
// the cloud-save mode panel hosted on a test screen (the mode table over a scripted mode
// source, the introduction wording, closing, a record of another type, no parent screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../TeamEditor/TeamEditorFixture.h"
#include "Support/NullAudioMan.h"
#include "Support/OnlineScreensFixture.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Screens/Account/Q7_AccountMaintenanceScreen.h"
#include "VunksVUD/Screens/Account/Q7_CloudSaveModePanel.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/EditMenuItem.h"
#include "VunksVUD/Ui/LimitedSizeText.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "XInput/DisplayMetrics.h"

namespace OnlineScreensTest {
namespace {

using Maintenance = Q7_AccountMaintenanceScreen;
using Panel = Q7_CloudSaveModePanel;

constexpr int kSettle = 20;

// What a looked-up control shows: the key's text, or the key without one.
std::string Shown(const char* key) {
  const XString text = TextMan::GetInstance()->GetTextOrEmpty(key);
  return text.IsEmpty() ? key : text.c_str();
}

// ---- The account-details screen ------------------------------------------------------------------

TEST(AccountMaintenanceScreen, TheListBoxItsThreeRowsThatDoNothingAndTheBackKey) {
  WithOnlineScreens([](OnlineScreens& o) {
    FrontEndTest::ReplaceClass(CLSID_Q7_AccountMaintenanceScreen, Maintenance::StaticClass());
    ServerAccountRecord record{};
    std::snprintf(record.Email, sizeof record.Email, "%s", "carol@example.test");
    std::snprintf(record.UserName, sizeof record.UserName, "%s", "carol");
    GetChannelAccount() = record;
    Maintenance::ScreenStackPush();
    o.ui.Frames(3);
    ASSERT_EQ(o.Shown(), Maintenance::kName);
    auto* box = dynamic_cast<ListBox*>(o.Find(Maintenance::kListBoxName).window);
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->GetPosition().x, ScaleToDisplayX(0), 0.5f);
    EXPECT_NEAR(box->GetPosition().y, ScaleToDisplayX(32), 0.5f);
    EXPECT_EQ(box->GetColour(), 50u | 156u << 8 | 253u << 16 | 190u << 24);
    ScrolledMenu* menu = box->GetMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < menu->GetItemCount(); ++i) names.emplace_back(menu->GetItem(i)->GetName().c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"Pad", "username", "Pad", "email", "Pad", "phone"}));
    const std::pair<const char*, const char*> rows[] = {{"username", "Username"}, {"email", "email"}, {"phone", "Phone No."}};
    for (const auto& [name, label] : rows) {
      SCOPED_TRACE(name);
      EditMenuItem* row = nullptr;
      for (uint32_t i = 0; i < menu->GetItemCount(); ++i)
        if (menu->GetItem(i)->GetName() == name) row = dynamic_cast<EditMenuItem*>(menu->GetItem(i));
      ASSERT_NE(row, nullptr);
      ASSERT_NE(row->GetLabelText(), nullptr);
      EXPECT_EQ(std::string(row->GetLabelText()->GetText().c_str()), label);
      ASSERT_NE(row->GetValueText(), nullptr);
      EXPECT_TRUE(row->GetValueText()->GetText().IsEmpty());
      EXPECT_FLOAT_EQ(row->GetLabelFraction(), 0.49f);
      EXPECT_FLOAT_EQ(row->GetValueFraction(), 0.49f);
    }
    // Activating each row changes nothing of the account.
    for (const auto& [name, label] : rows) {
      (void)label;
      for (uint32_t i = 0; i < menu->GetItemCount(); ++i)
        if (menu->GetItem(i)->GetName() == name) menu->GetItem(i)->Activate();
      o.ui.Frames(2);
    }
    EXPECT_EQ(std::memcmp(&GetChannelAccount(), &record, sizeof record), 0);
    EXPECT_EQ(o.Shown(), Maintenance::kName);
    o.Back();
    o.ui.Frames(3);
    EXPECT_EQ(o.Shown(), "TestScreenA");
  });
}

// ---- The cloud-save mode panel -------------------------------------------------------------------

uint32_t g_Mode = 0, g_ModeAfterPress = 0;
int g_Closed = 0;
struct ClosedCounter {
  void Closed() { ++g_Closed; }
} g_Counter;

struct CloudPanel {
  explicit CloudPanel(OnlineScreens& online) : o(online) {
    FrontEndTest::ReplaceClass(CLSID_Q7_CloudSaveModePanel, Panel::StaticClass());
    Panel::SetModeSource({[] { return g_Mode; }, [] { return g_ModeAfterPress; }});
    g_Closed = 0;
    // The panel's band across the middle of the test screen.
    static constexpr AccountLayout::EdgeRow kEdges[] = {
        {"CloudTest_Top", "TOP", "TOP", "BOTTOM", -0.1f, kEdgeAxis_Vertical},
        {"CloudTest_Bottom", "BOTTOM", "TOP", "BOTTOM", 0.1f, kEdgeAxis_Vertical},
        {"CloudTest_Left", "LEFT", "LEFT", "RIGHT", 0.2f, kEdgeAxis_Horizontal},
        {"CloudTest_Right", "RIGHT", "LEFT", "RIGHT", -0.2f, kEdgeAxis_Horizontal},
    };
    AccountLayout::MakeEdges(kEdges, edges);
  }
  ~CloudPanel() { Panel::SetModeSource({nullptr, nullptr}); }
  Panel* Add(bool intro) {
    PanelStruct_CloudSaveMode record;
    record.name = "CloudPanel";
    record.SetSides("CloudTest_Top", "CloudTest_Bottom", "CloudTest_Left", "CloudTest_Right", "CloudTest_Top");
    record.intro = intro;
    record.closedCallback = GenericCallback::ZeroParam<ClosedCounter>::Make(&ClosedCounter::Closed, &g_Counter);
    index = o.Current()->AddPanelToScreen<Panel>(record);
    return dynamic_cast<Panel*>(o.Current()->GetPanel(index));
  }
  Q7_StaticText* Text(const char* name) const { return Q7_StaticText::Cast(o.Find(name).window); }
  OnlineScreens& o;
  std::vector<EdgeId> edges;
  int32_t index = kScreenIndex_None;
};

TEST(CloudSaveModePanel, TheModeTableBuiltAndAfterAPress) {
  const struct {
    uint32_t mode;
    const char *name, *info;
    uint32_t style;
  } modes[] = {{1, "FEText.Manual", "FEText.Cloud.InfoManual", 9},
               {2, "FEText.Off", "FEText.Cloud.InfoOff", 15},
               {0, "FEText.Automatic", "FEText.Cloud.InfoAuto", 12},
               {7, "FEText.Automatic", "FEText.Cloud.InfoAuto", 12}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    WithOnlineScreens([&](OnlineScreens& o) {
      CloudPanel c(o);
      g_Mode = m.mode;
      g_ModeAfterPress = 0;
      Panel* panel = c.Add(false);
      ASSERT_NE(panel, nullptr);
      EXPECT_FALSE(panel->IsIntro());
      Q7_StaticText* button = c.Text(Panel::kModeName);
      Q7_StaticText* info = c.Text(Panel::kText2Name);
      ASSERT_NE(button, nullptr);
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(std::string(button->GetText().c_str()), Shown(m.name));
      EXPECT_EQ(button->GetBoxStyle(), m.style);
      EXPECT_EQ(std::string(info->GetText().c_str()), Shown(m.info));
      ASSERT_NE(c.Text(Panel::kText1Name), nullptr);
      EXPECT_EQ(std::string(c.Text(Panel::kText1Name)->GetText().c_str()), Shown(Panel::kCurrentModeKey));
      // A press takes the changed mode's answer: automatic, in its pressed style.
      panel->OnModePressed();
      EXPECT_EQ(std::string(button->GetText().c_str()), Shown("FEText.Automatic"));
      EXPECT_EQ(button->GetBoxStyle(), 13u);
      EXPECT_EQ(std::string(info->GetText().c_str()), Shown("FEText.Cloud.InfoAuto"));
    });
  }
}

TEST(CloudSaveModePanel, TheIntroductionWordingHasNoInformationLine) {
  WithOnlineScreens([](OnlineScreens& o) {
    CloudPanel c(o);
    g_Mode = 1;
    g_ModeAfterPress = 2;
    Panel* panel = c.Add(true);
    ASSERT_NE(panel, nullptr);
    o.Current()->ShowPanel(c.index);
    o.ui.Frames(kSettle);
    Q7_StaticText* text1 = c.Text(Panel::kText1Name);
    ASSERT_NE(text1, nullptr);
    EXPECT_EQ(std::string(text1->GetText().c_str()), Shown(Panel::kIntroKey));
    const float height = ScreenEdgeManager::FindEdgePosition("CloudTest_Top") -
                         ScreenEdgeManager::FindEdgePosition("CloudTest_Bottom");
    EXPECT_NEAR(ScreenEdgeManager::FindEdgePosition("CloudMode_Text1Top") -
                    ScreenEdgeManager::FindEdgePosition("CloudMode_Text1Bottom"),
                0.35f * height, 0.01);
    EXPECT_EQ(o.Find(Panel::kText2Name).window, nullptr);
    EXPECT_EQ(panel->GetInfoText(), nullptr);
    panel->OnModePressed();
    Q7_StaticText* button = c.Text(Panel::kModeName);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(std::string(button->GetText().c_str()), Shown("FEText.Off"));
    EXPECT_EQ(button->GetBoxStyle(), 16u);
  });
}

TEST(CloudSaveModePanel, TheBackKeyAndTheAcceptButtonCloseItOnce) {
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "back key" : "closeButton");
    WithOnlineScreens([&](OnlineScreens& o) {
      TeamEditorTest::AudioApp audio;
      CloudPanel c(o);
      Panel* panel = c.Add(false);
      ASSERT_NE(panel, nullptr);
      o.Current()->ShowPanel(c.index);
      o.ui.Frames(kSettle);
      ASSERT_TRUE(o.Current()->IsPanelShown(c.index));
      EXPECT_NE(panel->GetBackHandlerId(), -1);
      EXPECT_EQ(std::string(panel->GetNavigation().GetSelected().c_str()), Panel::kCloseName);
      const size_t heard = audio.Audio().GetCreatedSounds().size();
      if (byKey)
        o.Back();
      else if (BaseWindow* close = o.Find(Panel::kCloseName).window)
        // The button straddles the panel's bottom edge: its press as it fires.
        close->Activate();
      o.ui.Frames(kSettle);
      EXPECT_FALSE(o.Current()->IsPanelShown(c.index));
      EXPECT_EQ(panel->GetBackHandlerId(), -1);
      EXPECT_EQ(g_Closed, 1);
      const std::vector<std::string>& all = audio.Audio().GetCreatedSounds();
      ASSERT_GT(all.size(), heard);
      EXPECT_NE(std::find(all.begin() + static_cast<long>(heard), all.end(), "Misc/cursorselect"), all.end());
      o.Back();
      o.ui.Frames(2);
      EXPECT_EQ(g_Closed, 1);
    });
  }
}

TEST(CloudSaveModePanel, ARecordOfAnotherTypeAndNoParentScreen) {
  WithOnlineScreens([](OnlineScreens& o) {
    CloudPanel c(o);
    // Of another type: the set-up refuses it and nothing is made.
    auto panel = ZelPtr<Panel>(static_cast<Panel*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_Q7_CloudSaveModePanel))));
    ASSERT_NE(panel.Get(), nullptr);
    BasePanelStruct plain;
    plain.SetSides("CloudTest_Top", "CloudTest_Bottom", "CloudTest_Left", "CloudTest_Right", "CloudTest_Top");
    EXPECT_EQ(panel->Setup(plain), ZEL_E_FAIL);
    plain.parent = o.Current()->GetRootWindow();
    EXPECT_EQ(Panel::Create(plain).Get(), nullptr);
    // Without a parent screen: no control, the links still set.
    PanelStruct_CloudSaveMode record;
    record.name = "Unhosted";
    record.parent = o.Current()->GetRootWindow();
    record.SetSides("CloudTest_Top", "CloudTest_Bottom", "CloudTest_Left", "CloudTest_Right", "CloudTest_Top");
    ASSERT_EQ(panel->Setup(record), ZEL_OK);
    panel->CreateControls();
    EXPECT_EQ(panel->GetModeButton(), nullptr);
    const ControlNavigationMap& nav = panel->GetNavigation();
    const structControlNavigation* close = nav.GetEntry(nav.FindEntry(Panel::kCloseName));
    const structControlNavigation* mode = nav.GetEntry(nav.FindEntry(Panel::kModeName));
    ASSERT_NE(close, nullptr);
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(close->up.size(), 1u);
    EXPECT_EQ(std::string(close->up[0].c_str()), Panel::kModeName);
    ASSERT_EQ(mode->down.size(), 1u);
    EXPECT_EQ(std::string(mode->down[0].c_str()), Panel::kCloseName);
  });
}

}  // namespace
}  // namespace OnlineScreensTest
