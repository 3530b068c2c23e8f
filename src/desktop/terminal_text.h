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

} // namespace hv
