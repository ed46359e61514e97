// A picture the game opens by name rather than from a bundle ("common:/FlagToggle/Flag_UK.tga",
// found as the image archive "Flag_UK.tga.zel"): one art source drawn at its base size (or a
// whole multiple of it) into an A8R8G8B8 image with its mip levels. A drawing whose sides are not powers of two sits at the
// top left of the next power-of-two image, the rest clear.
#pragma once
#include <cstdint>
#include <string>

#include "XBase/ZelPtr.h"

class ArtPalette;
class ArtSource;
class XImage;

namespace NamedPicture {

// The drawn image, or null with *error naming the picture when its image is over the normal
// bundles' texture limit or a colour is unknown.
ZelPtr<XImage> Draw(const ArtSource& art, const ArtPalette& palettes, const std::string& name, std::string* error,
                    uint32_t scale = 1);

}  // namespace NamedPicture
