// Feeds the settings loader any bytes at all. Besides crashes, leaks and hangs it checks
// that whatever a file asks survives being written and read again unchanged.
#include "settings/settings_codec.h"

#include <cstdint>
#include <cstdlib>

namespace {

hv::StoredSettings AsStored(const hv::SettingsChanges &c)
{
    hv::StoredSettings s;
    s.left = c.left.value_or(0);
    s.top = c.top.value_or(0);
    s.page = c.page.value_or(0);
    s.textTarget = c.textTarget;
    s.captionShown = !c.captionHidden;
    s.background = c.background.value_or(0);
    s.font = c.font.value_or(0);
    s.templateIndex = c.templateIndex.value_or(0);
    s.hints = !c.hintsOff;
    for (int i = 0; i < hv::UserPaletteSlots; ++i)
        s.palette[i] = c.palette[i].value_or(0);
    s.templates = c.templates;
    s.stayOnTop = c.stayOnTop;
    return s;
}

std::array<std::optional<hv::TColor>, hv::UserPaletteSlots> Full(const std::array<hv::TColor, hv::UserPaletteSlots> &p)
{
    std::array<std::optional<hv::TColor>, hv::UserPaletteSlots> full;
    for (int i = 0; i < hv::UserPaletteSlots; ++i)
        full[i] = p[i] & 0xFFFFFF;
    return full;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const hv::SettingsChanges asked = hv::DecodeSettings(bytes, 3);
    const hv::StoredSettings once = AsStored(asked);
    const QByteArray written = hv::EncodeSettings(once);
    // A file the reader takes is written back as one it takes again: never more lines.
    if (hv::SettingsSizeProblem(bytes).isEmpty() && hv::SettingsLineCount(written) > hv::SettingsLineCountLimit)
        std::abort();
    const hv::SettingsChanges again = hv::DecodeSettings(written, 3);
    if (AsStored(again).templates != once.templates || again.palette != Full(once.palette) || again.left != once.left ||
        again.top != once.top || again.page != once.page || again.templateIndex != once.templateIndex ||
        again.background != once.background || again.font != once.font || again.textTarget != once.textTarget ||
        again.captionHidden != !once.captionShown || again.hintsOff != !once.hints || again.stayOnTop != once.stayOnTop)
        std::abort();
    return 0;
}
