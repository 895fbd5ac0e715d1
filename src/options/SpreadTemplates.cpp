// Spread order templates (the whole order as "key: value" lines) and the day's key file
// "SpreadOrder.dat", which ties a spread's root and legs to its complex identifier.
#include "options/SpreadTemplates.h"

#include <windows.h>

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"

namespace {

char s_szFolder[MAX_PATH] = "";
// Set by the first CleanSpreadOrderFile of a run, so that later calls return at once.
bool s_bCleaned = false;

// A value cut to its field loses the white space the cut leaves at its end (blanks and line-end
// characters), as the whole line lost its own: the text reads back the same once written.
void CopyCut(char* pszOut, size_t cchOut, const char* pszIn, int nMax)
{
    // With nMax 7, "ABCDEF GH" is first cut to "ABCDEF " and then trimmed to "ABCDEF".
    snprintf(pszOut, cchOut, "%.*s", nMax, pszIn);
    TrimWhiteSpace(pszOut);
}

// Gives the result of SubscribeSymbol, or 0 without subscribing when the text is empty. The local
// copy passes on 31 characters at most.
int Register(const char* pszSymbol)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%s", pszSymbol);
    return sz[0] ? SubscribeSymbol(sz) : 0;
}

// Today's UTC date as month, day, year.
void UtcToday(int* pnMonth, int* pnDay, int* pnYear)
{
    SYSTEMTIME st;
    // Key lines are stamped and later judged by the same UTC day, so local time and its clock
    // changes play no part in what counts as today.
    GetSystemTime(&st);
    *pnMonth = st.wMonth;
    *pnDay = st.wDay;
    *pnYear = st.wYear;
}

const char* ActionKeyText(int nAction)
{
    // Any action that is not one of the first seven names the last.
    return nAction >= 1 && nAction <= 7 ? SpreadActionText(nAction) : "Cover";
}

// Stops at the zero or after n characters, whichever comes first, so a record field filled to its
// last byte without a zero is not read past its end.
std::string BoundedText(const char* p, size_t n)
{
    return std::string(p, strnlen(p, n));
}

} // namespace

void SetSpreadFilesFolder(const char* pszFolder)
{
    snprintf(s_szFolder, sizeof s_szFolder, "%s", pszFolder ? pszFolder : "");
}

std::string SpreadOrderFilePath()
{
    return SpreadFilesPath("SpreadOrder.dat");
}

std::string SpreadFilesPath(const char* pszName)
{
    // Without a folder the bare name is returned, which the C runtime resolves against the current
    // directory.
    if (!s_szFolder[0])
        return pszName;
    std::string s = s_szFolder;
    if (s.back() != '\\' && s.back() != '/')
        s += '\\';
    return s + pszName;
}

// The copies below use the header's limits and know nothing of the caller's buffers: a section
// buffer needs 32 characters of room, key and value 288 each. A null pointer skips that part.
int ReadTemplateLine(char* pszSection, char* pszKey, char* pszValue, FILE* pFile)
{
    if (pszKey)
        pszKey[0] = 0;
    if (pszValue)
        pszValue[0] = 0;
    char sz[TEMPLATE_LINE_CHARS + 2];
    if (!pFile || !fgets(sz, sizeof sz, pFile))
        return 0;
    // A line longer than the reader takes goes on as the next line would: its rest is dropped.
    if (!strchr(sz, '\n') && !feof(pFile)) {
        int c;
        while ((c = fgetc(pFile)) != EOF && c != '\n') {
        }
    }
    TrimWhiteSpace(sz);
    if (!sz[0])
        return -1;
    if (sz[0] == '<') {
        // The closing bracket may be missing: "<Leg Data" gives the same name as "<Leg Data>".
        char* pEnd = strchr(sz, '>');
        if (pEnd)
            *pEnd = 0;
        if (pszSection)
            snprintf(pszSection, TEMPLATE_SECTION_CHARS + 1, "%s", sz + 1);
        return -1;
    }
    char* pColon = strchr(sz, ':');
    if (!pColon)
        return -1;
    *pColon = 0;
    if (pszKey)
        snprintf(pszKey, TEMPLATE_LINE_CHARS + 1, "%s", sz);
    // Fewer than two characters after the colon is no value.
    const char* pValue = pColon + 1;
    // "Leg: 5" leaves " 5" after the colon, two characters, which are trimmed to "5". "Leg:5"
    // leaves a single character and so an empty value.
    if (pszValue && strlen(pValue) >= 2) {
        snprintf(pszValue, TEMPLATE_LINE_CHARS + 1, "%s", pValue);
        TrimWhiteSpace(pszValue);
    }
    return 1;
}

