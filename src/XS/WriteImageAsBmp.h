// Writes one mip level of an image as an uncompressed BMP file (the screenshots' form).
#pragma once
#include <cstdint>

#include "XBase/ZelResult.h"

class IXStream;
class XImage;

// 24 bits per pixel from kImageFormat_R8G8B8 and kImageFormat_A8R8G8B8 (its alpha as an 8-bit
// grey image with a grey palette when alphaAsGrey is set), 16 from the three 16-bit formats
// (their raw values), 8 with a grey palette from kImageFormat_A8. Rows go out first row first,
// each padded to a multiple of 4 bytes. Returns 0x80000008 before anything is written for
// kImageFormat_X8R8G8B8 and the formats after kImageFormat_A8, for a mip level the image does
// not describe, when the level's rows lie outside the image's data, and when the file would be
// larger than 32-bit sizes can tell.
ZelResult WriteImageAsBmp(XImage* image, IXStream* stream, bool alphaAsGrey, uint32_t mipLevel);
