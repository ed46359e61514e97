// What the controls made of an icon, texts and a box share: making those parts as children of
// the control, and following the control's press, layout, visibility and enabled state each
// frame into change bits of one layout (the icon and text button's and the experience bar's).
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseWindow;
class BaseWindowSource;
class IXResourceInstance;
class MenuBox;
class Q7_StaticGraphic;
class Q7_StaticText;
class BaseScreenControlStruct;
class ScreenControlStruct_StaticText;

namespace ControlParts {

// The change bits TrackWindow marks and the states it remembers.
enum Bits : uint32_t {
  kLooks = 0x2,
  kVisibility = 0x4,
  kSize = 0x8,
  kTextSize = 0x10,
  kPosition = 0x20,
  kShownState = 0x2000,
  kEnabledState = 0x4000,
};

// A press of zone 0 toggles the pressed flag (looks and size); the layout's changes mark
// position, size and text size; a change of visibility or of being disabled marks visibility or
// looks. Marks bits, which the control's own flag handlers may mark as well meanwhile.
void TrackWindow(BaseWindow& control, uint32_t& bits);

// A text as a control shows it: with isKey its text through the text manager, the key itself
// when it has none (or no text manager runs); the text as it stands otherwise; null is empty.
XString ResolveText(const char* text, bool isKey);

// Where an icon and a text share a w x h rectangle, centred on it, in one of seven
// arrangements: 0 the icon inside the left end with the text right of it, 1 the icon centred
// on the left edge, 2 and 3 the same on the right, 4 the icon above the text, 5 both centred
// (also any other value), 6 the icon below the text. The icon's side is iconFraction of h,
// half of that above or below a text; widerGap keeps one more icon's width (half of it on an
// edge) clear beside the text, and without a text an icon above or below stays centred at
// iconFraction of the inner height.
struct IconTextPlaces {
  XVector2f textSize, iconSize;
  XVector3 textPosition, iconPosition;
};
IconTextPlaces ArrangeIconAndText(float w, float h, float iconFraction, int32_t arrangement, bool widerGap,
                                  bool hasText);

// A part's record: its layer, place and size in the control, its colour set.
void Place(BaseScreenControlStruct& desc, uint8_t layer, const XVector3& position, const XVector2f& size,
           uint32_t colourSet);
// A box of the style with the control's disabled, selected and pressed states (inherited
// included) as its looks; nothing without a box.
void ApplyBoxLooks(MenuBox* box, int32_t style, const BaseWindow& control);

// A static graphic showing the one graphic id, made through the control's AddControl; null when
// it cannot be made.
ZelPtr<Q7_StaticGraphic> MakeIcon(BaseWindow& control, const int32_t* graphicId, uint32_t alignment, uint8_t layer,
                                  const XVector3& position, const XVector2f& size, uint32_t colourSet,
                                  float rotation, bool visible);
// A static-text record for a child of a control: its name, its text as it stands (not a key),
// justification, layer, place, size, colour set and shown flag; every other field as reset.
void FillText(ScreenControlStruct_StaticText& desc, const char* name, const char* text, uint32_t justification,
              uint8_t layer, const XVector3& position, const XVector2f& size, uint32_t colourSet, bool visible);
// The static text the control's AddControl makes from the record; null when it makes none.
ZelPtr<Q7_StaticText> AddText(BaseWindow& control, ScreenControlStruct_StaticText& desc);
// A static text showing text as it stands, with the control's text sizes, untilted and unboxed.
ZelPtr<Q7_StaticText> MakeText(BaseWindow& control, const char* name, const char* text, uint32_t justification,
                               uint8_t layer, const XVector3& position, const XVector2f& size, uint32_t colourSet,
                               bool visible);
// A box graphic of the style as a child task of owner, on the layer (already mapped), out of the
// game's snapshots, its node under node when there is one.
ZelPtr<MenuBox> MakeChildBox(BaseWindow& owner, IXResourceInstance* node, int32_t style, uint8_t layer);
// The control's background box: a child task under its node at its centre, its size and tilt,
// on the layer (already mapped), out of the game's snapshots.
ZelPtr<MenuBox> MakeBox(BaseWindowSource& control, int32_t style, uint8_t layer, bool visible);

// A mesh instance's clip index by name, 0 when it is no mesh or has no clip of that name.
uint32_t MeshClipIndex(IXResourceInstance* instance, const char* clip);
// Poses a mesh instance at the time of its clip (weight 1); nothing for a null or non-mesh one.
void PoseMeshClip(IXResourceInstance* instance, uint32_t clip, float time);
// Takes a mesh instance off its parent node (when it has one) and lets go of it.
void DropMesh(ZelPtr<IXResourceInstance>& instance);

}  // namespace ControlParts
