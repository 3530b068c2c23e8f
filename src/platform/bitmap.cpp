/*
 * Allocates the pixels in one colour; a negative width or height counts as zero.
 */
#include "bitmap.h"

namespace hv {

Bitmap::Bitmap(int width, int height, TColor fill)
    : w_(width > 0 ? width : 0)
    , h_(height > 0 ? height : 0)
    , px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), fill)
{
}

} // namespace hv
