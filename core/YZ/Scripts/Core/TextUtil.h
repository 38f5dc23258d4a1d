#pragma once
// Composite formatting ("{0}", "{1,-8}", "{2:F1}"; "{{" and "}}" stand for braces) through one reused text
// buffer, and full type names. Numbers are written in the invariant culture: "." before the decimals and
// "," between thousands, whatever the device's language, so texts built here read the same everywhere.
//
// A missing (null) format or argument is std::nullopt (a lone missing argument is written TextUtil::Arg(), a
// missing array std::optional<TextUtil::Args>(), since a bare std::nullopt could be either): the call warns
// (as listed on each overload) and answers the empty text, never throws. A malformed format, or one that
// names an argument that was not given, logs an error and answers the empty text too.
//
// Main thread only: every call reuses the same buffer, so a call must not start another one while it runs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace game::YZ::Scripts::Core {

// One argument of a composite format: a text, a truth value or a number, kept as given so that a format
// pattern can shape it. Numbers take "G[n]", "F[n]", "N[n]", "D[n]" (whole numbers) and "X[n]"/"x[n]"
// (whole numbers); texts and truth values ignore the pattern.
class TextArg {
 public:
  TextArg(bool v) : kind_(Kind::Bool), whole_(v ? 1 : 0) {}  // NOLINT: arguments convert implicitly
  TextArg(char v) : kind_(Kind::Text), text_(1, v) {}        // NOLINT
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
      TextArg(I v)  // NOLINT
      : kind_(std::is_signed_v<I> ? Kind::Signed : Kind::Unsigned),
        whole_(static_cast<int64_t>(v)),
        bits_(static_cast<int>(sizeof(I) * 8)) {}
  TextArg(float v) : kind_(Kind::Single), real_(v) {}                 // NOLINT
  TextArg(double v) : kind_(Kind::Double), real_(v) {}                // NOLINT
  TextArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}    // NOLINT
  TextArg(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}  // NOLINT
  TextArg(std::string_view v) : kind_(Kind::Text), text_(v) {}        // NOLINT
  // A missing argument is std::nullopt, never a null pointer.
  TextArg(std::nullptr_t) = delete;

  // Appends the argument's text under `pattern` (empty: its default form); false when the pattern does
  // not apply to this kind of value.
  bool AppendTo(std::string& out, std::string_view pattern) const;

  // Invariant number texts. `significantDigits` is the precision the value carries (7 for a float, 15 for a
  // double): digits beyond it are noise and are not shown. Rounding of the shown digits is half away from
  // zero. Infinity and not-a-number are "Infinity", "-Infinity" and "NaN".
  static std::string GeneralText(double v, int significantDigits);
  static std::string FixedText(double v, int decimals, int significantDigits);

 private:
  enum class Kind { Text, Bool, Signed, Unsigned, Single, Double };
  Kind kind_;
  std::string text_;
  int64_t whole_ = 0;
  int bits_ = 0;
  double real_ = 0;
};

class TextUtil {
 public:
  using Arg = std::optional<TextArg>;
  using Args = std::vector<Arg>;

  // Missing format: warning "Format is invalid."; missing argument: warning "Args exits invalid.".
  static std::string Format(const std::optional<std::string>& format, const Arg& arg0);
  static std::string Format(const std::optional<std::string>& format, const Arg& arg0, const Arg& arg1);
  // Any of the four missing: the empty text, without a warning.
  static std::string Format(const std::optional<std::string>& format, const Arg& arg0, const Arg& arg1,
                            const Arg& arg2);
  // Missing format: warning "Format is invalid."; missing array: warning "Args is invalid.". A missing
  // element of the array is written as the empty text.
  static std::string Format(const std::optional<std::string>& format, const std::optional<Args>& args);

  // The type's full name, or "<full name>.<name>" when a name is given. A null type: warning
  // "Type is invalid." and the empty text.
  static std::string GetFullName(const std::type_info* type, const std::optional<std::string>& name);

  // The full name of a game type: its namespaces inside `game` and its name, joined by dots, as the code
  // spells them ("RUZURE.HintPanel" for game::RUZURE::HintPanel, "VQToolTimeManager" for a type directly in
  // game). Types outside `game` keep their whole path, with dots.
  static std::string FullName(const std::type_info& type);
  template <class T>
  static std::string FullName() {
    return FullName(typeid(T));
  }

 private:
  static std::string Compose(const std::string& format, const TextArg* const* args, size_t count);
};

}  // namespace game::YZ::Scripts::Core
