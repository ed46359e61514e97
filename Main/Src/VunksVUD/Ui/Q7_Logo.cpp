/*
 * Shows a country's logo texture through one child static graphic, by pointing a placeholder
 * bitmap's shared descriptor at the texture and giving that placeholder to the graphic as its
 * skin. Setup stores the country, layer and intro choice, Initialize builds the child from them
 * and then calls SetCountry, which can be called again later to swap the image. GraphicUpdate
 * passes size and visibility changes on to the child, with m_Changes holding both the pending
 * changes and the visibility last seen.
 */
#include "VunksVUD/Ui/Q7_Logo.h"

#include <cstdio>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "XBase/XLog.h"
#include "Xrm/XBitmapDescriptor.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(Q7_Logo, "Q7_Logo", CLSID_Q7_Logo, &g_VunksVUDUnit, 0);
XEntityClass Q7_Logo::s_Class(&s_Q7_Logo_Record, BaseWindowSource::StaticClass(), &ZelFactory<Q7_Logo>);

namespace {

// The texture of each player country (the index CommonGameData::GetPlayerCountry answers).
constexpr const char* kTextureNames[Q7_Logo::kCountryCount] = {
    "Duzuz3_Three",          "Duzuz3_Three_British",  "Duzuz3_Three_American",  "Duzuz3_Three_German",
    "Duzuz3_Three_Russian",  "Duzuz3_Three_Australian", "Duzuz3_Three_French",  "Duzuz3_Three_Canadian",
    "Duzuz3_Three_Italian",  "Duzuz3_Three_Mexican",  "Duzuz3_Three_Dutch",     "Duzuz3_Three_Brazilian",
    "Duzuz3_Three_Swiss",    "Duzuz3_Three_Swedish",  "Duzuz3_Three_Norwegian", "Duzuz3_Three_Danish",
    "Duzuz3_Three_Austrian", "Duzuz3_Three_Spanish",  "Duzuz3_Three_Belgian",   "Duzuz3_Three_Turkish",
    "Duzuz3_Three_Chinese",
};
constexpr uint32_t kColourSet_StandardIcon = 9;
constexpr uint8_t kPlaceholderSceneBin = 255;

}  // namespace

void ScreenControlStruct_Logo::Reset() {
  BaseScreenControlStruct::Reset();
  country = 0;
  playIntro = 0;
  // Set after the base reset so that the base cannot overwrite it; Setup reads the logo's own
  // fields only from a record of this type.
  typeCode = kControl_Logo;
}

Q7_Logo::Q7_Logo() = default;

Q7_Logo::~Q7_Logo() { m_Graphic.Reset(); }

ZelPtr<Q7_Logo> Q7_Logo::Create(ScreenControlStruct_Logo& desc) {
  ZelPtr<Q7_Logo> logo;
  if (!CreateControlOfClass(logo, desc, kControl_Logo, CLSID_Q7_Logo)) return {};
  return logo;
}

void Q7_Logo::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  m_Layer = desc.sceneBin;
  if (!desc.IsOfType(kControl_Logo)) return;
  const auto& d = static_cast<const ScreenControlStruct_Logo&>(desc);
  // A country outside the table, such as -1, becomes 0, the texture without a country suffix.
  m_Country = d.country >= 0 && d.country < static_cast<int32_t>(kCountryCount) ? d.country : 0;
  m_PlayIntro = d.playIntro ? 1 : 0;
}

const char* Q7_Logo::TextureName(int32_t country) {
  // Answers "" and not null, so TexturePath can look at the first character without a null test.
  return country >= 0 && country < static_cast<int32_t>(kCountryCount) ? kTextureNames[country] : "";
}

XString Q7_Logo::TexturePath(int32_t country, bool largeScreen) {
  if (!*TextureName(country)) return XString();
  char path[128];
  // Country 3 on a large screen gives "bundles:/Frontend/logo/256/Duzuz3_Three_German.tga".
  std::snprintf(path, sizeof path, "bundles:/Frontend/logo/%d/%s.tga", largeScreen ? 256 : 128, TextureName(country));
  return XString(path);
}

