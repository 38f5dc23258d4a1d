// Our own test of whether two shapes touch (spheres and capsules against anything), checked against the
// collision library's contact test on the same shapes.
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "LibraryScene.h"
#include "engine/physics/NarrowPhase.h"

using engine::NarrowPhase;
using engine::ShapeGeometry;
using engine::ShapeKind;
using testing_support::LibraryScene;
using testing_support::LibraryShape;

namespace {

struct Pairing {
  ShapeKind a, b;
};

class ContactsAgainstBulletTest : public ::testing::TestWithParam<Pairing> {};

TEST_P(ContactsAgainstBulletTest, TouchAndNormalAgreeOnRandomPairs) {
  std::mt19937 rng(99 + 3 * static_cast<int>(GetParam().a) + static_cast<int>(GetParam().b));
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.2f, 1.0f);
  auto random = [&](ShapeKind kind, const glm::vec3& center, ShapeGeometry& g, LibraryShape& s) {
    g.kind = kind;
    g.center = s.center = center;
    g.rotation = s.rotation =
        glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng)) + glm::quat(1e-3f, 0, 0, 0));
    if (kind == ShapeKind::Box) {
      g.halfExtents = s.halfExtents = glm::vec3(size(rng), size(rng), size(rng));
      s.kind = LibraryShape::Box;
    } else {
      g.radius = s.radius = size(rng) * 0.7f;
      if (kind == ShapeKind::Capsule) {
        g.halfSegment = size(rng);
        g.axis = s.axis = static_cast<int>(rng() % 3);
        s.core = 2 * g.halfSegment;
        s.kind = LibraryShape::Capsule;
      }
    }
  };

  LibraryScene library;
  const int ia = library.Add({}), ib = library.Add({});
  // The library measures gaps to a fraction of a millimetre; pairs closer than this to just touching are
  // not judged (ours count as touching up to two millimetres apart). Where the two barely overlap, the way
  // out is plain and both must see it alike.
  constexpr float kUnsure = 0.005f, kShallow = 0.05f;
  int judged = 0, touching = 0, mismatches = 0;
  for (int trial = 0; trial < 1000; ++trial) {
    ShapeGeometry a, b;
    LibraryShape sa, sb;
    random(GetParam().b, glm::vec3(0.0f), b, sb);
    random(GetParam().a, glm::vec3(unit(rng), unit(rng), unit(rng)) * 1.2f, a, sa);
    library.Set(ia, sa);
    library.Set(ib, sb);
    float gap = 0.0f;
    glm::vec3 normal(0.0f);
    const bool near = library.Gap(ia, ib, gap, normal);
    glm::vec3 point, ourNormal;
    const bool ours = NarrowPhase::Touch(a, b, point, ourNormal);
    const bool touch = near && gap < -kUnsure;
    bool apart = false;
    if (!touch && (!near || gap > 0.0f)) {
      // Some of the library's algorithms say nothing of a gap, only that there is one: grown a little, the
      // first shape must still keep clear.
      LibraryShape grown = sa;
      grown.radius += kUnsure;
      grown.halfExtents += glm::vec3(kUnsure);
      library.Set(ia, grown);
      float grownGap = 0.0f;
      glm::vec3 unused;
      apart = !library.Gap(ia, ib, grownGap, unused) || grownGap > 0.0f;
    }
    if (!touch && !apart) continue;
    ++judged;
    bool agree = ours == touch;
    if (touch) {
      ++touching;
      if (agree && gap > -kShallow) agree = glm::dot(ourNormal, normal) > 0.95f;
    }
    if (!agree && ++mismatches <= 5)
      ADD_FAILURE() << "trial " << trial << ": library " << (near ? std::to_string(gap) : "apart")
                    << " normal (" << normal.x << ", " << normal.y << ", " << normal.z << "), ours " << ours
                    << " normal (" << ourNormal.x << ", " << ourNormal.y << ", " << ourNormal.z << ")";
  }
  EXPECT_EQ(mismatches, 0) << "of " << judged << " pairs judged";
  EXPECT_GT(judged, 950);
  EXPECT_GT(touching, judged / 5);
}

std::string PairingName(const ::testing::TestParamInfo<Pairing>& info) {
  static const char* const names[] = {"Sphere", "Capsule", "Box"};
  return std::string(names[static_cast<int>(info.param.a)]) + names[static_cast<int>(info.param.b)];
}

INSTANTIATE_TEST_SUITE_P(RoundAgainstEveryShape, ContactsAgainstBulletTest,
                         ::testing::Values(Pairing{ShapeKind::Sphere, ShapeKind::Sphere},
                                           Pairing{ShapeKind::Sphere, ShapeKind::Capsule},
                                           Pairing{ShapeKind::Sphere, ShapeKind::Box},
                                           Pairing{ShapeKind::Capsule, ShapeKind::Capsule},
                                           Pairing{ShapeKind::Capsule, ShapeKind::Box},
                                           Pairing{ShapeKind::Box, ShapeKind::Capsule}),
                         PairingName);

}  // namespace
