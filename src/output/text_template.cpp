#include "text_template.h"

namespace hv {

QString ExpandTemplate(QString text, const ChannelFieldTexts &fields)
{
    static const char *const tokens[6] = {"dR", "dG", "dB", "hR", "hG", "hB"};
    for (std::size_t i = 0; i < 6; ++i) {
        const qsizetype at = text.indexOf(QLatin1String(tokens[i]), 0, Qt::CaseSensitive);
        if (at >= 0)
            text.replace(at, 2, fields[i]);
    }
    return text;
}

} // namespace hv
