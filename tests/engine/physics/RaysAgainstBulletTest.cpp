// Our rays, checked against an answer worked out independently: the collision library's own ray test over
// the same scene, built straight from the colliders' settings, for every kind of shape.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "LibraryScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/kernel/Paths.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::LibraryScene;
using testing_support::LibraryShape;

namespace {

enum class Kind { Sphere, Capsule, Box, Mesh };

class RaysAgainstBulletTest : public testing_support::WorldTest, public ::testing::WithParamInterface<Kind> {
 protected:
  RaysAgainstBulletTest() { Paths::SetContentPath(content_.path()); }
  testing_support::TempDir content_;
};

TEST_P(RaysAgainstBulletTest, NearestHitAndDistanceAgreeOnRandomRays) {
  std::mt19937 rng(1234 + static_cast<int>(GetParam()));
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), spread(-6.0f, 6.0f);
  auto randomRotation = [&] {
    return glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng)) + glm::quat(1e-3f, 0, 0, 0));
  };

  LibraryScene library;
  std::vector<Collider*> ours;
  for (int i = 0; i < 40; ++i) {
    const glm::vec3 position = glm::vec3(spread(rng), spread(rng), spread(rng)) * 0.8f;
    const glm::vec3 center = glm::vec3(unit(rng), unit(rng), unit(rng)) * 0.5f;
    Object* o = Object::Create("shape" + std::to_string(i));
    o->transform().SetPosition(position);
    o->transform().SetRotation(randomRotation());
    // The library's shape is made from the collider's settings, not from what we make of them.
    LibraryShape s;
    s.rotation = o->transform().rotation();
    s.center = position + s.rotation * center;
    if (GetParam() == Kind::Sphere) {
      auto* c = o->AddComponent<SphereCollider>();
      c->center = center;
      c->radius = s.radius = 0.3f + 0.7f * (unit(rng) + 1.0f);
      ours.push_back(c);
    } else if (GetParam() == Kind::Capsule) {
      auto* c = o->AddComponent<CapsuleCollider>();
      c->center = center;
      c->radius = s.radius = 0.2f + 0.3f * (unit(rng) + 1.0f);
      c->height = 2 * s.radius + 0.5f + 1.5f * (unit(rng) + 1.0f);
      c->direction = s.axis = i % 3;
      s.kind = LibraryShape::Capsule;
      s.core = c->height - 2 * s.radius;
      ours.push_back(c);
    } else {
      const glm::vec3 size = glm::vec3(0.3f) + glm::vec3(unit(rng) + 1, unit(rng) + 1, unit(rng) + 1) * 1.2f;
      auto boxLike = [&](auto* c) {
        c->center = center;
        c->size = size;
        return c;
      };
      if (GetParam() == Kind::Box)
        ours.push_back(boxLike(o->AddComponent<BoxCollider>()));
      else
        ours.push_back(boxLike(o->AddComponent<MeshCollider>()));
      s.kind = LibraryShape::Box;
      s.halfExtents = size * 0.5f;
    }
    library.Add(s);
  }
  Frames(1);

  // The library finds a hit to within about a millimetre of the surface. A ray is judged only where the
  // library's answer stands firm: rays beside it, a centimetre off, all miss, or all hit the same
  // collider not far from where it does (not past an edge or along a surface it barely touches); how far
  // their distances spread widens the distance allowed.
  constexpr float kLength = 30.0f, kBeside = 0.01f, kTolerance = 0.003f, kJump = 0.25f;
  int hits = 0, rays = 0, judged = 0, mismatches = 0;
  while (rays < 2000) {
    const glm::vec3 from(spread(rng), spread(rng), spread(rng));
    if (library.Crowded(from, 0.05f)) continue;
    const glm::vec3 dir = glm::normalize(glm::vec3(unit(rng), unit(rng), unit(rng)) + glm::vec3(0, 1e-4f, 0));
    ++rays;
    const LibraryScene::RayAnswer want = library.Ray(from, dir, kLength);
    const glm::vec3 u =
        glm::normalize(glm::cross(dir, std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 v = glm::cross(dir, u);
    bool firm = true;
    float allowed = kTolerance;
    for (const glm::vec3& side : {u, -u, v, -v}) {
      const LibraryScene::RayAnswer beside = library.Ray(from + side * kBeside, dir, kLength);
      const float jump = want.nearest >= 0 ? std::abs(beside.distance - want.distance) : 0.0f;
      firm = firm && beside.nearest == want.nearest && jump <= kJump;
      allowed = std::max(allowed, kTolerance + jump);
    }
    if (!firm) continue;
    ++judged;

    RaycastHit hit;
    const bool got = Physics::Raycast(from, dir, hit, kLength);
    const int gotIndex =
        got ? static_cast<int>(std::find(ours.begin(), ours.end(), hit.collider) - ours.begin()) : -1;
    bool agree = true;
    if (want.nearest < 0 || !got) {
      agree = want.nearest < 0 && !got;
    } else {
      agree = std::abs(hit.distance - want.distance) <= allowed &&
              (gotIndex == want.nearest || want.runnerUp - want.distance <= allowed);
      ++hits;
    }
    if (!agree && ++mismatches <= 5)
      ADD_FAILURE() << "ray from (" << from.x << ", " << from.y << ", " << from.z << ") along (" << dir.x
                    << ", " << dir.y << ", " << dir.z << "): library " << want.nearest << " at "
                    << want.distance << ", ours " << gotIndex << " at " << (got ? hit.distance : -1.0f);
  }
  EXPECT_EQ(mismatches, 0) << "of " << judged << " rays judged";
  // Enough firm answers, and enough hits among them, for the comparison to mean something.
  EXPECT_GT(judged, rays * 9 / 10);
  EXPECT_GT(hits, judged / 5);
}

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  static const char* const names[] = {"Sphere", "Capsule", "Box", "Mesh"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryShape, RaysAgainstBulletTest,
                         ::testing::Values(Kind::Sphere, Kind::Capsule, Kind::Box, Kind::Mesh), KindName);

}  // namespace
