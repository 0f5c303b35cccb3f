// Three-component vectors in double precision and the few operations the
// cloth needs. The operand orders are fixed so that results are reproducible
// to the last bit. The operations are inline: the spring step calls them
// tens of thousands of times per frame.
#pragma once

#include <cmath>

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// out = a - b, component by component. Each component of a and b is read
// before the same component of out is written, so out may alias a or b.
inline Vec3& VecSub(Vec3& out, const Vec3& a, const Vec3& b)
{
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    out.z = a.z - b.z;
    return out;
}

// out = a x b. out.x is written before the other components are computed,
// so out must not alias a or b.
inline Vec3& VecCross(Vec3& out, const Vec3& a, const Vec3& b)
{
    out.x = a.y * b.z - b.y * a.z;
    out.y = a.z * b.x - a.x * b.z;
    out.z = b.y * a.x - a.y * b.x;
    return out;
}

// sqrt((x*x + y*y) + z*z), summed in that order.
inline double VecLength(const Vec3& v)
{
    return std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
}
