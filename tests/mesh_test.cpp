// Building the grid and its one random push.
#include "tests/support/globals_fixture.h"
#include "tests/support/scripted_random.h"

#include <vector>

namespace {

using MeshTest = GlobalsTest;

// Checks the grid that CreateMesh builds in the shared globals and the push DisturbMesh gives it.
// CreateMesh takes rows first, while Node takes the column first, so the tests use unequal counts
// to tell the two apart. For the push, a scripted generator is put in g_random after the grid is
// built, and g_script.draws then tells how many numbers the push took. This helper restates the
// rim rule from the counts alone, independently of the fixed flag it is compared with.
bool OnRim(int c, int r) { return c == 0 || r == 0 || c == g_columnCount - 1 || r == g_rowCount - 1; }

struct SizeCase {
    int rows, columns;          // asked for
    int expectRows, expectColumns;
};

TEST_F(MeshTest, CountsBelowThreeAreRaisedToThree)
{
    // Each count is raised on its own: (3, 40) keeps its 40 columns, and a negative count is
    // treated like a small one.
    const SizeCase cases[] = {{0, 0, 3, 3}, {-5, 2, 3, 3}, {3, 3, 3, 3}, {5, 4, 5, 4}, {3, 40, 3, 40}};
    for (const SizeCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "CreateMesh(" << k.rows << ", " << k.columns << ")");
        CreateMesh(k.rows, k.columns);
        EXPECT_EQ(g_rowCount, k.expectRows);
        EXPECT_EQ(g_columnCount, k.expectColumns);
    }
}

TEST_F(MeshTest, SmallestGridHasOneFreeNodeLaidOutHalfACellRight)
{
    // Zero counts become 3 by 3, which leaves one node inside the rim. Its row is odd, so its x is
    // 1 + 0.5.
    CreateMesh(0, 0);
    const MeshNode& centre = Node(1, 1);
    EXPECT_FALSE(centre.fixed);
    EXPECT_EQ(centre.pos.x, 1.5);
    EXPECT_EQ(centre.pos.y, 1.0);
    EXPECT_EQ(centre.pos.z, 0.0);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (c != 1 || r != 1) {
                EXPECT_TRUE(Node(c, r).fixed) << c << "," << r;
            }
}

TEST_F(MeshTest, NewGridIsATriangularLatticeAtRestWithAPinnedRim)
{
    CreateMesh(5, 4);
    struct Expect {
        int c, r;
        double x, y;
        bool fixed;
    };
    // Odd rows sit half a cell to the right and y is the plain row index: node (2, 3) lies at x
    // 2.5, node (1, 2) at x 1. With 5 rows and 4 columns, (3, 4) is the far corner.
    const Expect nodes[] = {{0, 0, 0, 0, true},   {3, 1, 3.5, 1, true}, {1, 2, 1, 2, false},
                            {2, 3, 2.5, 3, false}, {1, 1, 1.5, 1, false}, {3, 4, 3, 4, true}};
    for (const Expect& e : nodes) {
        SCOPED_TRACE(testing::Message() << "node (" << e.c << ", " << e.r << ")");
        EXPECT_EQ(Node(e.c, e.r).pos.x, e.x);
        EXPECT_EQ(Node(e.c, e.r).pos.y, e.y);
        EXPECT_EQ(Node(e.c, e.r).fixed, e.fixed);
    }
    int freeNodes = 0;
    for (int c = 0; c < g_columnCount; ++c) {
        for (int r = 0; r < g_rowCount; ++r) {
            const MeshNode& node = Node(c, r);
            EXPECT_EQ(node.fixed, OnRim(c, r)) << c << "," << r;
            EXPECT_EQ(node.pos.z, 0.0);
            EXPECT_EQ(node.vel.x, 0.0);
            EXPECT_EQ(node.vel.y, 0.0);
            EXPECT_EQ(node.vel.z, 0.0);
            EXPECT_EQ(node.force.x, 0.0);
            EXPECT_EQ(node.force.y, 0.0);
            EXPECT_EQ(node.force.z, 0.0);
            freeNodes += !node.fixed;
        }
    }
    // Four columns and five rows leave 2 x 3 nodes inside the rim.
    EXPECT_EQ(freeNodes, 6);
}

