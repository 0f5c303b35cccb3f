// One step of the cloth: zero-rest-length springs between lattice neighbours,
// then semi-implicit Euler with unit mass and unit time step, undamped.
//
// A spring from P to Q pulls with k * d^2 along the line between them, in
// components (dx, dy, dz) * (d * d * k) / d, the depth component scaled by
// kd / k. Nodes closer than 0.01 get the bare difference instead, so no
// distance is ever divided by zero. Forces accumulate in a fixed order,
// which fixes the rounding of their sums.
#include "mesh/mesh.h"

#include <cmath>

double g_stiffness = 0.001;
double g_depthStiffness = 1.0;

static void ApplySpring(MeshNode& p, MeshNode& q, double k, double ratio)
{
    Vec3 d;
    VecSub(d, p.pos, q.pos);
    const double length = VecLength(d);
    const double m = length * length * k;
    Vec3 f = d;
    if (length > 0.01) {
        f.x = d.x * m / length;
        f.y = d.y * m / length;
        f.z = d.z * m / length;
    }
    f.z = f.z * ratio;
    p.force.x -= f.x;
    p.force.y -= f.y;
    p.force.z -= f.z;
    q.force.x += f.x;
    q.force.y += f.y;
    q.force.z += f.z;
}

static void ClearForces()
{
    for (int c = 0; c < g_columnCount; ++c)
        for (int r = 0; r < g_rowCount; ++r) g_columns[c][r].force = Vec3{};
}

// Each row r ties one node of every cell to its two neighbours in row r - 1
// and to its neighbour in row r; the only lattice edges left out join two
// pinned rim nodes.
static void ApplySprings(double k, double ratio)
{
    for (int r = 1; r < g_rowCount; ++r) {
        for (int c = 0; c < g_columnCount - 1; ++c) {
            MeshNode* left = g_columns[c];
            MeshNode* right = g_columns[c + 1];
            if (r % 2 == 1) {
                ApplySpring(left[r], left[r - 1], k, ratio);
                ApplySpring(left[r], right[r - 1], k, ratio);
                ApplySpring(left[r], right[r], k, ratio);
            } else {
                ApplySpring(right[r], right[r - 1], k, ratio);
                ApplySpring(right[r], left[r - 1], k, ratio);
                ApplySpring(right[r], left[r], k, ratio);
            }
        }
    }
}

static void Integrate()
{
    for (int c = 0; c < g_columnCount; ++c) {
        for (int r = 0; r < g_rowCount; ++r) {
            MeshNode& node = g_columns[c][r];
            if (node.fixed) continue;
            node.vel.x += node.force.x;
            node.vel.y += node.force.y;
            node.vel.z += node.force.z;
            node.pos.x += node.vel.x;
            node.pos.y += node.vel.y;
            node.pos.z += node.vel.z;
        }
    }
}

void RelaxMesh()
{
    const double k = g_stiffness;
    const double ratio = g_depthStiffness / k;
    ClearForces();
    ApplySprings(k, ratio);
    Integrate();
}
