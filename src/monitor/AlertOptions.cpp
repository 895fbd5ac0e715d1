// The alert options record and its companions on disk.
#include "monitor/AlertOptions.h"

#include <stdio.h>
#include <string.h>

#include "monitor/AlertState.h"
#include "toolkit/FileReplace.h"
#include "toolkit/VfmFile.h"

namespace {
const char kStore[] = "Alerts.opt";
const size_t kMailValue = 60;

std::string MailValue(const char* psz)
{
    std::string s = psz;
    if (!s.empty() && s.back() == '\n') s.pop_back(); // the line end
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
    if (s.size() > kMailValue) s.resize(kMailValue);
    return s;
}
} // namespace

bool ReadAlertOptionsRecord(AlertOptionsRec* p)
{
    if (!p) return false;
    VfmFile* f = VfmOpen(kStore);
    if (!f) return false;
    if (VfmOpenRecord(f, kStore, VFM_OPEN_EXISTS) == VFM_NO_RECORD) {
        memset(p, 0, sizeof *p);
    } else if (VfmRecord* r = VfmOpenRecord(f, kStore, VFM_OPEN_READ); r != VFM_NO_RECORD) {
        VfmRead(r, p, sizeof *p);
        VfmCloseRecord(r);
    }
    VfmClose(f);
    // The sound file is a path handed to the sound functions: always terminated.
    p->szSoundFile[sizeof p->szSoundFile - 1] = 0;
    return true;
}

bool WriteAlertOptionsRecord(const AlertOptionsRec* p)
{
    if (!p) return false;
    VfmFile* f = VfmOpen(kStore);
    if (!f) return false;
    VfmOpenRecord(f, kStore, VFM_OPEN_DELETE);
    VfmRecord* r = VfmOpenRecord(f, kStore, VFM_OPEN_CREATE);
    bool bOk = false;
    if (r != VFM_NO_RECORD && r) {
        bOk = VfmWrite(r, p, sizeof *p) == static_cast<int>(sizeof *p);
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return bOk;
}

void TakeAlertFlags(AlertOptionsRec* p)
{
    if (!p) return;
    if (p->bFlags & ALERTOPT_WINDOW_FOCUS) g_AlertFlags.bFocus = 1;
    if (p->bFlags & ALERTOPT_POPUP) g_AlertFlags.bPopUp = 1;
    if (p->bFlags & ALERTOPT_ON_TOP) g_AlertFlags.bOnTop = 1;
    struct Flag {
        const char* pszFile;
        int* pnFlag;
        uint8_t bBit;
    } const kFlags[] = {{"AlertFocus.cfg", &g_AlertFlags.bFocus, ALERTOPT_WINDOW_FOCUS},
                        {"Alerts.cfg", &g_AlertFlags.bPopUp, ALERTOPT_POPUP},
                        {"AlertsOnTop.cfg", &g_AlertFlags.bOnTop, ALERTOPT_ON_TOP}};
    for (const Flag& f : kFlags) {
        if (GetFileAttributesA(f.pszFile) == INVALID_FILE_ATTRIBUTES) continue;
        DeleteFileA(f.pszFile);
        *f.pnFlag = 1;
        p->bFlags |= f.bBit;
    }
}

void WriteAlertFlagFile(const char* pszFile, bool bOn)
{
    if (!bOn) {
        DeleteFileA(pszFile);
        return;
    }
    if (FILE* f = fopen(pszFile, "wb")) {
        fwrite("YES", 1, 3, f);
        fclose(f);
    }
}

bool ReadAlertMailSetup(AlertMailSetup* p)
{
    FILE* f = p ? fopen("mailto.ini", "rb") : nullptr;
    if (!f) return false;
    std::string* apValue[] = {&p->strServer, &p->strTo, &p->strFrom};
    char sz[1024];
    for (std::string* pValue : apValue) {
        if (!fgets(sz, sizeof sz, f)) break; // the key
        if (!fgets(sz, sizeof sz, f)) break;
        *pValue = MailValue(sz);
    }
    fclose(f);
    return true;
}

bool WriteAlertMailSetup(const AlertMailSetup& m)
{
    auto cut = [](const std::string& s) { return s.substr(0, kMailValue); };
    std::string text = "MAILSERVER\r\n" + cut(m.strServer) + "\r\nHOSTNAME\r\n" + cut(m.strTo) + "\r\nAction\r\n" +
                       cut(m.strFrom) + "\r\n";
    return WriteFileReplacing("mailto.ini", text);
}

void PlayAlertSoundFor(const AlertOptionsRec* p)
{
    bool bCustom = p && (p->bFlags & ALERTOPT_CUSTOM_SOUND) && p->szSoundFile[0];
    PlayAlertSound(bCustom ? p->szSoundFile : nullptr);
}
