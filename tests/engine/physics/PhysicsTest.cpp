// The collision world as the game leans on it: contact and trigger events and who gets them, queries and
// their order, layers, fast projectiles and the falling prop.
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/kernel/Paths.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Writes every event its object receives into a shared trace, and may act on a contact.
class PhysicsProbe : public Component {
  ENGINE_TYPE(PhysicsProbe)
 public:
  std::vector<std::string>* trace = nullptr;
  std::function<void(PhysicsProbe&)> onContact;
  std::vector<Contact> contacts;

  void OnContactEnter(const Contact& c) override {
    // Stored and traced before the callback runs, so the callback can read contacts.back() and the
    // line is kept even if it destroys this object.
    contacts.push_back(c);
    Write(" contact " + c.collider->name());
    if (onContact) onContact(*this);
  }
  void OnTriggerEnter(Collider& other) override { Write(" enter " + other.name()); }
  void OnTriggerExit(Collider& other) override { Write(" exit " + other.name()); }

 private:
  // Lines read receiver, event, other: "bullet contact enemy" is the bullet's side of that touch.
  void Write(const std::string& what) {
    if (trace) trace->push_back(name() + what);
  }
};
ENGINE_REGISTER(PhysicsProbe, Component, "PhysicsProbe")

// Flies along +Z at a fixed speed, by MovePosition in the fixed step or by its transform every frame.
class Flier : public Component {
  ENGINE_TYPE(Flier)
 public:
  float speed = 0.0f;
  bool byBody = true;
  // At speed 60 this is 60 * 0.02 = 1.2 m per fixed step; OnUpdate below covers 1 m per frame for
  // the same speed.
  void OnFixedUpdate() override {
    if (byBody)
      GetComponent<Rigidbody>()->MovePosition(transform().position() + glm::vec3(0, 0, speed * 0.02f));
  }
  void OnUpdate() override {
    if (!byBody) transform().Translate(glm::vec3(0, 0, speed * (1.0f / 60.0f)), Space::World);
  }
};
ENGINE_REGISTER(Flier, Component, "Flier")

class PhysicsTest : public testing_support::WorldTest {
 protected:
  PhysicsTest() {
    // An empty content folder: the matrix starts with everything colliding whatever the game's content says.
    // The settings are read when a world is made.
    Paths::SetContentPath(content_.path());
    Relaunch();
  }

  // The order in which a test calls this and the helpers below is the creation order that the
  // expected event and overlap lists depend on.
  Object* Make(const std::string& name, const glm::vec3& at, int layer = 0) {
    Object* o = Object::Create(name);
    o->transform().SetPosition(at);
    o->SetLayer(layer);
    o->AddComponent<PhysicsProbe>()->trace = &trace;
    return o;
  }
  SphereCollider* Sphere(const std::string& name, const glm::vec3& at, float radius, bool body = false,
                         int layer = 0) {
    Object* o = Make(name, at, layer);
    if (body) o->AddComponent<Rigidbody>();
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = radius;
    return c;
  }
  BoxCollider* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size, bool body = false,
                   int layer = 0) {
    Object* o = Make(name, at, layer);
    if (body) o->AddComponent<Rigidbody>();
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    return c;
  }
  CapsuleCollider* Capsule(const std::string& name, const glm::vec3& at, bool body = false, int layer = 0) {
    Object* o = Make(name, at, layer);
    if (body) o->AddComponent<Rigidbody>();
    auto* c = o->AddComponent<CapsuleCollider>();
    // Half a metre of radius and 2 m of height: upright, it reaches 1 m above and below its centre
    // and 0.5 m to each side.
    c->radius = 0.5f;
    c->height = 2.0f;
    return c;
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), line));
  }
  std::vector<std::string> Names(const std::vector<Collider*>& cs) const {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    return out;
  }
  // New settings, and a world made over them.
  void WriteContent(const std::string& json) {
    std::filesystem::create_directories(content_.path() / "data");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Relaunch makes the world that reads it.
    std::ofstream(content_.path() / "data" / "Physics.json") << json;
    Relaunch();
  }

  testing_support::TempDir content_;
  std::vector<std::string> trace;
};

