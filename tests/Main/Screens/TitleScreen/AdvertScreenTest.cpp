// The advert screen on the front end's harness (480 x 320), with advert records handed to the
// advert client as a download would leave them: the three layouts, the one or two buttons, what
// a button logs, opens (through the link checks, one configured host) and closes, the time of
// showing and the advert forgotten afterwards, the screen with no advert, the advert's texts
// shown as they stand, and the client's reading of a crafted record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Main/Ui/LegacyResources.h"
#include "Support/FrontEndHarness.h"
#include "Support/LogCapture.h"
#include "Support/TextStoreGuard.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Screens/JovAdScreen.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/RootWindow.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "XS/XResourceManager.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XGraphBasedInstance.h"

namespace {

using FrontEndHarness::UiWorld;
using VunksTest::LogCapture;
using FrontEndTest::World;
using FrontEndTest::WithFrontEnd;

constexpr double kNow = 1.7e9;
double FixedClock() { return kNow; }

std::vector<std::string> g_Opened;
bool RecordOpen(const char* url) {
  g_Opened.emplace_back(url);
  return true;
}
std::vector<std::string> g_Events;
void RecordEvent(const char* category, const char* action, const char* label, bool timed) {
  g_Events.push_back(std::string(category) + "/" + action + "/" + label + (timed ? " timed" : ""));
}

// A 2 x 2 32-bit picture as a TGA file.
void WriteTga(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const uint8_t bytes[18 + 16] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8,
                                  255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

JovAdRecord Advert(const char* body, const char* label1, const char* label2, const char* address1,
                   const char* address2, const char* image, int32_t location = 3) {
  JovAdRecord record;
  record.SetLocation(location);
  record.SetShowIntervalHours(1);
  EXPECT_TRUE(record.SetTexts(body, label1, label2, address1, address2, image, "SpringSale"));
  return record;
}

// The screen's world: its class, the legacy resources and the picture's bitmap, the blank
// picture filed by name, the client's clock fixed, the link opener and the usage events recorded.
struct AdvertWorld : FrontEndTest::LegacyResources {
  explicit AdvertWorld(World& world) : LegacyResources("AdvertScreenTest"), w(world), ui(world, 480, 320) {
    FrontEndTest::ReplaceClass(CLSID_JovAdScreen, JovAdScreen::StaticClass());
    ZelPtr<XBitmapDescriptor> picture = XrmTest::MakeBitmap(JovAdScreen::kPictureResource, 64, 32, 5);
    bitmapLoaded = XrmTest::LoadDescriptors("AdvertScreenTestPicture", {picture.Get()}) == ZEL_OK;
    blank = XrmTest::MakeImage(JovAdScreen::kBlankImage, 4, 4);
    XResourceManager::GetService()->AddImage(JovAdScreen::kBlankImage, blank.Get());
    client->ResetForTests();
    JovAdServerClient::SetClock(&FixedClock);
    SaveDictionaryStore::GetInstance()->SetDouble(JovAdServerClient::kLastShownKey, 0, false);
    std::filesystem::remove(JovAdServerClient::ImageFilePath());
    LinkConfiguration links;
    links.hosts = {"ads.example.org"};
    SetLinkConfiguration(links);
    SetUrlOpener(&RecordOpen);
    Analytics::SetObserver(&RecordEvent);
    g_Opened.clear();
    g_Events.clear();
  }
  ~AdvertWorld() {
    Analytics::SetObserver(nullptr);
    SetUrlOpener(nullptr);
    SetLinkConfiguration({});
    client->ResetForTests();
    std::filesystem::remove(JovAdServerClient::ImageFilePath());
    GrmUnloadBundle("AdvertScreenTestPicture");
    XResourceManager::GetService()->Purge(true);
  }

  // The advert handed to the client for the requested location 3 (its image saved as the
  // client's image file when saved), then the screen pushed over a plain screen.
  JovAdScreen* Show(const JovAdRecord& advert, bool imageSaved = false) {
    client->SetRequestLocation(3);
    if (imageSaved) WriteTga(JovAdServerClient::ImageFilePath());
    client->SetAdvertForTests(advert, imageSaved);
    return Open();
  }
  JovAdScreen* Open(uint32_t frames = 2) {
    w.frontEnd->PushScreenStack(new FrontendMan::ScreenStack("BaseScreen", CLSID_BaseScreen));
    JovAdScreen::ScreenStackPush();
    ui.Frames(frames);
    return Screen();
  }
  JovAdScreen* Screen() const { return dynamic_cast<JovAdScreen*>(w.frontEnd->GetCurrentScreen()); }
  StaticText* Button(const char* name) const {
    JovAdScreen* s = Screen();
    return s ? dynamic_cast<StaticText*>(s->GetRootWindow()->FindChild(name)) : nullptr;
  }
  std::string BodyShown() const {
    const TextBlock& block = Screen()->GetTextBlock();
    std::string text;
    for (uint32_t i = 0; i < block.GetTotalLines(); ++i) text += block.GetLineText(i).c_str();
    return text;
  }

  World& w;
  UiWorld ui;
  JovAdServerClient* client = JovAdServerClient::GetInstance();
  bool bitmapLoaded = false;
  ZelPtr<XImage> blank;
};

TEST(AdvertScreen, EachLayoutPlacesTheSpacerThePictureTheTextAndTheButtons) {
  const struct {
    const char* what;
    const char* body;
    const char* image;
    float spacer;
    bool picture;
    XVector3 scale, at;
    bool text;
    float textY, lineHeight, area, buttonY;
  } cases[] = {
      {"picture and text", "Spring sale on now", "sale.tga", 185, true, {90, 38.7f, 1}, {0, 47, 0}, true, -12, 16, 48, -80},
      {"picture only", "", "sale.tga", 185, true, {128, 55.04f, 1}, {0, 23, 0}, false, 0, 0, 0, -73},
      {"text only", "Spring sale on now", "", 130, false, {}, {}, true, 48, 18, 80, -49},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WithFrontEnd([&](World& w) {
      AdvertWorld a(w);
      ASSERT_TRUE(a.loaded && a.bitmapLoaded);
      JovAdScreen* screen = a.Show(Advert(c.body, "Go", "", "", "", c.image), c.image[0] != 0);
      ASSERT_TRUE(screen);
      ASSERT_TRUE(screen->GetBox());
      EXPECT_EQ(screen->GetBox()->GetName(), JovAdScreen::kBoxName);
      EXPECT_EQ(screen->GetBox()->GetColour(), PackColour({0, 80, 40, 255}));
      ASSERT_TRUE(screen->GetSpacer());
      EXPECT_FLOAT_EQ(screen->GetSpacer()->GetTextSize(), c.spacer);
      EXPECT_EQ(screen->GetPicture() != nullptr, c.picture);
      if (c.picture && screen->GetPicture()) {
        IXResourceInstance* picture = screen->GetPicture();
        EXPECT_FLOAT_EQ(picture->GetScale()->x, c.scale.x);
        EXPECT_FLOAT_EQ(picture->GetScale()->y, c.scale.y);
        EXPECT_FLOAT_EQ(picture->GetPosition()->y, c.at.y);
        EXPECT_FLOAT_EQ(picture->GetPosition()->x, 0);
        EXPECT_TRUE(picture->GetVisibility());
        EXPECT_EQ(picture->GetParent(), screen->GetBox()->pResource());
        // The client's own image file replaced the blank picture.
        auto* bitmap = static_cast<XBitmapDescriptor*>(picture->GetDescriptor());
        ASSERT_TRUE(bitmap->GetImage());
        EXPECT_EQ(bitmap->GetImage()->GetWidth(), 2);
      }
      EXPECT_EQ(screen->IsTextShown(), c.text);
      if (c.text) {
        const TextBlock& block = screen->GetTextBlock();
        EXPECT_FLOAT_EQ(block.GetOriginX(), 0);
        EXPECT_FLOAT_EQ(block.GetOriginY(), c.textY);
        EXPECT_FLOAT_EQ(block.GetLineHeight(), c.lineHeight);
        EXPECT_FLOAT_EQ(block.GetAreaHeight(), c.area);
        EXPECT_EQ(a.BodyShown(), "Spring sale on now");
      }
      StaticText* button = a.Button("Button1");
      ASSERT_TRUE(button);
      EXPECT_FLOAT_EQ(button->GetPosition().y, c.buttonY);
      // The time the screen was shown.
      EXPECT_DOUBLE_EQ(SaveDictionaryStore::GetInstance()->GetDouble(JovAdServerClient::kLastShownKey), kNow);
    });
  }
}

// The texts and nodes hung under the box's node (the body's lines, the buttons' labels, the box's
// background) are drawn where the node places them from the screen's first frame on, and still once
// the box has grown around its menu or moved: each one's draw matrix is its own place and size
// carried by the node's world matrix, with nothing handing the node's place down again.
TEST(AdvertScreen, WhatHangsUnderTheBoxsNodeIsDrawnWhereTheNodePlacesIt) {
  for (const uint32_t frames : {1u, 2u, 6u}) {
    SCOPED_TRACE(frames);
    WithFrontEnd([&](World& w) {
      AdvertWorld a(w);
      ASSERT_TRUE(a.loaded && a.bitmapLoaded);
      a.client->SetRequestLocation(3);
      WriteTga(JovAdServerClient::ImageFilePath());
      a.client->SetAdvertForTests(Advert("Spring sale on now", "Go", "Later", "", "", "sale.tga"), true);
      JovAdScreen* screen = a.Open(frames);
      ASSERT_TRUE(screen && screen->GetBox());
      IXResourceInstance* node = screen->GetBox()->pResource();
      ASSERT_TRUE(node);
      const auto expectDrawnUnderNode = [node] {
        XMatrix43 world;
        ASSERT_EQ(node->GetWorldMatrix(&world), ZEL_OK);
        uint32_t texts = 0;
        for (uint32_t i = 0; i < node->GetNumChildren(); ++i) {
          auto* child = dynamic_cast<XGraphBasedInstance*>(node->GetChild(i));
          if (!child) continue;
          SCOPED_TRACE(child->GetTypeName());
          texts += child->GetType() == kResourceTypeText;
          const XVector3& p = *child->GetPosition();
          const XVector3& s = *child->GetScale();
          XMatrix43 drawn;
          ASSERT_EQ(child->GetLocalMatrix(&drawn), ZEL_OK);
          EXPECT_NEAR(drawn.m41, p.x * world.m11 + p.y * world.m21 + p.z * world.m31 + world.m41, 1e-3f);
          EXPECT_NEAR(drawn.m42, p.x * world.m12 + p.y * world.m22 + p.z * world.m32 + world.m42, 1e-3f);
          EXPECT_NEAR(drawn.m11, s.x * world.m11, 1e-4f);
          EXPECT_NEAR(drawn.m22, s.y * world.m22, 1e-4f);
        }
        // The body's line and the two labels.
        EXPECT_GE(texts, 3u);
      };
      expectDrawnUnderNode();
      // The box moved: its node follows at the next frame, and what hangs under it with it.
      const XVector3 from = *node->GetPosition();
      screen->GetBox()->SetPosition(40, -30, 0);
      a.ui.Frames(1);
      EXPECT_NE(node->GetPosition()->x, from.x);
      expectDrawnUnderNode();
    });
  }
}

// An image file that is no picture leaves the blank picture in place.
TEST(AdvertScreen, AnImageFileThatIsNoPictureLeavesTheBlankPicture) {
  WithFrontEnd([](World& w) {
    AdvertWorld a(w);
    LogCapture log;
    a.client->SetRequestLocation(3);
    const std::string file = JovAdServerClient::ImageFilePath();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << "GIF89a not a targa picture";
    a.client->SetAdvertForTests(Advert("Body", "Go", "", "", "", "sale.tga"), true);
    JovAdScreen* screen = a.Open();
    ASSERT_TRUE(screen && screen->GetPicture());
    auto* bitmap = static_cast<XBitmapDescriptor*>(screen->GetPicture()->GetDescriptor());
    ASSERT_TRUE(bitmap->GetImage());
    EXPECT_EQ(bitmap->GetImage(), a.blank.Get());
    EXPECT_EQ(log.Count("the advert's image could not be read"), 1u);
  });
}

TEST(AdvertScreen, OneLabelGivesOneWideButtonTwoGiveTwoOfOneTextSize) {
  WithFrontEnd([](World& w) {
    AdvertWorld a(w);
    ASSERT_TRUE(a.Show(Advert("Body", "Have a look", "", "", "", "")));
    StaticText* one = a.Button("Button1");
    ASSERT_TRUE(one);
    EXPECT_FALSE(a.Button("Button2"));
    EXPECT_FLOAT_EQ(one->GetPosition().x, 0);
    EXPECT_FLOAT_EQ(one->GetMaxWidth(), 288);
    EXPECT_EQ(one->GetJustification(), 0u);
    EXPECT_EQ(one->GetText(), "Have a look");
    EXPECT_FALSE(one->GetKeepMinimumSize());
    EXPECT_TRUE(one->IsButton());
  });
  WithFrontEnd([](World& w) {
    AdvertWorld a(w);
    ASSERT_TRUE(a.Show(Advert("Body", "Yes please, show me everything there is", "No", "", "", "")));
    StaticText* left = a.Button("Button1");
    StaticText* right = a.Button("Button2");
    ASSERT_TRUE(left && right);
    EXPECT_FLOAT_EQ(left->GetPosition().x, -152);
    EXPECT_FLOAT_EQ(right->GetPosition().x, 152);
    EXPECT_EQ(left->GetJustification(), StaticText::kJustifyLeft);
    EXPECT_EQ(right->GetJustification(), StaticText::kJustifyRight);
    EXPECT_FLOAT_EQ(left->GetMaxWidth(), 134);
    EXPECT_FLOAT_EQ(right->GetMaxWidth(), 134);
    EXPECT_FLOAT_EQ(left->GetTextSize(), right->GetTextSize());
    EXPECT_LE(left->GetTextSize(), JovAdScreen::kButtonTextSize);
    EXPECT_FALSE(left->GetKeepMinimumSize());
    EXPECT_FALSE(right->GetKeepMinimumSize());
  });
}

// A button logs its event, hands its address to the link opener and returns below; only the
// configured https address is opened, every other is refused (and logged) and still closes.
TEST(AdvertScreen, AButtonLogsOpensOnlyAnAllowedAddressAndCloses) {
  const struct {
    const char* address;
    bool opened;
  } cases[] = {
      {"https://ads.example.org/spring", true},
      {"http://ads.example.org/spring", false},
      {"mailto:sales@ads.example.org", false},
      {"https://elsewhere.example.net/", false},
      {"https://ads.example.org/a b", false},
      {"https://ads.example.org/\x01x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    WithFrontEnd([&](World& w) {
      AdvertWorld a(w);
      LogCapture log;
      ASSERT_TRUE(a.Show(Advert("Body", "Go", "Later", "https://ads.example.org/never", c.address, "")));
      ASSERT_TRUE(a.ui.Click(a.Screen()->GetRootWindow(), "Button2"));
      EXPECT_EQ(g_Events, (std::vector<std::string>{"Ads/SpringSale/Button2"}));
      EXPECT_EQ(g_Opened, c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{});
      if (!c.opened && c.address[0]) {
        EXPECT_EQ(log.Count("OpenURL: refusing"), 1u);
      }
      EXPECT_EQ(log.Text().find('\x01'), std::string::npos) << "the log shows no control character";
      EXPECT_FALSE(a.Screen());
      EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 1u);
    });
  }
}

