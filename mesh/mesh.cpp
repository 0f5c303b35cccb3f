/*
 * Owns the grid of nodes: an array of columns, each a separate array of rows. CreateMesh replaces
 * it and ReleaseMesh empties it; the loops take their limits from the two counts, so pointer and
 * counts must change together. LargestDisplacement measures against the same layout formula that
 * placed the nodes.
 */
#include "mesh/mesh.h"

#include <cmath>
#include <cstdlib>

MeshNode** g_columns = nullptr;
int g_columnCount = 0;
int g_rowCount = 0;
void ReleaseMesh()
{
    for (int c = 0; c < g_columnCount; ++c) delete[] g_columns[c];
    delete[] g_columns;
    g_columns = nullptr;
    g_columnCount = 0;
    g_rowCount = 0;
}

// Where node (c, r) is laid out: (c + 0.5 in odd rows, r, 0).
static Vec3 LaidOutPosition(int c, int r)
{
    // Node (2, 3) lies at (2.5, 3, 0).
    return Vec3{c + 0.5 * (r % 2), static_cast<double>(r), 0.0};
}

double LargestDisplacement()
{
    double largest = 0;
    for (int c = 0; c < g_columnCount; ++c) {
        for (int r = 0; r < g_rowCount; ++r) {
            Vec3 d;
            const double distance = VecLength(VecSub(d, g_columns[c][r].pos, LaidOutPosition(c, r)));
            // A NaN compares false, so without this return the next line would pass over it and a
            // finite maximum would hide it.
            if (std::isnan(distance)) return distance;
            if (distance > largest) largest = distance;
        }
    }
    return largest;
}

void CreateMesh(int rowCount, int columnCount)
{
    const int columns = columnCount < 3 ? 3 : columnCount;
    const int rows = rowCount < 3 ? 3 : rowCount;
    ReleaseMesh();
    // The () nulls the column pointers: should a later allocation throw, ReleaseMesh can still
    // delete[] each entry.
    g_columns = new MeshNode*[columns]();
    g_columnCount = columns;
    g_rowCount = rows;
    for (int c = 0; c < columns; ++c) {
        g_columns[c] = new MeshNode[rows];
        for (int r = 0; r < rows; ++r) {
            MeshNode& node = g_columns[c][r];
            node.pos = LaidOutPosition(c, r);
            node.fixed = c == 0 || r == 0 || c == columns - 1 || r == rows - 1;
        }
    }
}

// One of -0.49 .. +0.50 times the amplitude: n % 100 == 0 gives the +0.50.
static double RandomOffset(double amplitude)
{
    const int n = g_random();
    return static_cast<double>(50 - n % 100) * amplitude / 100.0;
}

void DisturbMesh(double amplitude)
{
    for (int c = 1; c < g_columnCount - 1; ++c) {
        for (int r = 1; r < g_rowCount - 1; ++r) {
            Vec3& pos = g_columns[c][r].pos;
            // Separate statements fix the order of the draws, and so the cloth a seed gives.
            const double dx = RandomOffset(amplitude);
            const double dy = RandomOffset(amplitude);
            const double dz = RandomOffset(amplitude);
            pos.x += dx;
            pos.y += dy;
            pos.z += dz;
        }
    }
}