// ---------------------------------------------------------------- contacts

TEST_F(PhysicsTest, ContactReachesBothSidesWhateverTheFirstHandlerDoes) {
  enum class Act { Nothing, Deactivate, Destroy };
  for (Act act : {Act::Nothing, Act::Deactivate, Act::Destroy}) {
    SCOPED_TRACE(static_cast<int>(act));
    trace.clear();
    // The bullet is made first, so its handler runs first.
    SphereCollider* bullet = Sphere("bullet", {0, 0, 0}, 0.2f, true);
    CapsuleCollider* enemy = Capsule("enemy", {0, 0, 3}, true);
    // Copied out of the probe during the callback, because in the Destroy case the probe can't be
    // asked afterwards.
    glm::vec3 bulletNormal(0.0f);
    bullet->GetComponent<PhysicsProbe>()->onContact = [act, &bulletNormal](PhysicsProbe& self) {
      bulletNormal = self.contacts.back().normal;
      if (act == Act::Deactivate) self.object().SetActive(false);
      if (act == Act::Destroy) Destroy(&self.object());
    };
    // With frames of 1/60 s and fixed steps of 0.02 s, as Flier counts them, a single frame may
    // hold no step, while two hold at least one.
    Frames(2);
    EXPECT_TRUE(trace.empty());
    // The bullet now spans z 2.4 to 2.8 and the capsule starts at 2.5, so they overlap by 0.1;
    // before, 2.3 m lay between them.
    bullet->transform().SetPosition({0, 0, 2.6f});
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"bullet contact enemy", "enemy contact bullet"}));

    auto& enemySide = enemy->GetComponent<PhysicsProbe>()->contacts;
    ASSERT_EQ(enemySide.size(), 1u);
    // Compares the pointer without following it, since the bullet may already be destroyed here.
    EXPECT_EQ(enemySide[0].collider, bullet);
    EXPECT_EQ(enemySide[0].thisCollider, enemy);
    EXPECT_NEAR(enemySide[0].point.z, 2.5f, 0.15f);
    // The normal points from the other collider towards the receiver.
    EXPECT_GT(enemySide[0].normal.z, 0.9f);
    EXPECT_LT(bulletNormal.z, -0.9f);
    DestroyImmediate(&enemy->object());
    // In the Destroy case the handler has already disposed of the bullet.
    if (act != Act::Destroy) DestroyImmediate(&bullet->object());
    Frames(1);
  }
}

TEST_F(PhysicsTest, AColliderSwitchedOffByAHandlerGetsNoMoreEventsThatStep) {
  // The bullet spans x -0.3 to 0.3 and the capsules come in to -0.1 and 0.1, so it touches both in
  // the same step. The capsules are 1.2 m apart with radii adding up to 1, so they don't touch
  // each other. Once the first contact switches the bullet off, neither side of the enemyB pair
  // may be told.
  SphereCollider* bullet = Sphere("bullet", {0, 0, 0}, 0.3f, true);
  Capsule("enemyA", {-0.6f, 0, 0}, true);
  Capsule("enemyB", {0.6f, 0, 0}, true);
  bullet->GetComponent<PhysicsProbe>()->onContact = [](PhysicsProbe& self) {
    self.object().SetActive(false);
  };
  Frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"bullet contact enemyA", "enemyA contact bullet"}));
}

