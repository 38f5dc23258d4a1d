#pragma once
// The persistent keeper of the card packs: the three pack definitions, found by kind.
#include "economy/Blister.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class BlisterManager : public engine::Component {
 public:
  ENGINE_TYPE(BlisterManager)

 public:
  static void Reflect(engine::FieldsBuilder<BlisterManager>& b);

  static inline engine::Ref<BlisterManager> Instance;

  engine::Ref<Blister> commonBlister;
  engine::Ref<Blister> epicBlister;
  engine::Ref<Blister> legendaryBlister;

  // The first manager stays across scene loads; a later copy removes itself.
  void OnCreate() override;
  void OnDestroy() override;

  // Legendary and Epic have their own packs; any other kind is the common pack.
  Blister* FindBlister(Blister::Type type) const;
};

}  // namespace game
