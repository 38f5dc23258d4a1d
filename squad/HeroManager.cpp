/*
 * At creation the designers' lists become look-ups by kind, and the worn skin is found from the
 * name in the settings store. Changing the skin updates the store, currentSkin and the isEquiped
 * flags together. The daily shop's draw sorts the buyable skins into pools and remembers its offer
 * in numbered preference slots, which the next draw reads back. The dictionaries must be filled
 * before any look-up by kind.
 */
#include "squad/HeroManager.h"

#include <algorithm>
#include <string>

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/store/SettingsStore.h"
#include "shop/VIPManager.h"

namespace game {

ENGINE_REGISTER(HeroManager, engine::Component, "HeroManager")

namespace {

// Removes the entry and keeps the order of the rest; the index must lie inside the vector.
template <class T>
T* TakeAt(std::vector<T*>& from, int index) {
  T* taken = from[static_cast<size_t>(index)];
  from.erase(from.begin() + index);
  return taken;
}

// Draws without replacement, so one pool never yields the same entry twice. The vector must not be
// empty.
template <class T>
T* TakeAny(std::vector<T*>& from) {
  return TakeAt(from, engine::Random::Range(0, static_cast<int>(from.size())));
}

}  // namespace

void HeroManager::Reflect(engine::FieldsBuilder<HeroManager>& b) {
  b.Field("listSkins", &HeroManager::listSkins).Field("listPerks", &HeroManager::listPerks);
}

void HeroManager::OnCreate() {
  // A second manager leaves before it touches the lists, but one that finds the old manager
  // already being destroyed takes over.
  if (HeroManager* live = instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  instance = this;
  engine::KeepAcrossLoads(&object());
  dicoSkins.clear();
  for (const auto& ref : listSkins) {
    SkinScript_Hero* skin = ref.get();
    if (!skin) continue;
    skin->Init();
    if (Find(skin->type))
      engine::Log::Error("Key Skin already in dico : " + std::string(SkinTypeName(skin->type)));
    else
      dicoSkins.emplace_back(skin->type, ref);
  }
  // This needs dicoSkins complete, since the stored name is resolved through it.
  currentSkin = GetCurrentSkin();
  if (SkinScript_Hero* worn = currentSkin.get()) worn->isEquiped = true;
  dicoPerks.clear();
  for (const auto& ref : listPerks) {
    PerksStats* perk = ref.get();
    if (!perk) continue;
    perk->Init();
    const bool known = std::any_of(dicoPerks.begin(), dicoPerks.end(),
                                   [&](const auto& entry) { return entry.first == perk->typePerks; });
    if (known)
      engine::Log::Error("Key Skin already in dico : " + std::string(PerksTypeName(perk->typePerks)));
    else
      dicoPerks.emplace_back(perk->typePerks, ref);
  }
}

void HeroManager::OnStart() {
  // A surplus manager may still reach this point before its destruction takes effect, and it must
  // not react to VIP changes.
  if (instance.get() != this) return;
  if (VIPManager* vip = VIPManager::Instance.get())
    vip->OnVIPStateChanged.Add([this](bool isVIP) { SetVIPSkin(isVIP); }, this);
}

void HeroManager::OnDestroy() {
  // The handler captures this manager, so it has to be removed before the manager is gone.
  if (VIPManager* vip = VIPManager::Instance.get()) vip->OnVIPStateChanged.RemoveOwner(this);
  // Only the live manager clears the handle; the end of a surplus one leaves it alone.
  if (instance.get() == this) instance = nullptr;
}

// ---------------------------------------------------------------- look-ups

PerksStats* HeroManager::GetPerks(perksType type) const {
  for (const auto& [kind, ref] : dicoPerks)
    if (kind == type) return ref.get();
  engine::Log::Error("No perks of ID : " + std::string(PerksTypeName(type)));
  return nullptr;
}

// Searches the designers' list rather than the dictionary, so it also reaches a perk that was
// refused there as a duplicate kind.
PerksStats* HeroManager::GetPerks(int cloudId) const {
  for (const auto& ref : listPerks)
    if (PerksStats* perk = ref.get(); perk && perk->ID_CloudSave() == cloudId) return perk;
  return nullptr;
}

SkinScript_Hero* HeroManager::Find(skinType typeSkin) const {
  for (const auto& [kind, ref] : dicoSkins)
    if (kind == typeSkin) return ref.get();
  return nullptr;
}

// The result can still be none, when the Normal skin is missing too.
SkinScript_Hero* HeroManager::GetSkin(skinType typeSkin) const {
  if (SkinScript_Hero* skin = Find(typeSkin)) return skin;
  engine::Log::Error("No skin of type " + std::string(SkinTypeName(typeSkin)) + " (return normal one)");
  return Find(skinType::Normal);
}

SkinScript_Hero* HeroManager::GetSkin(int cloudID) const {
  for (const auto& ref : listSkins)
    if (SkinScript_Hero* skin = ref.get(); skin && skin->ID_CloudSave() == cloudID) return skin;
  return nullptr;
}

SkinScript_Hero* HeroManager::GetCurrentSkin() const {
  const std::string stored = engine::SettingsStore::Current().GetString(skin_KEY, "Normal");
  // A stored name may be damaged or name a skin this build does not have.
  std::optional<skinType> kind = ParseSkinType(stored);
  // An unreadable name becomes Normal here; a readable kind with no skin falls back to Normal
  // inside GetSkin.
  return GetSkin(kind.value_or(skinType::Normal));
}

void HeroManager::SetCurrentSkin(skinType typeSkin) {
  // Every flag is cleared first, so at most one skin in the dictionary is marked as worn
  // afterwards.
  for (const auto& [kind, ref] : dicoSkins)
    if (SkinScript_Hero* skin = ref.get()) skin->isEquiped = false;
  engine::SettingsStore::Current().SetString(skin_KEY, SkinTypeName(typeSkin));
  currentSkin = GetSkin(typeSkin);
  if (SkinScript_Hero* worn = currentSkin.get()) worn->isEquiped = true;
}

void HeroManager::SetVIPSkin(bool isVIP) {
  // Find is used instead of GetSkin because GetSkin would hand back the Normal skin, which would
  // then be gained or lost with the VIP state.
  SkinScript_Hero* vip = Find(skinType::VIP);
  if (!vip) {
    engine::Log::Error("No skin of type VIP (return normal one)");
    return;
  }
  if (isVIP)
    vip->Get();
  else
    vip->Lose();
}

// ---------------------------------------------------------------- the daily shop's outfits

bool HeroManager::IsAlreadyShow(int IDtest) const {
  return std::find(listAlreadyShow.begin(), listAlreadyShow.end(), IDtest) != listAlreadyShow.end();
}

std::vector<SkinScript_Hero*> HeroManager::GetCostumeNotOwn(int countMax) {
  std::vector<SkinScript_Hero*> notOwned, owned, shown, result;
  for (const auto& [kind, ref] : dicoSkins) {
    SkinScript_Hero* skin = ref.get();
    // The Normal skin and skins with no way of buying them are never offered.
    if (!skin || kind == skinType::Normal || skin->AchatType == typeBuy::None) continue;
    (skin->ownIt ? owned : notOwned).push_back(skin);
  }
  // A negative count becomes 0; cast directly to size_t it would turn into a huge number.
  const size_t wanted = static_cast<size_t>(std::max(countMax, 0));
  // Fewer eligible skins than slots is a content fault: the draws stop when the skins run out.
  if (notOwned.size() < wanted) {
    while (notOwned.size() < wanted && !owned.empty()) notOwned.push_back(TakeAny(owned));
    // With 3 slots and 1 skin not owned, up to 2 owned ones are drawn behind it. The stored slots
    // are not rewritten on this path.
    return notOwned;
  }
  listAlreadyShow.clear();
  // The last offer is read before place() overwrites the same keys; -1 marks a slot with nothing
  // stored.
  for (int slot = 0; slot < countMax; ++slot)
    listAlreadyShow.push_back(ZqPlayerPrefs::GetInt(kOutfitSlotKey + std::to_string(slot), -1));
  // The index moves on only when nothing is taken, because TakeAt shifts the next skin into the
  // current position.
  for (size_t i = 0; i < notOwned.size();) {
    if (IsAlreadyShow(notOwned[i]->ID_CloudSave()))
      shown.push_back(TakeAt(notOwned, static_cast<int>(i)));
    else
      ++i;
  }
  // The slot number is the result's size before the skin is added, so the keys run from 0 in the
  // order of the offer.
  auto place = [&](SkinScript_Hero* skin) {
    ZqPlayerPrefs::SetInt(kOutfitSlotKey + std::to_string(result.size()), skin->ID_CloudSave());
    result.push_back(skin);
  };
  if (notOwned.size() >= wanted) {
    while (result.size() < wanted) place(TakeAny(notOwned));
    return result;
  }
  // There are fewer fresh skins than slots here, so all of them go in and the subtraction below
  // cannot wrap. With 3 slots, 2 fresh skins and 2 shown last time, one slot remains and one of
  // the 2 is drawn for it.
  for (SkinScript_Hero* skin : notOwned) place(skin);
  if (shown.size() < wanted - result.size()) {
    for (SkinScript_Hero* skin : shown) place(skin);
    while (result.size() < wanted && !owned.empty()) place(TakeAny(owned));
  } else {
    while (result.size() < wanted) place(TakeAny(shown));
  }
  return result;
}

// ---------------------------------------------------------------- perks

bool HeroManager::PerksAvailable() const {
  return std::any_of(listPerks.begin(), listPerks.end(), [](const engine::Ref<PerksStats>& ref) {
    const PerksStats* perk = ref.get();
    return perk && perk->lvlPerks < perk->lvlPerksMax;
  });
}

// Adds up the designers' list, so a perk refused by the dictionary as a duplicate counts as well.
int HeroManager::TotalLVLPerks() const {
  int total = 0;
  for (const auto& ref : listPerks)
    if (const PerksStats* perk = ref.get()) total += perk->lvlPerks;
  return total;
}

}  // namespace game
