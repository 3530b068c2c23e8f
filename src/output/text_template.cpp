/*
 * Fills colour templates by plain text substitution, with two kinds of token. Braced colour-space
 * tokens are replaced wherever they occur, two-letter channel tokens once each. The overload
 * taking just a colour builds the six channel texts and passes them on to the one that runs both
 * passes. No state is kept between calls.
 */
#include "text_template.h"

#include "colour/channel_text.h"
#include "colour/css_colour.h"

#include <optional>

namespace hv {

QString ExpandTemplate(QString text, const ChannelFieldTexts &fields)
{
    static const char *const tokens[6] = {"dR", "dG", "dB", "hR", "hG", "hB"};
    for (std::size_t i = 0; i < 6; ++i) {
        // With red 255, "dR dR" becomes "255 dR", as one match is looked up per token.
        const qsizetype at = text.indexOf(QLatin1String(tokens[i]), 0, Qt::CaseSensitive);
        if (at >= 0)
            text.replace(at, 2, fields[i]);
    }
    return text;
}

namespace {

QString Number(double value, int decimals) { return QString::fromStdString(CssNumber(value, decimals)); }

// A hue that rounds up to a full turn is a hue of 0.
QString Hue(double degrees)
{
    // The test is on the rounded text: 359.996 is below 360 until it is cut to two decimals.
    const QString text = Number(degrees, 2);
    return text == QLatin1String("360") ? QStringLiteral("0") : text;
}

} // namespace

QString ExpandColourSpaceTokens(QString text, TColor colour)
{
    if (!text.contains(QLatin1Char('{')))
        return text;
    // Just the low three bytes count: 0x000080FF gives red 255, green 128, blue 0.
    const int r = redOf(colour), g = greenOf(colour), b = blueOf(colour);
    // The value comes as a callable, so a number is formatted only if its token is present.
    const auto replace = [&text](const char *token, auto value) {
        if (text.contains(QLatin1String(token)))
            text.replace(QLatin1String(token), value());
    };
    const Hsl hsl = HslOf(r, g, b);
    replace("{hsl-h}", [&] { return Hue(hsl.h); });
    replace("{hsl-s}", [&] { return Number(hsl.s, 2); });
    replace("{hsl-l}", [&] { return Number(hsl.l, 2); });
    const Hwb hwb = HwbOf(r, g, b);
    replace("{hwb-h}", [&] { return Hue(hwb.h); });
    replace("{hwb-w}", [&] { return Number(hwb.w, 2); });
    replace("{hwb-b}", [&] { return Number(hwb.b, 2); });
    if (text.contains(QLatin1String("{oklch-"))) {
        const Oklch lch = OklchOf(r, g, b);
        replace("{oklch-l}", [&] { return Number(lch.l, 4); });
        replace("{oklch-c}", [&] { return Number(lch.c, 4); });
        replace("{oklch-h}", [&] { return Hue(lch.h); });
    }
    // Left unclosed, the prefix matches both name tokens, which share one search.
    if (text.contains(QLatin1String("{name"))) {
        const NearestName nearest = NearestCssName(r, g, b);
        replace("{name-distance}", [&] { return Number(nearest.distance, 4); });
        replace("{name}", [&] { return QString::fromLatin1(nearest.name.data(), nearest.name.size()); });
    }
    return text;
}

QString ExpandTemplate(const QString &text, const ChannelFieldTexts &fields, TColor colour)
{
    // Field texts go in last, so a braced token inside one stays as it is.
    return ExpandTemplate(ExpandColourSpaceTokens(text, colour), fields);
}

QString ExpandTemplate(const QString &text, TColor colour)
{
    const auto field = [](const std::string &s) { return QString::fromStdString(s); };
    // The order must match the token table, decimals before hexadecimals.
    const ChannelFieldTexts fields = {field(DecimalText(redOf(colour))),  field(DecimalText(greenOf(colour))),
                                      field(DecimalText(blueOf(colour))), field(HexText(redOf(colour))),
                                      field(HexText(greenOf(colour))),    field(HexText(blueOf(colour)))};
    return ExpandTemplate(text, fields, colour);
}

} // namespace hv
