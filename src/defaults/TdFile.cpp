/*
 * Moves content bytes between a caller's buffer and a C stream, one byte at a time, so line-end
 * pairs can be translated in both directions. One object serves one file at a time: both open
 * calls close whatever was open first. Reads share a single look-ahead byte between GetByte, Read
 * and AtEnd. A write lasts only if Commit is called; Close or the destructor drops the temporary
 * file.
 */
#include "defaults/TdFile.h"

#include <string.h>

TdFile::~TdFile() { Close(); }

bool TdFile::OpenRead(const char* pszPath, bool bText) {
    Close();
    if (!pszPath || !*pszPath) return false;
    m_f = fopen(pszPath, "rb");
    m_bText = bText;
    m_bWriting = false;
    m_bFailed = false;
    m_nPending = -1;
    return m_f != nullptr;
}

bool TdFile::OpenWrite(const char* pszPath, bool bText) {
    Close();
    // The 5 is ".tmp" plus the terminator, so with MAX_PATH 260 the longest accepted path has 255
    // characters.
    if (!pszPath || !*pszPath || strlen(pszPath) + 5 > sizeof m_szTemp) return false;
    DWORD dw = GetFileAttributesA(pszPath);
    if (dw != INVALID_FILE_ATTRIBUTES && (dw & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return false;
    lstrcpynA(m_szTarget, pszPath, sizeof m_szTarget);
    lstrcpynA(m_szTemp, pszPath, sizeof m_szTemp);
    lstrcatA(m_szTemp, ".tmp");
    m_f = fopen(m_szTemp, "wb");
    m_bText = bText;
    m_bWriting = true;
    m_bFailed = false;
    m_nPending = -1;
    return m_f != nullptr;
}

int TdFile::GetByte() {
    if (m_nPending >= 0) {
        int c = m_nPending;
        m_nPending = -1;
        return c;
    }
    return getc(m_f);
}

int TdFile::Read(void* pOut, int cb) {
    if (!m_f || m_bWriting || !pOut || cb <= 0) return 0;
    BYTE* p = static_cast<BYTE*>(pOut);
    int n = 0;
    while (n < cb) {
        int c = GetByte();
        if (c == EOF) break;
        if (m_bText && c == 0x0D) {
            // The pair may be split across two reads: the byte after is kept for the next.
            int d = GetByte();
            // A lone 0x0D stays content. The kept byte passes this test again, so 0D 0D 0A reads
            // as 0D 0A.
            if (d == 0x0A) c = 0x0A;
            else if (d != EOF) m_nPending = d;
        }
        p[n++] = static_cast<BYTE>(c);
    }
    return n;
}

bool TdFile::AtEnd() {
    if (!m_f || m_bWriting) return true;
    if (m_nPending >= 0) return false;
    int c = getc(m_f);
    if (c == EOF) return true;
    m_nPending = c;
    return false;
}

int TdFile::Write(const void* pIn, int cb) {
    if (!m_f || !m_bWriting || m_bFailed || !pIn || cb < 0) return 0;
    const BYTE* p = static_cast<const BYTE*>(pIn);
    for (int i = 0; i < cb; ++i) {
        if (m_bText && p[i] == 0x0A && putc(0x0D, m_f) == EOF) {
            m_bFailed = true;
            // i counts content bytes, not the extra 0x0D bytes put in the file.
            return i;
        }
        if (putc(p[i], m_f) == EOF) {
            m_bFailed = true;
            return i;
        }
    }
    return cb;
}

bool TdFile::Commit() {
    if (!m_f) return false;
    if (!m_bWriting) {
        fclose(m_f);
        m_f = nullptr;
        return true;
    }
    bool bOk = !m_bFailed && fflush(m_f) == 0;
    // fclose stands first so that the stream is closed even after a failed flush; the move needs
    // the file closed.
    bOk = fclose(m_f) == 0 && bOk;
    m_f = nullptr;
    if (bOk) bOk = MoveFileExA(m_szTemp, m_szTarget, MOVEFILE_REPLACE_EXISTING) != 0;
    if (!bOk) DeleteFileA(m_szTemp);
    m_bWriting = false;
    return bOk;
}

void TdFile::Close() {
    if (!m_f) return;
    fclose(m_f);
    m_f = nullptr;
    if (m_bWriting) DeleteFileA(m_szTemp);
    m_bWriting = false;
}

bool TdFileExists(const char* pszPath) {
    if (!pszPath || !*pszPath) return false;
    FILE* f = fopen(pszPath, "rb");
    if (!f) return false;
    fclose(f);
    return true;
}
