/*
 * Builds one shop cell and keeps its children placed. Setup copies the record's fields, Initialize
 * makes the pictures and the text from those copies, so Setup has to come first. LayoutChildren
 * then derives sizes and places from the cell's current width, height, scale and visibility. The
 * visibility, size, state and scale hooks run the base's handler and then that same layout, so it
 * must stay cheap and repeatable.
 */
#include "VunksVUD/Shop/Q7_CardPackGridItem.h"

#include <cmath>
#include <cstring>
#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/FontManager.h"
#include "VunksVUD/Ui/FrontEndGraphics.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XMath/XMath.h"

ZEL_CLASS_RECORD(Q7_CardPackGridItem, "Q7_CardPackGridItem", CLSID_Q7_CardPackGridItem, &g_VunksVUDUnit, 0);
XEntityClass Q7_CardPackGridItem::s_Class(&s_Q7_CardPackGridItem_Record, BaseGridItem::StaticClass(),
                                          &ZelFactory<Q7_CardPackGridItem>);

namespace {
constexpr uint32_t kStandardIconColourSet = 9;

// Without a text manager the key itself is returned, so PackLine still has something to show.
XString Text(const char* key) {
  TextMan* texts = TextMan::GetInstance();
  return texts ? texts->GetText(key) : XString(key);
}

// Gives the code point that PackLine writes into its text a picture; CreateChildren calls this
// before it makes the text control.
void RegisterCoinGlyph() {
  CustomGlyphImage image;
  image.name = "CoinIcon_BMP";
  image.xScale = image.yScale = 1.0f;
  FontManager::GetInstance()->AddCustomGlyph(Q7_CardPackGridItem::kCoinGlyph, &image);
}
}  // namespace

// The price starts at 0, so a record whose price is never filled in shows as free.
GridItemStruct_CardPack::GridItemStruct_CardPack() : price(0), spareCount(8) {
  colourSet = 2;
  markerCorner = 2;
  typeCode = kGrid_CardPack;
}

Q7_CardPackGridItem::Q7_CardPackGridItem() = default;

Q7_CardPackGridItem::~Q7_CardPackGridItem() {
  m_BackgroundCards[1].Reset();
  m_BackgroundCards[0].Reset();
  m_PackText.Reset();
  m_PackGraphic.Reset();
}

int32_t Q7_CardPackGridItem::KnownGraphicId(const char* name) {
  if (!name || !*name) return -1;
  const int32_t id = FindFrontEndGraphicId(name);
  // Id 0 is both the placeholder's own id and the answer for an unknown name. It passes only when
  // the placeholder was asked for by name; a misspelt name that yields 0 becomes -1.
  if (id < 0 || (id == 0 && std::strcmp(name, "kGraphicID_WIP") != 0)) return -1;
  return id;
}

// Any price other than 0, a negative one included, takes the coin branch; exactly 0 gives the free
// marker.
XString Q7_CardPackGridItem::PackLine(int32_t price, const char* packName) {
  const XString name = Text(packName ? packName : "");
  std::string line;
  if (price != 0) {
    XString coin;
    // The glyph's code point lies in Unicode's private use area, so it collides with no real
    // letter.
    coin.AppendCodePoint(kCoinGlyph);
    const XString priceText =
        TextMan::ReplaceToken(Text("FEText.NumCoins").c_str(), "NumCoins", std::to_string(price).c_str());
    line = std::string(coin.c_str()) + " " + priceText.c_str() + " - " + name.c_str();
  } else {
    XString free = Text(kFreeKey);
    // An empty translation would leave the gold marker blank, so the key stands in for it.
    if (free.IsEmpty()) free = kFreeKey;
    // The marker in gold, then the default colour again for " - " and the name.
    line = std::string("%COL(248,212,13)%") + free.c_str() + "%COL(DEF,DEF,DEF)% - " + name.c_str();
  }
  return XString(line.c_str());
}

