// The request-for-quote desk's files, no window needed: "RFQ.cfg" read into its host, port and
// path, and "RFQtemp.bin" unscrambled into the one password buffer, which ends within it.
#include <string.h>

#include <stdexcept>
#include <string>

#include "RfqFiles.h"
#include "robust/RobustEntries.h"

namespace robust {

// Writes each input to a file in the current folder and runs a reader of the request-for-quote
// desk on it. The first entry wants terminated host and path texts and, when the desk is accepted,
// non-empty ones with a port from 1 to 65535. The second puts a marker byte behind the password
// buffer to notice a write past it, and wants an accepted password ended within the buffer and a
// refused one wiped.
void AddRfqFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.rfqcfg";
    e.seeds = {"127.0.0.1\n8080\n/rfq/Service.asmx\n", "desk.example\r\n80\r\n/x"};
    e.run = [](const std::string& in) {
        WriteWholeFile("~RBST-RFQ.cfg", in);
        RfqDesk d;
        const bool bRead = ReadRfqDesk("~RBST-RFQ.cfg", &d);
        if (strnlen(d.szHost, sizeof d.szHost) >= sizeof d.szHost || strnlen(d.szPath, sizeof d.szPath) >= sizeof d.szPath)
            throw std::runtime_error("a line past its buffer");
        if (bRead && (!d.szHost[0] || !d.szPath[0] || d.nPort < 1 || d.nPort > 65535))
            throw std::runtime_error("a desk taken without its host, path or port");
        return bRead;
    };
    v.push_back(e);

    // Starts from a fresh Entry so nothing set for the first one carries over.
    e = Entry();
    e.shape = SHAPE_BINARY;
    e.name = "file.rfqpassword";
    // The length 9 counts "6:", the six bytes after it and the line end.
    e.seeds = {std::string("6:\x3b\x12\xff\x40\xa8\x12\n", 9), "3:abc", "0:\n"};
    e.run = [](const std::string& in) {
        WriteWholeFile("~RBST-RFQtemp.bin", in);
        char sz[RFQ_PASSWORD_BUFFER + 1];
        sz[RFQ_PASSWORD_BUFFER] = 0x5A;
        const int n = LoadRfqPassword("~RBST-RFQtemp.bin", sz);
        if (sz[RFQ_PASSWORD_BUFFER] != 0x5A)
            throw std::runtime_error("written past the password buffer");
        if (n >= RFQ_PASSWORD_BUFFER || (n >= 0 && sz[n] != 0))
            throw std::runtime_error("a password that does not end within its buffer");
        // A negative result means refusal, and then the whole buffer must be zero, not just its
        // first byte.
        if (n < 0)
            for (int i = 0; i < RFQ_PASSWORD_BUFFER; ++i)
                if (sz[i])
                    throw std::runtime_error("a refused file left bytes in the buffer");
        return n >= 0;
    };
    v.push_back(e);
}

} // namespace robust
