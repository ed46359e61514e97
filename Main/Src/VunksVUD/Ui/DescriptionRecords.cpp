// The defaults of the description records and the code table of the control factory.
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

// The common ground of the control records. Every derived Reset below runs this first, directly or
// through the static graphic's, and then overwrites what differs. It leaves kControl_None in
// typeCode, so the derived Reset has to put in its own code.
void BaseScreenControlStruct::Reset() {
  typeCode = kControl_None;
  screenIndex = kScreenIndex_Root;
  name = nullptr;
  x = y = z = 0.0f;
  // EdgeAnchor::Bind takes a null name as no edge, so a control anchored with these defaults is
  // placed and sized by the plain numbers alone.
  topEdge = bottomEdge = leftEdge = rightEdge = nullptr;
  centreXEdge = centreYEdge = textSizeEdge = subTextSizeEdge = nullptr;
  width = height = 9.0f;
  textSize = subTextSize = 10.0f;
  inPanel = panelHidden = clipToRegion = 0;
  clipRegion = 0;
  // Both the requested and the actual parent are cleared, so a reused record cannot pair a new
  // request with an old parent.
  requestedParent = parent = nullptr;
  sceneBin = 27;
  // An empty range, 0 to 0. The records that tilt widen it to -0.02 to 0.02 after this has run.
  rotationMin = rotationMax = 0.0f;
  introType = 1;
  introMinMs = 50;
  introMaxMs = 100;
  introRepeats = 0;
  colourSet = 0;
  markerCorner = 0;
  markerScale = 0.75f;
}

void ScreenControlStruct_GridBox::Reset() {
  // Has to come first: run last, it would put typeCode back to kControl_None and undo each default
  // this record sets differently.
  BaseScreenControlStruct::Reset();
  sizingMode = 0;
  rowsOrAspect = 1.0f;
  columns = 1.0f;
  horizontalSpacing = verticalSpacing = 0.0f;
  scrollDirection = 0;
  boxStyle = 1;
  noClip = 0;
  typeCode = kControl_GridBox;
}

void ScreenControlStruct_ListBox::Reset() {
  BaseScreenControlStruct::Reset();
  title = nullptr;
  menuJustification = 0;
  fixedHeight = 0;
  styleNumber = -1;
  typeCode = kControl_ListBox;
}

void ScreenControlStruct_Box::Reset() {
  BaseScreenControlStruct::Reset();
  // The two ends belong together. A record for an upright box must set both to 0; clearing just
  // rotationMax would leave a range of -0.02 to 0.
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  boxStyle = 1;
  shown = 1;
  skew = 0;
  borderScale = 0;
  skewWidens = 0;
  margin = 0;
  uprightWhenLarge = 1;
  typeCode = kControl_Box;
}

void ScreenControlStruct_MultiLineText::Reset() {
  BaseScreenControlStruct::Reset();
  sceneBin = 28;
  colourSet = 19;
  // The unset text is a named constant here, where the static text's record uses a plain null, so
  // a test for "no text given" depends on the kind of record.
  text = kUnsetText;
  lookUp = 0;
  justification = 0;
  fitToContent = 1;
  loop = 1;
  shown = 1;
  touchScrolling = 1;
  autoHeight = 0;
  typeCode = kControl_MultiLineText;
}

void ScreenControlStruct_StaticText::Reset() {
  BaseScreenControlStruct::Reset();
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  colourSet = 2;
  text = nullptr;
  lookUp = 0;
  justification = 0;
  // A record that is filled a second time would otherwise keep the callback of its previous use.
  callback.Reset();
  // Filled although boxRequested starts at 0, so a caller that sets just boxRequested still has a
  // style in the record.
  boxStyle = 6;
  shown = 1;
  // The text's tilt range is separate from rotationMin and rotationMax; to have nothing tilted,
  // all four must be 0.
  textTiltMin = -0.02f;
  textTiltMax = 0.02f;
  fitMode = 2;
  boxRequested = 0;
  typeCode = kControl_StaticText;
}

