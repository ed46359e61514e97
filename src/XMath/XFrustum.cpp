/*
 * Turns a view volume into six corner-derived planes and tests whether it is centred on the z
 * axis.
 */
#include "XMath/XFrustum.h"

#include "XMath/XMath.h"

void XFrustum::GetPlanes(float left[4], float right[4], float top[4], float bottom[4],
                         float nearPlane[4], float farPlane[4]) const {
  const XVector3 nearTL = {Left, Top, Front};
  const XVector3 nearTR = {Right, Top, Front};
  const XVector3 nearBL = {Left, Bottom, Front};
  const XVector3 nearBR = {Right, Bottom, Front};
  float fl = Left, fr = Right, ft = Top, fb = Bottom;
  // Only a perspective volume divides by Front, so Front may be zero when Parallel is set.
  if (!Parallel) {
    // The sides spread with distance: far extents scale by Back / Front.
    const float k = Back / Front;
    fl *= k;
    fr *= k;
    ft *= k;
    fb *= k;
  }
  const XVector3 farTL = {fl, ft, Back};
  const XVector3 farTR = {fr, ft, Back};
  const XVector3 farBL = {fl, fb, Back};
  const XVector3 farBR = {fr, fb, Back};
  // The corner order makes the normals point inward when Right > Left, Top > Bottom and Back >
  // Front: with Front = 1 the near plane is (0, 0, 1, -1).
  XMath::PlaneFromPoints(nearPlane, nearTL, nearTR, nearBR);
  XMath::PlaneFromPoints(farPlane, farBR, farTR, farTL);
  XMath::PlaneFromPoints(top, farTL, farTR, nearTR);
  XMath::PlaneFromPoints(bottom, nearBR, farBR, farBL);
  XMath::PlaneFromPoints(left, farTL, nearTL, nearBL);
  XMath::PlaneFromPoints(right, nearTR, farTR, farBR);
}

bool XFrustum::IsSymmetric() const {
  // Both tests are equivalent: ToleranceBits clears the lowest bit, so "up to 0.009999999f" equals
  // "below 0.01f".
  return XMath::ToleranceBits(Left + Right) <= XMath::ToleranceBits(0.009999999f) &&
         XMath::ToleranceBits(Top + Bottom) < XMath::ToleranceBits(0.01f);
}
