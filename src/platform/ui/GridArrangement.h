#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/ui/Widget.h"

namespace platform {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

inline constexpr std::pair<const char*, ChildAlignment> kChildAlignmentNames[] = {
    {"UpperLeft", ChildAlignment::UpperLeft},     {"UpperCenter", ChildAlignment::UpperCenter},
    {"UpperRight", ChildAlignment::UpperRight},   {"MiddleLeft", ChildAlignment::MiddleLeft},
    {"MiddleCenter", ChildAlignment::MiddleCenter}, {"MiddleRight", ChildAlignment::MiddleRight},
    {"LowerLeft", ChildAlignment::LowerLeft},     {"LowerCenter", ChildAlignment::LowerCenter},
    {"LowerRight", ChildAlignment::LowerRight},
};

enum class GridConstraint { Flexible, FixedColumnCount };

// Cells that are not all objects: a long list keeps objects for the cells near its viewport
// only and stands for the others by their places. With a source, the grid places
// CellCount() cells (a fitted height follows from that count); a child takes the cell its
// rect.CellIndex names (the source sets it; -1 takes none), and the cells without an object
// are empty space. The source's items are the objects it stands for in child order (those
// that take no cell included): the automation asks for an item's object when a path names it,
// and the tree dump lists every item.
class CellSource {
public:
    virtual ~CellSource() = default;
    virtual int CellCount() const = 0;
    virtual std::size_t ItemCount() const = 0;
    // Item i's object, made now (a child of the grid's object) when it has none.
    virtual GameObject* ItemObject(std::size_t i) = 0;
    // The item whose object bears this name; ItemCount() when there is none.
    virtual std::size_t ItemNamed(std::string_view name) const = 0;
};

inline constexpr std::pair<const char*, GridConstraint> kGridConstraintNames[] = {
    {"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount}};

// Places the object's active children in equal cells, left to right then top to bottom.
// Inactive children (and those whose LayoutElement says ignoreLayout) take no cell. The
// layout pass drives the children's anchors (top left), size (cellSize) and anchored position.
// With fitHeight the object's own height becomes the height the rows need (the content of a
// scroll view).
class GridArrangement : public ComponentT<GridArrangement, Widget> {
public:
    GridArrangement() : ComponentT(WidgetKind::GridArrangement) {}

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Padding padding;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 1;  // columns, with FixedColumnCount
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool fitHeight = false;

    static constexpr auto Fields() {
        using namespace field;
        return FieldList(Layout("cellSize", &GridArrangement::cellSize), Layout("spacing", &GridArrangement::spacing),
                         Layout("padding", &GridArrangement::padding),
                         Enum("constraint", &GridArrangement::constraint, kGridConstraintNames),
                         Layout("constraintCount", &GridArrangement::constraintCount),
                         Enum("childAlignment", &GridArrangement::childAlignment, kChildAlignmentNames),
                         Layout("fitHeight", &GridArrangement::fitHeight));
    }

    // Columns at a given inner width (Flexible: as many as fit, at least 1).
    int ColumnsFor(float width) const;
    // Height the rows of n cells need at a given width (padding included).
    float HeightFor(int cellCount, float width) const;

    // For the layout pass: which children take a cell, kept while the object's children do
    // not change (ChildrenVersion). Not copied with the component.
    struct CellCache {
        CellCache() = default;
        CellCache(const CellCache&) {}
        CellCache& operator=(const CellCache&) { return *this; }
        const GameObject* owner = nullptr;
        std::uint64_t version = 0;
        std::vector<GameObject*> cells;   // children that take a cell, in order
        std::vector<GameObject*> others;  // active children that do not (ignoreLayout)
        int shownBegin = 0, shownEnd = 0;  // cells the last culling pass laid out
        bool culling = false;              // the last pass culled
    };
    CellCache cellCache;

    // The cells' source, set at run time by the list that fills the grid (not copied).
    CellSource* Source() const { return _source.source; }
    void SetSource(CellSource* source) {
        _source.source = source;
        cellCache.owner = nullptr;  // the cells are counted afresh
        cellCache.culling = false;
        cellCache.cells.clear();
        cellCache.others.clear();
    }

private:
    struct SourceRef {
        SourceRef() = default;
        SourceRef(const SourceRef&) {}
        SourceRef& operator=(const SourceRef&) { return *this; }
        CellSource* source = nullptr;
    };
    SourceRef _source;
};

}  // namespace platform