TEST_F(PhysicsTest, ContactsNeedABodyOnOneSideAndComeOncePerTouch) {
  struct Case {
    bool bodyA, bodyB;
    // Trace lines expected for one touch: one from each side, or none where neither box has a
    // body.
    int contacts;
  };
  for (Case c : {Case{false, false, 0}, Case{true, false, 2}, Case{false, true, 2}, Case{true, true, 2}}) {
    SCOPED_TRACE(std::to_string(c.bodyA) + std::to_string(c.bodyB));
    trace.clear();
    BoxCollider* a = Box("a", {0, 0, 0}, glm::vec3(1), c.bodyA);
    BoxCollider* b = Box("b", {0.9f, 0, 0}, glm::vec3(1), c.bodyB);
    // The boxes overlap by 0.1 throughout; five frames would show a contact that is reported again
    // while the touch lasts.
    Frames(5);
    EXPECT_EQ(static_cast<int>(trace.size()), c.contacts);
    // Apart and together again: a new touch.
    b->transform().SetPosition({3, 0, 0});
    Frames(2);
    b->transform().SetPosition({0.9f, 0, 0});
    Frames(2);
    // The total covers both touches, as the trace isn't cleared between them: 4 lines where there
    // is a body, still 0 where there is none.
    EXPECT_EQ(static_cast<int>(trace.size()), c.contacts * 2);
    DestroyImmediate(&a->object());
    DestroyImmediate(&b->object());
  }
}

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsTest, ATriggerThatAppearsOverABodyReportsEnterOnce) {
  enum class Way { Activate, EnableCollider, Grow };
  for (Way way : {Way::Activate, Way::EnableCollider, Way::Grow}) {
    SCOPED_TRACE(static_cast<int>(way));
    trace.clear();
    // Units carry no rigid body here: zones must see them all the same.
    CapsuleCollider* unit = Capsule("unit", {1, 0, 0});
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(4));
    zone->isTrigger = true;
    if (way == Way::Activate) zone->object().SetActive(false);
    if (way == Way::EnableCollider) zone->SetEnabled(false);
    if (way == Way::Grow) zone->transform().SetLocalScale(glm::vec3(0));
    Frames(3);
    EXPECT_TRUE(trace.empty());

    if (way == Way::Activate) zone->object().SetActive(true);
    if (way == Way::EnableCollider) zone->SetEnabled(true);
    for (int i = 1; i <= 10; ++i) {
      // The half size grows by 0.2 a frame: 0.2, 0.4, then 0.6, which passes the unit's near side
      // at 0.5. The remaining frames keep growing the zone over the unit and must not add another
      // enter. In the other two cases the loop just lets ten frames pass.
      if (way == Way::Grow) zone->transform().SetLocalScale(glm::vec3(i / 10.0f));
      Frames(1);
    }
    // Both sides hear of it; the older collider first.
    EXPECT_EQ(trace, (std::vector<std::string>{"unit enter zone", "zone enter unit"}));

    // The unit's near side is now at 5.5, past the zone's edge at 2.
    unit->transform().SetPosition({6, 0, 0});
    Frames(2);
    EXPECT_EQ(Count("zone exit unit"), 1);
    EXPECT_EQ(Count("unit exit zone"), 1);
    DestroyImmediate(&unit->object());
    DestroyImmediate(&zone->object());
  }
}

TEST_F(PhysicsTest, AColliderThatLeavesTheWorldInsideATriggerReportsNoExit) {
  enum class Way { Destroy, Deactivate, DisableCollider };
  for (Way way : {Way::Destroy, Way::Deactivate, Way::DisableCollider}) {
    SCOPED_TRACE(static_cast<int>(way));
    trace.clear();
    BoxCollider* zone = Box("zone", {0, 0, 0}, glm::vec3(4));
    zone->isTrigger = true;
    SphereCollider* unit = Sphere("unit", {0, 0, 0}, 0.5f, true);
    Frames(2);
    EXPECT_EQ(Count("zone enter unit"), 1);
    if (way == Way::Destroy) Destroy(&unit->object());
    if (way == Way::Deactivate) unit->object().SetActive(false);
    if (way == Way::DisableCollider) unit->SetEnabled(false);
    Frames(3);
    // A unit destroyed, deactivated or disabled inside the zone gives no exit, so code that counts
    // occupants by enter and exit can't rely on the two matching.
    EXPECT_EQ(Count("zone exit unit"), 0);
    if (way == Way::Deactivate) {
      // Back inside: a fresh entry, reported once.
      unit->object().SetActive(true);
      Frames(3);
      // Two in all: the first entry and the one after reactivation, with no exit between them.
      EXPECT_EQ(Count("zone enter unit"), 2);
    }
    if (way != Way::Destroy) DestroyImmediate(&unit->object());
    DestroyImmediate(&zone->object());
  }
}

