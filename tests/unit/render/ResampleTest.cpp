// Resampling a picture drawn at its own size.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Resample.h"

using namespace platform;

// Every value of a channel with every alpha: the pixel comes back as it was (what the filter
// gives at a scale of one), a wholly transparent one as 0; placed at an offset and clipped.
TEST(Resample, APictureAtItsOwnSizeKeepsEveryPixel) {
    const int w = 256, h = 256;
    std::vector<std::uint32_t> px;
    for (int v = 0; v < 256; ++v)
        for (int a = 0; a < 256; ++a)
            px.push_back((std::uint32_t(v) << 24) | (std::uint32_t(255 - v) << 16) |
                         (std::uint32_t((v * 7) & 255) << 8) | std::uint32_t(a));
    RgbaView src{px.data(), w, h, w};
    std::vector<std::uint32_t> out(px.size(), 0xdeadbeef);
    ResampleInto(src, 0, 0, w, h, out.data(), w, h, 0, 0, w, h);
    int wrong = 0;
    for (std::size_t i = 0; i < px.size(); ++i)
        if (out[i] != ((px[i] & 0xff) ? px[i] : 0u)) ++wrong;
    EXPECT_EQ(wrong, 0);

    // A 4 x 4 corner of the source drawn at (-2, 1) into a 3 x 3 target: what is inside lands.
    std::vector<std::uint32_t> small(9, 7);
    ResampleInto(src, 10, 20, 4, 4, small.data(), 3, 3, -2, 1, 4, 4);
    EXPECT_EQ(small[0], 7u) << "the row above the drawn block is untouched";
    EXPECT_EQ(small[3], px[20 * w + 12]);
    EXPECT_EQ(small[4], px[20 * w + 13]);
    EXPECT_EQ(small[7], px[21 * w + 13]);
    EXPECT_EQ(small[2], 7u) << "columns right of the block are untouched";
    EXPECT_EQ(small[8], 7u);
}
