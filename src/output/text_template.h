#pragma once
#include <QString>

#include <array>

namespace hv {

// The texts that replace "dR", "dG", "dB", "hR", "hG", "hB", in that order.
using ChannelFieldTexts = std::array<QString, 6>;

// Replaces the first occurrence of each token, in the fixed order, each step searching
// the text left by the steps before it; tokens are case-sensitive.
QString ExpandTemplate(QString text, const ChannelFieldTexts &fields);

} // namespace hv
