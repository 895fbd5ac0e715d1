// The one file layer of the trade defaults, profile and older settings files. Their content is
// a byte layout that the program has always written through text-mode streams, so each content
// byte 0x0A stands in the file as 0x0D 0x0A. The files are opened in binary and translated here:
// a text-mode read of the C runtime would end at the first byte 0x1A (a size of 26, or 25
// exchanges, 0x1A90) and lose the rest. Raw files ("lvlii.def", "oentry.def", "optl.def") are
// read through the same layer untranslated.
// Writing goes to a temporary file beside the target; Commit checks every write and the close
// and replaces the target in one step, so a failed write keeps the old file.
// Dependency rule: <windows.h> and the C runtime only.
#ifndef KD_DEFAULTS_TDFILE_H
#define KD_DEFAULTS_TDFILE_H

#include <windows.h>
#include <stdio.h>

class TdFile {
public:
    TdFile() = default;
    ~TdFile();
    TdFile(const TdFile&) = delete;
    TdFile& operator=(const TdFile&) = delete;

    // Opens an existing file for reading only; bText translates 0D 0A to 0A.
    bool OpenRead(const char* pszPath, bool bText = true);
    // Starts writing the file's new content (0A written as 0D 0A with bText). False when the
    // temporary file cannot be made or the target is read-only.
    bool OpenWrite(const char* pszPath, bool bText = true);
    bool IsOpen() const { return m_f != nullptr; }

    // Content bytes delivered (fewer at the end of the file).
    int Read(void* pOut, int cb);
    // True when no content byte is left.
    bool AtEnd();
    // Content bytes taken: cb, or fewer once a write failed (the failure is sticky).
    int Write(const void* pIn, int cb);
    bool Failed() const { return m_bFailed; }

    // Writing: flushes and closes, and when everything went, replaces the target. False keeps
    // the old file. Reading: closes; true.
    bool Commit();
    // Closes; an unfinished write is abandoned and the target left as it was.
    void Close();

private:
    int GetByte();
    FILE* m_f = nullptr;
    bool m_bText = true;
    bool m_bWriting = false;
    bool m_bFailed = false;
    int m_nPending = -1;              // a byte read ahead after a 0x0D
    char m_szTarget[MAX_PATH] = "";
    char m_szTemp[MAX_PATH] = "";
};

// True when the file exists and opens for reading.
bool TdFileExists(const char* pszPath);

#endif
