// Pure transforms between rotary-axis angles and the tool vector.
//
// Conventions, shared by every function here:
// - Angles are degrees outside and radians inside. The degree factor is
//   DegreeFactor = 3.1415926/180, not pi/180, while half and full turns inside
//   the formulas come from 2*asin(1). Results therefore carry small fixed
//   offsets (pi radians reads 180.0000031 degrees); logs rely on them.
// - The tool vector (i, j, k) points from the tool tip along the tool; it is
//   (0, 0, 1) with every axis at 0.
// - Angle slots: twelve doubles, solution n in slots 3(n-1)..3(n-1)+2 as
//   (A, B, C). Angles to vector reads slots 0..2 only.
// - direction 0 is angles to vector; any other value is vector to angles, and
//   then the vector actually solved is written back over the caller's vector.
// - Arguments of every inverse cosine and sine are clamped to [-1, 1], so a
//   vector within 1e-6 of unit length (left unnormalised) never yields NaN.
// Each function always returns 0.
#pragma once

namespace kinecalc {

inline constexpr double DegreeFactor = 0.017453292222222222;
inline constexpr int AngleSlotCount = 12;

// Scheme types 0..8; any other type computes nothing: (0, 0, 1) in direction
// 0, the normalised vector and twelve zero slots in the other direction.
int TransformScheme(int schemeType, int direction, double* angles, double* vector);

// The spherical scheme: angles[0] = Theta (polar, from +k), angles[1] = Phi
// (azimuth from +i towards +j), angles[2] = r (output only). Both arrays are
// rewritten in either direction: the angles in their normal form.
int TransformSpherical(int direction, double* angles, double* vector);

}  // namespace kinecalc
