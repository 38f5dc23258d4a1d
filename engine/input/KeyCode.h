#pragma once
// Keys the game and its developer tools read. Letters and digits are the keyboard's main block; a phone's
// back button arrives as Escape.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

#define ENGINE_KEY_CODES(X)                                                                                    \
  X(None) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) \
  X(U) X(V) X(W) X(X) X(Y) X(Z) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6)         \
  X(Alpha7) X(Alpha8) X(Alpha9) X(Escape) X(Space) X(Return) X(Backspace) X(Tab) X(Delete) X(UpArrow)          \
  X(DownArrow) X(LeftArrow) X(RightArrow) X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) \
  X(RightAlt) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)

enum class KeyCode {
#define ENGINE_KEY_ENUM(name) name,
  ENGINE_KEY_CODES(ENGINE_KEY_ENUM)
#undef ENGINE_KEY_ENUM
      Count
};

// "Escape", "A", "Alpha1"...; case does not matter, and a single digit "1" names Alpha1.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

}  // namespace engine
