#pragma once
// The season's jackpot: a jar after the last row of the pass screen. Past the last step each portion of
// experience pours gold into it (at most 30000, kept per season under "JackpotAmountKey_<id>"); once the
// season's time has run out the jar can be emptied into the wallet.
#include <string>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

namespace game {

class JackpotManager : public engine::Component {
  ENGINE_TYPE(JackpotManager)
 public:
  static constexpr const char* JackpotAmountKey = "JackpotAmountKey";
  static constexpr int maxAmount = 30000;
  // A pour shows at most this many coins, a claim at most kMaxClaimPieces.
  static constexpr int kMaxPourPieces = 20;
  static constexpr int kMaxClaimPieces = 50;

  static void Reflect(engine::FieldsBuilder<JackpotManager>& b);

  int jackpotAmount = 0;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::TextBase> jackpotAmountText;
  engine::Ref<engine::Image> jackpotImage;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClip goldBurstSound;
  engine::AudioClip goldTickSound;

  void OnStart() override;

  int JackpotAmount() const { return jackpotAmount; }
  void SetJackpotAmount(int value);
  void OnJackpotAmountChanged(int value);
  void UpdateJackPotAmountText();
  void Initialize();
  // One pour of `count` gold; the pass's experience is taken at once, without waiting for the coins.
  void AddGoldAnim(int count);
  // Empties the jar into the wallet, coin by coin; the remainder of the division stays in the jar.
  void CollectJackpotAnim();

  std::string Key() const;

 private:
  void Haptic();
};

}  // namespace game
