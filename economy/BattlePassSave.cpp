/*
 * Turns the pass record into a binary object stream and back; the Graph holds the objects in
 * between, and GameData maps the fields both ways.
 */
#include "economy/BattlePassSave.h"

#include "core/GameData.h"
#include "engine/format/Nrbf.h"
#include "engine/format/NrbfError.h"

namespace game {

namespace nrbf = engine::nrbf;

std::vector<std::uint8_t> BattlePassSave::Serialize() const {
  nrbf::Graph graph(1024 + 256 * battlePassStepSaves.size());
  graph.SetRoot(nrbf::Value(GameData::WriteBattlePassSave(graph, *this)));
  return nrbf::Writer::Write(graph);
}

BattlePassSave BattlePassSave::Deserialize(std::span<const std::uint8_t> stream) {
  nrbf::Graph graph = nrbf::Reader::Read(stream);
  const nrbf::ClassObject* root = graph.Root().AsClassOrNull();
  // A top object that is not a class gives null and stops here, before GameData reads fields.
  if (root == nullptr) throw nrbf::FormatError("the top object is " + graph.Root().Describe() + ", not BattlePassSave");
  return GameData::ReadBattlePassSave(*root);
}

}  // namespace game