void ScreenControlStruct_TextEntry::Reset() {
  BaseScreenControlStruct::Reset();
  colourSet = 13;
  // An edge name outranks a number in EdgeAnchor, so where this record's sizes go through one,
  // changing textSize has no effect until this name is cleared or replaced.
  textSizeEdge = "XMinuteFont";
  initialText = nullptr;
  placeholder = nullptr;
  // Starts as a key, while lookUp in the other text records starts at 0; a literal placeholder
  // therefore needs this cleared.
  placeholderIsKey = 1;
  options = 32;
  disallowed = "^|";
  allowed = nullptr;
  justification = 0;
  changeCallback.Reset();
  doneCallback.Reset();
  firstUseKey = nullptr;
  firstUseCallback.Reset();
  placeholderColourSet = 15;
  invalidColourSet = 14;
  boxStyle = 5;
  shown = 1;
  maxWidth = 0;
  // Set like every other field: a record on the stack would otherwise hand the entry whatever
  // the stack held (any value outside 1-512 means 512).
  maxLength = 0;
  minLength = 0;
  countWide = 0;
  fieldBytes = 0;
  typeCode = kControl_TextEntry;
}

void ScreenControlStruct_StaticGraphic::Reset() {
  BaseScreenControlStruct::Reset();
  colourSet = 9;
  // Pointer and count describe one array and must change together: a count above 0 beside a null
  // pointer would promise ids that are not there.
  graphicIds = nullptr;
  graphicCount = 0;
  startFrame = 0;
  callback.Reset();
  alignment = 0;
  dropShadow = 0;
  fitMode = 3;
  rotation = 0.0f;
  alignWithoutEdges = 0;
  shown = 1;
  touchMarginTop = touchMarginBottom = touchMarginLeft = touchMarginRight = 0.0f;
  repeatCallback.Reset();
  // Delay and interval are filled although the repeat callback has just been reset, so a caller
  // that sets the callback alone already has timing values.
  repeatDelay = 2000;
  repeatInterval = 1000;
  step = 0;
  typeCode = kControl_StaticGraphic;
}

void ScreenControlStruct_NotificationButton::Reset() {
  // Takes over the graphic's defaults whole, such as colour set 9 and fit mode 3. The type code is
  // written afterwards because the graphic's Reset leaves kControl_StaticGraphic in it.
  ScreenControlStruct_StaticGraphic::Reset();
  typeCode = kControl_NotificationButton;
}

void ScreenControlStruct_RecyclableGraphic::Reset() {
  ScreenControlStruct_StaticGraphic::Reset();
  imagePath = nullptr;
  typeCode = kControl_RecyclableGraphic;
}

void ScreenControlStruct_SliderControl::Reset() {
  BaseScreenControlStruct::Reset();
  referenceEdge = nullptr;
  sizeValue = 20.0f;
  boxStyle = 4;
  typeCode = kControl_SliderControl;
}

void ScreenControlStruct_List::Reset() {
  BaseScreenControlStruct::Reset();
  // The same value the base has just set; stating it here keeps lists on 27 even if the base's
  // default changes.
  sceneBin = 27;
  marginX = marginY = 0;
  spacingX = spacingY = 0;
  orientation = 1;
  boxStyle = 0;
  unclipped = 0;
  typeCode = kControl_List;
}

void ScreenControlStruct_IconTextButton::Reset() {
  BaseScreenControlStruct::Reset();
  colourSet = 2;
  markerCorner = 2;
  markerScale = 0.75f;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  text = nullptr;
  lookUp = 0;
  // Starts at -1, whereas the experience bar's record starts at 0, so one test for an icon id left
  // at its default does not fit both.
  iconGraphicId = -1;
  iconPlacement = 0;
  callback.Reset();
  boxStyle = 6;
  shown = 1;
  justification = 0;
  iconAlignment = 0;
  iconRotation = 0;
  iconSize = 1.0f;
  styleFlag = 0;
  iconColourSet = 9;
  // Ready for a caller that sets just blinkMode: text set 13 beside the steady 2, icon set 11
  // beside the steady 9, and a period of 500 ms.
  blinkTextColourSet = 13;
  blinkIconColourSet = 11;
  blinkPeriodMs = 500;
  blinkMode = 0;
  selected = 0;
  typeCode = kControl_IconTextButton;
}

void ScreenControlStruct_MultiTextButton::Reset() {
  BaseScreenControlStruct::Reset();
  colourSet = 2;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  multiTextColourSet = 19;
  callback.Reset();
  titleFraction = 0.25f;
  pad = gap = multiTextGap = 0;
  title = multiText = nullptr;
  titleJustification = multiTextJustification = 0;
  boxStyle = 6;
  titleIsKey = multiTextIsKey = 0;
  shown = 1;
  selected = 0;
  iconGraphicId = -1;
  iconScale = 1.0f;
  layoutMode = 1;
  subtitle = nullptr;
  subtitleIsKey = 0;
  subtitleJustification = 0;
  typeCode = kControl_MultiTextButton;
}

