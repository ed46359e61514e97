/*
 * Builds a screen around one advert, laid out from a small table of placements. Initialize copies
 * the advert and its image path out of the client, picks a layout from the fields that are filled,
 * and makes the picture, text and buttons in that order. The button callbacks meet in OnButton,
 * which reads the same copy and returns to the previous screen. CleanUp makes the client forget
 * its advert and lets go of the parts, so later code has only the screen's own copy to work from.
 */
#include "VunksVUD/Screens/JovAdScreen.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/ListBox.h"
#include "VunksVUD/Ui/ScrolledMenu.h"
#include "VunksVUD/Ui/StaticText.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XLog.h"
#include "XBase/XMemoryStream.h"
#include "XBase/Zelmo.h"
#include "XInput/DisplayMetrics.h"
#include "XS/XImage.h"
#include "XS/XTgaLoader.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(JovAdScreen, "JovAdScreen", CLSID_JovAdScreen, &g_VunksVUDUnit, 0);
XEntityClass JovAdScreen::s_Class(&s_JovAdScreen_Record, BaseScreen::StaticClass(), &ZelFactory<JovAdScreen>);

namespace {
constexpr XVector3 kBoxPosition{0, 16, 0};
constexpr float kBoxWidth = 338, kBoxHeight = 10;
constexpr XColor4ub kBoxColour{0, 80, 40, 255};
constexpr XColor4ub kTextColour{250, 250, 250, 255}, kShadowColour{0, 0, 0, 255};

// The rows stand in the order of the Layout values, because PlacementOf indexes by the enum's
// number; a new layout needs its row at the same place. Both picture rows keep one ratio of the
// two scales: 38.7 / 90 and 55.04 / 128 are both 0.43.
constexpr JovAdScreen::Placement kPlacements[] = {
    // picture and text
    {185, true, 90, 38.7f, 47, true, -12, 16, 48, -80},
    // picture only
    {185, true, 128, 55.04f, 23, false, 0, 0, 0, -73},
    // text only
    {130, false, 0, 0, 0, true, 48, 18, 80, -49},
};
}  // namespace

const JovAdScreen::Placement& JovAdScreen::PlacementOf(Layout layout) { return kPlacements[static_cast<int>(layout)]; }

// Decides from the record alone, not from the image file: when the file cannot be read later, the
// picture layout stays and shows the blank image. An advert with neither image nor body ends as
// text only, with an empty text.
JovAdScreen::Layout JovAdScreen::LayoutOf(const JovAdRecord& advert) {
  if (advert.GetText(JovAdRecord::kImage).empty()) return Layout::kTextOnly;
  return advert.GetText(JovAdRecord::kBody).empty() ? Layout::kPictureOnly : Layout::kPictureAndText;
}

JovAdScreen::JovAdScreen() = default;

JovAdScreen::~JovAdScreen() = default;

void JovAdScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<JovAdScreen>(CLSID_JovAdScreen, "JovAdScreen", true);
}

void JovAdScreen::Initialize() {
  BaseScreen::Initialize();
  // Without an advert due the copy keeps its empty strings: the text layout with one button
  // that only closes the screen.
  JovAdServerClient* client = JovAdServerClient::GetInstance();
  client->GetAdvert(m_Advert, m_ImageFile);
  m_Box = ZelPtr<ListBox>(dynamic_cast<ListBox*>(
      AddTitledListBox(kRootIndex, kBoxName, kBoxPosition, kBoxWidth, kBoxHeight).Get()));
  if (m_Box) {
    m_Box->SetColour(PackColour(kBoxColour));
    m_Box->SetFixedHeight(false);
    m_Layout = LayoutOf(m_Advert);
    const Placement& at = PlacementOf(m_Layout);
    // The box starts 10 high with its fixed height off, so this blank row of 185 or 130 units
    // makes the room over which the picture, text and buttons are placed by position.
    if (ScrolledMenu* menu = m_Box->GetMenu()) m_Spacer = menu->AddBlankItem(nullptr, at.spacer);
    if (at.picture) CreatePicture(at);
    if (at.text) CreateText(at);
    CreateButtons(at.buttonY);
  } else {
    ZelLogText(kZelLogUnit, kZelLogWarning, "JovAdScreen: no list box to show the advert in\n");
  }
  // Stands after the branch, so the client is told even when no box could be made.
  client->MarkAdvertShown();
}

