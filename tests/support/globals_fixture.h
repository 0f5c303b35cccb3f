// Every test that touches the process globals derives from GlobalsTest: it
// keeps the mesh, parameters, settings, animation state, surface and random
// source of the process and puts them back afterwards, so tests cannot leak
// state into one another.
#pragma once

#include "saver/logic/animation.h"
#include "render/draw_mesh.h"
#include "mesh/mesh.h"
#include "saver/logic/settings.h"
#include "render/surface.h"

#include <gtest/gtest.h>

#include <vector>

class GlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_.columns = g_columns;
        saved_.columnCount = g_columnCount;
        saved_.rowCount = g_rowCount;
        // Hidden from CreateMesh, which would otherwise free it.
        g_columns = nullptr;
        g_columnCount = 0;
        g_rowCount = 0;
        saved_.parameters = {g_stiffness, g_depthStiffness, g_cellSize, g_hueSpan, g_rollStep};
        for (const SettingInfo& setting : g_settings) saved_.settings.push_back(*setting.value);
        saved_.hueOffset = g_hueOffset;
        saved_.rollAngle = g_rollAngle;
        saved_.memDC = g_memDC;
        saved_.random = g_random;
    }

    void TearDown() override
    {
        // Tests that shrink the counts put them back.
        ReleaseMesh();
        g_columns = saved_.columns;
        g_columnCount = saved_.columnCount;
        g_rowCount = saved_.rowCount;
        g_stiffness = saved_.parameters[0];
        g_depthStiffness = saved_.parameters[1];
        g_cellSize = saved_.parameters[2];
        g_hueSpan = saved_.parameters[3];
        g_rollStep = saved_.parameters[4];
        for (int i = 0; i < kSettingCount; ++i) *g_settings[i].value = saved_.settings[i];
        g_hueOffset = saved_.hueOffset;
        g_rollAngle = saved_.rollAngle;
        g_memDC = saved_.memDC;
        g_random = saved_.random;
    }

    MeshNode& Node(int c, int r) { return g_columns[c][r]; }

private:
    struct Saved {
        MeshNode** columns;
        int columnCount;
        int rowCount;
        std::vector<double> parameters;
        std::vector<int> settings;
        double hueOffset;
        double rollAngle;
        DrawingSurface* memDC;
        int (*random)();
    } saved_{};
};