// Works in two stages: ReadOrderTemplateFields takes the file apart into texts and numbers, then
// this function cuts them to the record's field sizes and turns words into codes. Root and leg
// symbols are subscribed on the way, so reading a template also acts on the feed.
int ReadSpreadOrderTemplate(SpreadOrderTemplate* pOrder, const char* pszFile)
{
    if (!pOrder)
        return 0;
    // Cleared before the name is tested, so a refused name or an unreadable file leaves a zero
    // record behind.
    memset(pOrder, 0, sizeof *pOrder);
    // A name from outside that is not a bare file name is a template that cannot be read.
    OrderTemplateFields f;
    if (!pszFile || !IsBareFileName(pszFile) || !ReadOrderTemplateFields(pszFile, &f, kOlderTicketTemplate))
        return 0;
    SpreadOrderTemplate& o = *pOrder;
    CopyCut(o.ParentID, sizeof o.ParentID, f.parentId.c_str(), 15);
    CopyCut(o.ComplexID, sizeof o.ComplexID, f.complexId.c_str(), 63);
    // Without a root in the file nothing is subscribed for it, and nRootIndex stays 0.
    if (f.bHasRoot) {
        CopyCut(o.Root, sizeof o.Root, f.root.c_str(), 31);
        o.nRootIndex = Register(o.Root);
    }
    // The record holds five legs.
    o.NumLegs = f.nNumLegs < 0 ? 0 : f.nNumLegs > SPREAD_MAX_LEGS ? SPREAD_MAX_LEGS : f.nNumLegs;
    o.Quantity = f.nQuantity;
    // The comparison is exact, capitals included; a text that is none of the three reads as 0.
    o.OrderType = f.orderType == "LMT" ? SPREAD_TYPE_LMT : f.orderType == "MKT" ? SPREAD_TYPE_MKT
                : f.orderType == "LMT-INV" ? SPREAD_TYPE_LMT_INV : 0;
    o.NetPrice = f.dNetPrice;
    CopyCut(o.Route, sizeof o.Route, f.route.c_str(), 7);
    CopyCut(o.Expiration, sizeof o.Expiration, f.expiration.c_str(), 7);
    o.ExecPrntQty = (int32_t)f.nExecPrntQty;
    // Missing codes read as 0.
    for (int i = 0; i < 4 && i < (int)f.chamCodes.size(); ++i)
        o.ChamCodes[i] = (int32_t)f.chamCodes[i];
    CopyCut(o.User, sizeof o.User, f.user.c_str(), 15);
    CopyCut(o.Account, sizeof o.Account, f.account.c_str(), 15);
    CopyCut(o.Domain, sizeof o.Domain, f.domain.c_str(), 15);
    for (int i = 0; i < SPREAD_MAX_LEGS; ++i) {
        const OrderTemplateLeg& fl = f.legs[i];
        SpreadLeg& l = o.legs[i];
        // A leg that the file does not give keeps the zeros of the memset.
        if (!fl.bRead)
            continue;
        if (fl.bHasSymbol) {
            CopyCut(l.Symbol, sizeof l.Symbol, fl.symbol.c_str(), 31);
            l.nSymbolIndex = Register(l.Symbol);
        }
        if (fl.bHasAction) {
            l.Action = SPREAD_ACT_NONE;
            // Action texts are compared without regard to case, unlike the order and option types.
            // A text that matches none of the eight leaves SPREAD_ACT_NONE.
            for (int a = 1; a <= 8; ++a)
                if (!_stricmp(fl.action.c_str(), SpreadActionText(a)))
                    l.Action = (int16_t)a;
        }
        l.Ratio = fl.nRatio;
        CopyCut(l.Expiration, sizeof l.Expiration, fl.expiration.c_str(), 11);
        l.Strike = fl.dStrike;
        l.OptionType = fl.optionType == "CALL" ? SPREAD_LEG_CALL : fl.optionType == "PUT" ? SPREAD_LEG_PUT
                     : fl.optionType == "CASH" ? SPREAD_LEG_CASH : SPREAD_LEG_NONE;
    }
    return 1;
}

