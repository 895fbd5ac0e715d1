// The defaults files of the Level II window modes (see Level2DefaultsFiles.h).
#include "level2/Level2DefaultsFiles.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "defaults/TdFile.h"
#include "level2/Level2.h"
#include "level2/Level2ColorSet.h"
#include "level2/Level2Files.h"
#include "level2/Level2Fundamentals.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Montage.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Menu.h"
#include "level2/Level2Window.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace {

// A short read counts as failure: the helper is true only when the call moved exactly cb bytes.
// ReadLevel2DefaultsFile ends on the first false, which is how it notices a truncated file.
bool ReadWhole(TdFile* f, void* p, int cb) { return f->Read(p, cb) == cb; }
bool WriteWhole(TdFile* f, const void* p, int cb) { return f->Write(p, cb) == cb; }

} // namespace

// The skin matters only outside modes 1 to 3: mode 0 with skin 5 gives "Openbook.def", the same
// file as mode 2, while mode 1 with skin 5 still gives "oentry.def".
const char* Level2DefaultsFileName(int nMode, int nSkin) {
    switch (nMode) {
    case 1: return "oentry.def";
    case 2: return "Openbook.def";
    case 3: return "optl.def";
    default: return nSkin == 5 ? "Openbook.def" : "lvlii.def";
    }
}

bool WriteLevel2DefaultsFile(const char* pszFile, bool bFormB, Level2DefaultsRecord& r) {
    TdFile f;
    if (!pszFile || !f.OpenWrite(pszFile, false)) return false;
    // The file holds no tags or offsets, so the order of these writes is the format and must match
    // ReadLevel2DefaultsFile. The trade defaults start at byte 792 + 1,060 = 1,852 in form A and
    // at 792 + 228 + 132 + 1,060 = 2,212 in form B.
    WriteWhole(&f, r.abParams, sizeof r.abParams);
    if (bFormB) {
        WriteWhole(&f, r.abSettings, sizeof r.abSettings);
        WriteWhole(&f, r.abViewData, sizeof r.abViewData);
    }
    WriteWhole(&f, &r.Options, sizeof r.Options);
    // The trade defaults vary in length, so the count written is checked against the record's own
    // size. Returning here, or after the list below, skips Commit.
    if (TradeDefaultsWrite(&r.Defaults, &f) != TradeDefaultsSize(&r.Defaults)) return false;
    int32_t an[4] = {r.rcWindow.left, r.rcWindow.top, r.rcWindow.right, r.rcWindow.bottom};
    WriteWhole(&f, an, sizeof an);
    if (!WriteProfileList(&f, &r.Fields)) return false;
    return f.Commit();
}

int ReadLevel2DefaultsFile(const char* pszFile, bool bFormB, Level2DefaultsRecord* p) {
    TdFile f;
    if (!pszFile || !f.OpenRead(pszFile, false)) return 0;
    int nParts = 0;
    if (!ReadWhole(&f, p->abParams, sizeof p->abParams)) return nParts;
    ++nParts;
    if (bFormB) {
        if (!ReadWhole(&f, p->abSettings, sizeof p->abSettings)) return nParts;
        ++nParts;
        if (!ReadWhole(&f, p->abViewData, sizeof p->abViewData)) return nParts;
        ++nParts;
    }
    // Read into a local first, so a file that ends inside the options leaves the caller's options
    // as they were.
    tdLevel2Options o;
    if (!ReadWhole(&f, &o, sizeof o)) return nParts;
    p->Options = o;
    ++nParts;
    // Into a record of its own: trade defaults that do not read whole change nothing.
    TradeDefaults t;
    if (!TradeDefaultsRead(&t, &f)) return nParts;
    // A stored record without a profile name takes the name "<standard>".
    if (!TdProfileName(&t)[0]) TdSetProfileName(&t, "<standard>");
    TradeDefaultsMove(&p->Defaults, &t);
    ++nParts;
    int32_t an[4];
    if (!ReadWhole(&f, an, sizeof an)) return nParts;
    p->rcWindow = RECT{an[0], an[1], an[2], an[3]};
    ++nParts;
    tdDataFieldList list;
    memset(&list, 0, sizeof list);
    if (!ReadProfileList(&f, &list)) return nParts;
    p->Fields = list;
    // A complete file gives 5 in form A and 7 in form B.
    return nParts + 1;
}

bool LoadLvliiDef(TradeDefaults* pDefaults) {
    if (!pDefaults) return false;
    // Only a profile that is there: loading a missing "<default>" would stand in the standard
    // profile or the built-in values (and tell the trader so), and the file would never count.
    if (ProfileExists("<default>", PT_LEVEL2) && LoadProfile("<default>", PT_LEVEL2, pDefaults)) return true;
    // The file's parameter block and display options come first; only its trade defaults count.
    Level2DefaultsRecord r;
    // Form A counts parameters, options and trade defaults as 1, 2 and 3, so a file cut off after
    // the trade defaults is still accepted; the rectangle and the field list are not needed here.
    if (ReadLevel2DefaultsFile("lvlii.def", false, &r) < 3) return false;
    TradeDefaultsMove(pDefaults, &r.Defaults);
    return true;
}

