// A reader of XLTABLE blocks for the tests and the DDE peer: the cells of a block as a grid.
// Written apart from the program's builder, from the format alone, so that a test of the one
// is not a copy of the other. Dependency rule: the C++ library only.
#ifndef KD_TESTS_XLGRID_H
#define KD_TESTS_XLGRID_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace kdtest {

struct XlCell {
    int type = 0;      // 0 not written, 1 float, 2 string, 3 bool, 4 error, 5 blank, 6 int, 7 skip
    double number = 0; // floats; the 16-bit value of types 3, 4 and 6
    std::string text;  // strings
};

struct XlGrid {
    int rows = 0, columns = 0;
    std::vector<XlCell> cells;    // rows x columns, row by row
    std::vector<int> recordTypes; // each record after the table record, in order
    std::vector<int> recordSizes;
    std::string error;            // why the block was refused; empty when read whole
    const XlCell& At(int r, int c) const { return cells[(size_t)r * columns + c]; }
    // One cell as a test reads it: "" blank or not written, the text, or the number ("%g").
    std::string Text(int r, int c) const;
};

// Reads a block. False (and grid.error) for a block that is cut short, whose records overrun
// it, or that names more cells than the table holds.
bool ReadXlTable(const uint8_t* p, size_t n, XlGrid* grid);

}  // namespace kdtest

#endif
