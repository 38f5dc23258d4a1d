#pragma once
// The game's facade over the settings store for integers and a few strings. Reads are answered from two
// in-memory caches that live for the whole process; writes update the cache and the store at once.
//
// The first read of a key that the store does not hold caches that call's default: later reads of the key
// answer it whatever default they pass, until a write through the facade. Callers that read one key must
// therefore agree on its default. The facade never flushes the store; the store commits every write itself.
// Main thread only: the caches are not locked.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class ZqPlayerPrefs {
 public:
  ZqPlayerPrefs() = default;

  static int GetInt(std::string_view key, int value);
  static void SetInt(std::string_view key, int value);
  static std::string GetStr(std::string_view key, std::string_view value);
  static void SetStr(std::string_view key, std::string_view value);

  // Empties both caches, so the next reads go to the store again: what a relaunch does. Every path that
  // empties the whole store calls it too, so that wiped values are not answered (or written back) later.
  static void ClearCaches();

 private:
  // Keys are compared ordinally; the transparent hash lets a string_view look up without a copy.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  template <typename V>
  using Cache = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

  static inline Cache<int> prefsInt;
  static inline Cache<std::string> prefsStr;
};

}  // namespace game
