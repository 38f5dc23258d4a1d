/*
 * Turns JSON text into object trees for scenes and templates. Text passes through ParseJson, which
 * limits nesting and reports where it failed; BuildNode then makes each object, fresh or as a
 * CopyTree of a template, and ApplyNode lays the node's keys over it, recursing into children.
 * References are settled by RunFixups only after the tree or scene is complete, and BuildScene
 * activates its objects after that.
 */
#include "engine/kernel/ContentLoader.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/log/Quote.h"
#include "engine/object/Component.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Files.h"

namespace engine {

namespace {

// Builds the document as nlohmann's own parser does, while keeping the path to the value being read (for
// errors) and refusing to nest deeper than the loader's limit. The loader and everything that walks an
// object tree recurse, so a document nested thousands of levels deep would otherwise end in a stack
// overflow instead of an error.
class BoundedSax {
 public:
  // The false turns off exceptions in nlohmann's builder; errors reach parse_error below and end
  // the parse by returning false.
  explicit BoundedSax(Json& root) : dom_(root, false) {}

  bool null() { return Value(dom_.null()); }
  bool boolean(bool v) { return Value(dom_.boolean(v)); }
  bool number_integer(Json::number_integer_t v) { return Value(dom_.number_integer(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value(dom_.number_unsigned(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return Value(dom_.number_float(v, s));
  }
  bool string(Json::string_t& v) { return Value(dom_.string(v)); }
  bool binary(Json::binary_t& v) { return Value(dom_.binary(v)); }
  bool start_object(std::size_t n) { return Open(dom_.start_object(n), false); }
  bool start_array(std::size_t n) { return Open(dom_.start_array(n), true); }
  bool key(Json::string_t& k) {
    // Remembered so that Path can name the member whose value comes next. A key only occurs inside
    // an object, so a level is open here.
    levels_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() { return Close(dom_.end_object()); }
  bool end_array() { return Close(dom_.end_array()); }
  template <class Exception>
  bool parse_error(std::size_t, const std::string& token, const Exception& e) {
    // Kept for ParseJson, which words the final error itself.
    token_ = token;
    id_ = e.id;
    what_ = e.what();
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string& token() const { return token_; }
  int id() const { return id_; }
  const std::string& what() const { return what_; }
  // The path of the value being read, as the loader's errors write it ("objects", "0", "children", ...).
  std::vector<std::string> Path() const {
    std::vector<std::string> path;
    for (const Level& l : levels_) path.push_back(l.array ? std::to_string(l.index) : l.key);
    return path;
  }

 private:
  // One open array or object: arrays use index for the path, objects use key.
  struct Level {
    bool array;
    std::size_t index = 0;
    std::string key;
  };

  // Counts a finished value. The index moves on only afterwards, so while a value is being read it
  // names that value: in [1, 2, x] the error at x has index 2.
  bool Value(bool ok) {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return ok;
  }
  bool Open(bool ok, bool array) {
    // Refuses to open one more level when kMaxDepth are already open. Returning false stops the
    // parse without a call to parse_error, hence the separate flag.
    if (levels_.size() >= ContentLoader::kMaxDepth) {
      tooDeep_ = true;
      return false;
    }
    levels_.push_back(Level{array, 0, {}});
    return ok;
  }
  // The closed container is itself a value of its parent, so after the pop the parent's index
  // advances.
  bool Close(bool ok) {
    levels_.pop_back();
    return Value(ok);
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Level> levels_;
  bool tooDeep_ = false;
  std::string token_;
  int id_ = 0;
  std::string what_;
};

// nlohmann's message without its "[json.exception...]" tag, cut to size: it quotes the token it stopped
// at, which may be a whole unterminated text.
std::string SyntaxMessage(const BoundedSax& sax) {
  // Only a view into the text held by sax, which must outlive it.
  std::string_view what = sax.what();
  if (what.starts_with("[json.exception.")) {
    std::size_t tagEnd = what.find("] ");
    if (tagEnd != std::string::npos) what.remove_prefix(tagEnd + 2);
  }
  return Printable(what, 300);
}

}  // namespace

// Returns the document or throws; the partly built root is never handed out. The depth case is
// tested first because it leaves no parser message behind.
Json ContentLoader::ParseJson(std::string_view text, const std::string& file) {
  Json root;
  BoundedSax sax(root);
  if (Json::sax_parse(text, &sax)) return root;
  LoadContext ctx(file);
  if (sax.tooDeep()) {
    // The whole path would be hundreds of segments: its start says which part of the file it is.
    std::string under;
    const std::vector<std::string> path = sax.Path();
    for (std::size_t i = 0; i < std::min<std::size_t>(path.size(), 6); ++i) under += "/" + Printable(path[i]);
    throw ContentError(file + ": nested deeper than " + std::to_string(kMaxDepth) + " levels (under " +
                       under + "/...)");
  }
  // A number beyond the range of a double is refused where it stands, like any other bad value.
  if (sax.id() == 406) {
    // Rebuilds the path as nested scopes so that Fail reports the place. A deque constructs each
    // scope in place and does not move it as more are added, unlike a growing vector.
    std::deque<LoadContext::Scope> scopes;
    for (const std::string& segment : sax.Path()) scopes.emplace_back(ctx, segment);
    ctx.Fail("the number " + Quote(sax.token()) + " is out of range");
  }
  throw ContentError(file + ": not valid JSON: " + SyntaxMessage(sax));
}

Json ContentLoader::ReadJsonFile(const std::filesystem::path& file) {
  std::optional<std::string> text = Files::ReadText(file);
  if (!text) throw ContentError(file.string() + ": cannot be read");
  return ParseJson(*text, file.string());
}

namespace {
// Must list each key that ApplyNode and BuildNode read, or valid files are refused.
const char* const kNodeKeys[] = {"name", "id", "active", "tag", "layer", "position", "rotation",
                                 "scale", "components", "children", "template"};

void CheckNodeKeys(const Json& node, LoadContext& ctx) {
  for (auto& [key, value] : node.items()) {
    bool known = false;
    for (const char* k : kNodeKeys) known = known || key == k;
    // Refusing unknown keys turns a typo such as "childern" into an error instead of silently
    // missing objects.
    if (!known) ctx.Fail("unknown key " + Quote(key) + " of an object");
  }
}

template <class V>
void LoadKey(const Json& node, const char* key, V& into, LoadContext& ctx) {
  // An absent key leaves the value as it is, which lets a template's value show through.
  if (!node.contains(key)) return;
  LoadContext::Scope scope(ctx, key);
  FieldTraits<V>::Load(node[key], into, ctx);
}
}  // namespace

// Applies a node to an object that may already be filled from a template. Plain values override,
// while listed components and children are added to what is there.
void ContentLoader::ApplyNode(const Json& node, Object& object, LoadContext& ctx, bool fromTemplate) {
  CheckNodeKeys(node, ctx);
  LoadKey(node, "name", object.name_, ctx);
  LoadKey(node, "active", object.activeSelf_, ctx);
  LoadKey(node, "tag", object.tag_, ctx);
  if (node.contains("layer")) {
    LoadContext::Scope scope(ctx, "layer");
    int layer = 0;
    FieldTraits<int>::Load(node["layer"], layer, ctx);
    // Checked in a local first, so an out-of-range number never reaches the object.
    if (layer < 0 || layer > 31) ctx.Fail("a layer is a number from 0 to 31");
    object.layer_ = layer;
  }
  // Starts from the current transform: a node giving only "position" keeps the template's rotation
  // and scale.
  glm::vec3 position = object.transform_.localPosition(), scale = object.transform_.localScale();
  glm::quat rotation = object.transform_.localRotation();
  LoadKey(node, "position", position, ctx);
  LoadKey(node, "rotation", rotation, ctx);
  LoadKey(node, "scale", scale, ctx);
  object.transform_.SetLocalPosition(position);
  object.transform_.SetLocalRotation(rotation);
  object.transform_.SetLocalScale(scale);
  if (node.contains("id")) {
    LoadContext::Scope scope(ctx, "id");
    if (!node["id"].is_string()) ctx.Fail("expected a text");
    // Registers the id with the context, which the caller shares across the whole scene or
    // template.
    ctx.DefineId(node["id"].get<std::string>(), &object);
  }
  if (node.contains("components")) {
    LoadContext::Scope scope(ctx, "components");
    const Json& list = node["components"];
    if (!list.is_array()) ctx.Fail("expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Scope item(ctx, i);
      const Json& cj = list[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        ctx.Fail("a component needs a \"type\"");
      std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      // This check is what makes the static_cast to Component below valid.
      if (!type || !type->IsA(Component::StaticType())) ctx.Fail("unknown component type " + Quote(typeName));
      if (!type->CanCreate()) ctx.Fail("the component type " + Quote(typeName) + " cannot be created");
      std::unique_ptr<Handled> made = type->Create();
      auto* component = static_cast<Component*>(made.release());
      // Takes ownership again straight after release, so a failure while loading fields does not
      // leak the component.
      std::unique_ptr<Component> owned(component);
      if (cj.contains("enabled")) {
        LoadContext::Scope s(ctx, "enabled");
        FieldTraits<bool>::Load(cj["enabled"], component->enabled_, ctx);
      }
      // Fields are loaded before Attach, so the object receives a component that already has its
      // data.
      type->LoadFields(*component, cj, ctx);
      object.Attach(std::move(owned), type->stepMask());
    }
  }
  if (node.contains("children")) {
    LoadContext::Scope scope(ctx, "children");
    const Json& list = node["children"];
    if (!list.is_array()) ctx.Fail("expected an array of objects");
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Scope item(ctx, i);
      // The recursion goes as deep as the document nests, which is why ParseJson limits the depth.
      object.AdoptChild(BuildNode(list[i], ctx));
    }
  }
  (void)fromTemplate;
}

// Makes the object first and applies the node second, so the node's own keys win over the
// template's.
std::unique_ptr<Object> ContentLoader::BuildNode(const Json& node, LoadContext& ctx) {
  if (!node.is_object()) ctx.Fail("expected an object node");
  std::unique_ptr<Object> object;
  if (node.contains("template")) {
    LoadContext::Scope scope(ctx, "template");
    if (!node["template"].is_string()) ctx.Fail("expected a template name");
    std::string name = node["template"].get<std::string>();
    Object* original = Resources::LoadTemplate(name);
    // The original is dereferenced next, so Fail must not return.
    if (!original) ctx.Fail("no template named " + Quote(name));
    // Works on a copy, so the node's changes do not alter the shared template.
    object = CopyTree(*original);
  } else {
    object = std::unique_ptr<Object>(new Object("GameObject"));
  }
  ApplyNode(node, *object, ctx, node.contains("template"));
  return object;
}

// Builds all roots, then resolves references, then activates. Activating earlier would let an
// object run while its references, or objects later in the file, are not there yet.
void ContentLoader::BuildScene(const Json& doc, Scene& scene, const std::string& file) {
  LoadContext ctx(file);
  if (!doc.is_object()) ctx.Fail("expected a scene object");
  for (auto& [key, value] : doc.items())
    if (key != "name" && key != "objects") ctx.Fail("unknown key " + Quote(key) + " of a scene");
  std::vector<Object*> roots;
  if (doc.contains("objects")) {
    LoadContext::Scope scope(ctx, "objects");
    const Json& list = doc["objects"];
    if (!list.is_array()) ctx.Fail("expected an array of objects");
    for (size_t i = 0; i < list.size(); ++i) {
      LoadContext::Scope item(ctx, i);
      auto object = BuildNode(list[i], ctx);
      // Holds back activation until the last loop.
      object->suspended_ = true;
      object->SetSceneRecursive(&scene);
      roots.push_back(object.get());
      scene.roots_.push_back(std::move(object));
    }
  }
  // Runs after the loop so that an object can refer to an id defined further down the file.
  ctx.RunFixups();
  // Held as Refs and looked up again at each turn, so a root destroyed in the meantime is skipped.
  std::vector<Ref<Object>> refs(roots.begin(), roots.end());
  for (auto& r : refs) {
    if (Object* o = r.get()) {
      o->suspended_ = false;
      o->RefreshActivation();
    }
  }
}

// Builds one tree into the scene without the activation step of BuildScene. The scene owns the
// result; the returned pointer is only borrowed.
Object* ContentLoader::BuildDormant(const Json& node, Scene& scene, const std::string& file,
                                    const std::function<void(Object*)>& built) {
  LoadContext ctx(file);
  auto object = BuildNode(node, ctx);
  Object* raw = object.get();
  raw->SetSceneRecursive(&scene);
  scene.roots_.push_back(std::move(object));
  // Known by name before its references resolve, so templates that refer to each other load.
  if (built) built(raw);
  ctx.RunFixups();
  return raw;
}

// Copies in two passes. The first creates all objects and components and maps each original to its
// copy; the second copies fields through that map. With one pass, a field pointing to a part of
// the tree not yet copied would have no copy to be mapped to.
std::unique_ptr<Object> ContentLoader::CopyTree(const Object& original) {
  CopyContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // A std::function because the lambda calls itself for children.
  std::function<std::unique_ptr<Object>(const Object&)> copy = [&](const Object& src) {
    auto o = std::unique_ptr<Object>(new Object(src.name_));
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->hideFlags_ = src.hideFlags_;
    // Each copy is suspended while it is being filled.
    o->suspended_ = true;
    o->transform_.SetLocalPosition(src.transform_.localPosition());
    o->transform_.SetLocalRotation(src.transform_.localRotation());
    o->transform_.SetLocalScale(src.transform_.localScale());
    ctx.Map(&src, o.get());
    for (auto& c : src.components_) {
      // Parts already being destroyed are left out, so they get no entry in the map either.
      if (c->destroying_) continue;
      const TypeInfo& type = c->GetType();
      if (!type.CanCreate()) continue;
      std::unique_ptr<Handled> made = type.Create();
      auto* nc = static_cast<Component*>(made.release());
      nc->enabled_ = c->enabled_;
      o->Attach(std::unique_ptr<Component>(nc), type.stepMask());
      ctx.Map(c.get(), nc);
      pairs.emplace_back(c.get(), nc);
    }
    for (auto& child : src.children_) {
      if (child->destroying_) continue;
      auto cc = copy(*child);
      // Its parent is still suspended at this point, so the root's flag alone holds the tree back
      // until the fields are copied.
      cc->suspended_ = false;
      o->AdoptChild(std::move(cc));
    }
    return o;
  };
  auto root = copy(original);
  for (auto& [src, dst] : pairs) src->GetType().CopyFields(*src, *dst, ctx);
  // Lifted only after CopyFields has run for each pair; activation itself is left to the caller.
  root->suspended_ = false;
  return root;
}

}  // namespace engine