void Q7_CardPackGridItem::Setup(const BaseGridStruct* desc) {
  BaseGridItem::Setup(desc);
  const auto* d = dynamic_cast<const GridItemStruct_CardPack*>(desc);
  // A record of another type leaves the pack fields alone; on a new cell that means price 0 and no
  // graphic.
  if (!d) return;
  m_PackName = d->packName;
  m_Price = d->price;
  m_Graphic = d->graphic;
  m_SpareCount = d->spareCount;
}

void Q7_CardPackGridItem::Initialize() {
  BaseGridItem::Initialize();
  CreateChildren();
}

uint32_t Q7_CardPackGridItem::LogicUpdate(uint32_t timeMs) {
  BaseGridItem::LogicUpdate(timeMs);
  return 20;
}

uint32_t Q7_CardPackGridItem::GraphicUpdate(uint32_t timeMs) {
  BaseGridItem::GraphicUpdate(timeMs);
  return 0;
}

void Q7_CardPackGridItem::CleanUp() {
  m_PackGraphic.Reset();
  m_PackText.Reset();
  m_BackgroundCards[0].Reset();
  m_BackgroundCards[1].Reset();
  BaseGridItem::CleanUp();
}

ZelPtr<Q7_StaticGraphic> Q7_CardPackGridItem::MakePicture(const char* name, uint8_t layer) {
  // The record below takes the id by address, so it is kept in a member that outlives this call.
  // The three pictures share it, which works because they show the same graphic. An unknown
  // graphic gives a null child, and LayoutChildren tests for that.
  m_GraphicId = KnownGraphicId(m_Graphic.c_str());
  if (m_GraphicId < 0) return {};
  ScreenControlStruct_StaticGraphic desc;
  desc.name = name;
  desc.screenIndex = -1;
  desc.x = desc.y = desc.z = 0;
  desc.width = desc.height = 0;
  desc.textSize = desc.subTextSize = 10;
  desc.graphicIds = &m_GraphicId;
  desc.graphicCount = 1;
  desc.alignment = 0;
  desc.colourSet = kStandardIconColourSet;
  desc.sceneBin = layer;
  desc.shown = IsVisible() ? 1 : 0;
  ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
  return ZelPtr<Q7_StaticGraphic>(Q7_StaticGraphic::Cast(made.Get()));
}

// Makes just the children that are missing, so a repeated call does not double them. With an
// unknown graphic the cell has its text alone.
void Q7_CardPackGridItem::CreateChildren() {
  if (!m_PackGraphic) m_PackGraphic = MakePicture("PackGraphic", kPackLayer);
  if (!m_PackText) {
    RegisterCoinGlyph();
    const XString line = PackLine(m_Price, m_PackName.c_str());
    ScreenControlStruct_StaticText desc;
    desc.name = "PackText";
    desc.screenIndex = -1;
    desc.x = desc.y = desc.z = 0;
    desc.width = desc.height = 0;
    desc.textSize = desc.subTextSize = 10;
    // The record points into line, which therefore has to live until AddControl returns.
    desc.text = line.c_str();
    desc.lookUp = 0;
    desc.justification = Q7_StaticText::kJustifyLeft;
    desc.colourSet = static_cast<uint32_t>(GetColourSet());
    desc.sceneBin = kTextLayer;
    desc.fitMode = 1;
    desc.textTiltMin = -0.02f;
    desc.textTiltMax = 0.02f;
    desc.shown = IsVisible() ? 1 : 0;
    ZelPtr<BaseWindow> made = AddControl(desc, GetParentScreen());
    m_PackText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(made.Get()));
  }
  if (!m_BackgroundCards[0]) m_BackgroundCards[0] = MakePicture("BackgroundCardGraphic", kFirstCardLayer);
  if (!m_BackgroundCards[1]) m_BackgroundCards[1] = MakePicture("BackgroundCardGraphic", kSecondCardLayer);
  LayoutChildren();
}

