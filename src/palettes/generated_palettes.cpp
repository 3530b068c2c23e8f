/*
 * Paints colour charts whose pixels follow from their position, and supplies the code list for one
 * of them. Each drawing function opens a Canvas::Batch for its whole run and then fills the chart
 * by pixels, lines, raw rows or rectangles. Two of the charts are built around a colour passed in,
 * with channels clamped to the byte range. DrawWebPalette takes any list of hexadecimal codes, and
 * WebSafeCodes returns one in the column order it expects.
 */
#include "generated_palettes.h"

#include "graphics/numbers.h"

#include <cstdlib>

namespace hv {

// Pixel (100, 40) lies in block column 4, row 2, at offset (4, 8): red 8 * 4 + 7 = 39, green 8 * 8
// + 7 = 71, blue 8 * 4 * 2 - 1 = 63. The largest product, 8 * 4, gives blue 255, so no channel
// overflows.
void DrawHuePalette(Canvas &canvas)
{
    Canvas::Batch batch(canvas);
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 128; ++y) {
            const int i = x / 32 + 1;
            const int j = y / 32 + 1;
            canvas.setPixel(x, y, rgb(8 * (x % 32) + 7, 8 * (y % 32) + 7, 8 * i * j - 1));
        }
    }
}

void DrawGrayPalette(Canvas &canvas)
{
    Canvas::Batch batch(canvas);
    canvas.penWidth = 1;
    for (int y = 0; y < 128; ++y) {
        // Row 0 gives the pair 254 and 255, row 127 the pair 0 and 1.
        const int even = 2 * (127 - y);
        canvas.penColor = rgb(even, even, even);
        canvas.moveTo(0, y);
        canvas.lineTo(6, y);
        canvas.penColor = rgb(even + 1, even + 1, even + 1);
        // The right segment starts at x = 6 itself, so that column takes the odd level.
        canvas.moveTo(6, y);
        canvas.lineTo(12, y);
    }
}

void DrawSaturationStrip(Canvas &canvas, TColor colour)
{
    Canvas::Batch batch(canvas);
    const int r = redOf(colour), g = greenOf(colour), b = blueOf(colour);
    canvas.penWidth = 1;
    for (int y = 0; y < 128; ++y) {
        // Runs from 126 in row 0 through 0 in row 63 to -128 in row 127. A channel of 200 reaches
        // 255 at the top by clamping, so the hue can shift near the ends.
        const int d = 126 - 2 * y;
        canvas.penColor = rgb(ClampByte(r + d), ClampByte(g + d), ClampByte(b + d));
        canvas.moveTo(0, y);
        canvas.lineTo(12, y);
    }
}

void DrawRefinePalette(Canvas &canvas, TColor colour)
{
    Canvas::Batch batch(canvas);
    // Repainted up to four times per colour change: rows are written directly.
    if (canvas.bitmap().width() < 64 || canvas.bitmap().height() < 128)
        return;
    // Red runs from r - 7 to r + 25 across the picture. RoundHalfEven makes its steps uneven:
    // columns 0 to 5 add 0, 0, 1, 2, 2, 2.
    const int r = redOf(colour), g = greenOf(colour), b = blueOf(colour);
    TColor reds[64];
    for (int x = 0; x < 64; ++x)
        reds[x] = static_cast<TColor>(ClampByte(r - 7 + static_cast<int>(RoundHalfEven(x / 2.0))));
    for (int y = 0; y < 128; ++y) {
        // These writes go straight through the row pointer, so only the size test above keeps them
        // inside the bitmap.
        TColor *row = canvas.scanLine(y);
        // Red sits in the low byte, green in the next and blue in the third. Clamping before the
        // shift matters: a negative channel would spill into the others when they are joined with
        // OR.
        const TColor blue = static_cast<TColor>(ClampByte(b - 6 + y / 8)) << 16;
        const int rowBand = y / 16 + 1;
        for (int band = 0; band < 4; ++band) {
            // The product of band and row band runs from 1 to 32: band 2 in rows 32 to 47 gives 3
            // * 3 = 9, so green is g + 2.
            const TColor green = static_cast<TColor>(ClampByte(g - 7 + (band + 1) * rowBand)) << 8;
            for (int x = 16 * band; x < 16 * band + 16; ++x)
                row[x] = reds[x] | green | blue;
        }
    }
}

