/*
 * Checks, encodes and parses the startup id that one start hands to the running copy. One test of
 * length and characters guards the id at each point: when it is taken from a C string, when it is
 * written into a request line and when it is read back. An id that fails is left out and the
 * request still goes through.
 */
#include "desktop/startup_id.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace hv {

namespace {

constexpr std::size_t LongestId = 255;

// Refusing spaces and control characters keeps the id a single word on a single line, which the
// request format relies on.
bool Usable(std::string_view id)
{
    return !id.empty() && id.size() <= LongestId &&
        std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 0x7F && c != '"' && c != '\\'; });
}

} // namespace

std::string UsableStartupId(const char *value)
{
    if (!value)
        return {};
    const std::string_view id(value);
    return Usable(id) ? std::string(id) : std::string();
}

std::optional<std::uint32_t> StartupTime(std::string_view id)
{
    // The last "_TIME" counts, and digits must fill the rest: "a_TIME5_TIME77" gives 77,
    // "a_TIME77x" nothing.
    const std::size_t at = id.rfind("_TIME");
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = id.substr(at + 5);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Zero is "no time" to a window manager, not a moment.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || value == 0 ||
        value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::string EncodeStartRequest(const StartRequest &r)
{
    std::string line = r.pick ? "pick" : "show";
    if (Usable(r.startupId))
        line += ' ' + r.startupId;
    return line;
}

std::optional<StartRequest> DecodeStartRequest(std::string_view line)
{
    const std::size_t space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    if (verb != "show" && verb != "pick")
        return std::nullopt;
    StartRequest r;
    r.pick = verb == "pick";
    // "show a b" leaves "a b", whose space makes it unusable, so a plain show remains.
    if (space != std::string_view::npos && Usable(line.substr(space + 1)))
        r.startupId = std::string(line.substr(space + 1));
    return r;
}

} // namespace hv