void JovAdScreen::CreatePicture(const Placement& at) {
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(kPictureResource, &made, kSceneBin, 0) < 0 || !made) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "JovAdScreen: no \"%s\" to show the advert's picture\n",
                kPictureResource);
    return;
  }
  m_Picture.Attach(made);
  IXBaseResourceDescriptor* descriptor = m_Picture->GetDescriptor();
  if (descriptor && descriptor->GetType() == kResourceTypeBitmap) {
    auto* bitmap = static_cast<XBitmapDescriptor*>(descriptor);
    // The blank image goes in first, so a missing, unreadable or oversized file simply leaves it
    // showing.
    bitmap->SetImageByName(kBlankImage);
    // Only the client's own image file is ever read, and only as a picture.
    if (m_ImageFile[0] && JovAdServerClient::ImageFilePath() == m_ImageFile) {
      if (ZelPtr<XImage> image = ReadImageFile(m_ImageFile))
        bitmap->SetImage(image.Get(), nullptr);
      else
        ZelLogText(kZelLogUnit, kZelLogWarning, "JovAdScreen: the advert's image could not be read\n");
    }
  }
  if (IXResourceInstance* node = m_Box->pResource()) node->AttachChild(m_Picture.Get());
  // Both scales go through the X conversion, which keeps the picture's proportions on a display
  // that stretches X and Y differently.
  m_Picture->SetScale({ScaleToDisplayX(at.pictureScaleX), ScaleToDisplayX(at.pictureScaleY), 1.0f}, false);
  m_Picture->SetPosition({0, ScaleToDisplayX(at.pictureY), 0}, false);
  m_Picture->SetVisibility(true);
}

void JovAdScreen::CreateText(const Placement& at) {
  // GraphicUpdate drives the text block only while this is set; with a picture-only advert the
  // block was never set up and is left alone there.
  m_TextShown = true;
  m_TextBlock.Setup(0, ScaleToDisplayY(at.textY), kSceneBin, true, true, kTextColour, ScaleToDisplayY(at.lineHeight),
                    2, ScaleToDisplayY(at.textArea), kShadowColour, true, 0, true);
  m_TextBlock.SetScroller(m_Box->pResource(), this);
  // The body is the server's text: wrapped as it stands, never looked up.
  m_TextBlock.SetText(m_Advert.GetText(JovAdRecord::kBody).c_str(), 0, true, ScaleToDisplayX(kWrapWidth), false);
}

void JovAdScreen::CreateButtons(float y) {
  // Named locals, because Button below holds only references to the labels and they must last
  // until the loop is done.
  const std::string label1 = m_Advert.GetText(JovAdRecord::kLabel1);
  const std::string label2 = m_Advert.GetText(JovAdRecord::kLabel2);
  using Callback = GenericCallback::ZeroParam<JovAdScreen>;
  struct Button {
    const char* name;
    const std::string& label;
    float x, width;
    uint32_t justification;
    void (JovAdScreen::*press)();
  };
  std::vector<Button> buttons;
  // The second label alone decides the count. Without it one button, 288 wide, sits in the middle;
  // with it two buttons, each 134 wide, sit at -152 and 152. Button1 is made even when its own
  // label is empty.
  if (label2.empty()) {
    buttons.push_back({"Button1", label1, 0, 288, 0, &JovAdScreen::OnButton1});
  } else {
    buttons.push_back({"Button1", label1, -152, 134, StaticText::kJustifyLeft, &JovAdScreen::OnButton1});
    buttons.push_back({"Button2", label2, 152, 134, StaticText::kJustifyRight, &JovAdScreen::OnButton2});
  }
  std::vector<StaticText*> made;
  for (const Button& b : buttons) {
    // The box holds the button; the screen keeps no reference.
    ZelPtr<StaticText> text = StaticText::Create(b.name, "", {b.x, y, 0}, true, b.justification, kButtonTextSize,
                                                 b.width, b.width, m_Box.Get(), kSceneBin, true);
    if (!text) continue;
    text->SetKeepMinimumSize(false);
    text->SetText(b.label.c_str(), false);
    text->SetCallback(Callback::Make(b.press, this));
    made.push_back(text.Get());
  }
  // Two buttons side by side take the smaller text size, so their labels match: sizes 25 and 18
  // both become 18. With one button there is nothing to match.
  if (made.size() == 2) {
    const float size = std::min(made[0]->GetTextSize(), made[1]->GetTextSize());
    for (StaticText* text : made) text->SetTextSize(size);
  }
}

