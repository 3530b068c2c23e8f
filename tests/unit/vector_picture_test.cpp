/*
 * Checks the picture of a filled square in its two vector forms, an EMF byte stream and an SVG
 * string, together with the scaling helper behind the EMF frame. The EMF bytes go through the
 * reader in the test support code, and the decoded header and record list are compared with values
 * worked out by hand. The SVG is checked by searching for exact fragments, so attribute order and
 * spacing matter.
 */
#include "output/vector_picture.h"
#include "support/emf_reader.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(20, 33800, 1280), 528); // 528.125
    // 3 * 1 / 2 is 1.5 and goes up to 2; the negative twin below goes to -2, away from zero rather
    // than towards it.
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(5, 1, 4), 1);
    EXPECT_EQ(MulDiv(20, 27000, 1024), 527); // 527.34
    // A zero divisor gives -1 instead of a division fault.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(RectangleMetafile, ParsesBackIntoHeaderPenBrushAndOneRectangle)
{
    const ScreenMetrics screen{1280, 1024, 338, 270};
    const TColor orange = rgb(255, 128, 0);
    const auto bytes = RectangleMetafile(orange, 20, 20, screen);
    const auto emf = hvtest::ReadEmf(bytes);
    ASSERT_TRUE(emf);
    EXPECT_EQ(emf->signature, 0x464D4520u);
    EXPECT_EQ(emf->version, 0x10000u);
    EXPECT_EQ(emf->bytes, bytes.size());
    EXPECT_EQ(emf->records, emf->list.size());
    EXPECT_EQ(emf->list.back().type, 14u);
    // The body leaves out the record's type and size words, 8 bytes together: 25 words * 4 + 8 =
    // 108.
    EXPECT_EQ(emf->list[0].body.size() * 4 + 8, 108u);
    // Bounds are inclusive, so 20 pixels end at 19, while the rectangle record further down
    // carries 20.
    const std::int32_t bounds[4] = {0, 0, 19, 19};
    // The frame is in hundredths of a millimetre, so 338 mm over 1280 pixels scales 20 pixels to
    // 20 * 33800 / 1280 = 528.
    const std::int32_t frame[4] = {0, 0, MulDiv(20, 33800, 1280), MulDiv(20, 27000, 1024)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(emf->bounds[i], bounds[i]) << i;
        EXPECT_EQ(emf->frame[i], frame[i]) << i;
    }
    EXPECT_EQ(emf->frame[2], 528);
    EXPECT_EQ(emf->frame[3], 527);
    // After the record count, as readers of the format expect: the handle table (the
    // reserved slot, the pen, the brush), no description, no palette, the reference
    // screen in pixels and millimetres, no pixel format, no OpenGL, the screen in
    // micrometres.
    const auto &h = emf->list[0].body;
    EXPECT_EQ(emf->handles, 3);
    // Word 12 packs two 16-bit values: the handle count below, the reserved half above.
    EXPECT_EQ(h[12] >> 16, 0) << "reserved";
    const std::vector<std::int32_t> rest(h.begin() + 13, h.end());
    EXPECT_EQ(rest, (std::vector<std::int32_t>{0, 0, 0, 1280, 1024, 338, 270, 0, 0, 0, 338000, 270000}));

    int rectangles = 0, pens = 0, brushes = 0;
    for (const auto &r : emf->list) {
        if (r.type == 43) {
            ++rectangles;
            EXPECT_EQ(r.body, (std::vector<std::int32_t>{0, 0, 20, 20}));
        } else if (r.type == 38) {
            ++pens;
            ASSERT_EQ(r.body.size(), 5u);
            EXPECT_EQ(r.body[1], 0); // solid
            // The colour is the last word, after the handle, the style and the two words of the
            // width.
            EXPECT_EQ(static_cast<std::uint32_t>(r.body[4]), orange);
        } else if (r.type == 39) {
            ++brushes;
            ASSERT_EQ(r.body.size(), 4u);
            EXPECT_EQ(r.body[1], 0); // solid
            EXPECT_EQ(static_cast<std::uint32_t>(r.body[2]), orange);
        }
    }
    EXPECT_EQ(rectangles, 1);
    EXPECT_EQ(pens, 1);
    EXPECT_EQ(brushes, 1);
    // The pen and the brush are selected before the rectangle is drawn.
    std::vector<std::uint32_t> order;
    for (const auto &r : emf->list)
        order.push_back(r.type);
    // Each object is created (38, 39) and then selected (37) before the rectangle (43) uses it.
    const std::vector<std::uint32_t> head(order.begin(), order.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::uint32_t>{1, 38, 37, 39, 37, 43}));
}

TEST(RectangleSvg, OneRectangleInTheColour)
{
    const std::string svg = RectangleSvg(rgb(255, 128, 0), 20, 20);
    EXPECT_NE(svg.find("width=\"20\" height=\"20\" viewBox=\"0 0 20 20\""), std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#FF8000\"/>"), std::string::npos);
}

} // namespace
} // namespace hv
