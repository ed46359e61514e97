// The plain value types that containers store by value: colours, coordinates, normals,
// vectors and the ray. Fixed layouts without padding (the ray's flag excepted), components in
// declaration order; the archives see them through their type information (XMathTypeInfo.h).
#pragma once
#include <cstddef>
#include <cstdint>

// Colours: r, g, b, a.
struct XColor1f { float r; };
struct XColor2f { float r, g; };
struct XColor3f { float r, g, b; };
struct XColor4f { float r, g, b, a; };
struct XColor1ub { uint8_t r; };
struct XColor2ub { uint8_t r, g; };
struct XColor3ub { uint8_t r, g, b; };
struct XColor4ub { uint8_t r, g, b, a; };
// Four 4-bit channels packed in one word.
struct XColor4444 { uint16_t color; };
// A 1-bit and three 5-bit channels packed in one word.
struct XColor1555 { uint16_t color; };

// Coordinates: x, y, z, w.
struct XCoord1f { float x; };
struct XCoord2f { float x, y; };
struct XCoord3f { float x, y, z; };
struct XCoord4f { float x, y, z, w; };
struct XCoord1s { int16_t x; };
struct XCoord2s { int16_t x, y; };
struct XCoord3s { int16_t x, y, z; };
struct XCoord4s { int16_t x, y, z, w; };
struct XCoord1b { int8_t x; };
struct XCoord2b { int8_t x, y; };
struct XCoord3b { int8_t x, y, z; };
struct XCoord4b { int8_t x, y, z, w; };

// Normals.
struct XNormal2f { float x, y; };
struct XNormal3f { float x, y, z; };
struct XNormal4f { float x, y, z, w; };
struct XNormal2s { int16_t x, y; };
struct XNormal3s { int16_t x, y, z; };
struct XNormal4s { int16_t x, y, z, w; };
struct XNormal2b { int8_t x, y; };
struct XNormal3b { int8_t x, y, z; };
struct XNormal4b { int8_t x, y, z, w; };

// Vectors. Points are row vectors multiplied on the left of a matrix.
struct XVector2f { float x, y; };
struct XVector3 { float x, y, z; };
struct XVector4f { float x, y, z, w; };
struct XVector2s { int16_t x, y; };
struct XVector3s { int16_t x, y, z; };
struct XVector4s { int16_t x, y, z, w; };
struct XVector2b { int8_t x, y; };
struct XVector3b { int8_t x, y, z; };
struct XVector4b { int8_t x, y, z, w; };

// A ray from a position along a direction; Infinite is false for a segment.
struct XRay {
  float Pos_x, Pos_y, Pos_z;
  float Dir_x, Dir_y, Dir_z;
  bool Infinite;
};

// Sizes fixed by the archives and the dynamic-field storage.
static_assert(sizeof(XColor1f) == 4);
static_assert(sizeof(XColor2f) == 8);
static_assert(sizeof(XColor3f) == 12);
static_assert(sizeof(XColor4f) == 16);
static_assert(sizeof(XColor1ub) == 1);
static_assert(sizeof(XColor2ub) == 2);
static_assert(sizeof(XColor3ub) == 3);
static_assert(sizeof(XColor4ub) == 4);
static_assert(sizeof(XColor4444) == 2);
static_assert(sizeof(XColor1555) == 2);
static_assert(sizeof(XCoord1f) == 4);
static_assert(sizeof(XCoord2f) == 8);
static_assert(sizeof(XCoord3f) == 12);
static_assert(sizeof(XCoord4f) == 16);
static_assert(sizeof(XCoord1s) == 2);
static_assert(sizeof(XCoord2s) == 4);
static_assert(sizeof(XCoord3s) == 6);
static_assert(sizeof(XCoord4s) == 8);
static_assert(sizeof(XCoord1b) == 1);
static_assert(sizeof(XCoord2b) == 2);
static_assert(sizeof(XCoord3b) == 3);
static_assert(sizeof(XCoord4b) == 4);
static_assert(sizeof(XNormal2f) == 8);
static_assert(sizeof(XNormal3f) == 12);
static_assert(sizeof(XNormal4f) == 16);
static_assert(sizeof(XNormal2s) == 4);
static_assert(sizeof(XNormal3s) == 6);
static_assert(sizeof(XNormal4s) == 8);
static_assert(sizeof(XNormal2b) == 2);
static_assert(sizeof(XNormal3b) == 3);
static_assert(sizeof(XNormal4b) == 4);
static_assert(sizeof(XVector2f) == 8);
static_assert(sizeof(XVector3) == 12);
static_assert(sizeof(XVector4f) == 16);
static_assert(sizeof(XVector2s) == 4);
static_assert(sizeof(XVector3s) == 6);
static_assert(sizeof(XVector4s) == 8);
static_assert(sizeof(XVector2b) == 2);
static_assert(sizeof(XVector3b) == 3);
static_assert(sizeof(XVector4b) == 4);
static_assert(sizeof(XRay) == 28);
static_assert(offsetof(XRay, Infinite) == 24);
