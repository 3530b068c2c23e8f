#pragma once
// The settings file's bytes and the values they stand for, in both directions. No
// window here: the window hands over its state to write and applies what a file asks.
#include "graphics/colour_value.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <optional>

namespace hv {

inline constexpr int UserPaletteSlots = 20;
// Lines before the user's templates.
inline constexpr int FixedSettingsLines = 73;
// A line is read up to this many characters.
inline constexpr int SettingsLineLimit = 4096;
// Far above anything the format holds (73 lines and a few hundred templates of at most
// 4,096 characters): a larger file is no settings file, and reading it would only cost
// time and memory. The writer keeps to the same limits, so that what it writes reads back.
inline constexpr qsizetype SettingsFileLimit = 8 * 1024 * 1024;
inline constexpr qsizetype SettingsLineCountLimit = 20000;

// The window's state as the file keeps it.
struct StoredSettings {
    int left = 0;
    int top = 0;
    int page = 0;             // -1: no page shown
    bool textTarget = false;  // the sample's text, not its background, is the target
    bool captionShown = true; // the text target can be chosen
    TColor background = 0;    // as held, system colours included; only the low bytes are kept
    TColor font = 0;
    int templateIndex = 0; // -1: none selected
    bool hints = true;
    // The user palette's sample points; a point outside the strip reads InvalidPixel.
    std::array<TColor, UserPaletteSlots> palette{};
    QStringList templates; // the list from its fourth item on
    bool stayOnTop = false;
};

QByteArray EncodeSettings(const StoredSettings &s);

// What a file asks of the window, group by group; a value a group did not reach is
// absent.
struct SettingsChanges {
    std::optional<int> left;
    std::optional<int> top; // only with left
    std::optional<int> page;
    bool textTarget = false;
    bool captionHidden = false;
    std::optional<TColor> background;
    std::optional<TColor> font; // only with background
    QStringList templates;      // appended to the list
    std::optional<int> templateIndex;
    bool stayOnTop = false;
    bool hintsOff = false;
    std::array<std::optional<TColor>, UserPaletteSlots> palette;
    // What the file holds that the window cannot keep, for the user to be told: how many
    // templates were longer than a line is read, and a last line that is not the flag.
    int cutTemplates = 0;
    QString notFlag;

    bool operator==(const SettingsChanges &) const = default;
};

// The file's lines: CR LF, LF and a lone CR each end one; text after the last line end
// is one more line. Each line cut at SettingsLineLimit characters (never inside a
// character); `cut` gets the indices of the lines that were.
QStringList SettingsLines(const QByteArray &bytes, QList<int> *cut = nullptr);
// How many lines SettingsLines finds, without decoding them.
qsizetype SettingsLineCount(QByteArrayView bytes);
// Why these bytes are no settings file for the reader (too large, too many lines); empty
// when they are within its limits.
QString SettingsSizeProblem(QByteArrayView bytes);

// templatesBefore: how many templates the list holds before the file's are appended;
// the stay-on-top line is found by the total.
SettingsChanges DecodeSettings(const QByteArray &bytes, int templatesBefore);

} // namespace hv