// The reverse of the reader: record fields go back into OrderTemplateFields, and the whole text is
// built in memory before the file is touched. It uses the same kOlderTicketTemplate form that the
// reader asks for.
bool WriteSpreadOrderTemplate(const SpreadOrderTemplate* pOrder, const char* pszFile)
{
    if (!pOrder || !pszFile || !IsBareFileName(pszFile)) {
        LogEvent("Spread template name refused: %s", pszFile ? pszFile : "");
        return false;
    }
    const SpreadOrderTemplate& o = *pOrder;
    OrderTemplateFields f;
    f.parentId = BoundedText(o.ParentID, sizeof o.ParentID);
    f.complexId = BoundedText(o.ComplexID, sizeof o.ComplexID);
    f.root = BoundedText(o.Root, sizeof o.Root);
    f.nNumLegs = o.NumLegs;
    f.nQuantity = o.Quantity;
    f.orderType = SpreadOrderTypeText(o.OrderType);
    f.dNetPrice = o.NetPrice;
    f.route = BoundedText(o.Route, sizeof o.Route);
    f.expiration = BoundedText(o.Expiration, sizeof o.Expiration);
    f.nExecPrntQty = o.ExecPrntQty;
    f.chamCodes.assign(o.ChamCodes, o.ChamCodes + 4);
    f.user = BoundedText(o.User, sizeof o.User);
    f.account = BoundedText(o.Account, sizeof o.Account);
    f.domain = BoundedText(o.Domain, sizeof o.Domain);
    // Bounded by the record's five legs as well, since NumLegs is taken from the caller as it
    // stands; a negative count writes no legs.
    for (int i = 0; i < o.NumLegs && i < SPREAD_MAX_LEGS; ++i) {
        const SpreadLeg& l = o.legs[i];
        OrderTemplateLeg fl;
        fl.symbol = BoundedText(l.Symbol, sizeof l.Symbol);
        fl.action = SpreadActionText(l.Action);
        fl.nRatio = l.Ratio;
        fl.expiration = BoundedText(l.Expiration, sizeof l.Expiration);
        fl.dStrike = l.Strike;
        fl.optionType = l.OptionType == 1 ? "CALL" : l.OptionType == 2 ? "PUT" : l.OptionType == 3 ? "CASH" : "";
        f.legs.push_back(fl);
    }
    const std::string text = OrderTemplateText(f, kOlderTicketTemplate);
    return WriteFileReplacing(pszFile, "w", [&](FILE* file) {
        fputs(text.c_str(), file);
        // The result of fputs is not looked at; the stream's error flag, which stays set once a
        // write has failed, is reported instead.
        return ferror(file) == 0;
    });
}

// Goes through the full reader, so the name has to be a bare file name of the current folder, and
// the symbols in the template are subscribed as a side effect.
bool IsOwnSpreadTemplate(const char* pszName)
{
    if (!pszName || !*pszName)
        return false;
    char szFile[80];
    // snprintf returns the length the whole name needs, so a name that is too long is refused and
    // not cut to some other file's name. 75 characters and ".dat" still fit; 76 do not.
    if (snprintf(szFile, sizeof szFile, "%s.dat", pszName) >= (int)sizeof szFile)
        return false;
    SpreadOrderTemplate t;
    if (!ReadSpreadOrderTemplate(&t, szFile))
        return false;
    char szDomain[32], szLogin[32];
    snprintf(szDomain, sizeof szDomain, "%s", t.Domain);
    snprintf(szLogin, sizeof szLogin, "%s", GetLoginDomain() ? GetLoginDomain() : "");
    // toupper is defined only for EOF and unsigned char values, hence the cast for letters above
    // 127.
    for (char* p = szDomain; *p; ++p) *p = (char)toupper((unsigned char)*p);
    for (char* p = szLogin; *p; ++p) *p = (char)toupper((unsigned char)*p);
    return strcmp(szDomain, szLogin) == 0;
}