void Q7_CardPackGridItem::LayoutChildren() {
  ++m_Layouts;
  const float w = m_Width, h = m_Height;
  // The box takes the lower 65% of the cell. With h = 100, b is 65 and d is -17.5, so the box runs
  // from -50 to 15 around the cell's centre.
  const float b = static_cast<float>(static_cast<double>(h) * 0.65);
  const float d = (b - h) * 0.5f;
  if (m_Box) {
    m_Box->SetSize(w, b);
    m_Box->SetPosition(0, d, 0);
    m_Box->SetLayer(ResolveSceneBin(kBoxLayer));
  }
  // The touch zone's size includes the cell's scale, which is why a scale change also needs a new
  // layout.
  SetFingerPointsWidth(kZoneMain, m_Scale.x * w);
  SetFingerPointsHeight(kZoneMain, m_Scale.y * b);
  SetFingerPointsOffset(kZoneMain, 0, d);

  float s = 0, c = 1;
  XMath::SinCos(s, c, kPackTilt);
  // A picture of height p turned by the tilt is p * (c + aspect * |s|) high. The minus sign stands
  // for |s| because the tilt is negative; a positive tilt would need it reversed. For h = 100 the
  // divisor is about 1.236, so p is about 72.8, l about 57.7, and the turned picture fills 90 of
  // the 100.
  const float p = h / (c - kPackAspect * s) * 0.9f;
  const float l = kPackAspect * p;
  const bool visible = IsVisible();
  if (m_PackGraphic) {
    m_PackGraphic->SetSize(l, p);
    m_PackGraphic->SetPosition((w - l) * 0.5f, 0.07f * p, 0);
    m_PackGraphic->SetRotation(kPackTilt);
    m_PackGraphic->SetShown(visible);
  }
  if (m_PackText) {
    // What is left of the width beside the turned picture: half of l to its centre, plus half its
    // turned width. With h = 100 and w = 400 that takes about 70 and leaves a at about 330. The
    // text is centred on that strip, which starts at the cell's left edge.
    const float a = w - std::fabs((c * l + l - s * p) * 0.5f);
    m_PackText->SetSize(0.95f * a, 0.95f * b);
    m_PackText->SetTextSize(0.95f * b * 0.75f);
    m_PackText->SetPosition((a - w) * 0.5f, d, 0);
    m_PackText->SetShown(visible);
  }
  if (m_BackgroundCards[0]) {
    m_BackgroundCards[0]->SetSize(l, p);
    // This card stands 40% of a picture width left of the front one, its top on the cell's top
    // edge. The rear card below is shifted by about 95%. Both reach under the text, which has the
    // higher layer.
    m_BackgroundCards[0]->SetPosition((w - l) * 0.5f + l / -2.5f, (h - p) * 0.5f, 0);
    m_BackgroundCards[0]->SetRotation(0);
    m_BackgroundCards[0]->SetShown(visible);
  }
  if (m_BackgroundCards[1]) {
    m_BackgroundCards[1]->SetSize(l, p);
    m_BackgroundCards[1]->SetPosition((w - l) * 0.5f + l / -1.05f, 0.04f * p, 0);
    m_BackgroundCards[1]->SetRotation(kRearTilt);
    m_BackgroundCards[1]->SetShown(visible);
  }
}

void Q7_CardPackGridItem::OnVisibilityChanged() {
  BaseGridItem::OnVisibilityChanged();
  LayoutChildren();
}

void Q7_CardPackGridItem::OnSizeChanged() {
  BaseGridItem::OnSizeChanged();
  LayoutChildren();
}

void Q7_CardPackGridItem::OnStateChanged() {
  BaseGridItem::OnStateChanged();
  LayoutChildren();
}

void Q7_CardPackGridItem::OnScaleChanged() {
  BaseGridItem::OnScaleChanged();
  LayoutChildren();
}