void ScreenControlStruct_Avatar::Reset() {
  BaseScreenControlStruct::Reset();
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  // Every layer gets the same start: graphic 14, alignment 0, scale 1. GridItemStruct_AvatarIcon
  // repeats these three values, so a change here does not reach the grid's avatars.
  for (uint32_t i = 0; i < kLayers; ++i) {
    layerGraphics[i] = 14;
    layerAlignments[i] = 0;
    layerScales[i] = 1.0f;
  }
  callback.Reset();
  rotation = 0;
  boxStyle = 6;
  shown = 1;
  typeCode = kControl_Avatar;
}

void ScreenControlStruct_XPbar::Reset() {
  BaseScreenControlStruct::Reset();
  colourSet = 2;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  iconGraphicId = 0;
  title = nullptr;
  // The maximum is 0 as well, so a share of it cannot be calculated until the caller has set
  // maxPoints.
  maxPoints = startPoints = gainedPoints = 0;
  iconRotation = 0;
  iconSizeFactor = 1.0f;
  boxStyle = 0;
  shown = 1;
  typeCode = kControl_XPbar;
}

// Calls no other Reset, so each panel default has to be written here. Unlike a control, which
// starts on kScreenIndex_Root, a panel starts on kScreenIndex_None.
void BasePanelStruct::Reset() {
  typeCode = kPanel_Base;
  name = nullptr;
  requestedParent = parent = nullptr;
  requestedOwner = owner = nullptr;
  topEdge = bottomEdge = leftEdge = rightEdge = centreXEdge = centreYEdge = slideEdge = nullptr;
  hiddenCallback.Reset();
  shownCallback.Reset();
  killedCallback.Reset();
  transitionMs = 150;
  modal = 0;
  screenIndex = kScreenIndex_None;
  fadeColour[0] = fadeColour[1] = fadeColour[2] = 0;
  fadeColour[3] = 230;
  boxStyle = 0;
  removeWhenHidden = 0;
  slideMode = 0;
}

void BaseGridStruct::SetBaseDefaults() {
  typeCode = kGrid_None;
  name = nullptr;
  tapCallback.Reset();
  holdCallback.Reset();
  holdMs = 2000;
  // The same number for every item, so items must be given ids of their own before they can be
  // told apart by id.
  itemId = 9999;
  owner = nullptr;
  boxStyle = 6;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  inPanel = panelHidden = 0;
  // On from the start, where the control records have it off.
  clipToRegion = 1;
  clipRegion = 0;
  colourSet = 0;
  markerCorner = 0;
  markerScale = 0.75f;
  textSize = subTextSize = 10.0f;
  textSizeEdge = subTextSizeEdge = nullptr;
}

GridItemStruct_Text::GridItemStruct_Text()
    : text(nullptr), lookUp(0), justification(0), textTiltMin(-0.02f), textTiltMax(0.02f) {
  // A constructor's body runs after its base class has been built, so this replaces whatever type
  // code the base left. The other grid items rely on the same order.
  typeCode = kGrid_Text;
}

GridItemStruct_IconText::GridItemStruct_IconText()
    : text(nullptr),
      lookUp(0),
      justification(0),
      iconGraphicId(0),
      iconScale(1.0f),
      iconRotation(0.0f),
      placement(0),
      sponsorGraphicId(-1) {
  colourSet = 2;
  typeCode = kGrid_IconText;
}

GridItemStruct_Toggle::GridItemStruct_Toggle()
    : titleIsKey(0), title(nullptr), offTextIsKey(0), offText(nullptr), onTextIsKey(0), onText(nullptr),
      initialState(0) {
  typeCode = kGrid_Toggle;
}

// Starts as a number from 0 to 100 moving by 1, with the value at the lower end and a count of 0
// to match the cleared list. nameIsKey begins at 1, so an item with a literal name has to clear
// it.
GridItemStruct_Selector::GridItemStruct_Selector()
    : kind(kNumber),
      nameIsKey(1),
      nameText("Name Here"),
      minimum(0),
      maximum(100),
      value(0),
      step(1),
      infinity(0),
      valueList{},
      listCount(0),
      switchOn(1),
      level(1),
      valueTextDisabled(0) {
  boxStyle = 0;
  colourSet = 2;
  typeCode = kGrid_Selector;
}