void DrawWebPalette(Canvas &canvas, const std::vector<std::string> &codes)
{
    Canvas::Batch batch(canvas);
    // Text that is not hexadecimal reads as 0, since strtol stops at the first character it cannot
    // use.
    auto channel = [](const std::string &code, std::size_t at) {
        return static_cast<int>(std::strtol(code.substr(at, 2).c_str(), nullptr, 16));
    };
    for (int i = 0; i < 18; ++i) {
        for (int j = 0; j < 12; ++j) {
            // Codes run down the columns: cell (1, 2) takes code 14 and covers x from 14 and y
            // from 20. Where the list ends early or a code is under six characters, the cell keeps
            // what the canvas held.
            const std::size_t line = static_cast<std::size_t>(12 * i + j);
            if (line >= codes.size() || codes[line].size() < 6)
                continue;
            const std::string &code = codes[line];
            const TColor c = rgb(channel(code, 0), channel(code, 2), channel(code, 4));
            canvas.penColor = c;
            canvas.brushColor = c;
            canvas.rectangle(WebCellWidth * i, WebCellHeight * j, WebCellWidth * (i + 1), WebCellHeight * (j + 1));
        }
    }
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string> &WebSafeCodes()
{
    static const std::vector<std::string> codes = [] {
        static const char *const columns[18] = {
            "FFFFCC FFFF99 FFFF66 FFFF33 FFFF00 CCCC00 FFCC66 FFCC00 FFCC33 CC9900 CC9933 996600",
            "FF9900 FF9933 CC9966 CC6600 996633 663300 FFCC99 FF9966 FF6600 CC6633 993300 660000",
            "FF6633 CC3300 FF3300 FF0000 CC0000 990000 FFCCCC FF9999 FF6666 FF3333 FF0033 CC0033",
            "CC9999 CC6666 CC3333 993333 990033 330000 FF6699 FF3366 FF0066 CC3366 996666 663333",
            "FF99CC FF3399 FF0099 CC0066 993366 660033 FF66CC FF00CC FF33CC CC6699 CC0099 990066",
            "FFCCFF FF99FF FF66FF FF33FF FF00FF CC3399 CC99CC CC66CC CC00CC CC33CC 990099 993399",
            "CC66FF CC33FF CC00FF 9900CC 996699 660066 CC99FF 9933CC 9933FF 9900FF 660099 663366",
            "9966CC 9966FF 6600CC 6633CC 663399 330033 CCCCFF 9999FF 6633FF 6600FF 330099 330066",
            "9999CC 6666FF 6666CC 666699 333399 333366 3333FF 3300FF 3300CC 3333CC 000099 000066",
            "6699FF 3366FF 0000FF 0000CC 0033CC 000033 0066FF 0066CC 3366CC 0033FF 003399 003366",
            "99CCFF 3399FF 0099FF 6699CC 336699 006699 66CCFF 33CCFF 00CCFF 3399CC 0099CC 003333",
            "99CCCC 66CCCC 339999 669999 006666 336666 CCFFFF 99FFFF 66FFFF 33FFFF 00FFFF 00CCCC",
            "99FFCC 66FFCC 33FFCC 00FFCC 33CCCC 009999 66CC99 33CC99 00CC99 339966 009966 006633",
            "66FF99 33FF99 00FF99 33CC66 00CC66 009933 99FF99 66FF66 33FF66 00FF66 339933 006600",
            "CCFFCC 99CC99 66CC66 669966 336633 003300 33FF33 00FF33 00FF00 00CC00 33CC33 00CC33",
            "66FF00 66FF33 33FF00 33CC00 339900 009900 CCFF99 99FF66 66CC00 66CC33 669933 336600",
            "99FF00 99FF33 99CC66 99CC00 99CC33 669900 CCFF66 CCFF00 CCFF33 CCCC99 666633 333300",
            "CCCC66 CCCC33 999966 999933 999900 666600 FFFFFF CCCCCC 999999 666666 333333 000000",
        };
        std::vector<std::string> all;
        // Each code takes six characters and a space, so code k starts at 7 * k: k = 2 in the
        // first column reads "FFFF66" at offset 14.
        for (const char *column : columns)
            for (int k = 0; k < 12; ++k)
                all.emplace_back(column + 7 * k, 6);
        return all;
    }();
    return codes;
}

} // namespace hv
