#include "settings_codec.h"

#include "graphics/numbers.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace hv {

namespace {

const QString True = QStringLiteral("true");
const QString False = QStringLiteral("false");

const char *Flag(bool on) { return on ? "true" : "false"; }

// Lines past the end read as empty text.
class Lines {
public:
    explicit Lines(QStringList lines) : lines_(std::move(lines)) { }
    int Count() const { return static_cast<int>(lines_.size()); }
    QString Text(long long i) const { return i >= 0 && i < lines_.size() ? lines_[i] : QString(); }
    std::optional<int> Number(long long i) const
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
    std::optional<TColor> Colour(int redLine) const
    {
        const auto b = Number(redLine + 2);
        if (!b)
            return std::nullopt;
        const auto g = Number(redLine + 1);
        if (!g)
            return std::nullopt;
        const auto r = Number(redLine);
        if (!r)
            return std::nullopt;
        return rgb(*r, *g, *b); // the lowest 8 bits of each
    }

private:
    QStringList lines_;
};

// Windows-1251, the code page the format was first written in: bytes 0x80..0xFF (0x98,
// which it leaves unassigned, keeps its own code point so that nothing is lost).
constexpr char16_t Cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B,
    0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C,
    0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC,
    0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A,
    0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438,
    0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// A line as UTF-8 where it is valid UTF-8, else as Windows-1251: no stored byte is ever
// turned into a replacement character. A byte-order mark is the file's, at its start
// only: at the start of any other line it is a template's own first character.
QString DecodeLine(QByteArrayView bytes, bool first)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        first ? QStringDecoder::Flag::Stateless
                              : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(b < 0x80 ? char16_t(b) : Cp1251High[b - 0x80]);
    }
    return text;
}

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
        line(t.toUtf8());
    line(Flag(s.stayOnTop));
    return bytes;
}

namespace {

// Calls `line` with each line's bytes, without its end.
template <typename Line> void ForEachLine(QByteArrayView bytes, Line &&line)
{
    // Line ends are found in the bytes: neither code ever uses CR or LF inside a character.
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        line(bytes.sliced(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        line(bytes.sliced(start));
}

} // namespace

QStringList SettingsLines(const QByteArray &bytes, QList<int> *cut)
{
    QStringList lines;
    ForEachLine(bytes, [&](QByteArrayView line) {
        QString text = DecodeLine(line, lines.isEmpty());
        if (cut && text.size() > SettingsLineLimit)
            cut->append(static_cast<int>(lines.size()));
        lines << Cut(std::move(text));
    });
    return lines;
}

qsizetype SettingsLineCount(QByteArrayView bytes)
{
    qsizetype lines = 0;
    ForEachLine(bytes, [&](QByteArrayView) { ++lines; });
    return lines;
}

QString SettingsSizeProblem(QByteArrayView bytes)
{
    if (bytes.size() > SettingsFileLimit)
        return QCoreApplication::translate("SettingsFile", "файл слишком велик (%1 байт)").arg(bytes.size());
    if (SettingsLineCount(bytes) > SettingsLineCountLimit)
        return QCoreApplication::translate("SettingsFile", "слишком много строк");
    return {};
}

SettingsChanges DecodeSettings(const QByteArray &bytes, int templatesBefore)
{
    QList<int> cut;
    const Lines file(SettingsLines(bytes, &cut));
    SettingsChanges c;

    if ((c.left = file.Number(0)))
        c.top = file.Number(1);
    c.page = file.Number(2);
    c.textTarget = file.Text(3) == QStringLiteral("2");
    c.captionHidden = file.Text(4) == False;
    if ((c.background = file.Colour(5)))
        c.font = file.Colour(8);
    if (file.Count() >= FixedSettingsLines + 2)
        for (int i = FixedSettingsLines; i < file.Count() - 1; ++i)
            c.templates << file.Text(i);
    c.templateIndex = file.Number(11);
    const QString flag = file.Text(static_cast<long long>(templatesBefore) + c.templates.size() + 70);
    c.stayOnTop = flag == True;
    // The last line is the flag: text there that is not one (a template added by hand
    // after it, "True") is neither a template nor kept.
    if (file.Count() > FixedSettingsLines && flag != True && flag != False && !flag.isEmpty())
        c.notFlag = flag;
    for (int line : cut)
        c.cutTemplates += line >= FixedSettingsLines && line < FixedSettingsLines + c.templates.size();
    c.hintsOff = file.Text(12) == False;
    for (int i = 0; i < UserPaletteSlots; ++i)
        c.palette[i] = file.Colour(13 + 3 * i);
    return c;
}

} // namespace hv