GridItemStruct_MultiText::GridItemStruct_MultiText()
    : pad(0),
      gap(0),
      multiTextGap(0),
      title(nullptr),
      multiText(nullptr),
      titleJustification(0),
      multiTextJustification(0),
      titleIsKey(0),
      multiTextIsKey(0),
      multiTextColourSet(19) {
  // Equal to multiTextColourSet here, while the multi-text button's record keeps them apart as 2
  // and 19.
  colourSet = 19;
  typeCode = kGrid_MultiText;
}

GridItemStruct_Icon::GridItemStruct_Icon()
    : graphicId(-1), sizingMode(3), offsetX(0), offsetY(0), badgeGraphicId(-1) {
  typeCode = kGrid_Icon;
}

GridItemStruct_Mesh::GridItemStruct_Mesh()
    : animationSpeed(1.0f), offsetX(0), offsetY(0), scale(1.0f), badgeGraphicId(-1) {
  boxStyle = 0;
  colourSet = 2;
  markerCorner = 2;
  typeCode = kGrid_Mesh;
}

GridItemStruct_MultiIconText::GridItemStruct_MultiIconText()
    : text(nullptr), textIsKey(0), justification(0), marginTop(0), marginBottom(0), marginLeft(0), marginRight(0) {
  typeCode = kGrid_MultiIconText;
}

GridItemStruct_Grade::GridItemStruct_Grade() : stars(0), coinCrate(0) { typeCode = kGrid_Grade; }

// rank starts at -1 and score at 0, so a rank never filled in can be told from rank 0, but a
// missing score looks like a score of 0.
GridItemStruct_PlayerScore::GridItemStruct_PlayerScore() : playerName(nullptr), rank(-1), score(0) {
  typeCode = kGrid_PlayerScore;
}

GridItemStruct_AvatarIcon::GridItemStruct_AvatarIcon() {
  for (uint32_t i = 0; i < kLayers; ++i) {
    layerGraphics[i] = 14;
    layerAlignments[i] = 0;
    layerScales[i] = 1.0f;
  }
  typeCode = kGrid_AvatarIcon;
}

// The type code is the index, so an entry's position is its meaning: one inserted in the middle
// would shift the class of every later code. The table is sized by kControl_Count, and codes at
// its end without an entry would read as null.
const _ZELGUID* GetScreenControlClass(uint32_t code) {
  static const _ZELGUID* const kClasses[kControl_Count] = {
      nullptr,                              // 0 nothing
      &CLSID_GridList,                      // 1
      &CLSID_ListBox,                       // 2
      &CLSID_Q7_Box,                        // 3
      &CLSID_Q7_StaticText,                 // 4
      &CLSID_Q7_TextEntry,                  // 5
      &CLSID_Q7_StaticGraphic,              // 6
      &CLSID_Q7_RecyclableStaticGraphic,    // 7
      &CLSID_SliderControl,                 // 8
      &CLSID_StaticSlider,                  // 9
      &CLSID_Q7_CardWindow,                 // 10
      &CLSID_Q7_VunkControl,                // 11
      &CLSID_Q7_TeamHealthControl,          // 12
      &CLSID_Q7_TeamHealthsControl,         // 13
      &CLSID_Q7_MultiLineText,              // 14
      &CLSID_Q7_IconTextButton,             // 15
      &CLSID_Q7_List,                       // 16
      &CLSID_Q7_MultiTextButton,            // 17
      &CLSID_Q7_NotificationButton,         // 18
      &CLSID_Q7_NetworkIcon,                // 19
      &CLSID_Q7_TeamButton,                 // 20
      &CLSID_Q7_IconToggleButton,           // 21
      &CLSID_Q7_CoinControl,                // 22
      &CLSID_Q7_XPbar,                      // 23
      &CLSID_Q7_ShareButton,                // 24
      &CLSID_Q7_GoldenCrate,                // 25
      &CLSID_Q7_VunkBox,                    // 26
      &CLSID_Q7_Logo,                       // 27
      &CLSID_Q7_AvatarIcon,                 // 28
  };
  // The code is unsigned, so this one comparison covers every bad value. A caller gets the same
  // null for code 0 as for one past the table.
  return code < kControl_Count ? kClasses[code] : nullptr;
}
