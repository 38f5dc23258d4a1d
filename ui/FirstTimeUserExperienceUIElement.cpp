/*
 * Keeps a padlock over a menu control until the player's progress reaches worldRoomUnlocked.
 * Initialize compares that pair with the stored level and room, unlocks the control if it is
 * reached, and writes on the padlock what to reach. SetIsUnlocked stores the state and refreshes
 * the padlock with it. Unlock only starts the animation; the state changes when OnUnlocked is
 * called.
 */
#include "ui/FirstTimeUserExperienceUIElement.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/ui/PersistentCall.h"
#include "flow/LevelManager.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(FirstTimeUserExperienceUIElement, engine::Component, "FirstTimeUserExperienceUIElement")
ENGINE_OPERATIONS(FirstTimeUserExperienceUIElement, ENGINE_OP(OnClick))

void FirstTimeUserExperienceUIElement::Reflect(engine::FieldsBuilder<FirstTimeUserExperienceUIElement>& b) {
  b.Field("isUnlocked", &FirstTimeUserExperienceUIElement::isUnlocked)
      .Field("ID", &FirstTimeUserExperienceUIElement::ID)
      .Field("locker", &FirstTimeUserExperienceUIElement::locker)
      .Field("worldText", &FirstTimeUserExperienceUIElement::worldText)
      .Field("worldRoomUnlocked", &FirstTimeUserExperienceUIElement::worldRoomUnlocked)
      .Field("animator", &FirstTimeUserExperienceUIElement::animator);
}

namespace {

// A whole number without decimals, as the padlock shows it.
std::string Number(float value) {
  const long whole = static_cast<long>(value);
  if (static_cast<float>(whole) == value) return std::to_string(whole);
  // For 2.5 to_string writes "2.500000", and stripping the zeros leaves "2.5".
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  return text;
}

}  // namespace

void FirstTimeUserExperienceUIElement::SetIsUnlocked(bool value) {
  isUnlocked = value;
  OnStateChanged();
}

void FirstTimeUserExperienceUIElement::Initialize() {
  if (engine::Object* padlock = locker.get()) padlock->SetActive(true);
  const float level = static_cast<float>(LevelManager::GetPlayerPrefCumulativeLevel());
  const float room = static_cast<float>(ZqPlayerPrefs::GetInt("CurrentRoomIndex", 0));
  // The level decides first and the room only on a tie: for (2, 3), level 3 opens the control in
  // any room, level 2 from room 3 on, and level 1 not at all.
  if (worldRoomUnlocked.x < level || (worldRoomUnlocked.x == level && room >= worldRoomUnlocked.y))
    SetIsUnlocked(true);
  engine::TextBase* text = worldText.get();
  if (text == nullptr) return;
  // x counts completed levels, so the world shown is one higher: x = 4 at level 2 asks for world
  // 5. Once the level has reached x, the text names the room instead.
  const bool world = worldRoomUnlocked.x > level;
  std::string value = WriteTranslated(*text, world ? "REACH WORLD *" : "REACH ROOM *");
  if (const std::size_t star = value.find('*'); star != std::string::npos)
    value.replace(star, 1, Number(world ? worldRoomUnlocked.x + 1 : worldRoomUnlocked.y));
  text->text = value;
}

void FirstTimeUserExperienceUIElement::Unlock() {
  if (engine::Animator* padlock = animator.get()) padlock->SetTrigger("unlock");
}

void FirstTimeUserExperienceUIElement::OnUnlocked() {
  SetIsUnlocked(true);
}

void FirstTimeUserExperienceUIElement::UpdateDisplay() {
  if (engine::Object* padlock = locker.get()) padlock->SetActive(!isUnlocked);
}

void FirstTimeUserExperienceUIElement::OnClick() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonCancelSound();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateWarning();
  if (!isUnlocked)
    if (engine::Animator* padlock = animator.get()) padlock->SetTrigger("shake");
}

}  // namespace game
