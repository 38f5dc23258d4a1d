/*
 * Checks audio sources, the mixer, materials, particle systems and line and trail renderers by
 * stepping a test world and reading their state back. The timing tests set public fields, advance
 * whole frames through the fixture's Seconds helper, and compare the result with times worked out
 * from clip length, pitch, emission time or particle lifetime. The mixer and the materials are
 * loaded by name and shared, so a change made through one user shows up for the others. Two tests
 * build their objects from JSON instead, as a dormant template that is then instantiated.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/media/TrailRenderer.h"
#include "engine/kernel/ContentLoader.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Time.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioSource;
using engine::Material;
using engine::ParticleSystem;

class MediaTest : public testing_support::WorldTest {
 protected:
  // The table name is set through a static call and outlasts the test, so the destructor puts
  // "AudioClips" back. Without that, later tests in the same process would look up the test table.
  MediaTest() { engine::AudioClipTable::SetAssetName("TestAudioClips"); }
  ~MediaTest() override { engine::AudioClipTable::SetAssetName("AudioClips"); }
  // Rounds to the nearest whole frame at 60 frames per second: 0.45 s gives 27 frames. Without the
  // added half, a product that lands just under a whole number would lose a frame.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(MediaTest, MixerExposedFloatsAreSharedByName) {
  auto* mixer = engine::Resources::Load<engine::AudioMixer>("TestMixer");
  ASSERT_NE(mixer, nullptr);
  // Starts at a value the mixer does not hold, so the 0 expected below can only have been written
  // by GetFloat.
  float v = 99;
  ASSERT_TRUE(mixer->GetFloat("mainVolume", v));
  EXPECT_FLOAT_EQ(v, 0.0f);

  EXPECT_TRUE(mixer->SetFloat("mainVolume", -80.0f));
  EXPECT_TRUE(engine::Resources::Load<engine::AudioMixer>("TestMixer")->GetFloat("mainVolume", v));
  EXPECT_FLOAT_EQ(v, -80.0f) << "every user sees the one mixer";

  EXPECT_FALSE(mixer->SetFloat("bassBoost", 3.0f));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "\"bassBoost\" is not exposed"));
  // A failed read must leave the caller's variable alone: 5 goes in and 5 is still there.
  v = 5;
  EXPECT_FALSE(mixer->GetFloat("bassBoost", v));
  EXPECT_FLOAT_EQ(v, 5.0f);
  // Clearing drops the value set above, and the parameter reads 0 again as it did at the start.
  EXPECT_TRUE(mixer->ClearFloat("mainVolume"));
  mixer->GetFloat("mainVolume", v);
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_TRUE(mixer->HasGroup("SFX"));
  // Only the accepted SetFloat is recorded. The refused "bassBoost" and the clear add no entry.
  ASSERT_EQ(mixer->history().size(), 1u);
  EXPECT_EQ(mixer->history()[0].second, -80.0f);
}

TEST_F(MediaTest, PlayRestartsAndCutsThePreviousClip) {
  auto* source = engine::Object::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = "music";
  source->Play();
  Seconds(1);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.0f, 0.02f);

  // The new clip name has no effect on the running playback by itself; the Play call is what cuts
  // the music and starts from zero.
  source->clip = "shot";
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f) << "from the beginning";
  ASSERT_EQ(source->plays().size(), 2u);
  EXPECT_EQ(source->plays()[0].clip, "music");
  EXPECT_EQ(source->plays()[1].clip, "shot");
  // "shot" lasts 0.5 s, so it still plays after 0.4 s and is over after 0.6 s.
  Seconds(0.4);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.2);
  EXPECT_FALSE(source->isPlaying()) << "the music was cut, the shot has ended";

  // Two calls within one frame count as two plays, which with the earlier one makes three.
  source->Play();
  source->Play();
  EXPECT_EQ(source->PlayCount("shot"), 3);
}

TEST_F(MediaTest, HowLongASourcePlays) {
  struct Case {
    const char* clip;
    float pitch;
    bool loop;
    double after;
    bool playing;
  } cases[] = {
      {"shot", 1.0f, false, 0.45, true}, {"shot", 1.0f, false, 0.55, false},
      {"shot", 2.0f, false, 0.3, false}, {"shot", 0.5f, false, 0.9, true},
      {"shot", 1.0f, true, 5.0, true},   {"unknown", 1.0f, false, 60.0, true},
  };
  // Pitch divides the playing time: the 0.5 s clip lasts 0.25 s at pitch 2, so it is over after
  // 0.3 s, and 1 s at pitch 0.5, so it still plays after 0.9 s. A looping clip has no end, and a
  // clip of unknown length is still playing after a minute.
  for (const Case& c : cases) {
    auto* source = engine::Object::Create("S")->AddComponent<AudioSource>();
    source->clip = c.clip;
    source->pitch = c.pitch;
    source->loop = c.loop;
    source->Play();
    Seconds(c.after);
    EXPECT_EQ(source->isPlaying(), c.playing) << c.clip << " pitch " << c.pitch << " after " << c.after;
    // Stop is the only thing here that ends the looping and the unknown clip.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST_F(MediaTest, PausesHoldPlayback) {
  auto* source = engine::Object::Create("S")->AddComponent<AudioSource>();
  source->clip = "shot";
  source->Play();
  // Paused in the frame it was started, so no playing time has passed yet.
  source->Pause();
  Seconds(1);
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());

  // Unlike a pause of the source itself, a listener pause leaves isPlaying true while the time
  // stands still.
  engine::AudioListener::SetPause(true);
  Seconds(1);
  EXPECT_TRUE(source->isPlaying()) << "held by the listener";
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  engine::AudioListener::SetPause(false);

  engine::Time::SetTimeScale(0);  // audio runs on unscaled time
  // Neither pause used up any of the clip, so its whole 0.5 s is left and 0.6 s runs past the end.
  Seconds(0.6);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MediaTest, OneShotsLayerAndDisabledSourcesStaySilent) {
  auto* source = engine::Object::Create("S")->AddComponent<AudioSource>();
  source->volume = 0.5f;
  source->PlayOneShot("click", 0.5f);
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(source->plays().size(), 1u);
  EXPECT_TRUE(source->plays()[0].oneShot);
  // The recorded volume is the source's volume times the one passed in: 0.5 x 0.5 = 0.25.
  EXPECT_FLOAT_EQ(source->plays()[0].volume, 0.25f);
  Seconds(0.2);
  EXPECT_FALSE(source->isPlaying());

  source->SetEnabled(false);
  source->clip = "shot";
  // A disabled source refuses to play: it logs the reason and adds nothing to the list of plays,
  // which stays at the single one-shot.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log().Contains("the source is disabled"));
  EXPECT_EQ(source->plays().size(), 1u);

  // Enabled again, a source that plays on awake starts its clip.
  source->SetEnabled(true);
  // No frame is run after enabling, so the clip has to start within SetEnabled.
  EXPECT_TRUE(source->isPlaying());
  // Muting brings the effective volume to zero although the volume field is still 0.5.
  source->mute = true;
  EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.0f);
}

TEST_F(MediaTest, SharedMaterialsAreSharedAndInstancesAreNot) {
  auto* asset = engine::Resources::Load<Material>("TestMaterial");
  ASSERT_NE(asset, nullptr);
  auto* a = engine::Object::Create("A")->AddComponent<engine::MeshRenderer>();
  auto* b = engine::Object::Create("B")->AddComponent<engine::MeshRenderer>();
  a->SetSharedMaterial(asset);
  b->SetSharedMaterial(asset);

  // Changes "_ColorDim" and leaves "_Color" alone, since the checks on copies below expect the
  // asset's red.
  a->sharedMaterial()->SetColor("_ColorDim", glm::vec4(0.5f));
  EXPECT_EQ(b->sharedMaterial()->GetColor("_ColorDim"), glm::vec4(0.5f)) << "one asset, seen by all";

  // The first call copies the asset and puts the copy in this renderer's slot. Further calls
  // return that same copy, so writing to it changes neither the asset nor the other renderer.
  Material* own = a->material();
  ASSERT_NE(own, asset);
  EXPECT_EQ(own->name(), "TestMaterial (Instance)");
  EXPECT_EQ(own->GetColor("_Color"), glm::vec4(1, 0, 0, 1)) << "a copy of the asset's properties";
  own->SetColor("_Color", glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(asset->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  // This copy is made from the asset, which is still red, and not from the blue copy of the first
  // renderer.
  EXPECT_EQ(b->material()->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(a->material(), own) << "made once";
  EXPECT_EQ(a->sharedMaterial(), own) << "the copy now fills the slot";
  EXPECT_TRUE(a->HasInstanceMaterial());

  // A copy of the object shares what the slot holds and makes its own on first access.
  engine::Object* clone = engine::Instantiate(a->object());
  auto* c = clone->GetComponent<engine::MeshRenderer>();
  // Read before the first call to material(), because that call replaces what the slot holds.
  EXPECT_EQ(c->sharedMaterial(), own);
  EXPECT_NE(c->material(), own);
  EXPECT_EQ(c->material()->GetColor("_Color"), glm::vec4(0, 0, 1, 1));

  // Assigning puts the material itself in the slot; an asset never dies with a renderer.
  a->SetSharedMaterial(asset);
  EXPECT_EQ(a->sharedMaterial(), asset);
  engine::DestroyImmediate(&b->object());
  // The destroyed renderer had made its own copy from this asset; loading the name again must
  // still give the same pointer.
  EXPECT_EQ(engine::Resources::Load<Material>("TestMaterial"), asset);
  EXPECT_FLOAT_EQ(asset->GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(asset->mainTexture(), "enemy_diffuse");
  // A property the material does not have reads as 0.
  EXPECT_FLOAT_EQ(asset->GetFloat("_Missing"), 0.0f);
}

TEST_F(MediaTest, MaterialSlotsFromContent) {
  auto node = engine::Json::parse(R"({"name": "Rifle", "components": [{"type": "MeshRenderer",
      "materials": [{"asset": "TestMaterial"}, {"asset": "TestMaterialGlow"}], "sortingOrder": 3}]})");
  engine::Object* dormant = engine::ContentLoader::BuildDormant(node, world().templateScene(), "memory");
  // The template stays dormant; the checks are made on the live object instantiated from it.
  auto* r = engine::Instantiate(*dormant)->GetComponent<engine::MeshRenderer>();
  ASSERT_EQ(r->materialCount(), 2u);
  EXPECT_EQ(r->sharedMaterials()[1]->shader, "Unlit");
  EXPECT_EQ(r->sortingOrder, 3);

  auto made = Material::Create("Split");
  made->SetFloat("_Globalopacity", 0.25f);
  r->SetSharedMaterials(std::vector<std::shared_ptr<Material>>{made, made});
  // A weak pointer shows when the material dies without keeping it alive. It has to be taken
  // before reset, while there is still an owner to take it from.
  std::weak_ptr<Material> watch = made;
  made.reset();
  ASSERT_FALSE(watch.expired()) << "the slots keep a material made in code alive";
  EXPECT_FLOAT_EQ(r->materials()[1]->GetFloat("_Globalopacity"), 0.25f);
  // Emptying the slots removes the last owners, since the local pointer was reset above.
  r->SetSharedMaterials(std::vector<Material*>{});
  EXPECT_TRUE(watch.expired()) << "and let it go once no slot names it";
}

TEST_F(MediaTest, ParticlesPlayForTheirDurationAndLastParticle) {
  auto* ps = engine::Object::Create("Burst")->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  // Ends the run that began with the default settings and clears its particles, so that they
  // cannot add to the counts below.
  ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());

  ps->main.loop = false;
  ps->main.duration = 1.0f;
  ps->main.startLifetime = 0.5f;
  ps->emission.rateOverTime = 10;
  ps->Play();
  Seconds(0.3);
  // 10 particles per second for 0.3 s give 3, and none of them has reached its 0.5 s lifetime yet.
  EXPECT_EQ(ps->particleCount(), 3);
  // Emission ends at 1.0 s and the last particle can live until 1.5 s, so the system is still
  // playing at 1.2 s and stopped at 1.6 s.
  Seconds(0.9);  // 1.2 s: no longer emitting, particles still alive
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  Seconds(0.4);  // 1.6 s: the last particle is gone
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->particleCount(), 0);

  // Twice the simulation speed, half the wall time; paused or at time scale 0 nothing moves.
  ps->main.simulationSpeed = 2;
  ps->Play();
  ps->Pause();
  Seconds(2);
  EXPECT_TRUE(ps->isPaused());
  ps->Play();
  engine::Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_TRUE(ps->isPlaying());
  engine::Time::SetTimeScale(1);
  // At double speed the 1.5 s run takes 0.75 s. The two waits of 2 s before this used up none of
  // it, so 0.8 s is enough.
  Seconds(0.8);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->playCount(), 3);
}

TEST_F(MediaTest, StoppingALoopingSystemLetsItsParticlesDie) {
  auto* root = engine::Object::Create("Muzzle");
  auto* ps = root->AddComponent<ParticleSystem>();
  auto* child = engine::Object::Create("Sparks", root)->AddComponent<ParticleSystem>();
  ps->main.startLifetime = child->main.startLifetime = 0.5f;
  Seconds(3);
  EXPECT_TRUE(ps->isPlaying());
  // Without arguments, Stop reaches child systems too and only ends emission. Both systems keep
  // playing until their last particles, which live 0.5 s, are gone.
  ps->Stop();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_FALSE(child->isEmitting());
  Seconds(0.6);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_TRUE(child->isStopped());
  ps->Play(false);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(child->isStopped()) << "children only when asked";
}

TEST_F(MediaTest, APlayedOutEffectRemovesOrHidesItsObjectAsItsStopActionSays) {
  engine::Ref<engine::Object> removed, hidden, kept;
  for (auto [action, ref] : {std::pair{engine::ParticleSystemStopAction::Destroy, &removed},
                             {engine::ParticleSystemStopAction::Disable, &hidden},
                             {engine::ParticleSystemStopAction::None, &kept}}) {
    engine::Object* shot = engine::Object::Create("Shot");
    // Kept inactive while it is set up, because a particle system plays on awake and would
    // otherwise start with its default settings. Activating it below starts the run with the
    // values set here.
    shot->SetActive(false);
    auto* ps = shot->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.2f;
    ps->main.startLifetime = 0.3f;
    ps->main.stopAction = action;
    shot->SetActive(true);
    *ref = shot;
  }
  // 0.2 s of emission and 0.3 s of lifetime make a run of 0.5 s, so the stop action is due between
  // the checks at 0.4 s and 0.6 s.
  Seconds(0.4);
  EXPECT_TRUE(removed) << "still playing its last particles";
  Seconds(0.2);
  // The reference turns false once its object is destroyed, so the check does not touch a dead
  // object.
  EXPECT_FALSE(removed);
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->activeSelf());
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->activeSelf());
}

TEST_F(MediaTest, RendererStateForTheDrawingLayer) {
  auto* obj = engine::Object::Create("Laser");
  obj->transform().SetPosition(glm::vec3(10, 0, 0));
  obj->transform().SetLocalScale(glm::vec3(2, 4, 2));
  auto* line = obj->AddComponent<engine::LineRenderer>();
  // No points are set yet, so the bounds come from the object's position and scale.
  auto b = line->bounds();
  EXPECT_EQ(b.center, glm::vec3(10, 0, 0));
  EXPECT_EQ(b.size, glm::vec3(2, 4, 2));

  // Makes indices 0 and 1 valid; setting index 7 must neither fail nor grow the line.
  line->SetPositionCount(2);
  line->SetPosition(1, glm::vec3(0, 0, 5));
  line->SetPosition(7, glm::vec3(1));  // ignored
  EXPECT_EQ(line->GetPosition(1), glm::vec3(0, 0, 5));
  line->SetColors(glm::vec4(1, 0, 0, 1), glm::vec4(1, 0, 0, 0.5f));
  // Halfway between alpha 1 and 0.5 is 0.75.
  EXPECT_FLOAT_EQ(line->colorGradient.Evaluate(0.5f).a, 0.75f);
  EXPECT_FLOAT_EQ(line->endColor().a, 0.5f);
  line->widthMultiplier = 0.5f;
  EXPECT_FLOAT_EQ(line->WidthAt(1.0f), 0.5f);
  line->SetEnabled(false);
  EXPECT_FALSE(line->isVisible());

  auto* trail = engine::Object::Create("Trail")->AddComponent<engine::TrailRenderer>();
  trail->time = 0.5f;
  // The object moves in every frame and each frame leaves one point. Ten frames take about 0.17 s,
  // less than the trail's 0.5 s, so no point has faded yet.
  for (int i = 0; i < 10; ++i) {
    trail->transform().SetPosition(glm::vec3(static_cast<float>(i), 0, 0));
    Frames(1);
  }
  EXPECT_EQ(trail->positionCount(), 10);
  // Emission has to be off during the wait, or new points could replace those that fade.
  trail->emitting = false;
  Seconds(0.6);
  EXPECT_EQ(trail->positionCount(), 0) << "old points fade out";
  trail->emitting = true;
  Frames(1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(MediaTest, ClipsFromContent) {
  auto node = engine::Json::parse(R"({"name": "Gun", "components": [
      {"type": "AudioSource", "clip": "shot", "pitch": 0.9, "playOnAwake": false, "mixer": {"asset": "TestMixer"}},
      {"type": "ParticleSystem", "main": {"loop": false, "duration": 0.2}, "emission": {"rateOverTime": 3}}]})");
  engine::Object* dormant = engine::ContentLoader::BuildDormant(node, world().templateScene(), "memory");
  engine::Object* gun = engine::Instantiate(*dormant);
  auto* source = gun->GetComponent<AudioSource>();
  EXPECT_EQ(source->clip.name, "shot");
  EXPECT_FLOAT_EQ(source->clip.length(), 0.5f);
  // Instantiating would have started the clip if "playOnAwake" had not been read from the content.
  EXPECT_FALSE(source->isPlaying());
  // The asset reference must resolve to the shared mixer and not to a copy, or volume changes
  // would not reach this source.
  EXPECT_EQ(source->mixer.get(), engine::Resources::Load<engine::AudioMixer>("TestMixer"));
  auto* ps = gun->GetComponent<ParticleSystem>();
  EXPECT_FALSE(ps->main.loop);
  EXPECT_FLOAT_EQ(ps->emission.rateOverTime, 3.0f);

  // A clip must not be given as a number. The error comes while the template is built, before
  // anything is instantiated.
  auto bad = engine::Json::parse(R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": 5}]})");
  EXPECT_THROW(engine::ContentLoader::BuildDormant(bad, world().templateScene(), "memory"),
               engine::ContentError);
}

}  // namespace
