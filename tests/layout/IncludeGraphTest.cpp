// The include graph between folders keeps the layout's rules: the game folders' headers include each other
// without a cycle, the engine's folders include only their own layer or lower ones, and the engine never
// includes the game.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kGameFolders = {"core", "flow", "squad", "combat", "ui", "economy", "shop", "publisher"};

// The engine's layers, lowest first: maths and logging; the object model with the scenes, the world and its
// frame loop (one kernel); the systems that plug into the frame; then drawing and the list of systems.
const std::map<std::string, int> kEngineLayers = {
    {"engine/math", 0},    {"engine/log", 0},                                                          //
    {"engine/object", 1},  {"engine/kernel", 1},  {"engine/time", 1},                                  //
    {"engine/physics", 2}, {"engine/nav", 2},     {"engine/ui", 2},      {"engine/input", 2},          //
    {"engine/tween", 2},   {"engine/anim", 2},    {"engine/media", 2},   {"engine/device", 2},         //
    {"engine/store", 2},   {"engine/format", 2},                                                       //
    {"engine/render", 3},  {"engine/systems", 3},
};

struct Include {
  std::string from, to;         // folders
  std::string file, included;  // the file and what it includes
};

// "engine/kernel/World.h" -> "engine/kernel"; "core/YZ/Scripts/Core/TextUtil.h" -> "core"; else "".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return "";
  const std::string top = path.substr(0, slash);
  if (top == "engine") {
    const size_t next = path.find('/', slash + 1);
    return next == std::string::npos ? "" : path.substr(0, next);
  }
  return std::find(kGameFolders.begin(), kGameFolders.end(), top) != kGameFolders.end() ? top : "";
}

// Every include of one folder into another, from the files under `source`'s `folders`.
std::vector<Include> ScanIncludes(const fs::path& source, const std::vector<std::string>& folders, bool headersOnly) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> out;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(source / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && (headersOnly || ext != ".cpp"))) continue;
      const std::string file = fs::relative(entry.path(), source).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, m, kInclude)) continue;
        const std::string to = FolderOf(m[1]);
        const std::string from = FolderOf(file);
        if (!to.empty() && to != from) out.push_back(Include{from, to, file, m[1]});
      }
    }
  }
  std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) { return a.file < b.file; });
  return out;
}

// A cycle of folders, written "a -> b -> a" with the include behind each step; empty when there is none.
std::string FindCycle(const std::vector<Include>& includes) {
  std::map<std::string, std::vector<const Include*>> out;
  for (const Include& i : includes) out[i.from].push_back(&i);
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<const Include*> path;
  std::string found;
  auto visit = [&](auto& self, const std::string& folder) -> void {
    state[folder] = 1;
    std::set<std::string> tried;
    for (const Include* i : out[folder]) {
      if (!found.empty()) return;
      if (!tried.insert(i->to).second) continue;
      path.push_back(i);
      if (state[i->to] == 1) {
        auto start = std::find_if(path.begin(), path.end(), [&](const Include* p) { return p->from == i->to; });
        std::string folders = i->to, why;
        for (auto p = start; p != path.end(); ++p) {
          folders += " -> " + (*p)->to;
          why += "\n  " + (*p)->file + " includes " + (*p)->included;
        }
        found = folders + why;
        return;
      }
      if (state[i->to] == 0) self(self, i->to);
      path.pop_back();
    }
    state[folder] = 2;
  };
  for (auto& [folder, edges] : out)
    if (found.empty() && state[folder] == 0) visit(visit, folder);
  return found;
}

// The engine's folders that hold sources (a checkout can leave empty ones behind).
std::vector<std::string> EngineFolders() {
  std::vector<std::string> folders;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMORAND_SOURCE_DIR) / "engine")) {
    if (!entry.is_directory()) continue;
    bool sources = false;
    for (const auto& file : fs::recursive_directory_iterator(entry.path()))
      sources = sources || file.path().extension() == ".h" || file.path().extension() == ".cpp";
    if (sources) folders.push_back("engine/" + entry.path().filename().string());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

TEST(IncludeGraphTest, ACycleIsNamedWithTheIncludesThatMakeIt) {
  const std::vector<Include> cycle = {
      {"core", "publisher", "core/A.h", "publisher/B.h"},
      {"publisher", "economy", "publisher/B.h", "economy/C.h"},
      {"economy", "core", "economy/C.h", "core/D.h"},
      {"ui", "core", "ui/E.h", "core/A.h"},
  };
  EXPECT_EQ(FindCycle(cycle),
            "core -> publisher -> economy -> core\n  core/A.h includes publisher/B.h\n  publisher/B.h includes "
            "economy/C.h\n  economy/C.h includes core/D.h");
  EXPECT_EQ(FindCycle({cycle[0], cycle[1], cycle[3]}), "");
}

TEST(IncludeGraphTest, GameFolderHeadersIncludeEachOtherWithoutACycle) {
  const std::string cycle = FindCycle(ScanIncludes(VELMORAND_SOURCE_DIR, kGameFolders, true));
  EXPECT_EQ(cycle, "") << "a cycle between the game folders' headers: " << cycle
                       << "\nmove the calls into the .cpp files and declare the types the header needs";
}

TEST(IncludeGraphTest, EngineFoldersIncludeOnlyTheirOwnLayerOrLowerOnesAndNeverTheGame) {
  const std::vector<std::string> folders = EngineFolders();
  for (const std::string& folder : folders)
    EXPECT_TRUE(kEngineLayers.count(folder)) << folder << " has no layer: add it to this test's table";
  for (const Include& i : ScanIncludes(VELMORAND_SOURCE_DIR, folders, false)) {
    auto from = kEngineLayers.find(i.from), to = kEngineLayers.find(i.to);
    if (to == kEngineLayers.end()) {
      ADD_FAILURE() << i.file << " includes " << i.included << ": the engine never includes the game";
    } else if (from != kEngineLayers.end() && to->second > from->second) {
      ADD_FAILURE() << i.file << " includes " << i.included << ": " << i.from << " (layer " << from->second
                    << ") sits below " << i.to << " (layer " << to->second << ")";
    }
  }
}

}  // namespace
