/*
 * Turns text into 32-bit integers and clamps them for spin edits. The parser makes one pass over
 * blanks, sign, prefix and digits, gathering the magnitude in 64 bits before sign and range are
 * applied. Failure is an empty optional, which SpinEditValue turns into its minimum.
 */
#include "graphics/numbers.h"

namespace hv {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> StrToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // No digits are left, as in "", "-", "$" or "0x".
    if (i == text.size())
        return std::nullopt;

    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = hex ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
        // Tested after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // and cannot overflow 64 bits.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }

    if (hex) {
        auto bits = static_cast<std::uint32_t>(value);
        if (negative)
            bits = ~bits + 1u;
        return static_cast<std::int32_t>(bits);
    }
    if (negative) {
        // The negative side reaches one further, so "-2147483648" passes; it is negated in 64 bits
        // because 2147483648 does not fit the result type.
        if (value > 0x80000000ull)
            return std::nullopt;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
    }
    if (value > 0x7FFFFFFFull)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

int SpinEditValue(std::string_view text, int min, int max)
{
    const auto value = StrToInt(text);
    if (!value || *value < min)
        return min;
    return *value > max ? max : *value;
}

} // namespace hv