TEST_F(PhysicsTest, EveryEntryIntoATriggerIsReported) {
  BoxCollider* fire = Box("fire", {0, 0, 0}, glm::vec3(2));
  fire->isTrigger = true;
  SphereCollider* enemy = Sphere("enemy", {5, 0, 0}, 0.4f, true);
  // Each pass goes from 5 m away to the centre and out again, with frames run at both places so
  // that each move is noticed. The last pass ends outside, so exits equal enters.
  for (int i = 0; i < 3; ++i) {
    enemy->transform().SetPosition({0, 0, 0});
    Frames(2);
    enemy->transform().SetPosition({5, 0, 0});
    Frames(2);
  }
  EXPECT_EQ(Count("fire enter enemy"), 3);
  EXPECT_EQ(Count("fire exit enemy"), 3);
}

// ---------------------------------------------------------------- queries

TEST_F(PhysicsTest, OverlapListsEachColliderOnceInCreationOrderEveryRun) {
  auto run = [&] {
    // The distances from the query's centre are 2, 1, 1.5, 2.5 and 0.5, so a list sorted by
    // distance would not match the expected creation order.
    std::vector<glm::vec3> places{{2, 0, 0}, {-1, 0, 0}, {0, 1.5f, 0}, {0, 0, -2.5f}, {0.5f, 0, 0}};
    for (size_t i = 0; i < places.size(); ++i) Sphere("s" + std::to_string(i), places[i], 0.5f);
    BoxCollider* twoShapes = Box("twoShapes", {0, -2, 0}, glm::vec3(1));
    // A second collider on the same object: results are per collider, so the name is expected
    // twice.
    twoShapes->object().AddComponent<SphereCollider>()->radius = 0.5f;
    BoxCollider* trigger = Box("trigger", {0, 0, 2}, glm::vec3(1));
    trigger->isTrigger = true;
    // Its near side is at 8.5, out of reach of the 2.6 query.
    Sphere("far", {9, 0, 0}, 0.5f);
    Frames(1);
    return std::pair(
        Names(Physics::OverlapSphere({0, 0, 0}, 2.6f)),
        Names(Physics::OverlapSphere({0, 0, 0}, 2.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore)));
  };
  auto first = run();
  EXPECT_EQ(first.first,
            (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4", "twoShapes", "twoShapes", "trigger"}));
  EXPECT_EQ(first.second, (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4", "twoShapes", "twoShapes"}));
  Relaunch();
  Paths::SetContentPath(content_.path());
  // The same scene in a relaunched world must give the same lists in the same order, so the order
  // can't hang on addresses or anything else that changes between runs.
  EXPECT_EQ(run(), first);
  EXPECT_TRUE(Physics::CheckSphere({9, 0, 0}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({9, 2, 0}, 0.1f));
}

TEST_F(PhysicsTest, OverlapTestsTheShapeNotItsBounds) {
  // A box turned 45 degrees: its bounds reach the probe, its shape does not.
  BoxCollider* box = Box("box", {0, 0, 0}, glm::vec3(2));
  // The corners now reach 1.41 along X and Z, so the bounds contain (1.3, 0, 1.3). That point lies
  // 1.84 from the centre along the face's normal while the face is at 1, which leaves it clear.
  // The point (1.3, 0, 0) is only 0.92 along the same normal, so it is inside.
  box->transform().SetEulerAngles({0, 45, 0});
  CapsuleCollider* lying = Capsule("lying", {0, 5, 0});
  // Laid along X, the capsule reaches x = 1, so the probe at 0.9 touches it; upright it would end
  // at 0.5. The last probe is about 0.85 from the axis, beyond the radius of 0.5.
  lying->direction = 0;
  Frames(1);
  EXPECT_TRUE(Physics::OverlapSphere({1.3f, 0, 1.3f}, 0.1f).empty());
  EXPECT_EQ(Names(Physics::OverlapSphere({1.3f, 0, 0}, 0.1f)), (std::vector<std::string>{"box"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0.9f, 5, 0}, 0.05f)), (std::vector<std::string>{"lying"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 5.6f, 0.6f}, 0.05f).empty());
}

TEST_F(PhysicsTest, RaysFindTheNearestHitAndNeverTheColliderTheyStartIn) {
  // Every ray with a usable start begins at the centre of this sphere, so none may report it.
  SphereCollider* self = Sphere("self", {0, 0, 0}, 1.0f);
  BoxCollider* wall = Box("wall", {0, 0, 5}, {4, 4, 1});
  Sphere("behind", {0, 0, 8}, 1.0f);
  BoxCollider* mist = Box("mist", {0, 0, 3}, glm::vec3(1));
  mist->isTrigger = true;
  Frames(1);

  RaycastHit hit;
  // The mist's near face at 2.5 is closer than the wall's at 4.5, yet the wall is expected:
  // without a trigger argument, rays pass through triggers.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
  EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);

  // The direction has length 2 here, so callers needn't normalise it to find the right collider.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, Physics::Infinity, Physics::AllLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, mist);

  // The wall's face is at 4.5, beyond the 4 m limit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
  // A zero direction or a NaN in the start or radius must give an empty answer, not a hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, NAN).empty());
  // Behind the start there is only the sphere the ray begins in.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));

  auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  // The wall and the sphere behind it, nearest first; the starting sphere and the trigger are left
  // out.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, wall);
  EXPECT_EQ(all[1].collider->name(), "behind");
  EXPECT_NEAR(all[1].distance, 7.0f, 0.02f);
  (void)self;
}

TEST_F(PhysicsTest, QueriesSeeCollidersWhereTheirObjectsAreNow) {
  SphereCollider* s = Sphere("s", {0, 0, 0}, 0.5f);
  Frames(1);
  s->transform().SetPosition({10, 0, 0});
  // No frame has run since the move, so the query itself has to pick up the new position.
  EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.1f));
  // Scale grows the shape; a centre offset is scaled and turned with the object.
  s->center = {0, 1, 0};
  s->transform().SetLocalScale(glm::vec3(2));
  Physics::SyncTransforms();
  // The centre offset doubles to 2 and the radius to 1, so the top is at y = 3 and a probe at 2.9
  // touches it.
  EXPECT_TRUE(Physics::CheckSphere({10, 2.9f, 0}, 0.05f));
  EXPECT_NEAR(s->bounds().center.y, 2.0f, 1e-5f);
  EXPECT_NEAR(s->bounds().size().x, 2.0f, 1e-5f);
  s->object().SetActive(false);
  EXPECT_FALSE(Physics::CheckSphere({10, 2, 0}, 0.5f));
  Destroy(&s->object());
  // Switching an object on after Destroy, before a frame has run, must not bring its collider back
  // into queries.
  s->object().SetActive(true);
  EXPECT_FALSE(Physics::CheckSphere({10, 2, 0}, 0.5f));  // destroyed: gone from queries at once
}

// ---------------------------------------------------------------- layers

TEST_F(PhysicsTest, LayerMasksChooseWhatQueriesSee) {
  Sphere("near7", {0, 0, 2}, 0.5f, false, 7);
  Sphere("far9", {0, 0, 4}, 0.5f, false, 9);
  Frames(1);
  struct Case {
    int32_t mask;
    // Name of the first collider expected, empty where the mask lets none through.
    std::string first;
  };
  for (const Case& c : {Case{Physics::AllLayers, "near7"}, Case{1 << 9, "far9"},
                        Case{(1 << 9) | (1 << 7), "near7"}, Case{1 << 3, ""}}) {
    RaycastHit hit;
    bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, c.mask);
    EXPECT_EQ(found ? hit.collider->name() : "", c.first) << c.mask;
    // The ball spans z 1 to 5 and reaches both spheres. With both layers allowed, near7 comes
    // first because it was created first, not because it is nearer.
    auto overlap = Physics::OverlapSphere({0, 0, 3}, 2.0f, c.mask);
    EXPECT_EQ(overlap.empty() ? "" : overlap[0]->name(), c.first) << c.mask;
  }
}

