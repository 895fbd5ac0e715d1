// Two small outbound services: the SOAP post (one XML document to a web service as an HTTP 1.1
// POST with basic authentication over plain TCP) and the mail command object, which formats the
// command line of an outside mail program.
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_SOAPPOST_H
#define KD_LINKS_SOAPPOST_H

#include <windows.h>

#include <string>

// 0 when the request was sent, -1 otherwise (a box and a log line name a failed look-up or
// connection). The fourth argument is not read. The answer's status line is logged when one
// comes within a short wait; none is no failure.
int SendSoapPost(const char* pszHost, int nPort, const char* pszPath, const char* pszUnused,
                 const char* pszBody, const char* pszUser, const char* pszPassword);
// The wait for the answer's status line, in milliseconds (the post blocks the UI thread).
extern DWORD g_dwSoapAnswerWaitMs;

// The standard Base64 alphabet, "=" filling the last group, no line breaks.
std::string Base64Encode(const void* pBytes, size_t cb);

// The mail command object. The constructor's arguments (first, second, third, fourth) become
// text 2, text 1, text 3 and text 4; the alert options pass the mail server first and the
// subject fourth. The command line is only built: nothing runs it (its quoting escapes nothing).
class MailCommand {
public:
    MailCommand(const char* pszText2, const char* pszText1, const char* pszText3, const char* pszText4);
    virtual ~MailCommand() = default;
    // "-j %s -r %s -s %s -b %s -x": subject (this one, or text 4 when empty), recipient, text 2
    // (the mail server) and body; subject and body quoted.
    virtual std::string BuildCommandLine(HWND hWnd, const char* pszRecipient, const char* pszBody,
                                         const char* pszSubject);
    virtual std::string& Text2() { return m_text2; }
    virtual std::string& Text3() { return m_text3; }
    virtual std::string& Text4() { return m_text4; }
    virtual std::string CopyText1() const { return m_text1; }
    virtual std::string CopyText2() const { return m_text2; }
    virtual std::string CopyText3() const { return m_text3; }
    virtual std::string CopyText4() const { return m_text4; }
    // "\"%s\"" unless the text begins with a double quote or a blank.
    virtual std::string QuoteArgument(const char* pszText);
    virtual std::string& Text1() { return m_text1; }

private:
    std::string m_text1, m_text2, m_text3, m_text4;
};

#endif