TEST(AdvertScreen, LeavingForgetsTheAdvertUntilANewOneArrivesForANewRequest) {
  WithFrontEnd([](World& w) {
    AdvertWorld a(w);
    LogCapture log;
    const JovAdRecord advert = Advert("Body", "Go", "", "", "", "");
    ASSERT_TRUE(a.Show(advert));
    ASSERT_TRUE(a.ui.Click(a.Screen()->GetRootWindow(), "Button1"));
    EXPECT_EQ(log.Count("advert forgotten"), 1u);
    EXPECT_EQ(a.client->GetRequestLocation(), JovAdServerClient::kNoLocation);
    SaveDictionaryStore::GetInstance()->SetDouble(JovAdServerClient::kLastShownKey, 0, false);
    EXPECT_FALSE(a.client->IsAdvertDue());
    // A new advert without a new request is not due; with one it is.
    a.client->SetAdvertForTests(advert, false);
    EXPECT_FALSE(a.client->IsAdvertDue());
    a.client->SetRequestLocation(3);
    EXPECT_TRUE(a.client->IsAdvertDue());
  });
}

TEST(AdvertScreen, TheClientSaysWhenAnAdvertIsDue) {
  WithFrontEnd([](World& w) {
    AdvertWorld a(w);
    JovAdServerClient* client = a.client;
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    client->SetRequestLocation(3);
    EXPECT_FALSE(client->IsAdvertDue()) << "no advert";
    client->SetAdvertForTests(Advert("Body", "Go", "", "", "", "", 5), false);
    EXPECT_FALSE(client->IsAdvertDue()) << "another location's";
    client->SetAdvertForTests(Advert("", "Go", "", "", "", ""), false);
    EXPECT_FALSE(client->IsAdvertDue()) << "no body and no picture";
    client->SetAdvertForTests(Advert("", "Go", "", "", "", "sale.tga"), false);
    EXPECT_FALSE(client->IsAdvertDue()) << "its picture not saved";
    client->SetAdvertForTests(Advert("", "Go", "", "", "", "sale.tga"), true);
    EXPECT_TRUE(client->IsAdvertDue());
    // Within its show interval (one hour) of the last showing it waits.
    store->SetDouble(JovAdServerClient::kLastShownKey, kNow - 3600, false);
    EXPECT_FALSE(client->IsAdvertDue());
    store->SetDouble(JovAdServerClient::kLastShownKey, kNow - 3601, false);
    EXPECT_TRUE(client->IsAdvertDue());
    // The image file handed out is the client's own, whatever the server called the image.
    JovAdRecord copy;
    char file[JovAdServerClient::kImageFileSize];
    ASSERT_TRUE(client->GetAdvert(copy, file));
    EXPECT_EQ(std::string(file), JovAdServerClient::ImageFilePath());
    EXPECT_EQ(std::filesystem::path(file).filename(), JovAdServerClient::kImageFile);
    EXPECT_EQ(copy.GetText(JovAdRecord::kImage), "sale.tga");
  });
}