TEST_F(PhysicsTest, TheMatrixSilencesLayersThatDoNotCollide) {
  Physics::IgnoreLayerCollision(7, 9);
  // Asked with the layers swapped: the setting holds for the pair in either order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 7));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(7, 13));
  // The bullet overlaps the edge, the obstacle and the zone at once, so only the layer matrix can
  // account for the events that don't come.
  Sphere("bullet", {0, 0, 0}, 0.5f, true, 7);
  Box("edge", {0.8f, 0, 0}, glm::vec3(1), false, 9);
  Box("obstacle", {-0.8f, 0, 0}, glm::vec3(1), false, 13);
  BoxCollider* zone = Box("zone", {0, 0.6f, 0}, glm::vec3(0.4f), false, 9);
  zone->isTrigger = true;
  Frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"bullet contact obstacle", "obstacle contact bullet"}));
  // Allowed again at run time: the pairs are found from then on.
  trace.clear();
  // Nothing moves after this, so pairs that already overlap have to be found again without any
  // motion to prompt it.
  Physics::IgnoreLayerCollision(7, 9, false);
  Frames(2);
  EXPECT_EQ(Count("bullet contact edge"), 1);
  EXPECT_EQ(Count("zone enter bullet"), 1);
}

TEST_F(PhysicsTest, SettingsComeFromContentAndBadOnesFallBackToDefaults) {
  WriteContent(R"({"type": "PhysicsSettings", "layerNames": {"Units": 8, "PlayerBullets": 7},
                   "layerCollisions": [[7, 8], [13, 13]], "gravity": [0, -5, 0]})");
  // The file lists the pair as 7, 8; asking for 8, 7 must give the same answer.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 7));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(13, 13));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(7, 7));
  EXPECT_EQ(LayerMask::NameToLayer("Units"), 8);
  // Layer 0 has its name even though the file doesn't list it.
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::LayerToName(7), "PlayerBullets");
  // A name with no layer adds nothing to the mask, though NameToLayer gives -1 for it.
  EXPECT_EQ(LayerMask::GetMask({"Units", "PlayerBullets", "Nowhere"}), (1 << 8) | (1 << 7));
  EXPECT_FLOAT_EQ(Physics::gravity().y, -5.0f);

  // In turn: a layer number out of range, a pair with one member, a string where a list belongs,
  // and JSON that breaks off.
  for (const char* bad : {R"({"type": "PhysicsSettings", "layerCollisions": [[7, 40]]})",
                          R"({"type": "PhysicsSettings", "layerCollisions": [[7]]})",
                          R"({"type": "PhysicsSettings", "layerCollisions": "all"})", R"({"type": )"}) {
    SCOPED_TRACE(bad);
    // Cleared each time, so that an error found below belongs to this file and not to the previous
    // one.
    log().Clear();
    WriteContent(bad);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(7, 7));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Physics.json"))
        << (log().Lines().empty() ? "" : log().Lines()[0].text);
  }
}