// The order must not be null. Root "R" with one leg of symbol "X", action 9 and ratio 2 gives
// "R,Symbol: X;Side: Cover;Ratio: 2". Legs appear in record order, and SpreadKeysMatch later looks
// past that order.
void BuildSpreadKey(const SpreadOrderTemplate* pOrder, char* pszKey, size_t cchKey)
{
    std::string s = BoundedText(pOrder->Root, sizeof pOrder->Root);
    const int nLegs = pOrder->NumLegs < 0 ? 0 : pOrder->NumLegs > SPREAD_MAX_LEGS ? SPREAD_MAX_LEGS : pOrder->NumLegs;
    for (int i = 0; i < nLegs; ++i) {
        const SpreadLeg& l = pOrder->legs[i];
        s += ",Symbol: " + BoundedText(l.Symbol, sizeof l.Symbol) + ";Side: ";
        s += ActionKeyText(l.Action);
        s += ";Ratio: " + std::to_string(l.Ratio);
    }
    snprintf(pszKey, cchKey, "%s", s.c_str());
}

void CreateSpreadKey(ZedadiDivirData* pData)
{
    if (!pData) {
        LogEvent("SpreadTkt: Create Spread Key failed. lpZedadiDivirData is NULL");
        return;
    }
    BuildSpreadKey(&pData->Order, pData->szSpreadKey, sizeof pData->szSpreadKey);
    LogEvent("SpreadTkt: Create Spread Key %s", pData->szSpreadKey);
}

// Compares the roots up to the first comma, then looks up each new leg, leading comma included, in
// a copy of the stored key. For new "R,A,B" and stored "R,B,A", ",A" is found and marked, then
// ",B", and with no comma left the result is true.
bool SpreadKeysMatch(const char* pszNew, const char* pszStored)
{
    const char* pNewComma = strchr(pszNew, ',');
    const char* pOldComma = strchr(pszStored, ',');
    const size_t nNewRoot = pNewComma ? (size_t)(pNewComma - pszNew) : strlen(pszNew);
    const size_t nOldRoot = pOldComma ? (size_t)(pOldComma - pszStored) : strlen(pszStored);
    if (nNewRoot != nOldRoot || strncmp(pszNew, pszStored, nNewRoot) != 0)
        return false;
    std::string stored = pszStored;
    for (const char* p = pNewComma; p && *p;) {
        const char* pNext = strchr(p + 1, ',');
        std::string leg(p, pNext ? (size_t)(pNext - p) : strlen(p));
        if (leg.size() > 127)
            leg.resize(127);
        // Each stored leg counts once: the comma of a found one is taken.
        size_t at = std::string::npos;
        for (size_t from = 0; (from = stored.find(leg, from)) != std::string::npos; ++from) {
            const size_t end = from + leg.size();
            // The find must end where the stored leg ends, or "Ratio: 1" would match the start of
            // "Ratio: 10". A tab counts as an end because it marks a following leg that is already
            // taken.
            if (end == stored.size() || stored[end] == ',' || stored[end] == '\t') {
                at = from;
                break;
            }
        }
        if (at != std::string::npos)
            stored[at] = '\t';
        p = pNext;
    }
    // A comma still present belongs to a stored leg that the new key did not take.
    return stored.find(',') == std::string::npos;
}

