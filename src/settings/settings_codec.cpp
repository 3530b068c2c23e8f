#include "settings_codec.h"

#include "platform/graphics/numbers.h"

namespace hv {

namespace {

const QString True = QStringLiteral("true");
const QString False = QStringLiteral("false");

const char *Flag(bool on) { return on ? "true" : "false"; }

// Lines past the end read as empty text.
class Lines {
public:
    explicit Lines(QStringList lines) : lines_(std::move(lines)) {}
    int count() const { return static_cast<int>(lines_.size()); }
    QString text(long long i) const { return i >= 0 && i < lines_.size() ? lines_[i] : QString(); }
    std::optional<int> number(long long i) const
    {
        if (i < 0 || i >= lines_.size())
            return std::nullopt;
        const QString &line = lines_[i];
        // Leading blanks count as one, so any valid number fits the buffer; numbers are
        // plain ASCII, anything else cannot be one.
        qsizetype k = 0;
        while (k < line.size() && line[k] == u' ')
            ++k;
        char ascii[40];
        std::size_t n = 0;
        if (k > 0)
            ascii[n++] = ' ';
        for (; k < line.size(); ++k) {
            const char16_t c = line[k].unicode();
            if (c == 0 || c > 0x7F || n == sizeof ascii)
                return std::nullopt;
            ascii[n++] = static_cast<char>(c);
        }
        return StrToInt(std::string_view(ascii, n));
    }

    // A colour from three lines, read blue, green, red; any invalid line gives none.
    std::optional<TColor> colour(int redLine) const
    {
        const auto b = number(redLine + 2);
        if (!b)
            return std::nullopt;
        const auto g = number(redLine + 1);
        if (!g)
            return std::nullopt;
        const auto r = number(redLine);
        if (!r)
            return std::nullopt;
        return rgb(*r, *g, *b); // the lowest 8 bits of each
    }

private:
    QStringList lines_;
};

QString Cut(QString line)
{
    if (line.size() > SettingsLineLimit) {
        line.truncate(SettingsLineLimit);
        // Never half a character.
        if (line.back().isHighSurrogate())
            line.chop(1);
    }
    return line;
}

} // namespace

QByteArray EncodeSettings(const StoredSettings &s)
{
    QByteArray bytes;
    bytes.reserve(512);
    const auto line = [&bytes](const QByteArray &text) { bytes += text + "\r\n"; };
    const auto number = [&line](int n) { line(QByteArray::number(n)); };
    const auto channels = [&number](TColor c) {
        number(redOf(c));
        number(greenOf(c));
        number(blueOf(c));
    };
    number(s.left);
    number(s.top);
    number(s.page);
    line(s.textTarget ? "2" : "1");
    line(Flag(s.captionShown));
    channels(s.background);
    channels(s.font);
    number(s.templateIndex);
    line(Flag(s.hints));
    for (TColor c : s.palette)
        channels(c);
    for (const QString &t : s.templates)
        line(t.toLocal8Bit());
    line(Flag(s.stayOnTop));
    return bytes;
}

QStringList SettingsLines(const QByteArray &bytes)
{
    const QString text = QString::fromLocal8Bit(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << Cut(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << Cut(text.mid(start));
    return lines;
}

SettingsChanges DecodeSettings(const QByteArray &bytes, int templatesBefore)
{
    const Lines file(SettingsLines(bytes));
    SettingsChanges c;

    if ((c.left = file.number(0)))
        c.top = file.number(1);
    c.page = file.number(2);
    c.textTarget = file.text(3) == QStringLiteral("2");
    c.captionHidden = file.text(4) == False;
    if ((c.background = file.colour(5)))
        c.font = file.colour(8);
    if (file.count() >= FixedSettingsLines + 2)
        for (int i = FixedSettingsLines; i < file.count() - 1; ++i)
            c.templates << file.text(i);
    c.templateIndex = file.number(11);
    c.stayOnTop = file.text(static_cast<long long>(templatesBefore) + c.templates.size() + 70) == True;
    c.hintsOff = file.text(12) == False;
    for (int i = 0; i < UserPaletteSlots; ++i)
        c.palette[i] = file.colour(13 + 3 * i);
    return c;
}

} // namespace hv
