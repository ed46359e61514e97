// A picture the game reads as a file rather than from a bundle (an accessory's texture,
// "bundles:/Customisation/<slot>/<item>.tga"): an art source drawn at the base size into a
// power-of-two image and written as an uncompressed 32-bit TGA (top row first, alpha kept).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ArtPalette;

namespace PictureFile {

// The TGA bytes of pixels (rows from the top, r g b a).
std::vector<uint8_t> EncodeTga(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height);
// Draws <artFolder>/<name>.art (every frame in its strip) into the TGA bytes; false with *error
// on a bad source or a texture over the normal bundles' limit. *sources gets the files read.
bool Draw(const ArtPalette& palettes, const std::string& artFolder, const std::string& name, std::vector<uint8_t>* tga,
          std::vector<std::string>* sources, std::string* error);

}  // namespace PictureFile