// ---------------------------------------------------------------- movement

TEST_F(PhysicsTest, AFastSphereDoesNotPassThroughAThinTarget) {
  for (bool byBody : {true, false}) {
    SCOPED_TRACE(byBody);
    trace.clear();
    // 60 m/s: 1.2 m per fixed step, far more than the bullet's size and the target's thickness.
    SphereCollider* bullet = Sphere("bullet", {0, 0, 0}, 0.1f, true);
    Flier* flier = bullet->object().AddComponent<Flier>();
    flier->speed = 60.0f;
    flier->byBody = byBody;
    // The target fills z 5.025 to 5.075. Moved by its body, the bullet goes from 4.8 to 6.0 in one
    // step and, with a radius of 0.1, overlaps the target at neither stop. Only a test of the path
    // between them finds the contact.
    BoxCollider* target = Box("target", {0, 0, 5.05f}, {2, 2, 0.05f});
    Frames(30);
    // Thirty frames at 60 m/s carry it about 30 m, so passing 10 shows that the contact didn't
    // stop it.
    EXPECT_GT(bullet->transform().position().z, 10.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"bullet contact target", "target contact bullet"}));
    auto& hits = target->GetComponent<PhysicsProbe>()->contacts;
    ASSERT_EQ(hits.size(), 1u);
    // The contact belongs on the near face at 5.025, not where the bullet ended its step.
    EXPECT_NEAR(hits[0].point.z, 5.025f, 0.05f);
    EXPECT_GT(hits[0].relativeVelocity.z, 30.0f);  // the bullet, as the target sees it, comes at it fast
    DestroyImmediate(&bullet->object());
    DestroyImmediate(&target->object());
  }
}