// One more than the highest number in the key file, or 1 when the file cannot be opened. Lines of
// all days count, so the numbering starts again only after CleanSpreadOrderFile has dropped the
// earlier ones.
int NextSpreadOrderSeq()
{
    FILE* pFile = fopen(SpreadOrderFilePath().c_str(), "r");
    if (!pFile)
        return 1;
    int nMax = 0;
    char sz[748];
    while (fgets(sz, sizeof sz, pFile)) {
        if (!strchr(sz, '\n') && !feof(pFile)) {
            int c;
            while ((c = fgetc(pFile)) != EOF && c != '\n') {
            }
        }
        // The number stands in the four characters after the eight date digits. Lines too short
        // for that, or without a digit there, are passed over.
        if (strlen(sz) >= 9 && isdigit((unsigned char)sz[8])) {
            char szSeq[5] = {};
            memcpy(szSeq, sz + 8, 4);
            int n = atoi(szSeq);
            if (n > nMax)
                nMax = n;
        }
    }
    fclose(pFile);
    return nMax + 1;
}

// Builds the key first, then searches the key file for a line whose key matches. bNewKey tells
// AppendSpreadOrderKey afterwards whether a line is still to be written, so this call has to come
// before that one.
bool LookupSpreadOrderId(HWND hWnd, ZedadiDivirData* pData, char* pszId, int cchId)
{
    if (!pData)
        return false;
    CreateSpreadKey(pData);
    // The key counts as new until a stored line proves otherwise, which also covers a key file
    // that does not exist yet.
    pData->bNewKey = 1;
    pData->szComplexId[0] = 0;
    const std::string root = BoundedText(pData->Order.Root, sizeof pData->Order.Root);
    if (FILE* pFile = fopen(SpreadOrderFilePath().c_str(), "r")) {
        char sz[672];
        while (fgets(sz, sizeof sz, pFile)) {
            if (!strchr(sz, '\n') && !feof(pFile)) {
                int c;
                while ((c = fgetc(pFile)) != EOF && c != '\n') {
                }
            }
            // The line end has to go before the comparison: SpreadKeysMatch accepts the last leg
            // only at the end of the text, a comma or a tab.
            sz[strcspn(sz, "\r\n")] = 0;
            // Twelve characters of date and sequence number come before the identifier, so a
            // usable line has at least one more.
            if (strlen(sz) < 13)
                continue;
            const char* pId = sz + 12;
            const char* pComma = strchr(pId, ',');
            if (!pComma)
                continue;
            std::string id(pId, (size_t)(pComma - pId) > 63 ? 63 : (size_t)(pComma - pId));
            const char* pKey = pComma + 1;
            const char* pKeyComma = strchr(pKey, ',');
            // A stored key needs a root and at least one leg after it; a root alone is passed
            // over.
            if (!pKeyComma || pKeyComma == pKey)
                continue;
            // Comparing the root first spares the leg search on lines of other spreads.
            if (std::string(pKey, (size_t)(pKeyComma - pKey)) != root)
                continue;
            if (SpreadKeysMatch(pData->szSpreadKey, pKey)) {
                pData->bNewKey = 0;
                snprintf(pData->szComplexId, sizeof pData->szComplexId, "%s", id.c_str());
                break;
            }
        }
        fclose(pFile);
    }
    // For root "ABC", next number 7 and two legs the identifier is "~ABC_CB_0007_2". The number is
    // only worked out here; the file changes in AppendSpreadOrderKey.
    if (pData->bNewKey)
        snprintf(pData->szComplexId, sizeof pData->szComplexId, "~%s_CB_%04d_%d", root.c_str(), NextSpreadOrderSeq(),
                 (int)pData->Order.NumLegs);
    if (pszId && cchId > 0)
        snprintf(pszId, (size_t)cchId, "%s", pData->szComplexId);
    LogEvent("SpreadTkt: Create Unique ID %s for Wnd: %ld", pData->szComplexId, (long)(INT_PTR)hWnd);
    return true;
}