void Q7_Logo::Initialize() {
  BaseWindowSource::Initialize();
  const XVector2f size = GetSize();
  m_Width = size.x;
  m_Height = size.y;
  // A repeated call keeps the existing child and only refreshes its texture.
  if (!m_Graphic) {
    const int32_t frames[1] = {m_PlayIntro ? kGraphicWithIntro : kGraphicWithoutIntro};
    ScreenControlStruct_StaticGraphic desc;
    desc.name = "Logo";
    desc.screenIndex = kScreenIndex_Root;
    // The child's position is relative to the logo, so zero keeps it centred; GraphicUpdate sets
    // the same zero after a move.
    desc.x = desc.y = desc.z = 0;
    desc.width = m_Width;
    desc.height = m_Height;
    desc.rotationMin = desc.rotationMax = 0;
    desc.sceneBin = m_Layer;
    desc.colourSet = kColourSet_StandardIcon;
    desc.graphicIds = frames;
    desc.graphicCount = 1;
    desc.startFrame = 0;
    desc.alignment = 3;
    desc.rotation = 0;
    desc.shown = IsVisible() ? 1 : 0;
    ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
    m_Graphic = ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(made.Get()));
  }
  // The child was made with this visibility, so recording it as seen keeps the first graphic
  // update from reporting a change.
  m_Changes = IsVisible() ? static_cast<uint32_t>(kSeenVisible) : 0u;
  // Has to follow the creation of the child, because the skin is handed over only when m_Graphic
  // exists.
  SetCountry(m_Country);
}

void Q7_Logo::CleanUp() { BaseWindowSource::CleanUp(); }

void Q7_Logo::SetCountry(int32_t country) {
  m_Country = country >= 0 && country < static_cast<int32_t>(kCountryCount) ? country : 0;
  m_TexturePath = TexturePath(m_Country, CommonGameData::UseLargeScreenBundles());
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance(kPlaceholder, &made, kPlaceholderSceneBin, 0) < 0 || !made) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_Logo: no \"%s\" to take the texture %s\n", kPlaceholder,
                m_TexturePath.c_str());
    // The graphic keeps the skin it had, while m_Country and m_TexturePath already hold the new
    // choice.
    return;
  }
  ZelPtr<IXResourceInstance> instance;
  // The pointer takes over the new instance, which is needed only to reach the descriptor and is
  // let go on return.
  instance.Attach(made);
  instance->SetVisibility(false);
  // The descriptor is shared by every instance of the placeholder, so the skin taken below
  // carries the new image.
  IXBaseResourceDescriptor* descriptor = instance->GetDescriptor();
  // The type test is what makes the static cast below valid.
  if (descriptor && descriptor->GetType() == kResourceTypeBitmap)
    static_cast<XBitmapDescriptor*>(descriptor)->SetImageByName(m_TexturePath.c_str());
  if (m_Graphic) m_Graphic->SetSkin(kCountryNode, kPlaceholder, true);
}

uint32_t Q7_Logo::LogicUpdate(uint32_t timeMs) { return BaseWindowSource::LogicUpdate(timeMs); }

uint32_t Q7_Logo::GraphicUpdate(uint32_t timeMs) {
  BaseWindowSource::GraphicUpdate(timeMs);
  // Both changes are taken in separate statements; joining them with || would leave the size
  // change pending whenever the position changed too.
  if (m_Anchor.TakePositionChange()) m_Changes |= kChangedPosition;
  if (m_Anchor.TakeSizeChange()) m_Changes |= kChangedSize;
  if (m_Changes & (kChangedPosition | kChangedSize)) {
    m_Changes &= ~(kChangedPosition | kChangedSize);
    const XVector2f size = GetSize();
    m_Width = size.x;
    m_Height = size.y;
    if (m_Graphic) {
      m_Graphic->SetSize(m_Width, m_Height);
      m_Graphic->SetPosition(0, 0, 0);
    }
  }
  const bool visible = IsVisible();
  // One toggle updates the seen bit and raises the change bit. This relies on the change bit being
  // clear on entry, which holds because it is cleared below in the same call.
  if (visible != ((m_Changes & kSeenVisible) != 0)) m_Changes ^= kSeenVisible | kChangedVisibility;
  if (m_Changes & kChangedVisibility) {
    m_Changes &= ~kChangedVisibility;
    if (m_Graphic) m_Graphic->SetShown(visible);
  }
  return 0;
}
