/*
 * Builds texts from composite formats and turns type names into dotted paths. The Format overloads
 * check for missing input and hand Compose an array of argument pointers. Compose scans the format
 * once, lets TextArg::AppendTo write each argument into the shared buffer, then pads what was
 * written. Number patterns end in GeneralText, FixedText or WholeText, with grouping or zero
 * padding applied to the finished digits. A false from AppendTo makes the whole call fail, so no
 * partly built text is returned.
 */
#include "core/YZ/Scripts/Core/TextUtil.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/log/Log.h"

namespace game::YZ::Scripts::Core {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

std::string NonFiniteText(double v) {
  // Tested first because NaN is not less than 0 and would otherwise come out as "Infinity".
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

// "F9" -> letter 'F', digits 9; "F" -> digits -1. False for anything else (custom patterns included).
bool ParseStandardPattern(std::string_view pattern, char& letter, int& digits) {
  if (pattern.empty()) return false;
  letter = pattern[0];
  digits = -1;
  if (pattern.size() == 1) return true;
  // At most two digits may follow the letter, so the count stays within 0 to 99.
  if (pattern.size() > 3) return false;
  int n = 0;
  for (char c : pattern.substr(1)) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  digits = n;
  return true;
}

// Expects a finite number's text, since letters would be grouped too. A comma follows each integer
// digit that has a nonzero multiple of three digits after it: "-1234567.50" becomes
// "-1,234,567.50".
std::string GroupThousands(const std::string& fixed) {
  size_t start = fixed[0] == '-' ? 1 : 0;
  size_t point = fixed.find('.');
  size_t intEnd = point == std::string::npos ? fixed.size() : point;
  std::string out = fixed.substr(0, start);
  for (size_t i = start; i < intEnd; ++i) {
    out += fixed[i];
    size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out += fixed.substr(intEnd);
  return out;
}

std::string WholeText(int64_t v, bool isSigned) {
  // Unsigned values are kept in an int64_t, so the cast back restores those above its maximum: a
  // stored -1 reads 18446744073709551615.
  return isSigned ? std::to_string(v) : std::to_string(static_cast<uint64_t>(v));
}

// The minimum counts digits without the sign: "-5" with minimum 3 becomes "-005". A minimum of -1
// (no count given) or 0 changes nothing.
std::string PadDigits(std::string digits, int minimum) {
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (minimum > 0 && static_cast<int>(digits.size()) < minimum)
    digits.insert(0, static_cast<size_t>(minimum) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace

std::string TextArg::GeneralText(double v, int significantDigits) {
  if (!std::isfinite(v)) return NonFiniteText(v);
  if (v == 0) return "0";  // no "-0"
  char buf[64];
  // The precision hides the tail a float gains when widened to double: 0.1f prints as "0.1" with 7
  // digits.
  std::snprintf(buf, sizeof buf, "%.*G", significantDigits, v);
  return buf;
}

// Rounds in decimal on the meaningful digits, not on the binary value. The double 1.005 lies
// slightly below its written form, yet 15 digits give 100500000000000; with two decimals the digit
// after "100" is 5, so the result is "1.01".
std::string TextArg::FixedText(double v, int decimals, int significantDigits) {
  if (!std::isfinite(v)) return NonFiniteText(v);
  if (decimals < 0) decimals = 0;
  // The value as its meaningful decimal digits: "d.dddddde+XX".
  char buf[64];
  // Scientific form keeps the text short even for huge values; the sign is left out here and put
  // back at the end.
  std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, std::fabs(v));
  std::string mantissa;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mantissa += *p;
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

  // digits[k] is the digit at 10^(intDigits - 1 - k).
  int intDigits = exponent + 1;
  std::string digits = mantissa;
  if (intDigits <= 0) {
    // Leading zeros give values below 1 an integer digit: 0.05 has exponent -2, so "5..." becomes
    // "005..." and one decimal rounds it to "0.1".
    digits.insert(0, static_cast<size_t>(1 - intDigits), '0');
    intDigits = 1;
  }
  size_t keep = static_cast<size_t>(intDigits + decimals);
  // Guarantees one digit past the kept ones, because the rounding reads digits[keep].
  if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
  bool roundUp = digits[keep] >= '5';
  digits.resize(keep);
  if (roundUp) {
    int i = static_cast<int>(keep) - 1;
    for (; i >= 0; --i) {
      if (digits[static_cast<size_t>(i)] == '9') {
        digits[static_cast<size_t>(i)] = '0';
      } else {
        ++digits[static_cast<size_t>(i)];
        break;
      }
    }
    // The carry ran past the first digit: 9.96 with one decimal turns "99" into "00", then "100"
    // with two integer digits, giving "10.0".
    if (i < 0) {
      digits.insert(0, 1, '1');
      ++intDigits;
    }
  }
  std::string intPart = digits.substr(0, static_cast<size_t>(intDigits));
  size_t firstNonZero = intPart.find_first_not_of('0');
  intPart = firstNonZero == std::string::npos ? "0" : intPart.substr(firstNonZero);
  std::string out = intPart;
  if (decimals > 0) out += "." + digits.substr(static_cast<size_t>(intDigits));
  // Checked after rounding, so -0.04 with one decimal gives "0.0" and not "-0.0".
  bool allZero = digits.find_first_not_of('0') == std::string::npos;
  if (v < 0 && !allZero) out.insert(0, 1, '-');
  return out;
}

// Writes to out only once the pattern is accepted, so a false return leaves the text untouched.
bool TextArg::AppendTo(std::string& out, std::string_view pattern) const {
  switch (kind_) {
    case Kind::Text:
      out += text_;
      return true;
    case Kind::Bool:
      out += whole_ ? "True" : "False";
      return true;
    default:
      break;
  }
  const bool whole = kind_ == Kind::Signed || kind_ == Kind::Unsigned;
  const int precision = kind_ == Kind::Single ? kSingleDigits : kDoubleDigits;
  const double asReal = whole ? (kind_ == Kind::Signed ? static_cast<double>(whole_)
                                                       : static_cast<double>(static_cast<uint64_t>(whole_)))
                              : real_;
  if (pattern.empty()) {
    out += whole ? WholeText(whole_, kind_ == Kind::Signed) : GeneralText(real_, precision);
    return true;
  }
  char letter = 0;
  int digits = -1;
  if (!ParseStandardPattern(pattern, letter, digits)) return false;
  switch (letter) {
    case 'G':
    case 'g': {
      std::string text;
      // Whole numbers under "G" or "G0" keep all their digits; "G3" goes through the real form, so
      // 12345 becomes "1.23E+04".
      if (whole && digits <= 0)
        text = WholeText(whole_, kind_ == Kind::Signed);
      else
        text = GeneralText(asReal, digits > 0 ? digits : precision);
      if (letter == 'g')
        for (char& c : text)
          if (c == 'E') c = 'e';
      out += text;
      return true;
    }
    case 'F':
    case 'f':
      // Two decimals by default. Whole numbers use 20 significant digits, the length of the
      // largest unsigned 64-bit value.
      out += FixedText(asReal, digits < 0 ? 2 : digits, whole ? 20 : precision);
      return true;
    case 'N':
    case 'n': {
      std::string fixed = FixedText(asReal, digits < 0 ? 2 : digits, whole ? 20 : precision);
      out += std::isfinite(asReal) ? GroupThousands(fixed) : fixed;
      return true;
    }
    case 'D':
    case 'd':
      if (!whole) return false;
      out += PadDigits(WholeText(whole_, kind_ == Kind::Signed), digits);
      return true;
    case 'X':
    case 'x': {
      if (!whole) return false;
      // Negative numbers show their two's complement at the argument's own width.
      uint64_t bitsOf = static_cast<uint64_t>(whole_);
      // Drops the sign extension from widening: an 8-bit -1 prints "FF". The test avoids a shift
      // by 64, which is undefined.
      if (bits_ < 64) bitsOf &= (uint64_t{1} << bits_) - 1;
      char buf[32];
      std::snprintf(buf, sizeof buf, letter == 'X' ? "%llX" : "%llx",
                    static_cast<unsigned long long>(bitsOf));
      out += PadDigits(buf, digits);
      return true;
    }
    default:
      return false;
  }
}

std::string TextUtil::Compose(const std::string& format, const TextArg* const* args, size_t count) {
  // One buffer for every call: formatting happens all the time and must not allocate a new one each time.
  static std::string cachedStringBuilder = [] {
    std::string s;
    s.reserve(1024);
    return s;
  }();
  std::string& sb = cachedStringBuilder;
  // Clearing drops the text of the previous call, including one that failed midway, while the
  // reserved capacity stays for reuse.
  sb.clear();
  auto fail = [&format] {
    engine::Log::Error("TextUtil.Format: bad composite format \"" + format + "\"");
    return std::string();
  };
  const size_t n = format.size();
  size_t i = 0;
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        sb += '}';
        i += 2;
        continue;
      }
      return fail();
    }
    if (c != '{') {
      sb += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      sb += '{';
      i += 2;
      continue;
    }
    // {index[,alignment][:format]}
    ++i;
    if (i >= n || format[i] < '0' || format[i] > '9') return fail();
    size_t index = 0;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<size_t>(format[i] - '0');
      // The cap stops a long run of digits from overflowing the index; the check against the real
      // argument count comes after the whole item is parsed.
      if (index >= 1000000) return fail();
      ++i;
    }
    while (i < n && format[i] == ' ') ++i;
    int alignment = 0;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      bool left = false;
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= n || format[i] < '0' || format[i] > '9') return fail();
      int width = 0;
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        width = width * 10 + (format[i] - '0');
        if (width >= 1000000) return fail();
        ++i;
      }
      while (i < n && format[i] == ' ') ++i;
      alignment = left ? -width : width;
    }
    std::string_view pattern;
    if (i < n && format[i] == ':') {
      size_t start = ++i;
      while (i < n && format[i] != '}') {
        if (format[i] == '{') return fail();
        ++i;
      }
      // A view into format, not a copy; it is used before this pass of the loop ends.
      pattern = std::string_view(format).substr(start, i - start);
    }
    if (i >= n || format[i] != '}') return fail();
    ++i;
    if (index >= count) return fail();
    size_t before = sb.size();
    // A null pointer stands for a missing array element: it writes nothing, but the alignment
    // below still applies.
    if (args[index] && !args[index]->AppendTo(sb, pattern)) return fail();
    size_t written = sb.size() - before;
    // A positive alignment puts the spaces before the text and a negative one after it: "ab" under
    // "{0,5}" gets three leading spaces. Longer texts are never cut.
    size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    if (written < width) {
      if (alignment > 0)
        sb.insert(before, width - written, ' ');
      else
        sb.append(width - written, ' ');
    }
  }
  return sb;
}