// Relies on LookupSpreadOrderId having filled the key, the identifier and bNewKey. A known key, or
// no data at all, counts as success with nothing to write.
bool AppendSpreadOrderKey(HWND hWnd, ZedadiDivirData* pData)
{
    if (!pData || !pData->bNewKey)
        return true;
    const int nSeq = NextSpreadOrderSeq();
    FILE* pFile = fopen(SpreadOrderFilePath().c_str(), "a");
    if (!pFile) {
        MessageBoxA(hWnd, "Unable to Create/Open SpreadOrder.dat", "Spread Trade Error", MB_OK | MB_ICONWARNING);
        LogEvent("SpreadTkt: Unable to Create/Open SpreadOrder.dat for Wnd: %ld", (long)(INT_PTR)hWnd);
        return false;
    }
    int m, d, y;
    UtcToday(&m, &d, &y);
    // Date in columns 0 to 7, number in 8 to 11, identifier from 12 up to the first comma, then
    // the key: the readers above go by these positions. The remainder holds the number to four
    // digits, so 10000 becomes 0000 and the identifier does not move.
    fprintf(pFile, "%02d%02d%04d%04d%s,%s\n", m, d, y, nSeq % 10000, pData->szComplexId, pData->szSpreadKey);
    fclose(pFile);
    // The key is now on file, so a second call for the same order does not add it twice.
    pData->bNewKey = 0;
    return true;
}

bool CleanSpreadOrderFile()
{
    if (s_bCleaned)
        return true;
    // Set before the work begins, so a run makes one attempt; a call after a failed one returns
    // true without trying again.
    s_bCleaned = true;
    int m, d, y;
    UtcToday(&m, &d, &y);
    char szToday[16];
    snprintf(szToday, sizeof szToday, "%02d%02d%04d", m, d, y);
    bool bOk = true;
    const std::string keyFile = SpreadOrderFilePath();
    // A key file that cannot be opened is not a failure here: the result stays true and the
    // templates are still looked at.
    if (FILE* pFile = fopen(keyFile.c_str(), "r")) {
        std::string kept;
        bool bDropped = false;
        char sz[748];
        while (fgets(sz, sizeof sz, pFile)) {
            std::string line = sz;
            if (!strchr(sz, '\n') && !feof(pFile)) {
                int c;
                // The rest of a long line is gathered and not dropped, because a line of today is
                // written back in full.
                while ((c = fgetc(pFile)) != EOF && c != '\n')
                    line += (char)c;
                line += '\n';
            }
            std::string bare = line.substr(0, line.find_first_of("\r\n"));
            // Kept when the eight date digits are today's and something follows them. A single
            // line that fails this makes the rewrite necessary; otherwise the file is left
            // untouched.
            if (bare.size() >= 9 && bare.compare(0, 8, szToday) == 0)
                kept += bare + "\n";
            else
                bDropped = true;
        }
        fclose(pFile);
        // Replaced whole, the old file kept when the new one cannot be written.
        if (bDropped && !WriteFileReplacing(keyFile.c_str(), kept)) {
            LogEvent("SpreadTkt: Unable to rewrite SpreadOrder.dat; the file is kept");
            bOk = false;
        }
    }
    // Ticket-made templates of earlier days: only "~" files of the spread files' folder that
    // are templates (their first line "<Order Info>").
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(SpreadFilesPath("~*.dat").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            SYSTEMTIME st;
            if (!FileTimeToSystemTime(&fd.ftLastWriteTime, &st))
                continue;
            // The file time converts to UTC, so it is compared with the UTC day taken above. A
            // template last written today stays.
            if (st.wYear == y && st.wMonth == m && st.wDay == d)
                continue;
            if (!IsBareFileName(fd.cFileName))
                continue;
            const std::string path = SpreadFilesPath(fd.cFileName);
            bool bTemplate = false;
            if (FILE* f = fopen(path.c_str(), "r")) {
                char szFirst[64] = "";
                if (fgets(szFirst, sizeof szFirst, f)) {
                    // fgets leaves the line end in the text, which would make the comparison below
                    // fail.
                    TrimWhiteSpace(szFirst);
                    bTemplate = strcmp(szFirst, "<Order Info>") == 0;
                }
                fclose(f);
            }
            if (bTemplate)
                DeleteFileA(path.c_str());
            else
                LogEvent("SpreadTkt: %s is not a spread template; kept", fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    return bOk;
}

void ResetSpreadOrderCleanup()
{
    s_bCleaned = false;
}
