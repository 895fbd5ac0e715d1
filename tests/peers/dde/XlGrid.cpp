// XLTABLE reader: bounded, one record at a time.
#include "XlGrid.h"

#include <stdio.h>
#include <string.h>

namespace kdtest {

static unsigned Word(const uint8_t* p) { return (unsigned)p[0] | ((unsigned)p[1] << 8); }

std::string XlGrid::Text(int r, int c) const {
    const XlCell& x = At(r, c);
    if (x.type == 2) return x.text;
    if (x.type == 1 || x.type == 3 || x.type == 4 || x.type == 6) {
        char sz[64];
        snprintf(sz, sizeof sz, "%g", x.number);
        return sz;
    }
    return "";
}

bool ReadXlTable(const uint8_t* p, size_t n, XlGrid* g) {
    *g = XlGrid();
    if (n < 8 || Word(p) != 16 || Word(p + 2) != 4) {
        g->error = "no table record";
        return false;
    }
    g->rows = (int)Word(p + 4);
    g->columns = (int)Word(p + 6);
    size_t nCells = (size_t)g->rows * g->columns;
    // Capped before the grid is made: a block names at most 65,535 cells per 2 bytes of blank
    // counts, and no test block comes near 4 million cells.
    if (nCells > 4000000 || nCells > (n / 2 + 1) * 65535) {
        g->error = "table too large";
        return false;
    }
    g->cells.resize(nCells);
    size_t at = 8, cell = 0;
    auto put = [&](const XlCell& x) {
        if (cell >= nCells) return false;
        g->cells[cell++] = x;
        return true;
    };
    while (at < n) {
        if (n - at < 4) {
            g->error = "record header cut short";
            return false;
        }
        unsigned type = Word(p + at), size = Word(p + at + 2);
        at += 4;
        if (size > n - at) {
            g->error = "record overruns the block";
            return false;
        }
        if (type < 1 || type > 7) {
            g->error = "unknown record type";
            return false;
        }
        g->recordTypes.push_back((int)type);
        g->recordSizes.push_back((int)size);
        const uint8_t* d = p + at;
        size_t k = 0;
        while (k < size) {
            XlCell x;
            x.type = (int)type;
            if (type == 1) {
                if (size - k < 8) break;
                memcpy(&x.number, d + k, 8);
                k += 8;
                if (!put(x)) goto overflow;
            } else if (type == 2) {
                size_t len = d[k];
                if (size - k < 1 + len) break;
                x.text.assign(reinterpret_cast<const char*>(d + k + 1), len);
                k += 1 + len;
                if (!put(x)) goto overflow;
            } else if (type == 3 || type == 4 || type == 6) {
                if (size - k < 2) break;
                x.number = Word(d + k);
                k += 2;
                if (!put(x)) goto overflow;
            } else if (type == 5 || type == 7) {
                if (size - k < 2) break;
                unsigned count = Word(d + k);
                k += 2;
                for (unsigned i = 0; i < count; ++i)
                    if (!put(x)) goto overflow;
            } else {
                g->error = "unknown record type";
                return false;
            }
        }
        if (k != size) {
            g->error = "value cut short in its record";
            return false;
        }
        at += size;
    }
    return true;
overflow:
    g->error = "more cells than the table holds";
    return false;
}

}  // namespace kdtest
