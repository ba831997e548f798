// Number and text conversions used wherever a table field or a label is converted.
#pragma once
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

// A number as decimal text: an integer without separators, a double with an
// integral value without a decimal point ("2", "1.5").
template <class T>
std::string convertToString(const T& value) {
  std::ostringstream ss;
  ss << value;
  return ss.str();
}

// Decimal text to a number: leading white space is skipped, reading stops at
// the first character that cannot continue the number, and text without a
// number gives 0. A number beyond the type's range gives its largest or
// smallest value.
template <class T>
T convertFromString(std::string_view text) {
  if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    // Table fields are converted on every refill during play: no stream here.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    using U = unsigned long long;
    const U max = static_cast<U>(std::numeric_limits<T>::max());
    const U limit = negative ? max + 1 : max;
    U v = 0;
    bool over = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (over) continue;
      U digit = static_cast<U>(text[i] - '0');
      if (v > (limit - digit) / 10)
        over = true;
      else
        v = v * 10 + digit;
    }
    if (over) return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    if (negative) return v == max + 1 ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<T>(v));
    return static_cast<T>(v);
  } else {
    std::istringstream ss{std::string(text)};
    T value{};
    ss >> value;
    return value;
  }
}
