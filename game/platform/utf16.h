// UTF-8 <-> UTF-16 for texts that cross into a Java host. Java strings are
// UTF-16; the game's texts are UTF-8. JNI's own "UTF" functions use modified
// UTF-8 (an emoji becomes two three-byte halves, NUL two bytes), which the game's
// labels would show as garbage, so texts cross as UTF-16 through these.
#pragma once
#include <string>
#include <string_view>

namespace hosttext {

// A lone surrogate becomes U+FFFD; everything else is kept exactly.
std::string toUtf8(std::u16string_view text);
// Malformed UTF-8 (a stray continuation byte, a cut sequence, an overlong form,
// a surrogate code point) becomes U+FFFD for each bad byte; never throws.
std::u16string toUtf16(std::string_view text);

}  // namespace hosttext
