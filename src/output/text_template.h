#pragma once
#include "graphics/colour_value.h"

#include <QString>

#include <array>

namespace hv {

// The texts that replace "dR", "dG", "dB", "hR", "hG", "hB", in that order.
using ChannelFieldTexts = std::array<QString, 6>;

// Replaces the first occurrence of each token, in the fixed order, each step searching
// the text left by the steps before it; tokens are case-sensitive.
QString ExpandTemplate(QString text, const ChannelFieldTexts &fields);

// Replaces every colour-space token by the colour's value: "{hsl-h}", "{hsl-s}", "{hsl-l}",
// "{hwb-h}", "{hwb-w}", "{hwb-b}", "{oklch-l}", "{oklch-c}", "{oklch-h}", "{name}" and
// "{name-distance}". Hues in degrees, 0 for greys; percentages without their sign.
QString ExpandColourSpaceTokens(QString text, TColor colour);

// Both: the colour-space tokens first, whose values hold no channel token.
QString ExpandTemplate(const QString &text, const ChannelFieldTexts &fields, TColor colour);
// The same with the channel tokens' texts as the colour's fields show them.
QString ExpandTemplate(const QString &text, TColor colour);

} // namespace hv
