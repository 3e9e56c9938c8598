/*
 * Covers the node tree without reading pixels: drawing order, the mapping between local and world
 * points, and the enter and exit events. The order and event cases attach nodes that write to a
 * shared log under a running scene, then compare the log's exact sequence. The placement cases use
 * nodes outside any scene and check computed coordinates.
 */
#include <gtest/gtest.h>

#include "core_support.h"

namespace engine::testing {
namespace {

class NodeTest : public CoreTest {};

TEST_F(NodeTest, DrawsNegativeZFirstThenItselfThenTheRestInArrivalOrder) {
    RefPtr<Scene> scene = runScene();
    RefPtr<Node> parent = MakeRef<LoggingNode>("parent", &log);
    scene->addChild(parent);
    parent->addChild(MakeRef<LoggingNode>("z1", &log), 1);
    parent->addChild(MakeRef<LoggingNode>("z0 first", &log), 0);
    parent->addChild(MakeRef<LoggingNode>("z-2", &log), -2);
    parent->addChild(MakeRef<LoggingNode>("z0 second", &log), 0);
    RefPtr<Node> moved = MakeRef<LoggingNode>("z-1 moved", &log);
    parent->addChild(moved, 5, 42);
    // The node arrived last with z 5; moving it to -1 must carry it past its siblings and in front
    // of the parent's own drawing.
    parent->reorderChild(parent->childByTag(42), -1);
    // Joining a running scene logs enter events, which would otherwise precede the drawing
    // entries.
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"z-2", "z-1 moved", "parent", "z0 first", "z0 second", "z1"}));
}

struct PlacementCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scale;
    float rotation;
    bool ignoreAnchor;
    Vec2 local;
    Vec2 world;
};

TEST_F(NodeTest, PlacementCarriesPointsIntoTheParent) {
    // World is position plus the turned and scaled offset from the anchor. Scaled case: 100 - 0.5
    // × 20 × 2 = 80. Turned case: (10, 0) becomes (0, -10), giving (100, 90). Last case: the
    // centre (320, 512) stays put, so the corner moves to 320 - 0.5 × 320 = 160.
    const PlacementCase cases[] = {
        {"anchored centre", {100, 100}, {0.5f, 0.5f}, {20, 10}, 1, 0, false, {0, 0}, {90, 95}},
        {"scaled about its anchor", {100, 100}, {0.5f, 0.5f}, {20, 10}, 2, 0, false, {0, 0}, {80, 90}},
        {"turned clockwise", {100, 100}, {0, 0}, {20, 10}, 1, 90, false, {10, 0}, {100, 90}},
        {"layer: corner at its position", {5, 7}, {0.5f, 0.5f}, {640, 1024}, 1, 0, true, {0, 0}, {5, 7}},
        {"layer scaled about its centre",
         {0, 0},
         {0.5f, 0.5f},
         {640, 1024},
         0.5f,
         0,
         true,
         {0, 0},
         {160, 256}},
    };
    for (const PlacementCase& c : cases) {
        RefPtr<Node> node = Node::create();
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scale);
        node->setRotation(c.rotation);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        const Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3) << c.what;
        EXPECT_NEAR(world.y, c.world.y, 1e-3) << c.what;
        // Taking the result back checks the inverse transform against the same row.
        const Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.what;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.what;
    }
}

TEST_F(NodeTest, NestedTransformsCompose) {
    RefPtr<Node> outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    RefPtr<Node> inner = Node::create();
    inner->setPosition(10, 0);
    inner->setRotation(180);
    outer->addChild(inner);
    // The inner transform must apply before the outer one; in the opposite order the point would
    // end at (-100, -50).
    const Vec2 p = inner->convertToWorldSpace({5, 0});
    EXPECT_NEAR(p.x, 110, 1e-3);  // 100 + 2 × (10 − 5)
    EXPECT_NEAR(p.y, 50, 1e-3);
}

TEST_F(NodeTest, LeavingTheRunningTreeExitsEveryDescendantOnce) {
    RefPtr<Scene> scene = runScene();
    RefPtr<Node> a = MakeRef<LoggingNode>("a", &log);
    // Added while "a" is still outside the running tree, so this logs nothing; both nodes enter
    // together on the next line.
    a->addChild(MakeRef<LoggingNode>("b", &log));
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "b enter", "a entered", "b entered"}));
    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"a exit", "b exit"}));
    // The child stays attached to "a" but has stopped running along with it.
    EXPECT_FALSE(a->children()[0]->isRunning());
    EXPECT_EQ(a->parent(), nullptr);
}

}  // namespace
}  // namespace engine::testing