TEST(AdvertScreen, WithoutAnAdvertTheScreenShowsAnEmptyTextAndOneButtonThatOnlyCloses) {
  WithFrontEnd([](World& w) {
    AdvertWorld a(w);
    JovAdScreen* screen = a.Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetLayout(), JovAdScreen::Layout::kTextOnly);
    EXPECT_FALSE(screen->GetPicture());
    EXPECT_EQ(a.BodyShown(), "");
    StaticText* button = a.Button("Button1");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetText(), "");
    EXPECT_FALSE(a.Button("Button2"));
    screen->OnButton1();
    a.ui.Frames(2);
    EXPECT_TRUE(g_Opened.empty());
    EXPECT_EQ(g_Events, (std::vector<std::string>{"Ads//Button1"}));
    EXPECT_FALSE(a.Screen());
  });
}

TEST(AdvertScreen, TheAdvertsTextsShowAsTheyStandNeverAsKeysOrMarkup) {
  WithFrontEnd([](World& w) {
    VunksTest::TextStoreGuard store;
    ZelPtr<TextMan> texts = CreateByClassId<TextMan>(CLSID_TextMan);
    ASSERT_TRUE(texts);
    ASSERT_GE(GetDataResourceManager()->AddResource("FEText.Yes", "Yes", 79, XDataResourceManager::kFlagAllowChange), 0);
    ASSERT_EQ(texts->GetTextOrEmpty("FEText.Yes"), "Yes");
    AdvertWorld a(w);
    const char* body = "%s%n%COL(255,0,0)% FEText.Yes";
    ASSERT_TRUE(a.Show(Advert(body, "FEText.Yes", "", "", "", "")));
    EXPECT_EQ(a.BodyShown(), body);
    ASSERT_TRUE(a.Button("Button1"));
    EXPECT_EQ(a.Button("Button1")->GetText(), "FEText.Yes");
  });
}

