// The cloth: a rectangular grid of mass points laid out as a triangular
// lattice, with every node of the outer rim pinned.
//
// Node (c, r) is g_columns[c][r], column c, row r. It is laid out at
// x = c (+ 0.5 in odd rows), y = r, z = 0: odd rows are shifted half a cell
// toward larger x, so each inner node has six neighbours, two in its own row
// at distance 1 and two in each adjacent row at distance sqrt(1.25).
// Positions are in cell units; the renderer scales them by g_cellSize.
#pragma once

#include "mesh/random.h"
#include "mesh/vec3.h"

struct MeshNode {
    bool fixed = false;  // pinned rim node; never moves
    Vec3 pos;            // position, cell units
    Vec3 vel;            // velocity, cell units per relaxation step
    Vec3 force;          // spring forces of the current step (unit mass)
};

extern MeshNode** g_columns;  // column table; CreateMesh writes it
extern int g_columnCount;     // number of columns (x direction), at least 3
extern int g_rowCount;        // number of rows (y direction), at least 3

// Spring stiffness of the relaxation step. Derived from the settings, each
// lies from 0.0001 to 0.01; until then they hold their start values, 0.001
// and 1.0.
extern double g_stiffness;       // in-plane
extern double g_depthStiffness;  // depth (z)

// Builds a flat grid at rest of rowCount rows and columnCount columns, each
// raised to 3 if smaller, replacing any earlier grid.
void CreateMesh(int rowCount, int columnCount);

// Frees the grid and leaves it empty (no columns, no rows).
void ReleaseMesh();

// The largest distance of any node from where it was laid out, in cells:
// how far the cloth has strayed. Not a number, or infinite, once any
// position is.
double LargestDisplacement();

// Pushes every inner node out of place once: three draws per node, column by
// column, each giving an offset of (50 - n % 100) * amplitude / 100.
void DisturbMesh(double amplitude);

// Advances the cloth by one undamped spring step.
void RelaxMesh();
