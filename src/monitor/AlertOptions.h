// The alert options record, kept whole as the record "Alerts.opt" of the keyed record file
// "Alerts.opt"; the three flag files that carry the toggle commands' choices into it; the mail
// setup file mailto.ini; and the alert sound the record chooses.
// Dependency rule: includes <windows.h> and the C++ library only.
#ifndef KD_MONITOR_ALERTOPTIONS_H
#define KD_MONITOR_ALERTOPTIONS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>

#pragma pack(push, 1)
struct AlertOptionsRec {
    uint8_t bFlags;          // 0: ALERTOPT_* bits
    char szSoundFile[128];   // 1: NUL-terminated, at most 127 characters
    uint8_t abReserved1[3];  // 129
    float fLastGreaterOffset; // 132: the Last >= fill offset
    float fLastLessOffset;    // 136: the Last <= fill offset
    uint8_t abReserved2[4];  // 140
    uint16_t wKeepSorted;    // 144: 1 "Keep Alert Page Sorted on Symbol"
    uint8_t abReserved3[886]; // 146: kept as read
};
#pragma pack(pop)
static_assert(sizeof(AlertOptionsRec) == 1032, "AlertOptionsRec");
static_assert(offsetof(AlertOptionsRec, szSoundFile) == 1, "AlertOptionsRec.szSoundFile");
static_assert(offsetof(AlertOptionsRec, fLastGreaterOffset) == 132, "AlertOptionsRec.fLastGreaterOffset");
static_assert(offsetof(AlertOptionsRec, fLastLessOffset) == 136, "AlertOptionsRec.fLastLessOffset");
static_assert(offsetof(AlertOptionsRec, wKeepSorted) == 144, "AlertOptionsRec.wKeepSorted");
static_assert(offsetof(AlertOptionsRec, abReserved3) == 146, "AlertOptionsRec.abReserved3");

enum {
    ALERTOPT_POPUP = 0x01,           // announce in the alert pop-up
    ALERTOPT_WINDOW_FOCUS = 0x02,    // a firing alert activates its Alerts window
    ALERTOPT_NO_ALERT_FOCUS = 0x04,  // "Set Focus to Triggered Alert" NOT ticked
    ALERTOPT_CUSTOM_SOUND = 0x08,
    ALERTOPT_VALUE_FOCUS = 0x10,     // the triggered cell instead of the Symbol cell
    ALERTOPT_APPLY_OFFSETS = 0x20,   // the fill offsets go to existing rows too
    ALERTOPT_ON_TOP = 0x40,          // the pop-up is topmost
};

// Reads the record into *p: a missing record zeroes it, a shorter one fills its start; a file
// that cannot be opened leaves *p as it was. False only in that last case.
bool ReadAlertOptionsRecord(AlertOptionsRec* p);
// Writes *p as the record (the old one deleted first). False when it could not be written.
bool WriteAlertOptionsRecord(const AlertOptionsRec* p);

// An Alerts window's start: the record's bits 1, 0 and 6 that are set turn their flags on; then
// "AlertFocus.cfg", "Alerts.cfg" and "AlertsOnTop.cfg", in that order, each present one is
// deleted, turns its flag on and sets its bit in *p.
void TakeAlertFlags(AlertOptionsRec* p);
// A toggle command's flag file: written ("YES", no line end) when bOn, else deleted.
void WriteAlertFlagFile(const char* pszFile, bool bOn);

// mailto.ini: six CR LF lines in three pairs, key then value (server, recipient, sender); the
// keys are not compared on reading, the values are cut to 60 characters.
struct AlertMailSetup {
    std::string strServer, strTo, strFrom;
};
bool ReadAlertMailSetup(AlertMailSetup* p);   // false when the file cannot be opened
bool WriteAlertMailSetup(const AlertMailSetup& m);

// The record's sound: its custom sound file with bit 3, else the information beep.
void PlayAlertSoundFor(const AlertOptionsRec* p);

#endif