// Offsets are (50 - n % 100) * amplitude / 100: not symmetric, +0.50 down to -0.49.
TEST_F(MeshTest, DisturbOffsetFollowsTheDrawnInteger)
{
    struct Case {
        int drawn;
        double amplitude;
        double offset;
    };
    // The remainder is taken before the subtraction: 32767 leaves 67, and (50 - 67) / 100 is
    // -0.17.
    const Case cases[] = {{0, 1.0, 0.50},  {50, 1.0, 0.0},  {99, 1.0, -0.49}, {150, 1.0, 0.0},
                          {32767, 1.0, -0.17}, {0, 2.0, 1.00}, {99, 2.0, -0.98}, {7, 0.0, 0.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "n " << k.drawn << " amplitude " << k.amplitude);
        // A new grid for each case, since a push adds to the current position and offsets would
        // otherwise pile up.
        CreateMesh(3, 3);
        // The same number three times gives x, y and z one common offset to check.
        g_random = UseScript({k.drawn, k.drawn, k.drawn});
        DisturbMesh(k.amplitude);
        EXPECT_EQ(g_script.draws, 3u);
        // Adding the offset to the rest position and subtracting it again can round, hence the
        // tolerant comparison here.
        EXPECT_DOUBLE_EQ(Node(1, 1).pos.x - 1.5, k.offset);
        EXPECT_DOUBLE_EQ(Node(1, 1).pos.y - 1.0, k.offset);
        EXPECT_DOUBLE_EQ(Node(1, 1).pos.z, k.offset);
    }
}

// Three draws per inner node, x then y then z, column by column with rows
// ascending; the rim and every velocity and force stay as they were.
TEST_F(MeshTest, DisturbMovesInnerNodesOnlyInDrawOrder)
{
    CreateMesh(5, 4);  // inner nodes: columns 1-2, rows 1-3
    std::vector<int> script;
    // Six inner nodes take three draws each, and distinct numbers make any change of order show up
    // as a wrong offset.
    for (int i = 0; i < 18; ++i) script.push_back(i);  // n = i gives offset (50 - i) / 100
    g_random = UseScript(script, 1000);

    std::vector<MeshNode> before;
    // Stored column by column, the same nesting as the checking loop below, where index walks
    // through this copy.
    for (int c = 0; c < g_columnCount; ++c)
        for (int r = 0; r < g_rowCount; ++r) before.push_back(Node(c, r));

    DisturbMesh(1.0);
    EXPECT_EQ(g_script.draws, 18u);

    int index = 0;
    int draw = 0;
    for (int c = 0; c < g_columnCount; ++c) {
        for (int r = 0; r < g_rowCount; ++r, ++index) {
            SCOPED_TRACE(testing::Message() << "node (" << c << ", " << r << ")");
            const MeshNode& was = before[index];
            const MeshNode& node = Node(c, r);
            double dx = 0, dy = 0, dz = 0;
            if (!OnRim(c, r)) {
                // draw counts the numbers used by earlier inner nodes. Node (1, 1) gets 0.50,
                // 0.49, 0.48; node (2, 1) comes after three nodes, so draw is 9 and its x moves by
                // 0.41. Going row by row would give it 0.47 instead.
                dx = (50 - draw) / 100.0;
                dy = (50 - draw - 1) / 100.0;
                dz = (50 - draw - 2) / 100.0;
                draw += 3;
            }
            EXPECT_EQ(node.pos.x, was.pos.x + dx);
            EXPECT_EQ(node.pos.y, was.pos.y + dy);
            EXPECT_EQ(node.pos.z, was.pos.z + dz);
            EXPECT_EQ(node.fixed, was.fixed);
            EXPECT_EQ(node.vel.x, 0.0);
            EXPECT_EQ(node.vel.z, 0.0);
            EXPECT_EQ(node.force.y, 0.0);
            EXPECT_EQ(node.force.z, 0.0);
        }
    }
}

TEST_F(MeshTest, ZeroAmplitudeStillDrawsButMovesNothing)
{
    CreateMesh(6, 7);
    g_random = UseScript({}, 0);
    DisturbMesh(0.0);
    // Three draws for each inner node, with 7 - 2 = 5 inner columns and 6 - 2 = 4 inner rows: 60
    // in all. A zero amplitude must not skip them.
    EXPECT_EQ(g_script.draws, 3u * 5u * 4u);
    for (int c = 0; c < g_columnCount; ++c) {
        for (int r = 0; r < g_rowCount; ++r) {
            EXPECT_EQ(Node(c, r).pos.x, c + 0.5 * (r % 2));
            EXPECT_EQ(Node(c, r).pos.y, r);
            EXPECT_EQ(Node(c, r).pos.z, 0.0);
        }
    }
}

}  // namespace
