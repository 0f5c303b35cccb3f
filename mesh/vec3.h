// Three-component vectors in double precision and the few operations the
// cloth needs. The operand orders are fixed so that results are reproducible
// to the last bit.
#pragma once

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// out = a - b, component by component. Each component of a and b is read
// before the same component of out is written, so out may alias a or b.
Vec3& VecSub(Vec3& out, const Vec3& a, const Vec3& b);

// out = a x b. out.x is written before the other components are computed,
// so out must not alias a or b.
Vec3& VecCross(Vec3& out, const Vec3& a, const Vec3& b);

// sqrt((x*x + y*y) + z*z), summed in that order.
double VecLength(const Vec3& v);