// The event is logged before the address is opened, so a press is recorded whether or not the link
// opener accepts the address.
void JovAdScreen::OnButton(uint32_t button) {
  const std::string name = m_Advert.GetText(JovAdRecord::kName);
  if (Analytics* analytics = Analytics::GetInstance())
    analytics->LogEventDetails("Ads", name.c_str(), button == 1 ? "Button1" : "Button2", false);
  // A refused address only closes the screen.
  OpenButtonAddress(m_Advert, button);
  ReturnToPreviousScreen();
}

uint32_t JovAdScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t JovAdScreen::GraphicUpdate(uint32_t timeMs) {
  BaseScreen::GraphicUpdate(timeMs);
  if (m_TextShown) {
    m_TextBlock.HandleTouch(IsTouchDown(), GetTouchX(), GetTouchY());
    m_TextBlock.Update(timeMs, false);
  }
  return 0;
}

void JovAdScreen::CleanUp() {
  BaseScreen::CleanUp();
  JovAdServerClient::GetInstance()->ForgetAdvert();
  m_TextBlock.SetVisible(false);
  // The picture hangs under the box's node, so it is taken off its parent before the reference is
  // dropped; otherwise the parent would still list it.
  if (m_Picture) {
    if (IXResourceInstance* parent = m_Picture->GetParent()) parent->DetachChild(m_Picture.Get());
    m_Picture.Reset();
  }
  m_Spacer.Reset();
  m_Box.Reset();
}

ZelPtr<XImage> JovAdScreen::ReadImageFile(const char* path) {
  if (!path || !*path) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::vector<char> bytes;
  // One byte more than the limit is asked for, so an oversized file shows itself without its size
  // being queried: a count of 4,194,305 means too large. A shorter file sets the stream's fail
  // state, which is why gcount is tested instead of the stream.
  bytes.resize(kMaxImageBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const size_t length = static_cast<size_t>(in.gcount());
  if (length == 0 || length > kMaxImageBytes) return {};
  ZelPtr<XMemoryStream> stream(ZelCreateMemoryStreamFromData(bytes.data(), static_cast<uint32_t>(length)));
  ZelIUnknown* madeLoader = ZelCreateInstance(CLSID_XTgaLoader);
  ZelIUnknown* madeImage = XImage::StaticClass()->CreateInstance();
  ZelPtr<XTgaLoader> loader(madeLoader ? static_cast<XTgaLoader*>(static_cast<IXImageReader*>(madeLoader)) : nullptr);
  ZelPtr<XImage> image(madeImage ? static_cast<XImage*>(static_cast<XContainer*>(madeImage)) : nullptr);
  // A negative result from Read is a failure. The byte buffer lives until the function returns, so
  // it outlasts the whole read through the memory stream.
  if (!stream || !loader || !image || loader->Read(stream.Get(), image.Get()) < 0) return {};
  image->SetName(XString("JovAdImage"));
  return image;
}
