// The defaults of the small widgets' description records.
#include "VunksVUD/Ui/WidgetRecords.h"

void ScreenControlStruct_NetworkIcon::Reset() {
  BaseScreenControlStruct::Reset();
  slideEdge = nullptr;
  slideTimeMs = 0;
  typeCode = kControl_NetworkIcon;
}

void ScreenControlStruct_IconToggleButton::Reset() {
  BaseScreenControlStruct::Reset();
  colourSet = 2;
  markerCorner = 2;
  markerScale = 0.75f;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  iconId = 0;
  iconScale = 1.0f;
  title = nullptr;
  titleIsKey = 0;
  redText = "Uninitialised Red";
  redIsKey = 1;
  greenText = "Uninitialised Green";
  greenIsKey = 1;
  state = 0;
  // The press callback stays as it was given.
  boxStyle = 6;
  iconColourSet = 9;
  shown = 1;
  iconOnly = 0;
  typeCode = kControl_IconToggleButton;
}

void ScreenControlStruct_TeamButton::Reset() {
  BaseScreenControlStruct::Reset();
  colourSet = 2;
  markerCorner = 2;
  rotationMin = -0.02f;
  rotationMax = 0.02f;
  textJustification = 0;
  team.Reset();
  iconColourSet = 9;
  iconScale = 1.0f;
  // The press callback stays as it was given.
  iconRotation = 0;
  boxStyle = 6;
  shown = 1;
  selected = 0;
  teamFlag = 0;
  typeCode = kControl_TeamButton;
}
