/*
 * Vector arithmetic that writes into the caller's out and returns it, so calls can nest, as in
 * VecLength(VecSub(...)).
 */
#include "vec3.h"

#include <cmath>

Vec3& VecSub(Vec3& out, const Vec3& a, const Vec3& b)
{
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    out.z = a.z - b.z;
    return out;
}

Vec3& VecCross(Vec3& out, const Vec3& a, const Vec3& b)
{
    out.x = a.y * b.z - b.y * a.z;
    out.y = a.z * b.x - a.x * b.z;
    // (1, 0, 0) x (0, 1, 0) gives z = 1.
    out.z = b.y * a.x - a.y * b.x;
    return out;
}

double VecLength(const Vec3& v)
{
    return std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z);
}
