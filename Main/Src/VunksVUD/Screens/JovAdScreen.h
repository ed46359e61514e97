// The advert screen: the advert the advert client holds for its requested location, in a framed
// box "JovAdBox": a picture, a body text or both, and one or two buttons whose labels, web
// addresses and name come with the advert. A button logs a usage event, hands its address to
// the link opener (which opens only configured addresses) and closes the screen. Everything the
// advert brings is outside text: shown exactly as it stands, never looked up as a key; the
// picture is only ever the client's own image file. Leaving the screen forgets the advert, so
// each advert shows at most once.
#pragma once
#include <cstdint>
#include <string>

#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/TextBlock.h"
#include "VunksiPhoneZIZ/Classes/ExternalLinks.h"
#include "XBase/ZelPtr.h"

class ListBox;
class XImage;
class StaticText;

class JovAdScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(JovAdScreen, XEntityClass)

 public:
  static constexpr const char* kBoxName = "JovAdBox";
  static constexpr const char* kPictureResource = "AdPlaceHolder";
  static constexpr const char* kBlankImage = "common:/FrontEnd/AdBlank.tga";
  static constexpr uint8_t kSceneBin = 28;
  static constexpr float kWrapWidth = 326.0f;
  static constexpr float kButtonTextSize = 25.0f;
  // The largest image file taken.
  static constexpr size_t kMaxImageBytes = 4u << 20;

  enum class Layout { kPictureAndText, kPictureOnly, kTextOnly };
  // What each layout places where (design units).
  struct Placement {
    float spacer;
    bool picture;
    float pictureScaleX, pictureScaleY, pictureY;
    bool text;
    float textY, lineHeight, textArea;
    float buttonY;
  };
  static const Placement& PlacementOf(Layout layout);
  // The layout of an advert: no image reference gives text only.
  static Layout LayoutOf(const JovAdRecord& advert);

  JovAdScreen();
  ~JovAdScreen() override;

  static void ScreenStackPush();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  void OnButton1() { OnButton(1); }
  void OnButton2() { OnButton(2); }

  const JovAdRecord& GetAdvert() const { return m_Advert; }
  const char* GetImageFile() const { return m_ImageFile; }
  ListBox* GetBox() const { return m_Box.Get(); }
  BaseWindow* GetSpacer() const { return m_Spacer.Get(); }
  IXResourceInstance* GetPicture() const { return m_Picture.Get(); }
  const TextBlock& GetTextBlock() const { return m_TextBlock; }
  bool IsTextShown() const { return m_TextShown; }
  Layout GetLayout() const { return m_Layout; }

  // The address of button 1 or 2 of an advert handed to the link opener, which opens it only
  // when it is an allowed web address (and logs a refusal); false when the button has none or
  // it was not opened. The address is the server's: it goes nowhere else.
  static bool OpenButtonAddress(const JovAdRecord& advert, uint32_t button) {
    const std::string address = advert.GetText(button == 1 ? JovAdRecord::kAddress1 : JovAdRecord::kAddress2);
    return !address.empty() && OpenURL(address.c_str());
  }

  // The image file read as a TGA picture through the image reader; null when it cannot be read
  // or is larger than kMaxImageBytes.
  static ZelPtr<XImage> ReadImageFile(const char* path);

 private:
  void CreatePicture(const Placement& at);
  void CreateText(const Placement& at);
  void CreateButtons(float y);
  // Button 1 or 2: the usage event, the address handed to the link opener, back.
  void OnButton(uint32_t button);

  JovAdRecord m_Advert;
  char m_ImageFile[JovAdServerClient::kImageFileSize] = {};
  ZelPtr<ListBox> m_Box;
  ZelPtr<BaseWindow> m_Spacer;
  ZelPtr<IXResourceInstance> m_Picture;
  TextBlock m_TextBlock;
  bool m_TextShown = false;
  Layout m_Layout = Layout::kTextOnly;
};
