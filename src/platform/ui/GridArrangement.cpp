#include "platform/ui/GridArrangement.h"

#include <algorithm>
#include <cmath>

namespace platform {

int GridArrangement::ColumnsFor(float width) const {
    if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
    float inner = width - padding.left - padding.right;
    float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    int cols = static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f));
    return std::max(1, cols);
}

float GridArrangement::HeightFor(int cellCount, float width) const {
    int cols = ColumnsFor(width);
    int rows = cellCount <= 0 ? 0 : (cellCount + cols - 1) / cols;
    float h = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y;
    if (rows > 1) h += static_cast<float>(rows - 1) * spacing.y;
    return h;
}

}  // namespace platform
