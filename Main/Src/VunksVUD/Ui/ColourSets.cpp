/*
 * Two constant tables and three lookups that turn a number into an address inside them.
 * GetColourSetEntry picks a set's row, GetColourSetColour builds on it by working out the slot for
 * a window's state and choosing one of the slot's two colours, and FrontEndPalette reads a single
 * colour by position. The number is the array index itself, so a row's place is its identity, and
 * the range checks in the lookups keep a bad number from reading outside a table. Results point
 * into data that lasts as long as the program: callers free nothing, and the lookups can be called
 * in any order.
 */
#include "VunksVUD/Ui/ColourSets.h"

namespace {

// Splits a colour written as 0xRRGGBBAA into its four bytes: 0x329CFDBE gives red 0x32 (50), green
// 0x9C (156), blue 0xFD (253) and alpha 0xBE (190). All eight digits are needed: 0xFF0000 would be
// read as 0x00FF0000, a green with alpha 0. PackColour uses the opposite byte order, with red
// lowest, so it turns the same colour into 0xBEFD9C32; a packed value must not be passed in here.
// The function has to stay constexpr because both constexpr tables below are built from it.
constexpr XColor4ub Rgba(uint32_t rrggbbaa) {
  // Each cast keeps the low eight bits of the shifted value: 0x329CFDBE >> 16 is 0x329C, and the
  // cast leaves 0x9C. The casts must stay, as a braced list does not accept an implicit narrowing
  // from uint32_t to a byte. The values fill the members of XColor4ub by position, so red comes
  // first and alpha last.
  return {static_cast<uint8_t>(rrggbbaa >> 24), static_cast<uint8_t>(rrggbbaa >> 16), static_cast<uint8_t>(rrggbbaa >> 8),
          static_cast<uint8_t>(rrggbbaa)};
}

// Slots: not selected (enabled, pressed, disabled), then selected (the same three); each a
// foreground and a shadow colour. The positions are stored by windows and records: never move
// an entry.
constexpr ColourSetEntry kColourSets[kColourSetCount] = {
    {0, "kColourSet_Default",
     {{Rgba(0xD632EAFF), Rgba(0xFB7F06FF)}, {Rgba(0xEA32DFFF), Rgba(0xFB7F06FF)}, {Rgba(0xC623BCC8), Rgba(0xFB7F06FF)},
      {Rgba(0xFB7F06FF), Rgba(0xD632EAFF)}, {Rgba(0xE17307FF), Rgba(0xD632EAFF)}, {Rgba(0xB15E0CC8), Rgba(0xD632EAFF)}}},
    {1, "kColourSet_Custom",
     {{Rgba(0xFFE1E1FF), Rgba(0x000000FF)}, {Rgba(0xFFE1E1FF), Rgba(0x000000FF)}, {Rgba(0xFFE1E1FF), Rgba(0x000000FF)},
      {Rgba(0xFFE1E1FF), Rgba(0x000000FF)}, {Rgba(0xFFE1E1FF), Rgba(0x000000FF)}, {Rgba(0xFFE1E1FF), Rgba(0x000000FF)}}},
    {2, "kColourSet_TextButton",
     {{Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {3, "kColourSet_SystemItemText",
     {{Rgba(0xD2D2FFFF), Rgba(0x000000FF)}, {Rgba(0xF5F5FFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xD2D2FFFF), Rgba(0x000000FF)}, {Rgba(0xF5FFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {4, "kColourSet_UserItemText",
     {{Rgba(0xD2FFD2FF), Rgba(0x000000FF)}, {Rgba(0xF5FFF5FF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xD2FFD2FF), Rgba(0x000000FF)}, {Rgba(0xF5FFF5FF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {5, "kColourSet_TextButtonNoDisabled",
     {{Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xF0F0FFFF), Rgba(0x000000FF)},
      {Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xF0F0FFFF), Rgba(0x000000FF)}}},
    {6, "kColourSet_RedButtonText",
     {{Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {7, "kColourSet_GreenButtonText",
     {{Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {8, "kColourSet_SubText",
     {{Rgba(0xFF9719FF), Rgba(0x000000FF)}, {Rgba(0xFFB250FF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xFF7E00FF), Rgba(0x000000FF)}, {Rgba(0xE06C00FF), Rgba(0x000000FF)}, {Rgba(0xBF4F00C8), Rgba(0x000000FF)}}},
    {9, "kColourSet_StandardIcon",
     {{Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)},
      {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}}},
    {10, "kColourSet_ButtonIcon",
     {{Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xC8C8C8FF), Rgba(0x000000FF)}, {Rgba(0xA0A0A0FF), Rgba(0x000000FF)},
      {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFF0FF), Rgba(0x000000FF)}, {Rgba(0xA0A0A0FF), Rgba(0x000000FF)}}},
    {11, "kColourSet_DarkIcon",
     {{Rgba(0xC8C8C8FF), Rgba(0x000000FF)}, {Rgba(0xC8C8C8FF), Rgba(0x000000FF)}, {Rgba(0xC8C8C8A5), Rgba(0x000000FF)},
      {Rgba(0xC8C8C8FF), Rgba(0x000000FF)}, {Rgba(0xC8C8C8FF), Rgba(0x000000FF)}, {Rgba(0xC8C8C8A5), Rgba(0x000000FF)}}},
    {12, "kColourSet_EverythingWhite",
     {{Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)},
      {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}}},
    {13, "kColourSet_TextEditNormal",
     {{Rgba(0x00FF00FF), Rgba(0x000000FF)}, {Rgba(0x1EFF1EFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xFFFF00FF), Rgba(0x000000FF)}, {Rgba(0xFFFF00FF), Rgba(0x000000FF)}, {Rgba(0xFFFF00FF), Rgba(0x000000FF)}}},
    {14, "kColourSet_TextEditInvalid",
     {{Rgba(0xFF0000FF), Rgba(0x000000FF)}, {Rgba(0xC80000FF), Rgba(0x000000FF)}, {Rgba(0x78000064), Rgba(0x000000FF)},
      {Rgba(0xFF0000FF), Rgba(0x000000FF)}, {Rgba(0xC80000FF), Rgba(0x000000FF)}, {Rgba(0x78000064), Rgba(0x000000FF)}}},
    {15, "kColourSet_TextEditEmpty",
     {{Rgba(0xF0F0F078), Rgba(0x00000000)}, {Rgba(0xFAFAFA78), Rgba(0x00000000)}, {Rgba(0xFAFAFA64), Rgba(0x000000FF)},
      {Rgba(0xFFFFFF78), Rgba(0x00000000)}, {Rgba(0xFFFFFF78), Rgba(0x00000000)}, {Rgba(0xFFFFFF78), Rgba(0x00000000)}}},
    {16, "kColourSet_MenuTitle",
     {{Rgba(0xFFC800FF), Rgba(0x000000FF)}, {Rgba(0xFFC800FF), Rgba(0x000000FF)}, {Rgba(0xFFC800FF), Rgba(0x000000FF)},
      {Rgba(0xFFC800FF), Rgba(0x000000FF)}, {Rgba(0xFFC800FF), Rgba(0x000000FF)}, {Rgba(0xFFC800FF), Rgba(0x000000FF)}}},
    {17, "kColourSet_AlertTitle",
     {{Rgba(0xFF3232FF), Rgba(0x000000FF)}, {Rgba(0xC81E1EFF), Rgba(0x000000FF)}, {Rgba(0x787800C8), Rgba(0x000000FF)},
      {Rgba(0xFF3232FF), Rgba(0x000000FF)}, {Rgba(0xC81E1EFF), Rgba(0x000000FF)}, {Rgba(0x787800C8), Rgba(0x000000FF)}}},
    {18, "kColourSet_PanelTitle",
     {{Rgba(0xFF512DFF), Rgba(0x000000FF)}, {Rgba(0xFF512DFF), Rgba(0x000000FF)}, {Rgba(0xFF512DFF), Rgba(0x000000FF)},
      {Rgba(0xFF512DFF), Rgba(0x000000FF)}, {Rgba(0xFF512DFF), Rgba(0x000000FF)}, {Rgba(0xFF512DFF), Rgba(0x000000FF)}}},
    {19, "kColourSet_MultiLine",
     {{Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {20, "kColourSet_AllyRed",
     {{Rgba(0xFF361BFF), Rgba(0x000000FF)}, {Rgba(0xFF4A2FFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xFF361BFF), Rgba(0x000000FF)}, {Rgba(0xFF4A2FFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {21, "kColourSet_AllyBlue",
     {{Rgba(0x1B67FFFF), Rgba(0x000000FF)}, {Rgba(0x2F7BFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0x1B67FFFF), Rgba(0x000000FF)}, {Rgba(0x2F7BFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {22, "kColourSet_AllyGreen",
     {{Rgba(0x63FF2FFF), Rgba(0x000000FF)}, {Rgba(0x77FF1BFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0x63FF2FFF), Rgba(0x000000FF)}, {Rgba(0x77FF1BFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {23, "kColourSet_AllyYellow",
     {{Rgba(0xFFE227FF), Rgba(0x000000FF)}, {Rgba(0xFFF63BFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xFFE227FF), Rgba(0x000000FF)}, {Rgba(0xFFF63BFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {24, "kColourSet_WeaponBackground",
     {{Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)},
      {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}}},
    {25, "kColourSet_WeaponIcon",
     {{Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x9696BEFF), Rgba(0x000000FF)},
      {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x969696FF), Rgba(0x000000FF)}}},
    {26, "kColourSet_DelayIcon",
     {{Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)},
      {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}}},
    {27, "kColourSet_WeaponDelayText",
     {{Rgba(0xFF2B2DFF), Rgba(0x000000FF)}, {Rgba(0xFF3F41FF), Rgba(0x000000FF)}, {Rgba(0xFF2B2DFF), Rgba(0x000000FF)},
      {Rgba(0xFF2B2DFF), Rgba(0x000000FF)}, {Rgba(0xFF3F41FF), Rgba(0x000000FF)}, {Rgba(0xFF2B2DFF), Rgba(0x000000FF)}}},
    {28, "kColourSet_WeaponAmmoText",
     {{Rgba(0xFFCB00FF), Rgba(0x000000FF)}, {Rgba(0xFFDF14FF), Rgba(0x000000FF)}, {Rgba(0xFFCB00FF), Rgba(0x000000FF)},
      {Rgba(0xFFCB00FF), Rgba(0x000000FF)}, {Rgba(0xFFDF14FF), Rgba(0x000000FF)}, {Rgba(0xFFCB00FF), Rgba(0x000000FF)}}},
    {29, "kColourSet_WeaponDelayTextFE",
     {{Rgba(0x55A5EFFF), Rgba(0x000000FF)}, {Rgba(0x5BB0FFFF), Rgba(0x000000FF)}, {Rgba(0x55A5EFFF), Rgba(0x000000FF)},
      {Rgba(0x55A5EFFF), Rgba(0x000000FF)}, {Rgba(0x5BB0FFFF), Rgba(0x000000FF)}, {Rgba(0x55A5EFFF), Rgba(0x000000FF)}}},
    {30, "kColourSet_WeaponAmmoTextFE",
     {{Rgba(0x21F7E5FF), Rgba(0x000000FF)}, {Rgba(0x32FFF0FF), Rgba(0x000000FF)}, {Rgba(0x21F7E5FF), Rgba(0x000000FF)},
      {Rgba(0x21F7E5FF), Rgba(0x000000FF)}, {Rgba(0x32FFF0FF), Rgba(0x000000FF)}, {Rgba(0x21F7E5FF), Rgba(0x000000FF)}}},
    {31, "kColourSet_WeaponAmmoTextFERestricted",
     {{Rgba(0xF74421FF), Rgba(0x000000FF)}, {Rgba(0xFF5632FF), Rgba(0x000000FF)}, {Rgba(0xF74421FF), Rgba(0x000000FF)},
      {Rgba(0xF74421FF), Rgba(0x000000FF)}, {Rgba(0xFF5632FF), Rgba(0x000000FF)}, {Rgba(0xF74421FF), Rgba(0x000000FF)}}},
    {32, "kColourSet_WeaponAmmoTextFENone",
     {{Rgba(0xE60000FF), Rgba(0x000000FF)}, {Rgba(0xFF1414FF), Rgba(0x000000FF)}, {Rgba(0xE60000FF), Rgba(0x000000FF)},
      {Rgba(0xE60000FF), Rgba(0x000000FF)}, {Rgba(0xFF1414FF), Rgba(0x000000FF)}, {Rgba(0xE60000FF), Rgba(0x000000FF)}}},
    {33, "kColourSet_Card_TurnColour",
     {{Rgba(0xFF3232FF), Rgba(0x000000FF)}, {Rgba(0xC81E1EFF), Rgba(0x000000FF)}, {Rgba(0x780000C8), Rgba(0x000000FF)},
      {Rgba(0xFF3232FF), Rgba(0x000000FF)}, {Rgba(0xC81E1EFF), Rgba(0x000000FF)}, {Rgba(0x780000C8), Rgba(0x000000FF)}}},
    {34, "kColourSet_Card_NeutralColour",
     {{Rgba(0x808080FF), Rgba(0x000000FF)}, {Rgba(0x646464FF), Rgba(0x000000FF)}, {Rgba(0x3C3C3CC8), Rgba(0x000000FF)},
      {Rgba(0x808080FF), Rgba(0x000000FF)}, {Rgba(0x646464FF), Rgba(0x000000FF)}, {Rgba(0x3C3C3CC8), Rgba(0x000000FF)}}},
    {35, "kColourSet_Card_PositiveColour",
     {{Rgba(0x32FF32FF), Rgba(0x000000FF)}, {Rgba(0x1EC81EFF), Rgba(0x000000FF)}, {Rgba(0x007800C8), Rgba(0x000000FF)},
      {Rgba(0x32FF32FF), Rgba(0x000000FF)}, {Rgba(0x1EC81EFF), Rgba(0x000000FF)}, {Rgba(0x007800C8), Rgba(0x000000FF)}}},
    {36, "kColourSet_Card_TotalColour",
     {{Rgba(0x40C0FFFF), Rgba(0x000000FF)}, {Rgba(0x54D4FFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0x40C0FFFF), Rgba(0x000000FF)}, {Rgba(0x54D4FFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {37, "kColourSet_Notify_Generic",
     {{Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {38, "kColourSet_Notify_YourTurn",
     {{Rgba(0xF2F3B2FF), Rgba(0x000000FF)}, {Rgba(0xFEFFBBFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xF2F3B2FF), Rgba(0x000000FF)}, {Rgba(0xFEFFBBFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {39, "kColourSet_Notify_NotPlayedForAWhile",
     {{Rgba(0xDEB2F2FF), Rgba(0x000000FF)}, {Rgba(0xE9BBFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xDEB2F2FF), Rgba(0x000000FF)}, {Rgba(0xE9BBFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {40, "kColourSet_Notify_Win",
     {{Rgba(0xC8F2C8FF), Rgba(0x000000FF)}, {Rgba(0xD3FFD3FF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xC8F2C8FF), Rgba(0x000000FF)}, {Rgba(0xD3FFD3FF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {41, "kColourSet_Notify_Lose",
     {{Rgba(0xF2C8C8FF), Rgba(0x000000FF)}, {Rgba(0xFFD3D3FF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xF2C8C8FF), Rgba(0x000000FF)}, {Rgba(0xFFD3D3FF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {42, "kColourSet_Notify_Invited",
     {{Rgba(0xC8C8F2FF), Rgba(0x000000FF)}, {Rgba(0xD3D3FFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xC8C8F2FF), Rgba(0x000000FF)}, {Rgba(0xD3D3FFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {43, "kColourSet_Notify_NudgeNudge",
     {{Rgba(0xF2F3B2FF), Rgba(0x000000FF)}, {Rgba(0xFEFFBBFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xF2F3B2FF), Rgba(0x000000FF)}, {Rgba(0xFEFFBBFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
    {44, "kColourSet_Reserved",
     {{Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)},
      {Rgba(0xF0F0FFFF), Rgba(0x000000FF)}, {Rgba(0xFFFFFFFF), Rgba(0x000000FF)}, {Rgba(0x7898ADFF), Rgba(0x000000FF)}}},
};

// Only the positions the screens read carry colours of their own; the rest are opaque black.
constexpr XColor4ub kPalette[kFrontEndPaletteSize] = {
    Rgba(0x329CFDFF),  // 0
    Rgba(0x0E2EFBFF),  // 1
    Rgba(0x42D6FFFF),  // 2
    Rgba(0x329CFDBE),  // 3
    Rgba(0x000000FF),  // 4
    Rgba(0x000000FF),  // 5
    Rgba(0x000000FF),  // 6
    Rgba(0x000000FF),  // 7
    Rgba(0x000000FF),  // 8
    Rgba(0x000000FF),  // 9
    Rgba(0x000000FF),  // 10
    Rgba(0x000000FF),  // 11
    Rgba(0x000000FF),  // 12
    Rgba(0x005028FF),  // 13
    Rgba(0xFFFFFFFF),  // 14
    Rgba(0x14E064FF),  // 15
    Rgba(0x000000FF),  // 16
    Rgba(0x000000FF),  // 17
    Rgba(0x000000FF),  // 18
    Rgba(0x000000FF),  // 19
    Rgba(0x000000FF),  // 20
    Rgba(0x00000000),  // 21
    Rgba(0x000000FF),  // 22
    Rgba(0x000000FF),  // 23
    Rgba(0x000000FF),  // 24
    Rgba(0x000000FF),  // 25
    Rgba(0x000000FF),  // 26
    Rgba(0x000000FF),  // 27
    Rgba(0x000000FF),  // 28
    Rgba(0x000000FF),  // 29
    Rgba(0x000000FF),  // 30
    Rgba(0x000000FF),  // 31
    Rgba(0x000000FF),  // 32
    Rgba(0x000000FF),  // 33
    Rgba(0x000000FF),  // 34
    Rgba(0x000000FF),  // 35
    Rgba(0x000000FF),  // 36
    Rgba(0x000000FF),  // 37
    Rgba(0x000000FF),  // 38
    Rgba(0x000000FF),  // 39
    Rgba(0x000000FF),  // 40
    Rgba(0x000000FF),  // 41
    Rgba(0x000000FF),  // 42
    Rgba(0x000000FF),  // 43
    Rgba(0x000000FF),  // 44
    Rgba(0x000000FF),  // 45
    Rgba(0x0C4584FF),  // 46
    Rgba(0x072A4FFF),  // 47
    Rgba(0xD642E1FF),  // 48
    Rgba(0x072A4FFF),  // 49
    Rgba(0x0C4584FF),  // 50
    Rgba(0x00000000),  // 51
    Rgba(0x000000FF),  // 52
    Rgba(0x000000FF),  // 53
    Rgba(0x183667FF),  // 54
    Rgba(0x2679FCFF),  // 55
    Rgba(0x00000000),  // 56
    Rgba(0x000000FF),  // 57
    Rgba(0x000000FF),  // 58
    Rgba(0x000000FF),  // 59
    Rgba(0x000000FF),  // 60
    Rgba(0x000000FF),  // 61
    Rgba(0x000000FF),  // 62
    Rgba(0x000000FF),  // 63
    Rgba(0x000000FF),  // 64
    Rgba(0x000000FF),  // 65
    Rgba(0x000000FF),  // 66
    Rgba(0x000000FF),  // 67
    Rgba(0x000000FF),  // 68
    Rgba(0x000000FF),  // 69
};

}  // namespace

// Indexes the table directly and never searches by id, which works because each row's id equals
// its place: row 20 has id 20. A row inserted in the middle would shift the meaning of every later
// number. The result is never null, and the same number gives the same address each time, so a
// caller may keep the pointer.
const ColourSetEntry* GetColourSetEntry(int32_t setIndex) {
  // Both bounds are tested because the number is signed: -1 would otherwise read before the first
  // row. A bad number is not moved to the nearest valid one: 44 gives the last row, while 45 and
  // -1 both give row 2. The caller can tell by comparing the entry's id with the number it asked
  // for. The colours alone do not show it, since sets 6, 7, 19, 37 and 44 hold the same colours as
  // set 2.
  return &kColourSets[setIndex >= 0 && setIndex < kColourSetCount ? setIndex : kColourSet_TextButton];
}

// Maps a window's state to one of the six slots and returns the address of a colour in the table,
// not a copy. Nothing is blended or computed, so a change of state shows only when the caller asks
// again with the new flags. In sets whose two halves are equal, such as set 2, the selected flag
// makes no difference to the result.
const XColor4ub* GetColourSetColour(int32_t setIndex, int32_t colourIndex, bool enabled, bool pressed, bool selected) {
  // The range check happens in this call, so set is never null and needs no test of its own. An
  // unknown set number still respects the state flags: set 99, enabled, pressed and not selected,
  // gives the pressed colour of set 2, 0xFFFFFFFF.
  const ColourSetEntry* set = GetColourSetEntry(setIndex);
  // The selected flag chooses the half of the array and the other two flags choose the place
  // within it. Selected and pressed gives 3 + 1 = 4, which in set 0 is foreground 0xE17307FF.
  // Selected, pressed and disabled gives 3 + 2 = 5, since a half has no slot for pressed and
  // disabled together and the disabled test comes first. The sum lies in 0..5, so it always fits
  // the six slots; a further state would need longer rows as well as a new formula.
  const int32_t slot = (selected ? 3 : 0) + (!enabled ? 2 : pressed ? 1 : 0);
  // Only the exact value 1 asks for the shadow, so 0, 2 and -1 all give the foreground and no
  // index is rejected. A set that wants no shadow says so by alpha, not by a null pointer: for set
  // 15, enabled and not selected, the shadow is 0x00000000 and the address is still valid. Callers
  // therefore look at the alpha of the colour they get.
  return colourIndex == 1 ? &set->slots[slot].shadow : &set->slots[slot].foreground;
}

// Returns a reference into constant data, so it can be kept, and there is no failure value to test
// for. Black alone says little: position 70 is out of range and gives opaque black, position 4 is
// a real row with the same colour, and position 21 is a real row with alpha 0. A caller that must
// know whether a position exists has to compare it with kFrontEndPaletteSize.
const XColor4ub& FrontEndPalette(int32_t position) {
  // Static because the function returns a reference to it: an ordinary local would be gone when
  // the call ends. The alpha is 255, so a bad position gives a visible black and not a colour that
  // draws nothing.
  static constexpr XColor4ub kNone{0, 0, 0, 255};
  // Position 69 is the last that reads the table; 70 and every negative number take the fallback.
  // Both branches are const XColor4ub objects, so the result refers to one of them directly. If
  // one branch became a value or another type, the expression would make a temporary and the
  // returned reference would dangle.
  return position >= 0 && position < kFrontEndPaletteSize ? kPalette[position] : kNone;
}
