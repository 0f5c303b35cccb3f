// The spring step: the spring law, the swing of a single free node, and a
// lattice at rest that must stay exactly still.
#include "tests/support/globals_fixture.h"

#include <cmath>
#include <vector>

namespace {

using RelaxTest = GlobalsTest;

void SetStiffness(double k, double kd)
{
    g_stiffness = k;
    g_depthStiffness = kd;
}

// With every node of a 3 x 3 grid at the origin except the free node (1, 1)
// at d, the only spring that acts on node (1, 0) is the one from (1, 1), so
// its force after a step is exactly that spring's pull F.
TEST_F(RelaxTest, SpringPullsWithKTimesDistanceSquaredOrTheBareDifferenceWhenClose)
{
    struct Case {
        const char* what;
        Vec3 d;
        double k, kd;
        Vec3 pull;
        double tolerance;
    };
    const Case cases[] = {
        {"worked example", {0.5, 1, 0.2}, 0.001, 0.001, {0.000567891, 0.00113578, 0.000227156}, 5e-9},
        {"depth ten times stiffer", {0.5, 1, 0.2}, 0.001, 0.01, {0.000567891, 0.00113578, 0.00227156}, 1e-8},
        {"closer than 0.01", {0.005, 0, 0.003}, 0.001, 0.001, {0.005, 0, 0.003}, 1e-15},
        // d = 0.01 exactly is not above 0.01: the bare difference, not 1e-7.
        {"exactly 0.01", {0.01, 0, 0}, 0.001, 0.001, {0.01, 0, 0}, 1e-15},
        {"closer than 0.01, depth ratio 100", {0.005, 0, 0.003}, 0.0001, 0.01, {0.005, 0, 0.3}, 1e-12},
        {"coincident", {0, 0, 0}, 0.001, 0.01, {0, 0, 0}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CreateMesh(3, 3);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) Node(c, r).pos = Vec3{};
        Node(1, 1).pos = k.d;
        SetStiffness(k.k, k.kd);
        RelaxMesh();
        const Vec3& q = Node(1, 0).force;
        EXPECT_NEAR(q.x, k.pull.x, k.tolerance);
        EXPECT_NEAR(q.y, k.pull.y, k.tolerance);
        EXPECT_NEAR(q.z, k.pull.z, k.tolerance);
        // The free node is pulled back by all six of its neighbours.
        const Vec3& p = Node(1, 1).force;
        EXPECT_NEAR(p.x, -6 * k.pull.x, 6 * k.tolerance);
        EXPECT_NEAR(p.z, -6 * k.pull.z, 6 * k.tolerance);
    }
}

class SwingTest : public RelaxTest {
protected:
    void SetUp() override
    {
        RelaxTest::SetUp();
        CreateMesh(3, 3);
        SetStiffness(0.001, 0.001);
        Node(1, 1).pos.z = 0.3;
    }
};

TEST_F(SwingTest, FirstStepPullsTheLiftedNodeBackTowardThePlane)
{
    RelaxMesh();
    const MeshNode& node = Node(1, 1);
    EXPECT_NEAR(node.force.x, 0.0, 1e-15);
    EXPECT_NEAR(node.force.y, 0.0, 1e-15);
    EXPECT_NEAR(node.force.z, -0.00201552, 5e-9);
    EXPECT_EQ(node.vel.x, node.force.x);
    EXPECT_EQ(node.vel.y, node.force.y);
    EXPECT_EQ(node.vel.z, node.force.z);
    EXPECT_NEAR(node.pos.z, 0.297984, 5e-7);
}

TEST_F(SwingTest, SwingsWithAPeriodOfAbout77StepsAndNeverDiesDown)
{
    const int steps = 40 * 77;
    std::vector<int> upwardCrossings;
    double low = 0, high = 0, lastHigh = 0;
    double previous = Node(1, 1).pos.z;
    for (int step = 1; step <= steps; ++step) {
        RelaxMesh();
        const double z = Node(1, 1).pos.z;
        if (previous < 0 && z >= 0) upwardCrossings.push_back(step);
        low = std::min(low, z);
        high = std::max(high, z);
        if (step > steps - 77) lastHigh = std::max(lastHigh, std::fabs(z));
        previous = z;
    }
    ASSERT_GE(upwardCrossings.size(), 2u);
    const double period = double(upwardCrossings.back() - upwardCrossings.front()) / (upwardCrossings.size() - 1);
    EXPECT_NEAR(period, 77, 1.0);
    EXPECT_NEAR(low, -0.300, 0.002);
    EXPECT_NEAR(high, 0.300, 0.002);
    EXPECT_GT(lastHigh, 0.298);  // undamped: the last swing is as wide as the first

    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            if (c == 1 && r == 1) continue;
            const MeshNode& pinned = Node(c, r);
            EXPECT_EQ(pinned.pos.x, c + 0.5 * (r % 2));
            EXPECT_EQ(pinned.pos.y, r);
            EXPECT_EQ(pinned.pos.z, 0.0);
            EXPECT_EQ(pinned.vel.z, 0.0);
        }
    }
    EXPECT_NE(Node(1, 0).force.z, 0.0);  // pinned nodes are pulled but never move
}

// Every free node's six springs cancel exactly in the laid-out lattice at the
// default stiffness and at the stiffest: nothing may creep, not even by one
// bit. (At some other stiffnesses, Speed 0 among them, the six pulls sum to
// a rounding residue and the lattice creeps; that is the arithmetic itself.)
TEST_F(RelaxTest, UndisturbedLatticeStaysExactlyStill)
{
    struct Case {
        int rows, columns;
        double k, kd;
    };
    const Case cases[] = {{6, 9, 0.001, 0.001}, {59, 103, 0.01, 0.0001}, {7, 4, 0.001, 0.01}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.columns << " x " << k.rows);
        CreateMesh(k.rows, k.columns);
        SetStiffness(k.k, k.kd);
        std::vector<Vec3> laidOut;
        for (int c = 0; c < g_columnCount; ++c)
            for (int r = 0; r < g_rowCount; ++r) laidOut.push_back(Node(c, r).pos);
        for (int step = 0; step < 300; ++step) RelaxMesh();
        int index = 0;
        int moved = 0;
        for (int c = 0; c < g_columnCount; ++c) {
            for (int r = 0; r < g_rowCount; ++r, ++index) {
                const MeshNode& node = Node(c, r);
                moved += node.pos.x != laidOut[index].x || node.pos.y != laidOut[index].y ||
                         node.pos.z != laidOut[index].z || node.vel.x != 0 || node.vel.y != 0 ||
                         node.vel.z != 0;
            }
        }
        EXPECT_EQ(moved, 0);
    }
}

}  // namespace
