/*
 * Builds one filled rectangle in two vector formats, an enhanced metafile as raw bytes and an SVG
 * document as text. The metafile grows in a Writer, which appends little-endian fields to one byte
 * vector and counts the records. The header goes out first with zeros where the total size and the
 * record count belong, and both are patched once the end record is in. MulDiv turns the pixel size
 * into the physical frame of that header.
 */
#include "vector_picture.h"

#include <cstdio>

namespace hv {

namespace {

// Enhanced metafile record types.
constexpr std::uint32_t EMR_HEADER = 1;
constexpr std::uint32_t EMR_EOF = 14;
constexpr std::uint32_t EMR_SELECTOBJECT = 37;
constexpr std::uint32_t EMR_CREATEPEN = 38;
constexpr std::uint32_t EMR_CREATEBRUSHINDIRECT = 39;
constexpr std::uint32_t EMR_DELETEOBJECT = 40;
constexpr std::uint32_t EMR_RECTANGLE = 43;
constexpr std::uint32_t StockWhiteBrush = 0x80000000u;
constexpr std::uint32_t StockBlackPen = 0x80000007u;

class Writer {
public:
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U16(std::uint16_t v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void Put32At(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // The size field counts the type and size words themselves: a pen record with five body words
    // says 8 + 4 * 5 = 28 bytes.
    void Record(std::uint32_t type, std::initializer_list<std::uint32_t> body)
    {
        U32(type);
        U32(static_cast<std::uint32_t>(8 + 4 * body.size()));
        for (std::uint32_t v : body)
            U32(v);
        ++records;
    }

    std::vector<std::uint8_t> bytes;
    std::uint32_t records = 0;
};

} // namespace

// Works on 64-bit magnitudes and puts the sign back last, so negatives round like positives: -5 *
// 1 / 2 gives (5 + 1) / 2 = 3, returned as -3. A zero divisor returns -1. The quotient has to fit
// an int.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // Halves round away from zero.
    const long long p = static_cast<long long>(a) * b;
    const bool negative = (p < 0) != (c < 0);
    const long long num = p < 0 ? -p : p;
    const long long den = c < 0 ? -static_cast<long long>(c) : c;
    const long long q = (num + den / 2) / den;
    return static_cast<int>(negative ? -q : q);
}

std::vector<std::uint8_t> RectangleMetafile(TColor colour, int width, int height, const ScreenMetrics &screen)
{
    const std::uint32_t c = colour & 0x00FFFFFFu; // COLORREF has the same layout
    Writer w;

    // Header: 108 bytes, sizes and counts filled in at the end.
    w.U32(EMR_HEADER);
    w.U32(108);
    w.I32(0), w.I32(0), w.I32(width - 1), w.I32(height - 1); // bounds, inclusive device pixels
    w.I32(0), w.I32(0);                                      // frame, hundredths of a millimetre
    // On a screen 1920 pixels and 508 mm wide, 96 pixels become 96 * 50800 / 1920 = 2540, which is
    // 25.4 mm.
    w.I32(MulDiv(width, screen.widthMm * 100, screen.widthPx));
    w.I32(MulDiv(height, screen.heightMm * 100, screen.heightPx));
    w.U32(0x464D4520); // " EMF"
    w.U32(0x00010000); // version
    const std::size_t totalBytesAt = w.bytes.size();
    w.U32(0);
    const std::size_t recordCountAt = w.bytes.size();
    w.U32(0);
    w.U16(3); // handles: the reserved one, the pen, the brush
    w.U16(0);
    w.U32(0), w.U32(0); // no description
    w.U32(0);           // no palette
    w.I32(screen.widthPx), w.I32(screen.heightPx);
    w.I32(screen.widthMm), w.I32(screen.heightMm);
    w.U32(0), w.U32(0), w.U32(0); // no pixel format, no OpenGL
    w.I32(screen.widthMm * 1000), w.I32(screen.heightMm * 1000);
    // The header is written field by field, not through Record, so it has to be counted by hand.
    ++w.records;

    w.Record(EMR_CREATEPEN, {1, 0 /* solid */, 1, 0 /* width 1 */, c});
    w.Record(EMR_SELECTOBJECT, {1});
    w.Record(EMR_CREATEBRUSHINDIRECT, {2, 0 /* solid */, c, 0});
    w.Record(EMR_SELECTOBJECT, {2});
    w.Record(EMR_RECTANGLE, {0, 0, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)});
    // The stock pen and brush are selected back so that objects 1 and 2 are no longer in use when
    // they are deleted.
    w.Record(EMR_SELECTOBJECT, {StockBlackPen});
    w.Record(EMR_SELECTOBJECT, {StockWhiteBrush});
    w.Record(EMR_DELETEOBJECT, {1});
    w.Record(EMR_DELETEOBJECT, {2});
    // The last word repeats the record's own size, 8 + 4 * 3 = 20 bytes.
    w.Record(EMR_EOF, {0, 16, 20});

    w.Put32At(totalBytesAt, static_cast<std::uint32_t>(w.bytes.size()));
    w.Put32At(recordCountAt, w.records);
    return w.bytes;
}

std::string RectangleSvg(TColor colour, int width, int height)
{
    // The fixed text, six ints of up to 11 characters and three two-digit channels stay below 320
    // characters; a longer text would be cut off by snprintf.
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">"
                  "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"#%02X%02X%02X\"/></svg>\n",
                  width, height, width, height, width, height, redOf(colour), greenOf(colour), blueOf(colour));
    return buf;
}

} // namespace hv
