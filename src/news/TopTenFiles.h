// The Top Ten window's parameter block: the program-wide one new windows start from, and the
// ".tt" files that keep a window's block across a layout ("%08x.tt") and as the default
// ("ttdefalt.tt"). The block is written raw: its offsets are the file format.
// Dependency rule: as TimeSalesRecords.h.
#ifndef KD_NEWS_TOPTENFILES_H
#define KD_NEWS_TOPTENFILES_H

#include <string>

#include "news/TimeSalesRecords.h"

// The parameters of new windows (start-up's block when handed over, else the built-in one).
tdViewParamsRec* TopTenGlobalParams();
// Start-up's block. Its colour words get the Top Ten defaults (the start-up fill leaves them
// white, which would paint the window's background white).
void SetTopTenParamBlock(tdViewParamsRec* p);
// The built-in block: "Arial" bold, the height, the extended scheme, valid.
void BuildTopTenDefaultParams(tdViewParamsRec* p, int nFontHeight);

// "%08x.tt" of a window handle, "ttdefalt.tt" for 0.
std::string TopTenParamsFileName(unsigned uHandle);
// A window's block from its ".tt" file (read once and deleted). Handle 0 rewrites "ttdefalt.tt"
// from the global block first. A file that cannot be read, or a block marked invalid (word 548
// 0), gives the global block; *pbFallback tells which.
void LoadTopTenParams(unsigned uSavedHandle, tdViewParamsRec* pParams, bool* pbFallback);
// The block written whole as "%08x.tt" of the window (0: "ttdefalt.tt"); false when it could not be.
bool SaveTopTenParams(unsigned uHandle, const tdViewParamsRec* pParams);

#endif