TEST_F(PhysicsTest, ATeleportIsNotAFlight) {
  SphereCollider* bullet = Sphere("bullet", {0, 0, 0}, 0.1f, true);
  Box("target", {0, 0, 2}, {2, 2, 0.05f});
  Frames(1);
  // SetPosition on the body jumps from 0 to 4, past the target at 2. Unlike MovePosition, it must
  // not be treated as a path with things to hit along it.
  bullet->GetComponent<Rigidbody>()->SetPosition({0, 0, 4});
  Frames(2);
  EXPECT_TRUE(trace.empty());
}

TEST_F(PhysicsTest, AFallingPropLandsOnSolidGround) {
  // The top of the ground is at y = 0, so a prop 0.5 high comes to rest with its centre at 0.25.
  Box("ground", {0, -0.5f, 0}, {10, 1, 10});
  BoxCollider* mist = Box("mist", {0, 2, 0}, {10, 0.2f, 10});
  mist->isTrigger = true;
  Object* prop = Make("prop", {0, 5, 0});
  auto* body = prop->AddComponent<Rigidbody>();
  auto* shape = prop->AddComponent<MeshCollider>();
  shape->size = {0.5f, 0.5f, 0.5f};
  Frames(30);
  EXPECT_NEAR(prop->transform().position().y, 5.0f, 0.01f);  // kinematic: it stays put

  // A new body is kinematic until told otherwise, as the check above relies on; from here on it
  // falls.
  body->isKinematic = false;
  Frames(180);
  EXPECT_NEAR(prop->transform().position().y, 0.25f, 0.01f);
  EXPECT_NEAR(body->velocity.y, 0.0f, 0.2f);
  EXPECT_EQ(Count("prop contact ground"), 1);
  EXPECT_EQ(Count("ground contact prop"), 1);
  EXPECT_EQ(Count("prop enter mist"), 1);  // triggers do not hold it up
  // A second more at rest: the prop must neither sink nor drift, and lying on the ground must not
  // count as a new contact.
  Frames(60);
  EXPECT_NEAR(prop->transform().position().y, 0.25f, 0.01f);
  EXPECT_EQ(Count("prop contact ground"), 1);
}

TEST_F(PhysicsTest, OnlyMovedCollidersAreBroughtUpToDate) {
  std::vector<SphereCollider*> all;
  for (int i = 0; i < 20; ++i) all.push_back(Sphere("s" + std::to_string(i), {i * 3.0f, 0, 0}, 0.5f));
  // Lets the first sync of all twenty new colliders pass, so that the count below holds only later
  // changes.
  Frames(2);
  auto& physics = world().GetSystem<PhysicsWorld>();
  EXPECT_EQ(physics.colliderCount(), 20u);
  all[4]->transform().Translate({0, 1, 0});
  // A changed setting counts as much as a moved transform: one of each makes the 2 updates
  // expected.
  all[7]->radius = 0.7f;
  Frames(1);
  EXPECT_EQ(physics.lastSyncUpdates(), 2u);
  Frames(1);
  // With nothing changed since, no collider is updated; the count is for the last sync, not a
  // running total.
  EXPECT_EQ(physics.lastSyncUpdates(), 0u);
}

}  // namespace
