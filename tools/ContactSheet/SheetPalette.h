// The colours a bundle's pictures may show, from the game's one palette file (Data/art/
// Palettes.txt, read as the drawing style reads it): every colour of the house palette and, for
// a theme's bundle, of that theme's palette, each as the style paints it (flat, in its lit band
// and in its shaded band) and as its smoothed edges blend them (fill into band, and fill or band
// into the palette's outline), which the sheet's enlarged pictures show as flat patches.
#pragma once
#include <string>
#include <vector>

#include "ArtPalette.h"
#include "PictureChecks.h"

namespace ContactSheet {

// The colours of the named palettes (missing ones add nothing) with their lit and shaded
// shades and the blends of their edges, as points close enough together that a blended pixel is
// near one; colours drawn see-through add nothing.
std::vector<Rgb> DrawnColours(const ArtPalette& palettes, const std::vector<std::string>& names);

}  // namespace ContactSheet