// A crafted record: offsets past the record read as empty, a string that runs to the record's
// end stops there.
TEST(AdvertRecord, OffsetsAndStringsStayInsideTheRecord) {
  JovAdRecord record;
  uint8_t* bytes = record.Bytes();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 8), "JOVADSE ");
  const auto put = [&](size_t field, uint16_t offset) {
    bytes[field] = static_cast<uint8_t>(offset);
    bytes[field + 1] = static_cast<uint8_t>(offset >> 8);
  };
  put(JovAdRecord::kBody, 0xFFFF);
  put(JovAdRecord::kLabel1, JovAdRecord::kSize - JovAdRecord::kStringArea);  // just past the end
  put(JovAdRecord::kLabel2, JovAdRecord::kSize - JovAdRecord::kStringArea - 3);
  std::memset(bytes + JovAdRecord::kSize - 3, 'x', 3);  // no terminator before the end
  EXPECT_EQ(record.GetText(JovAdRecord::kBody), "");
  EXPECT_EQ(record.GetText(JovAdRecord::kLabel1), "");
  // A string with no zero byte inside the area is absent.
  EXPECT_EQ(record.GetText(JovAdRecord::kLabel2), "");
  bytes[JovAdRecord::kSize - 1] = 0;
  EXPECT_EQ(record.GetText(JovAdRecord::kLabel2), "xx");
  // Texts that do not fit are refused.
  const std::string huge(600, 'a');
  EXPECT_FALSE(record.SetTexts(huge.c_str(), "", "", "", "", "", ""));
}

}  // namespace
