#include "desktop/terminal_text.h"

namespace hv {

std::string Quoted(std::string_view arg)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "'";
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const auto c = static_cast<unsigned char>(arg[i]);
        // A whole, well-formed UTF-8 sequence stays as it is; its lead byte tells the length.
        const std::size_t length = c >= 0xF5 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
        bool whole = length > 1 && i + length <= arg.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(arg[i + k]) & 0xC0) == 0x80;
        if (whole) {
            const auto second = static_cast<unsigned char>(arg[i + 1]);
            // Neither C1 controls (U+0080..U+009F) nor overlong forms nor surrogates.
            whole = !(c == 0xC2 && second < 0xA0) && !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0) &&
                !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
            // Nor the marks that turn text around or break lines (U+200E, U+200F,
            // U+2028..U+202E, U+2066..U+2069): a name must not pass for other text.
            const auto third = length == 3 ? static_cast<unsigned char>(arg[i + 2]) : 0;
            whole = whole &&
                !(c == 0xE2 && second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xA8 && third <= 0xAE))) &&
                !(c == 0xE2 && second == 0x81 && third >= 0xA6 && third <= 0xA9);
        }
        if (whole) {
            out.append(arg.substr(i, length));
            i += length - 1;
        } else if (c == '\'' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out + "'";
}

bool PlainText(std::string_view text)
{
    std::string kept = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\')
            kept += '\\';
        kept += c;
    }
    return Quoted(text) == kept + "'";
}

} // namespace hv
