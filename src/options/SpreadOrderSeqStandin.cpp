// Temporary: the key file's next sequence number alone, until the spread template services that
// own "SpreadOrder.dat" are built.
#include "options/SpreadOrderSeq.h"

#include <stdio.h>

int NextSpreadOrderSeq()
{
    FILE* f = fopen("SpreadOrder.dat", "r");
    if (!f)
        return 1;
    int nMax = 0;
    char sz[748];
    bool bLineStart = true;
    while (fgets(sz, sizeof sz, f)) {
        bool bStart = bLineStart;
        size_t n = 0;
        while (sz[n])
            ++n;
        bLineStart = n > 0 && sz[n - 1] == '\n';
        if (!bStart || n < 9 || sz[8] < '0' || sz[8] > '9')
            continue;
        int v = 0;
        for (int i = 8; i < 12 && sz[i] >= '0' && sz[i] <= '9'; ++i)
            v = v * 10 + (sz[i] - '0');
        if (v > nMax)
            nMax = v;
    }
    fclose(f);
    return nMax + 1;
}
