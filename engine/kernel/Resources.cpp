/*
 * Turns a content name into a template, a data asset or a text. Templates and assets are looked up
 * in the current world's maps first, so a name is checked and its file read only on a miss, while
 * a text is read from disk on each call. A missing file gives an empty result without a log entry.
 */
#include "engine/kernel/Resources.h"

#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/kernel/ContentLoader.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "engine/kernel/World.h"

namespace engine {

namespace {
// Names are paths below a content folder: letters, digits, spaces, '_', '-', '.', '/', never "..".
bool SafeName(const std::string& name) {
  // Joining a path with an absolute one drops the left side, so a leading '/' would lose the
  // content folder. The ".." test looks at plain text and also refuses "a..b".
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  // Bytes from 0x80 up let UTF-8 names through, and unsigned char keeps the argument of isalnum in
  // its valid range.
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/' || c == ' ' || c >= 0x80)) return false;
  return true;
}
}  // namespace

Object* Resources::LoadTemplate(const std::string& name) {
  World& world = World::Current();
  auto& index = world.templates();
  if (auto it = index.find(name); it != index.end()) return it->second;
  if (!SafeName(name)) {
    Log::Error("Template name refused: " + Quote(name));
    return nullptr;
  }
  auto file = Paths::ContentPath() / "templates" / (name + ".json");
  if (!Files::Exists(file)) return nullptr;
  Json doc = ContentLoader::ReadJsonFile(file);
  // The callback captures index and name by reference, so it may run only before this function
  // returns.
  return ContentLoader::BuildDormant(doc, world.templateScene(), file.string(),
                                     [&](Object* built) { index[name] = built; });
}

Asset* Resources::LoadAsset(const std::string& name) {
  World& world = World::Current();
  auto& assets = world.assets();
  if (auto it = assets.find(name); it != assets.end()) return it->second.get();
  if (!SafeName(name)) {
    Log::Error("Data asset name refused: " + Quote(name));
    return nullptr;
  }
  auto file = Paths::ContentPath() / "data" / (name + ".json");
  if (!Files::Exists(file)) return nullptr;
  Json doc = ContentLoader::ReadJsonFile(file);
  LoadContext ctx(file.string());
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
    ctx.Fail("a data asset needs a \"type\"");
  std::string typeName = doc["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Find(typeName);
  // The IsA test is what makes the static_cast to Asset below valid.
  if (!type || !type->IsA(Asset::StaticType()) || !type->CanCreate())
    ctx.Fail("unknown data asset type " + Quote(typeName));
  std::unique_ptr<Handled> made = type->Create();
  auto* asset = static_cast<Asset*>(made.release());
  asset->name_ = name;
  // The asset is stored before its fields are loaded, so a load of the same name made meanwhile,
  // as when two assets refer to each other, finds this object instead of recursing.
  assets[name] = std::unique_ptr<Asset>(asset);
  try {
    type->LoadFields(*asset, doc, ctx);
    ctx.RunFixups();
    asset->OnLoaded(ctx);
  } catch (...) {
    // Without this a half-loaded asset would be found by the next call; now that call reads the
    // file again.
    assets.erase(name);
    throw;
  }
  return asset;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
  if (!SafeName(name)) return std::nullopt;
  auto base = Paths::ContentPath() / "resources";
  // The bare name comes first, so "notes.txt" finds itself, while "notes" tries notes, notes.txt
  // and notes.json in turn.
  for (const char* ext : {"", ".txt", ".json"}) {
    auto file = base / (name + ext);
    if (Files::Exists(file)) return Files::ReadText(file);
  }
  return std::nullopt;
}

}  // namespace engine
