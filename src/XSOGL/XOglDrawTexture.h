// The draw action's handlers of texture stages, texture maps, images and texture-coordinate
// generators: texture parameters and pixels reach GL only when a GL texture is made or its
// image changed; after that a map is only bound.
#pragma once
#include <cstdint>

#include "XCtr/IXAction.h"

namespace XOglDrawTexture {

ZelResult OnMultiTextureStage(XActionBase* action, XContainer* object);
ZelResult OnTextureStage(XActionBase* action, XContainer* object);
ZelResult OnTextureMap(XActionBase* action, XContainer* object);
ZelResult OnOglTextureMap(XActionBase* action, XContainer* object);
ZelResult OnImage(XActionBase* action, XContainer* object);
ZelResult OnTextureMatrix(XActionBase* action, XContainer* object);
ZelResult OnTexturePlacement2D(XActionBase* action, XContainer* object);
ZelResult OnTextureGen(XActionBase* action, XContainer* object);

// Decodes one DXT1, DXT3 or DXT5 level of width x height into RGBA bytes (4 per pixel, rows
// top to bottom as the blocks lie); false when the data is shorter than the level needs.
bool DecodeDxt(uint32_t format, const uint8_t* data, uint64_t size, uint32_t width, uint32_t height,
               uint8_t* rgba);

}  // namespace XOglDrawTexture
