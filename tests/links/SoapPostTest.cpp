// The SOAP post against the peer's HTTP listener (the exact request bytes, the authorization,
// an empty body, no answer), its failures, and the mail command's line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links/PeerLink.h"
#include "links/SoapPost.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

using namespace kdtest;

namespace {

std::vector<std::string> g_log;
void CaptureLog(int, const char* psz) { g_log.push_back(psz); }

bool Logged(const std::string& text)
{
    for (const std::string& s : g_log)
        if (s.find(text) != std::string::npos)
            return true;
    return false;
}

std::string Unhex(const std::string& h)
{
    std::string out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out += static_cast<char>(strtol(h.substr(i, 2).c_str(), nullptr, 16));
    return out;
}

class SoapPost : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartLinkLayer();
        g_log.clear();
        SetDebugLogSink(CaptureLog);
        // Boxes are logged, not shown.
        g_bStressMode = true;
        g_dwSoapAnswerWaitMs = 2000;
    }
    void TearDown() override
    {
        g_bStressMode = false;
        SetDebugLogSink(nullptr);
        PeerControl().Do("http answer on");
    }
    // The request the listener recorded for one post.
    std::string Post(const char* pszBody, const char* pszUser, const char* pszPassword, int* pnResult)
    {
        PeerControl peer;
        int nBefore = peer.Number("http count");
        *pnResult = SendSoapPost("127.0.0.1", PeerPort("http"), "/rfq/Service.asmx", "unused", pszBody, pszUser,
                                 pszPassword);
        DWORD dwStart = GetTickCount();
        while (peer.Number("http count") <= nBefore && GetTickCount() - dwStart < 10000)
            Sleep(20);
        return Unhex(peer.Do("http last").substr(3));
    }
};

} // namespace

TEST_F(SoapPost, TheRequestCarriesTheBodyAndBasicAuthorization)
{
    ASSERT_NE(0, PeerPort("http")) << "the server peer is not running";
    const std::string host = "127.0.0.1";
    auto head = [&](int nLength, const std::string& code) {
        return "POST /rfq/Service.asmx HTTP/1.1\r\nContent-Length: " + std::to_string(nLength) + "\r\nHost: " + host +
               "\r\nContent-Type: application/soap+xml\r\nAuthorization: Basic " + code + "\r\n\r\n";
    };
    int n = -1;
    const std::string body = "<soap:Envelope><q>IBM</q></soap:Envelope>";
    EXPECT_EQ(head(static_cast<int>(body.size()), "dXNlcjpwYXNz") + body + "\r\n", Post(body.c_str(), "user", "pass", &n));
    EXPECT_EQ(0, n);
    EXPECT_TRUE(Logged("HTTP Post: HTTP/1.1 200 OK"));
    // An empty password still sends the colon; an empty body its headers and the line ends.
    EXPECT_EQ(head(0, "dXNlcjo=") + "\r\n", Post("", "user", "", &n));
    EXPECT_EQ(0, n);
    // A service that answers nothing: the post still succeeds after the short wait.
    PeerControl().Do("http answer off");
    g_dwSoapAnswerWaitMs = 300;
    g_log.clear();
    EXPECT_EQ(head(3, "dXNlcjpwYXNz") + "<a>\r\n", Post("<a>", "user", "pass", &n));
    EXPECT_EQ(0, n);
    EXPECT_FALSE(Logged("HTTP Post: HTTP"));
    EXPECT_EQ("dXNlcjpwYXNz", Base64Encode("user:pass", 9));
    EXPECT_EQ("", Base64Encode("", 0));
    EXPECT_EQ("YQ==", Base64Encode("a", 1));
    EXPECT_EQ("YWI=", Base64Encode("ab", 2));
}

TEST_F(SoapPost, AnUnknownHostAndARefusedPortShowTheirBoxes)
{
    struct Case {
        const char* host;
        int port;
        const char* caption;
    } cases[] = {
        {"no-such-host.invalid", 80, "HTTP Post: Unable to locate host"},
        {"127.0.0.1", 9, "HTTP Post: connect failed"},
    };
    for (const Case& c : cases) {
        g_log.clear();
        EXPECT_EQ(-1, SendSoapPost(c.host, c.port, "/", nullptr, "<x/>", "u", "p")) << c.host;
        EXPECT_TRUE(Logged(std::string("Message Box(") + c.caption + "):Message did not send. Please try again."))
            << c.caption;
        ASSERT_FALSE(g_log.empty());
        EXPECT_NE(std::string::npos, g_log.back().find(c.caption));
    }
}

TEST(MailCommand, TheCommandLineQuotesSubjectAndBody)
{
    // The alert options pass the mail server first and the subject fourth.
    MailCommand m("smtp.example.com", "text1", "text3", "Alert fired");
    EXPECT_EQ("smtp.example.com", m.Text2());
    EXPECT_EQ("text1", m.Text1());
    EXPECT_EQ("text3", m.CopyText3());
    struct Case {
        const char* subject;
        const char* body;
        const char* line;
    } cases[] = {
        {"Test", "hello world", "-j \"Test\" -r ann@example.com -s smtp.example.com -b \"hello world\" -x"},
        {"", "b", "-j \"Alert fired\" -r ann@example.com -s smtp.example.com -b \"b\" -x"},
        {"\"Quoted\"", " lead", "-j \"Quoted\" -r ann@example.com -s smtp.example.com -b  lead -x"},
        {"x", "", "-j \"x\" -r ann@example.com -s smtp.example.com -b \"\" -x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, m.BuildCommandLine(nullptr, "ann@example.com", c.body, c.subject)) << c.subject;
    EXPECT_EQ("\"\"", m.QuoteArgument(""));
    EXPECT_EQ("\"one\"", m.QuoteArgument("one"));
}
