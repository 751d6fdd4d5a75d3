#pragma once

// A direct, literal rendering of the page analysis (band cutting, merging, numbering, column
// shifting and span growth) on plain structs, written from the rules without any shortcut:
// every cut and group scans the whole remaining work copy, occupied cells are found by
// scanning all items. Only for checking the library's faster passes on random pages.

#include <cstdint>
#include <string>
#include <vector>

namespace sw::test {

struct RefItem {
    std::string text;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double size = 10.0;
    int rgb = 0;
    bool bold = false;
    double baseline = 0.0; // set from the box when the typesetting starts
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t rowSpan = 0;
    std::int32_t columnSpan = 0;
};

struct RefResult {
    std::vector<RefItem> items; // the final item list, in its final order
    std::string rowTree; // as treeText() writes the band trees
    std::string columnTree;
};

RefResult referenceTypeset(const std::vector<RefItem>& input);

// The column shifting alone, on items whose rows and columns are numbered already.
void referenceShiftColumns(std::vector<RefItem>& items);

} // namespace sw::test