std::string TextUtil::Format(const std::optional<std::string>& format, const Arg& arg0) {
  if (!format) {
    engine::Log::Warning("Format is invalid.");
    return "";
  }
  if (!arg0) {
    engine::Log::Warning("Args exits invalid.");
    return "";
  }
  const TextArg* args[] = {&*arg0};
  return Compose(*format, args, 1);
}

std::string TextUtil::Format(const std::optional<std::string>& format, const Arg& arg0, const Arg& arg1) {
  if (!format) {
    engine::Log::Warning("Format is invalid.");
    return "";
  }
  if (!arg0 || !arg1) {
    engine::Log::Warning("Args exits invalid.");
    return "";
  }
  const TextArg* args[] = {&*arg0, &*arg1};
  return Compose(*format, args, 2);
}

std::string TextUtil::Format(const std::optional<std::string>& format, const Arg& arg0, const Arg& arg1,
                             const Arg& arg2) {
  if (!format || !arg0 || !arg1 || !arg2) return "";
  const TextArg* args[] = {&*arg0, &*arg1, &*arg2};
  return Compose(*format, args, 3);
}

std::string TextUtil::Format(const std::optional<std::string>& format, const std::optional<Args>& args) {
  if (!format) {
    engine::Log::Warning("Format is invalid.");
    return "";
  }
  if (!args) {
    engine::Log::Warning("Args is invalid.");
    return "";
  }
  std::vector<const TextArg*> pointers;
  pointers.reserve(args->size());
  // Missing elements keep their place as null, so the indexes in the format still match the array.
  for (const Arg& a : *args) pointers.push_back(a ? &*a : nullptr);
  return Compose(*format, pointers.data(), pointers.size());
}

std::string TextUtil::GetFullName(const std::type_info* type, const std::optional<std::string>& name) {
  if (!type) {
    engine::Log::Warning("Type is invalid.");
    return "";
  }
  std::string full = FullName(*type);
  if (!name || name->empty()) return full;
  // The name goes in as an argument, so braces inside it are not read as format items.
  return Format("{0}.{1}", full, *name);
}

std::string TextUtil::FullName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence the free deleter. If it fails, the raw
  // type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string cpp = status == 0 && demangled ? demangled.get() : type.name();
  // Removes only a leading "game::", six characters; the same prefix inside template arguments
  // stays and gets dots.
  if (cpp.rfind("game::", 0) == 0) cpp.erase(0, 6);
  std::string out;
  out.reserve(cpp.size());
  for (size_t i = 0; i < cpp.size(); ++i) {
    if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += cpp[i];
    }
  }
  return out;
}

}  // namespace game::YZ::Scripts::Core
