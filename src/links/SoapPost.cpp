// The SOAP post and the mail command object.
#include <winsock2.h>

#include "links/SoapPost.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

DWORD g_dwSoapAnswerWaitMs = 2000;

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Appends in place: a caller that reserved room keeps the text in one buffer.
void AppendBase64(std::string& out, const void* pBytes, size_t cb)
{
    const unsigned char* p = static_cast<const unsigned char*>(pBytes);
    for (size_t i = 0; i < cb; i += 3) {
        unsigned n = p[i] << 16;
        if (i + 1 < cb)
            n |= p[i + 1] << 8;
        if (i + 2 < cb)
            n |= p[i + 2];
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < cb ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < cb ? kBase64[n & 63] : '=';
    }
}

} // namespace

std::string Base64Encode(const void* pBytes, size_t cb)
{
    std::string out;
    out.reserve((cb + 2) / 3 * 4);
    AppendBase64(out, pBytes, cb);
    return out;
}

namespace {

bool SendAll(SOCKET s, const std::string& text)
{
    size_t nDone = 0;
    while (nDone < text.size()) {
        int n = send(s, text.data() + nDone, static_cast<int>(text.size() - nDone), 0);
        if (n <= 0)
            return false;
        nDone += static_cast<size_t>(n);
    }
    return true;
}

// The answer's first line, when the server sends one within the wait.
void LogStatusLine(SOCKET s)
{
    std::string line;
    DWORD dwStart = GetTickCount();
    while (line.size() < 256 && line.find('\n') == std::string::npos) {
        DWORD dwSpent = GetTickCount() - dwStart;
        if (dwSpent >= g_dwSoapAnswerWaitMs)
            break;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(s, &set);
        DWORD dwLeft = g_dwSoapAnswerWaitMs - dwSpent;
        timeval tv = {static_cast<long>(dwLeft / 1000), static_cast<long>(dwLeft % 1000 * 1000)};
        if (select(0, &set, nullptr, nullptr, &tv) <= 0)
            break;
        char ab[256];
        int n = recv(s, ab, sizeof ab, 0);
        if (n <= 0)
            break;
        line.append(ab, static_cast<size_t>(n));
    }
    size_t nEnd = line.find_first_of("\r\n");
    if (nEnd != std::string::npos)
        line.resize(nEnd);
    if (!line.empty())
        LogEvent("HTTP Post: %.200s", line.c_str());
}

// A failed post names the desk's host and path, never what was to be sent.
int Refused(SOCKET s, const char* pszCaption, const char* pszHost, int nPort, const char* pszPath)
{
    ShowMessageBox(nullptr, "Message did not send. Please try again.", pszCaption, MB_OK | MB_ICONERROR);
    LogEvent("%s: %.200s:%d%.200s", pszCaption, pszHost, nPort, pszPath);
    closesocket(s);
    WSACleanup();
    return -1;
}

// The texts that carry the credentials: each built in one buffer reserved up front (no copy
// of the secret is left behind by a reallocation or a temporary) and wiped however the post
// ends.
struct SecretTexts {
    std::string credentials, auth, request;
    ~SecretTexts()
    {
        for (std::string* p : {&credentials, &auth, &request})
            if (!p->empty())
                SecureZeroMemory(&(*p)[0], p->size());
    }
};

} // namespace

int SendSoapPost(const char* pszHost, int nPort, const char* pszPath, const char*, const char* pszBody,
                 const char* pszUser, const char* pszPassword)
{
    const char* pszHostText = pszHost ? pszHost : "";
    const char* pszPathText = pszPath ? pszPath : "";
    const char* pszUserText = pszUser ? pszUser : "";
    const char* pszPasswordText = pszPassword ? pszPassword : "";
    SecretTexts t;
    t.credentials.reserve(strlen(pszUserText) + 1 + strlen(pszPasswordText));
    t.credentials.append(pszUserText).append(":").append(pszPasswordText);
    static const char kAuth[] = "Authorization: Basic ";
    t.auth.reserve(sizeof kAuth + (t.credentials.size() + 2) / 3 * 4);
    t.auth.append(kAuth);
    AppendBase64(t.auth, t.credentials.data(), t.credentials.size());
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(1, 1), &wsa) != 0)
        return -1;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        WSACleanup();
        return -1;
    }
    hostent* pHost = gethostbyname(pszHostText);
    if (!pHost || pHost->h_addrtype != AF_INET || !pHost->h_addr_list[0])
        return Refused(s, "HTTP Post: Unable to locate host", pszHostText, nPort, pszPathText);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(nPort));
    memcpy(&a.sin_addr, pHost->h_addr_list[0], sizeof(a.sin_addr));
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0)
        return Refused(s, "HTTP Post: connect failed", pszHostText, nPort, pszPathText);
    const char* pszText = pszBody ? pszBody : "";
    char szLength[48];
    snprintf(szLength, sizeof szLength, "Content-Length: %d\r\n", static_cast<int>(strlen(pszText)));
    static const char kType[] = "Content-Type: application/soap+xml\r\n";
    t.request.reserve(64 + strlen(pszPathText) + strlen(szLength) + strlen(pszHostText) + sizeof kType +
                      t.auth.size() + strlen(pszText));
    // The final line end after the body is not counted in the length: the service expects it.
    t.request.append("POST ").append(pszPathText).append(" HTTP/1.1\r\n").append(szLength);
    t.request.append("Host: ").append(pszHostText).append("\r\n").append(kType);
    t.request.append(t.auth).append("\r\n\r\n").append(pszText).append("\r\n");
    if (SendAll(s, t.request))
        LogStatusLine(s);
    closesocket(s);
    WSACleanup();
    return 0;
}

// ---- mail command ----

MailCommand::MailCommand(const char* pszText2, const char* pszText1, const char* pszText3, const char* pszText4)
    : m_text1(pszText1 ? pszText1 : ""), m_text2(pszText2 ? pszText2 : ""), m_text3(pszText3 ? pszText3 : ""),
      m_text4(pszText4 ? pszText4 : "")
{
}

std::string MailCommand::QuoteArgument(const char* pszText)
{
    const char* p = pszText ? pszText : "";
    if (p[0] == '"' || p[0] == ' ')
        return p;
    return std::string("\"") + p + "\"";
}

std::string MailCommand::BuildCommandLine(HWND, const char* pszRecipient, const char* pszBody, const char* pszSubject)
{
    std::string subject = QuoteArgument(pszSubject && pszSubject[0] ? pszSubject : m_text4.c_str());
    std::string body = QuoteArgument(pszBody);
    return "-j " + subject + " -r " + (pszRecipient ? pszRecipient : "") + " -s " + m_text2 + " -b " + body + " -x";
}
