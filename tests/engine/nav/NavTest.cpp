/*
 * Checks path finding over walkable surfaces and the agents that move on them, in a test world
 * stepped frame by frame. The fixture places floors and boxes as children of a surface object,
 * while agents and doors are objects of their own. Some tests ask NavMesh directly for paths or
 * nearest points; others give an agent a destination and follow it through frames, disabling,
 * warps, a closing door or a rebuilt surface. Walkable ground ends an agent's radius, 0.5, inside
 * a floor's edge and outside a box, and the expected positions include that margin.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacleBox.h"
#include "engine/kernel/Time.h"
#include "support/TestWorld.h"

using engine::NavFloor;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshHit;
using engine::NavMeshObstacle;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::NavMeshSurface;
using engine::NavObstacleBox;
using engine::Object;
using glm::vec3;

namespace {

// Leaves out height, because an agent may rest slightly above or below the floor; tests that care
// about height check y on its own.
float FlatDistance(const vec3& a, const vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class NavTest : public testing_support::WorldTest {
 protected:
  // A surface object; floors and boxes go below it.
  NavMeshSurface* MakeSurface(const char* name = "Room") {
    Object* o = Object::Create(name);
    // Floors and boxes are added after this component, and no test has to ask for the first build:
    // a query made straight after adding them already sees them. Later changes to the floors need
    // BuildNavMesh.
    return o->AddComponent<NavMeshSurface>();
  }
  // A floor slab whose top is at y = 0, spanning [x0, x1] x [z0, z1].
  NavFloor* AddFloor(NavMeshSurface* s, float x0, float x1, float z0, float z1) {
    Object* o = Object::Create("Floor", &s->object());
    // The slab is 0.2 thick and centred at -0.1, which puts its top at 0. For x from -10 to 10 the
    // centre is 0 and the size 20.
    o->transform().SetPosition(vec3((x0 + x1) * 0.5f, -0.1f, (z0 + z1) * 0.5f));
    auto* f = o->AddComponent<NavFloor>();
    f->size = vec3(x1 - x0, 0.2f, z1 - z0);
    return f;
  }
  NavObstacleBox* AddBox(NavMeshSurface* s, const vec3& center, const vec3& size) {
    Object* o = Object::Create("Box", &s->object());
    o->transform().SetPosition(center);
    auto* b = o->AddComponent<NavObstacleBox>();
    b->size = size;
    return b;
  }
  NavMeshAgent* MakeAgent(const vec3& at, const char* name = "Agent") {
    Object* o = Object::Create(name);
    // Positioned before the agent component is added, so the agent never exists at the origin
    // first.
    o->transform().SetPosition(at);
    return o->AddComponent<NavMeshAgent>();
  }
  // Steps until `done` holds or `seconds` of frames have passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
    // Counts 60 frames to the second, so 30 s allows 1800 frames.
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
      // Tested before stepping, so a condition that already holds runs no frame at all. The test
      // after the loop covers the last frame.
      if (done()) return true;
      Frames(1);
      if (each) each();
    }
    return done();
  }
  static constexpr float kInf = std::numeric_limits<float>::infinity();
};

// ---------------------------------------------------------------- walking

class NavWalkTest : public NavTest, public ::testing::WithParamInterface<float> {};

// A wall splits the room but for a gap at its right end; the agent must go round through the gap, never
// cut through the wall, and come to rest no farther than its stopping distance from the goal.
TEST_P(NavWalkTest, WalksAroundAWallAndStopsWithinStoppingDistance) {
  auto* room = MakeSurface();
  AddFloor(room, -10, 10, -10, 10);
  AddBox(room, vec3(-2, 0.5f, 0), vec3(16, 1, 1));  // x in [-10, 6], z in [-0.5, 0.5]
  auto* agent = MakeAgent(vec3(0, 0, -6));
  agent->stoppingDistance = GetParam();
  Frames(1);
  // Mirrors the start across the wall. A line touching the wall's corners at (6, -0.5) and (6,
  // 0.5) would measure 8.1 + 1 + 8.1 = 17.3 m; keeping a radius clear adds the rest.
  const vec3 goal(0, 0, 6);
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FALSE(agent->pathPending());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // Round the wall's end (a radius clear of it): about 17.7 m against the straight 12 m.
  EXPECT_NEAR(agent->remainingDistance(), 17.7f, 0.5f);

  bool cutThrough = false;
  float maxSpeed = 0;
  const bool settled = RunUntil(
      [&] {
        // Both halves are needed. Speed alone would hold before the agent has set off, and
        // distance alone would hold while it is still moving.
        return agent->remainingDistance() <= agent->stoppingDistance + 0.05f &&
               glm::length(agent->velocity()) < 1e-3f;
      },
      30.0f,
      [&] {
        const vec3 p = agent->transform().position();
        // The wall covers this whole area, so a position in it at the end of a frame means the
        // agent went through.
        if (p.x < 6.0f && std::abs(p.z) < 0.5f) cutThrough = true;
        maxSpeed = std::max(maxSpeed, glm::length(agent->velocity()));
      });
  ASSERT_TRUE(settled) << "at " << agent->transform().position().x << "," << agent->transform().position().z;
  EXPECT_FALSE(cutThrough);
  EXPECT_LE(maxSpeed, agent->speed * 1.01f);
  const vec3 p = agent->transform().position();
  EXPECT_LE(FlatDistance(p, goal), agent->stoppingDistance + 0.05f);
  // The agent must not walk on to the goal either: with a stopping distance of 2 it has to rest
  // more than 1 away. At 0 there is no such lower limit to check.
  if (agent->stoppingDistance > 0.2f) {
    EXPECT_GT(FlatDistance(p, goal), agent->stoppingDistance * 0.5f);
  }
  EXPECT_NEAR(p.y, 0.0f, 0.1f);
  // It stays put.
  Frames(30);
  EXPECT_LE(FlatDistance(agent->transform().position(), p), 1e-3f);
}

// 0 asks for arrival at the goal itself; 0.5 and 2 ask the agent to stop short of it.
INSTANTIATE_TEST_SUITE_P(StoppingDistances, NavWalkTest, ::testing::Values(0.0f, 0.5f, 2.0f));

TEST_F(NavTest, AgentsMoveOnScaledTimeAndTurnToTheirHeading) {
  auto* room = MakeSurface();
  AddFloor(room, -10, 10, -10, 10);
  auto* agent = MakeAgent(vec3(-5, 0, 0));
  // Turns so fast that the facing has settled long before the 30 frames are over.
  agent->angularSpeed = 3600;
  Frames(1);
  ASSERT_TRUE(agent->SetDestination(vec3(5, 0, 0)));
  // The destination is already set, so only the time scale holds the agent in place. The same 30
  // frames at scale 1 must then carry it more than half a unit.
  engine::Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(agent->transform().position().x, -5.0f, 1e-3f);
  engine::Time::SetTimeScale(1);
  Frames(30);
  const vec3 p = agent->transform().position();
  EXPECT_GT(p.x, -4.5f);
  EXPECT_GT(agent->velocity().x, 0.5f);
  EXPECT_NEAR(agent->transform().forward().x, 1.0f, 0.05f);  // facing +x
}

TEST_F(NavTest, SpeedIsWritableWhileDisabledAndAppliesOnceEnabled) {
  auto* room = MakeSurface();
  AddFloor(room, -20, 20, -5, 5);
  auto* agent = MakeAgent(vec3(-15, 0, 0));
  // Makes the time spent speeding up negligible: 60 frames at speed 1 then cover about 1 unit,
  // from -15 to -14.
  agent->acceleration = 1000;
  agent->SetEnabled(false);
  agent->speed = 1.0f;
  EXPECT_FALSE(agent->SetDestination(vec3(15, 0, 0)));  // not on a surface while disabled
  agent->SetEnabled(true);
  Frames(1);
  ASSERT_TRUE(agent->SetDestination(vec3(15, 0, 0)));
  Frames(60);
  EXPECT_NEAR(agent->transform().position().x, -14.0f, 0.1f);
}

TEST_F(NavTest, CrowdedAgentsKeepApart) {
  auto* room = MakeSurface();
  AddFloor(room, -10, 10, -10, 10);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 6; ++i) agents.push_back(MakeAgent(vec3(-6.0f + static_cast<float>(i) * 2.0f, 0, -6)));
  Frames(1);
  // All six agents, which start 2 apart, head for one point, so only their avoidance of each other
  // can keep them from stacking up there.
  for (auto* a : agents) ASSERT_TRUE(a->SetDestination(vec3(0, 0, 4)));
  Frames(8 * 60);
  float closest = 1e9f;
  for (size_t i = 0; i < agents.size(); ++i)
    for (size_t j = i + 1; j < agents.size(); ++j)
      closest = std::min(closest,
                         FlatDistance(agents[i]->transform().position(), agents[j]->transform().position()));
  EXPECT_GT(closest, 0.5f);  // not stacked on one point
  // Six agents cannot all stand on the goal, so each may end up to 3 away from it.
  for (auto* a : agents) EXPECT_LT(FlatDistance(a->transform().position(), vec3(0, 0, 4)), 3.0f);
}

// Same scene, same requests: the same positions to the last bit, so recorded runs replay.
TEST_F(NavTest, ACrowdMovesTheSameWayEveryRun) {
  // Builds the whole scene itself, so that both runs start from the same state. Without the
  // Relaunch between them, the second run would add its room and agents to those of the first.
  auto run = [this] {
    auto* room = MakeSurface();
    AddFloor(room, -10, 10, -10, 10);
    AddBox(room, vec3(0, 0.5f, 0), vec3(4, 1, 1));
    std::vector<NavMeshAgent*> agents;
    // Three rows of four, 1.1 apart: x runs from -8 to -4.7 and z from -8 to -5.8.
    for (int i = 0; i < 12; ++i)
      agents.push_back(MakeAgent(
          vec3(-8.0f + static_cast<float>(i % 4) * 1.1f, 0, -8.0f + static_cast<float>(i / 4) * 1.1f)));
    Frames(1);
    std::vector<vec3> out;
    for (int f = 0; f < 240; ++f) {
      // One agent per frame gets a new goal, in turn, so each is redirected every 12 frames, 20
      // times in all. The goals sweep between x = -6 and 6 behind the box.
      agents[static_cast<size_t>(f % 12)]->SetDestination(
          vec3(std::sin(static_cast<float>(f) * 0.1f) * 6, 0, 6));
      Frames(1);
    }
    for (auto* a : agents) out.push_back(a->transform().position());
    return out;
  };
  const std::vector<vec3> first = run();
  Relaunch();
  // Compared without tolerance, as any small difference would grow over a longer recording.
  EXPECT_EQ(run(), first);
}

// ---------------------------------------------------------------- paths

TEST_F(NavTest, NoPathMeansInfiniteRemainingDistanceAndKeepsTheOldPath) {
  auto* room = MakeSurface();
  AddFloor(room, -10, 10, -10, 10);
  auto* agent = MakeAgent(vec3(0, 0, 0));
  Frames(1);
  EXPECT_FALSE(agent->hasPath());
  // Infinity and not 0, so that a test such as remainingDistance() <= stoppingDistance does not
  // take an agent without a path for one that has arrived.
  EXPECT_EQ(agent->remainingDistance(), kInf);

  // 50 units past the floor's edge in both x and z, too far for a nearby walkable point to stand
  // in for it.
  const vec3 nowhere(60, 0, 60);
  NavMeshPath path;
  // A failed calculation leaves the path invalid and without corners, and SetPath refuses such a
  // path.
  EXPECT_FALSE(agent->CalculatePath(nowhere, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners().empty());
  EXPECT_FALSE(agent->SetPath(path));
  EXPECT_FALSE(agent->SetDestination(nowhere));
  EXPECT_EQ(agent->remainingDistance(), kInf);

  // Reuses the path object of the failed call; a successful one replaces both its status and its
  // corners.
  ASSERT_TRUE(agent->CalculatePath(vec3(6, 0, 0), path));
  EXPECT_FALSE(agent->hasPath());  // calculating does not apply
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners().size(), 2u);
  EXPECT_NEAR(path.Length(), 6.0f, 0.1f);
  ASSERT_TRUE(agent->SetPath(path));
  const float before = agent->remainingDistance();
  EXPECT_NEAR(before, 6.0f, 0.1f);

  NavMeshPath none;
  EXPECT_FALSE(agent->CalculatePath(nowhere, none));
  EXPECT_FALSE(agent->SetPath(none));
  // After these refused requests the agent still has its path, with the same distance left and the
  // same destination.
  EXPECT_FALSE(agent->SetDestination(nowhere));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_FLOAT_EQ(agent->remainingDistance(), before);
  EXPECT_NEAR(agent->destination().x, 6.0f, 0.1f);

  agent->ResetPath();
  EXPECT_EQ(agent->remainingDistance(), kInf);
}

TEST_F(NavTest, DisabledAgentRefusesPathsAndDropsItsPath) {
  auto* room = MakeSurface();
  AddFloor(room, -10, 10, -10, 10);
  auto* agent = MakeAgent(vec3(0, 0, 0));
  Frames(1);
  ASSERT_TRUE(agent->SetDestination(vec3(5, 0, 0)));
  // Takes effect at once: the path is gone and the agent is off the surface before another frame
  // runs.
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->remainingDistance(), kInf);
  NavMeshPath path;
  EXPECT_FALSE(agent->CalculatePath(vec3(5, 0, 0), path));
  // The static query needs no agent, so it still yields a valid path. That shows SetPath refuses
  // below because the agent is disabled and not because the path is bad.
  ASSERT_TRUE(NavMesh::CalculatePath(vec3(0, 0, 0), vec3(5, 0, 0), path));
  EXPECT_FALSE(agent->SetPath(path));
  const vec3 p = agent->transform().position();
  Frames(30);
  EXPECT_EQ(agent->transform().position(), p);
}

// Two rooms joined by a corridor with a door in it.
class NavDoorTest : public NavTest {
 protected:
  void SetUp() override {
    room = MakeSurface();
    AddFloor(room, -6, 6, -12, -2);
    // The corridor overlaps each room by 0.01 so that the floors join. It is 2 wide, and a margin
    // of 0.5 on both sides leaves about 1 to walk on.
    AddFloor(room, -1, 1, -2.01f, 2.01f);
    AddFloor(room, -6, 6, 2, 12);
    Object* o = Object::Create("Door");
    o->transform().SetPosition(vec3(0, 1, 0));
    door = o->AddComponent<NavMeshObstacle>();
    // 2.5 wide against the corridor's 2, so the door closes it from side to side.
    door->size = vec3(2.5f, 2, 0.3f);
    Frames(1);
  }
  NavMeshPathStatus Status() {
    NavMeshPath path;
    // The result is not checked, because a closed door still gives a path, a partial one. Only the
    // status tells the two cases apart.
    NavMesh::CalculatePath(vec3(0, 0, -8), vec3(0, 0, 8), path);
    return path.status();
  }
  NavMeshSurface* room = nullptr;
  NavMeshObstacle* door = nullptr;
};

TEST_F(NavDoorTest, ACarvingDoorClosesAndReopensTheCorridor) {
  EXPECT_EQ(Status(), NavMeshPathStatus::PathPartial);
  door->SetEnabled(false);
  EXPECT_EQ(Status(), NavMeshPathStatus::PathComplete);  // applied at once, no frame needed
  door->object().SetActive(true);
  door->SetEnabled(true);
  EXPECT_EQ(Status(), NavMeshPathStatus::PathPartial);
  // The obstacle stays enabled but no longer cuts the surface, so the path is complete again.
  door->carving = false;
  EXPECT_EQ(Status(), NavMeshPathStatus::PathComplete);
  door->carving = true;
  EXPECT_EQ(Status(), NavMeshPathStatus::PathPartial);
  // Sliding the door aside opens the way; back again closes it.
  door->transform().SetPosition(vec3(3, 1, 0));
  // At x = 3 the door covers 1.75 to 4.25, clear of the corridor, which ends at x = 1.
  EXPECT_EQ(Status(), NavMeshPathStatus::PathComplete);
  door->transform().SetPosition(vec3(0, 1, 0));
  EXPECT_EQ(Status(), NavMeshPathStatus::PathPartial);
  door->object().SetActive(false);
  EXPECT_EQ(Status(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavDoorTest, AgentsRepathWhenTheDoorCloses) {
  // Opened before the destination is set, so that the agent starts out on a complete path and has
  // to change it on the way.
  door->SetEnabled(false);
  auto* agent = MakeAgent(vec3(0, 0, -10));
  Frames(1);
  ASSERT_TRUE(agent->SetDestination(vec3(0, 0, 8)));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  Frames(30);  // on its way, still in the first room
  ASSERT_LT(agent->transform().position().z, -3.0f);
  door->SetEnabled(true);
  bool crossed = false;
  // The condition never holds, so this runs the full 6 s and looks at the agent after every frame.
  // The door's near face is at z = -0.15, so an agent beyond -0.3 would be touching it or past it.
  RunUntil([&] { return false; }, 6.0f, [&] { crossed |= agent->transform().position().z > -0.3f; });
  EXPECT_FALSE(crossed);
  // SetDestination was not called again; the agent noticed the closed door and replaced its path
  // by itself.
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);  // waits at the door

  // Again no new request is made. The agent has kept its destination and must find the complete
  // path once the door is open.
  door->SetEnabled(false);
  EXPECT_TRUE(
      RunUntil([&] { return FlatDistance(agent->transform().position(), vec3(0, 0, 8)) < 0.05f; }, 10.0f))
      << agent->transform().position().x << "," << agent->transform().position().z << " status "
      << static_cast<int>(agent->pathStatus()) << " left " << agent->remainingDistance();
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
}

// ---------------------------------------------------------------- placing

TEST_F(NavTest, WarpMovesToTheNearestWalkablePointAndDropsThePath) {
  auto* room = MakeSurface();
  AddFloor(room, -10, 10, -10, 10);
  auto* agent = MakeAgent(vec3(0, 0, 0));
  Frames(1);
  ASSERT_TRUE(agent->SetDestination(vec3(-8, 0, -8)));
  Frames(10);

  // The target is 0.5 above the floor; the agent lands on the floor below it.
  EXPECT_TRUE(agent->Warp(vec3(5, 0.5f, 5)));
  vec3 p = agent->transform().position();
  EXPECT_NEAR(p.x, 5.0f, 0.05f);
  EXPECT_NEAR(p.z, 5.0f, 0.05f);
  EXPECT_NEAR(p.y, 0.0f, 0.1f);
  EXPECT_FALSE(agent->hasPath());
  // These frames would carry the agent away if it still followed the path it had before the warp.
  Frames(10);
  EXPECT_LE(FlatDistance(agent->transform().position(), p), 1e-3f);

  // Too far from any walkable ground: the warp is refused and the agent stays where it was.
  EXPECT_FALSE(agent->Warp(vec3(80, 0, 80)));
  EXPECT_LE(FlatDistance(agent->transform().position(), p), 1e-3f);

  agent->SetEnabled(false);
  // Works on a disabled agent too, unlike SetDestination.
  EXPECT_TRUE(agent->Warp(vec3(-3, 0, 2)));
  p = agent->transform().position();
  EXPECT_NEAR(p.x, -3.0f, 0.05f);
  EXPECT_NEAR(p.z, 2.0f, 0.05f);
}

TEST_F(NavTest, ReenablingAfterBeingPushedOffTheSurfaceSnapsBack) {
  auto* room = MakeSurface();
  AddFloor(room, -10, 10, -10, 10);
  // The box covers z from 4 to 6, so with the margin the nearest free ground from z = 5.2 is at
  // 6.5, 1.3 away. The other side, at 3.5, is 1.7 away.
  AddBox(room, vec3(0, 0.5f, 5), vec3(2, 1, 2));
  auto* agent = MakeAgent(vec3(8, 0, 0));
  Frames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  struct Case {
    vec3 pushedTo;
    vec3 expected;
  };
  const Case cases[] = {
      {vec3(12, 0.3f, 0), vec3(9.5f, 0, 0)},  // over the edge: back to the edge, a radius in
      {vec3(0, 0, 5.2f), vec3(0, 0, 6.5f)},   // into a prop: out on its near side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pushedTo.x);
    agent->SetEnabled(false);
    agent->transform().SetPosition(c.pushedTo);
    Frames(3);
    EXPECT_EQ(agent->transform().position(), c.pushedTo);  // a disabled agent leaves its object alone
    agent->SetEnabled(true);
    // Checked without running a frame: the snap back happens within SetEnabled.
    EXPECT_TRUE(agent->isOnNavMesh());
    const vec3 p = agent->transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 0.2f);
    EXPECT_NEAR(p.z, c.expected.z, 0.2f);
    EXPECT_NEAR(p.y, 0.0f, 0.1f);
    // Shows that the agent can be used again. The path does not disturb the next case, which
    // disables the agent first and so drops it.
    EXPECT_TRUE(agent->SetDestination(vec3(-5, 0, -5)));
  }
}

TEST_F(NavTest, SamplePositionFindsTheNearestWalkablePointWithinReach) {
  auto* room = MakeSurface();
  AddFloor(room, -10, 10, -10, 10);
  AddBox(room, vec3(0, 0.5f, 0), vec3(2, 1, 2));
  struct Case {
    const char* what;
    vec3 point;
    float maxDistance;
    int mask;
    bool hit;
    vec3 expected;
  };
  // From (12, 0, 0) the nearest walkable point is x = 9.5, 2.5 away: a reach of 3 finds it and a
  // reach of 1 does not. From (0.8, 0, 0) it is x = 1.5, the box's side at 1 plus the margin, 0.7
  // away.
  const Case cases[] = {
      {"on the floor", vec3(5, 0.5f, 5), 1.0f, NavMesh::AllAreas, true, vec3(5, 0, 5)},
      {"first area only", vec3(5, 0, 5), 1.0f, 1, true, vec3(5, 0, 5)},
      {"no area", vec3(5, 0, 5), 1.0f, 0, false, vec3(0)},
      {"beyond the edge, in reach", vec3(12, 0, 0), 3.0f, NavMesh::AllAreas, true, vec3(9.5f, 0, 0)},
      {"beyond the edge, out of reach", vec3(12, 0, 0), 1.0f, NavMesh::AllAreas, false, vec3(0)},
      {"inside a prop", vec3(0.8f, 0, 0), 2.0f, NavMesh::AllAreas, true, vec3(1.5f, 0, 0)},
      {"far above", vec3(5, 9, 5), 2.0f, NavMesh::AllAreas, false, vec3(0)},
      {"negative reach", vec3(5, 0, 5), -1.0f, NavMesh::AllAreas, false, vec3(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.mask), c.hit);
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.2f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    // The distance includes height, so the point 0.5 above the floor reports about 0.5 although it
    // lies straight over its hit.
    EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    // Reports the area of the point found and not the mask asked for, so a search of all areas
    // gives 1 here as well.
    EXPECT_EQ(hit.mask, 1);
  }
}

TEST_F(NavTest, OnlyActiveSurfacesAreUsed) {
  auto* left = MakeSurface("Left");
  AddFloor(left, -20, -10, -5, 5);
  auto* right = MakeSurface("Right");
  AddFloor(right, 10, 20, -5, 5);
  right->object().SetActive(false);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition(vec3(-15, 0, 0), hit, 1, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition(vec3(15, 0, 0), hit, 1, NavMesh::AllAreas));

  // Stands where the inactive surface has its floor. The agent is still created, but stays off the
  // surface and logs a warning.
  auto* agent = MakeAgent(vec3(15, 0, 0));
  Frames(1);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(log().Contains("not close enough"));

  left->object().SetActive(false);
  right->object().SetActive(true);
  EXPECT_FALSE(NavMesh::SamplePosition(vec3(-15, 0, 0), hit, 1, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition(vec3(15, 0, 0), hit, 1, NavMesh::AllAreas));
  // One frame is enough for the waiting agent to join the surface that has become active; it need
  // not be enabled again or moved.
  Frames(1);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination(vec3(18, 0, 0)));
}

TEST_F(NavTest, RebuildPicksUpChangedFloorsAndAgentsFollow) {
  auto* room = MakeSurface();
  AddFloor(room, -10, 10, -5, 5);
  auto* agent = MakeAgent(vec3(0, 0, 0));
  Frames(1);
  NavMeshPath path;
  // The goal is still off the floor, so a refusal or a partial path are both accepted; only a
  // complete path would be wrong.
  EXPECT_FALSE(NavMesh::CalculatePath(vec3(0, 0, 0), vec3(25, 0, 0), path) &&
               path.status() == NavMeshPathStatus::PathComplete);
  // Meets the old floor at x = 10, so the two form one walkable strip once the surface is rebuilt.
  AddFloor(room, 10, 30, -5, 5);
  EXPECT_TRUE(room->BuildNavMesh());
  ASSERT_TRUE(NavMesh::CalculatePath(vec3(0, 0, 0), vec3(25, 0, 0), path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  // No frame is run after the rebuild, so the agent has to be on the new surface already.
  EXPECT_TRUE(agent->SetDestination(vec3(25, 0, 0)));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);

  // Nothing walkable left: the build fails with a reason and agents are off the surface.
  for (auto* f : room->object().GetComponentsInChildren<NavFloor>()) f->SetEnabled(false);
  EXPECT_FALSE(room->BuildNavMesh());
  EXPECT_TRUE(log().Contains("no walkable floor"));
  // A failed build does not leave the previous surface in use: the agent is off it, and queries
  // over the old floor fail too.
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(NavMesh::CalculatePath(vec3(0, 0, 0), vec3(5, 0, 0), path));
}

}  // namespace
