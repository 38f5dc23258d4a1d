/*
 * Releases reward bubbles in the menu on a randomly timed repeating schedule. StartSpawn sets up
 * the schedule and SpawnBubble is one attempt, which may end without a bubble when the chance
 * draw, the tutorial, the lists or the ad check say no. A made bubble is sent off with GoTo, which
 * stops the schedule; the bubble calls StartSpawn again when its crossing or its collection is
 * over. Bubbles reach this object through the static instance, which is set on creation.
 */
#include "economy/BubbleManager.h"

#include <string>

#include "economy/BubbleRewardPopup.h"
#include "economy/BubbleScript.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "flow/LevelManager.h"
#include "publisher/RUZURE/AdManager.h"
#include "ui/FirstTimeUserExperienceManager.h"

namespace game {

ENGINE_REGISTER(BubbleManager, engine::Component, "BubbleManager")

void BubbleManager::Reflect(engine::FieldsBuilder<BubbleManager>& b) {
  b.Field("bubble", &BubbleManager::bubble);
  b.Field("seasonalBubble", &BubbleManager::seasonalBubble);
  b.Field("listSpawn", &BubbleManager::listSpawn);
  b.Field("timeMoving", &BubbleManager::timeMoving);
  b.Field("chanceSpawn", &BubbleManager::chanceSpawn);
  b.Field("timeSpawn", &BubbleManager::timeSpawn);
  b.Field("rewardPopup", &BubbleManager::rewardPopup);
  b.Field("worldRequired", &BubbleManager::worldRequired);
}

void BubbleManager::OnCreate() {
  instance = this;
}

void BubbleManager::OnStart() {
  // The level requirement is tested only here; StartSpawn does not repeat it when bubbles restart
  // the schedule.
  if (LevelManager::GetPlayerPrefCumulativeLevel() >= worldRequired) StartSpawn();
  SeasonalEventManager::WhenAnnounced(
      this, [this](SeasonalEventType type, SeasonalEventMode mode) { SetSeasonalContent(type, mode); });
}

void BubbleManager::OnDisable() {
  StopSpawn();
}

void BubbleManager::OnDestroy() {
  // Clears the shared reference only while it still points here, so destroying an old manager
  // cannot unhook one created after it.
  if (instance.get() == this) instance = nullptr;
}

void BubbleManager::SetSeasonalContent(SeasonalEventType type, SeasonalEventMode mode) {
  engine::Object* seasonal = seasonalBubble.get();
  if (type == SeasonalEventType::None || mode != SeasonalEventMode::Normal || seasonal == nullptr) return;
  // The seasonal bubble joins the list once, however often the event is announced; a second entry
  // would double its share of the draw.
  for (const auto& known : bubble)
    if (known.get() == seasonal) return;
  bubble.emplace_back(seasonal);
}

void BubbleManager::StartSpawn() {
  // Reached both from a bubble's video answer and from the end of its crossing: never two schedules.
  CancelInvoke(kSpawnBubble);
  const float first = engine::Random::Range(timeSpawn.x, timeSpawn.y);
  // Both times are drawn once per schedule: with a range of 10 to 20 the first attempt may come
  // after 12 seconds and later ones every 17, until the next StartSpawn draws again.
  const float period = engine::Random::Range(timeSpawn.x, timeSpawn.y);
  InvokeRepeating(kSpawnBubble, first, period, [this] { SpawnBubble(); });
}

void BubbleManager::StopSpawn() {
  CancelInvoke(kSpawnBubble);
}

void BubbleManager::SpawnBubble() {
  // A draw equal to the chance still spawns, so a chance of 0 spawns once in a hundred attempts.
  if (static_cast<float>(engine::Random::Range(0, 100)) > chanceSpawn) return;
  if (const FirstTimeUserExperienceManager* tutorial = FirstTimeUserExperienceManager::Instance.get();
      tutorial && tutorial->isSequenceOccuring)
    return;
  // Two points are the minimum, because the destination must differ from the start; with one, the
  // skip below would index past the list.
  if (listSpawn.size() < 2 || bubble.empty()) return;
  const int from = engine::Random::Range(0, static_cast<int>(listSpawn.size()));
  engine::Object* chosen =
      bubble[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bubble.size())))].get();
  engine::Object* spawn = listSpawn[static_cast<size_t>(from)].get();
  if (chosen == nullptr || spawn == nullptr) return;
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  // Tested before anything is created; a failed attempt leaves the schedule running, so the next
  // tick tries again.
  if (!ads.IsAdReady(RUZURE::ADNAME::fast_mfzs)) {
    engine::Log::Info("视频准备失败：fast_mfzs");
    return;
  }
  const glm::vec3 at =
      spawn->transform().position() + spawn->transform().up() * engine::Random::Range(0.0f, 0.5f);
  engine::Object* made = engine::Instantiate(*chosen, at, chosen->transform().rotation(), &object());
  made->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Draws from one place fewer and steps over the start, so each other point is equally likely:
  // with 4 points and a start of 1, draws 0, 1, 2 become 0, 2, 3.
  int to = engine::Random::Range(0, static_cast<int>(listSpawn.size()) - 1);
  if (to >= from) ++to;
  engine::Object* destination = listSpawn[static_cast<size_t>(to)].get();
  BubbleScript* script = made->GetComponent<BubbleScript>();
  if (script && destination) script->GoTo(*destination, engine::Random::Range(timeMoving.x, timeMoving.y));
}

void BubbleManager::OpenPopup(BubbleScript& from) {
  if (BubbleRewardPopup* popup = rewardPopup.get()) {
    popup->Setup(from);
    popup->Open();
  }
}

}  // namespace game
