#include <winsock2.h>

#include "support/DemoRun.h"

#include <stdlib.h>

#include "support/Process.h"
#include "support/WinTest.h"

namespace kdtest {

int DemoPeerPort(const std::string& dir, const std::string& name) {
    std::string text = ReadWholeFile(dir + "\\peer.ports");
    size_t at = text.find(name + "=");
    while (at != std::string::npos && at > 0 && text[at - 1] != '\n') at = text.find(name + "=", at + 1);
    return at == std::string::npos ? 0 : atoi(text.c_str() + at + name.size() + 1);
}

std::string DemoPeerCommand(const std::string& dir, const std::string& line) {
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    a.sin_port = htons(static_cast<u_short>(DemoPeerPort(dir, "control")));
    std::string answer;
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        std::string out = line + "\n";
        send(s, out.data(), (int)out.size(), 0);
        char c;
        while (recv(s, &c, 1, 0) == 1 && c != '\n') answer += c;
    }
    closesocket(s);
    return answer;
}

DWORD RunDemoDriver(std::string cmd, const std::string& cwd) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, cwd.c_str(), &si, &pi)) return ~0u;
    CloseHandle(pi.hThread);
    DWORD code = ~0u;
    if (WaitForSingleObject(pi.hProcess, 900000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    return code;
}

std::string DemoReportLine(const std::string& report, const std::string& word) {
    size_t at = report.find(word + " ");
    if (at == std::string::npos) return "";
    size_t end = report.find_first_of("\r\n", at);
    return report.substr(at + word.size() + 1, end == std::string::npos ? std::string::npos : end - at - word.size() - 1);
}

bool InstallForDemoPeer(const InstallDir& dir, const std::string& src, const std::string& peer, int des3) {
    return InstallProgram(dir.Path()) &&
           dir.Write("links.cfg", dir.Read("links.cfg") + "des3keyfile=" + src + "/tests/peers/des3test.key\ntlscafile=" + peer +
                                      "/test-ca.pem\n" + ReadWholeFile(src + "/tests/peers/logindigest.cfg")) &&
           dir.Write("DNSNEW.CFG", "2,0,:0;127.0.0.1:" + std::to_string(des3) + "\n");
}

DemoProgramGuard::~DemoProgramGuard() {
    if (HANDLE app = pid ? OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid) : nullptr) {
        TerminateProcess(app, 0);
        WaitForSingleObject(app, 30000);
        CloseHandle(app);
    }
}

} // namespace kdtest
