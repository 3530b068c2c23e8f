#pragma once
// Text from outside (arguments, file and folder names) as it is safe to show on a terminal
// or in a message. No Qt: the command line is read before Qt starts.
#include <string>
#include <string_view>

namespace hv {

// In single quotes, with control characters (escape sequences, carriage returns, new
// lines) and bytes of broken UTF-8 written out as \xNN, and quotes and backslashes
// escaped: what stands in the quotes is then exactly what was given, and nothing else.
std::string Quoted(std::string_view text);

// Whether text shows as it is: whole UTF-8 with no control character, line break or mark
// that turns text around (Quoted would write nothing of it out).
bool PlainText(std::string_view text);

} // namespace hv