bool SaveLevel2WindowDefaults(HWND hWnd, int nCommand) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    tdViewDataRec* v = Level2ViewDataOf(hWnd);
    if (!d || !v || !v->pParams) return false;
    // Any command other than 7774 and 6793 is taken as the Level II type.
    int nType = nCommand == 7774 ? PT_ORDER_ENTRY : nCommand == 6793 ? PT_OPTION_PAGE_LINK : PT_LEVEL2;
    StoreHeatMapOptions(d);
    // This comes before anything is shared or written, so a failed load leaves the process
    // defaults and the file untouched.
    if (!LoadWindowProfile(hWnd, nType, &d->Defaults, reinterpret_cast<const BYTE*>(&d->Options))) {
        LogEvent("Save as default: the opening profile did not load %ld", static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
        return false;
    }
    // The window's blocks become the process defaults the next window starts from.
    SetLevel2SharedParams(*static_cast<const tdViewParamsRec*>(v->pParams));
    SetLevel2ProcessOptions(d->Options);
    TradeDefaultsAssign(&Level2TradeDefaults, &d->Defaults);
    // A null name selects the default montage file and skips the clean-up of other ".L2" files.
    // The result does not affect the return value.
    SaveMontageSettings(MontageSettingsFiles(d->pMontage), nullptr);
    bool bOptionLink = nType == PT_OPTION_PAGE_LINK;
    if (bOptionLink) StoreLevel2TemplatePlacement(hWnd);
    Level2DefaultsRecord r;
    memcpy(r.abParams, v->pParams, sizeof r.abParams);
    if (v->pSettings) memcpy(r.abSettings, v->pSettings, sizeof r.abSettings);
    memcpy(r.abViewData, v, sizeof r.abViewData);
    r.Options = d->Options;
    TradeDefaultsAssign(&r.Defaults, &d->Defaults);
    GetWindowRect(hWnd, &r.rcWindow);
    r.Fields = d->Fields;
    // The profile type is passed as the window mode, so the PT_ values used here must agree with
    // the mode numbers that Level2DefaultsFileName and Level2DefaultsFormB test.
    const char* pszFile = Level2DefaultsFileName(nType, d->Options.wStyle);
    bool bWritten = WriteLevel2DefaultsFile(pszFile, Level2DefaultsFormB(nType), r);
    if (!bWritten) LogEvent("%s could not be written", pszFile);
    // The option analysis window reloads the option page link defaults.
    if (bWritten && bOptionLink && g_Host.pfnNotifyFirstWindow)
        g_Host.pfnNotifyFirstWindow(3, reinterpret_cast<LPARAM>(&d->Defaults));
    return bWritten;
}

// The cast is unchecked: pRecord must point to a TradeDefaults or be null.
void ApplyLevel2Defaults(HWND hWnd, const void* pRecord, bool bSameKindOnly) {
    ApplyLevel2TradeDefaults(hWnd, static_cast<const TradeDefaults*>(pRecord), bSameKindOnly);
}

void ApplyLevel2TradeDefaults(HWND hWnd, const TradeDefaults* pRecord, bool bSameModeOnly) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !pRecord) return;
    if (bSameModeOnly && pRecord->Flat.bWindowType != Level2WindowKind(hWnd)) return;
    // The caller may pass the window's own record to have it applied again; then there is nothing
    // to copy.
    if (pRecord != &d->Defaults) TradeDefaultsAssign(&d->Defaults, pRecord);
    // Without a kept preferred market maker the heat map spans the entire montage.
    if (d->pMontage) {
        MontageOptionBytes b = MontageGetOptionBytes(d->pMontage);
        // Only the MMD_ENTIRE bit changes, the other mode bits are kept, and the montage is
        // written to only when the result differs.
        uint8_t bMode = d->Defaults.Flat.wPrefMmid == 0 ? static_cast<uint8_t>(b.mode | MMD_ENTIRE)
                                                        : static_cast<uint8_t>(b.mode & ~MMD_ENTIRE);
        if (bMode != b.mode) {
            b.mode = bMode;
            MontageSetOptionBytes(d->pMontage, b);
        }
    }
    // Reached even without a montage object or with an unchanged mode byte.
    ChangeMontageSymbol(hWnd, nullptr, 2);
}

void ChangeLevel2Profile(HWND hWnd, const char* pszName) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !pszName || !*pszName) return;
    if (strcmp(pszName, "<setup...>") == 0) {
        OpenLevel2Settings(hWnd, L2_SETTINGS_TRADE_DEFAULTS);
        return;
    }
    if (_stricmp(pszName, TdProfileName(&d->Defaults)) == 0) return;
    // The profile is loaded into locals, so a failed load returns with the window's defaults,
    // options and fields unchanged.
    TradeDefaults t;
    tdLevel2Options o;
    tdDataFieldList list;
    memset(&list, 0, sizeof list);
    if (!LoadProfileFile(pszName, Level2WindowKind(hWnd), &t, reinterpret_cast<BYTE*>(&o), &list)) {
        LogEvent("%s,(%d): Failed to change profile to: %s", "MMID", __LINE__, pszName);
        return;
    }
    TdSetProfileName(&t, pszName);
    // No kind check is needed, since the profile was loaded for this window's kind.
    ApplyLevel2TradeDefaults(hWnd, &t, false);
    RefreshTicketIncrements(hWnd);
    // The profile's display options, and the window laid out again with them.
    SetLevel2ProcessOptions(o);
    // The loaded options are not passed to this call; they are handed over through the process
    // options, which therefore have to be set first.
    RebuildLevel2Layout(hWnd);
    SetLevel2Fundamentals(hWnd, list);
    LogEvent("%s,(%d): user changed profile to: %s", "MMID", __LINE__, pszName);
}
