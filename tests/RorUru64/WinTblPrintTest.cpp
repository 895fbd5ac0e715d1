// Printing a table onto a metafile: the document calls go through the seam, which marks each
// page in the metafile, and the texts drawn are read back page by page.
#include "MouseFixture.h"

#include <set>

namespace {

// 99 is a result the tests do not expect from a print, so a nested call that was never made shows
// up as 99.
int g_pagesStarted = 0, g_docs = 0, g_nestedResult = 99;
int WINAPI FakeStartDoc(HDC, const DOCINFOA*) { return ++g_docs; }
int WINAPI FakeStartPage(HDC dc) {
    ++g_pagesStarted;
    // The marker is exactly four bytes without the terminating zero, and Collect compares the same
    // four. Texts recorded after it belong to this page until the next marker.
    GdiComment(dc, 4, reinterpret_cast<const BYTE*>("PAGE"));
    return 1;
}
int WINAPI FakeEndPage(HDC) { return 1; }
int WINAPI FakeEndDoc(HDC) { return 1; }
tdWinTableRec* g_printing = nullptr;
// The print dialog: while it is open a second print returns at once; then it is cancelled.
BOOL WINAPI FakePrintDlg(void*) {
    // Runs inside the outer WtPrintTable, on the same table. Without the guard under test this
    // call would open the dialog again and recurse.
    g_nestedResult = WtPrintTable(g_printing, nullptr, nullptr);
    return FALSE;
}
const WtPrintCalls kFake = {FakeStartDoc, FakeStartPage, FakeEndPage, FakeEndDoc, FakePrintDlg};

using Page = std::vector<std::string>;

// Called for each record of the metafile; the nonzero return keeps the enumeration going. Texts
// that come before the first page marker are dropped.
int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data) {
    auto* pages = reinterpret_cast<std::vector<Page>*>(data);
    if (rec->iType == EMR_GDICOMMENT) {
        const auto* c = reinterpret_cast<const EMRGDICOMMENT*>(rec);
        if (c->cbData == 4 && memcmp(c->Data, "PAGE", 4) == 0) pages->emplace_back();
    } else if (rec->iType == EMR_EXTTEXTOUTW && !pages->empty()) {
        const auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(rec);
        // offString counts bytes from the start of the whole record, not from emrtext, hence the
        // step through a BYTE pointer.
        const auto* w = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(rec) + t->emrtext.offString);
        std::string s;
        // The text is counted by nChars, not terminated. Narrowing each wchar_t to char is enough
        // for the ASCII texts compared here.
        for (DWORD i = 0; i < t->emrtext.nChars; ++i) s += (char)w[i];
        if (!s.empty()) pages->back().push_back(s);
    }
    return 1;
}

// Compares whole texts, so "Page 1" is not found on a page that only says "Page 10".
bool Has(const Page& p, const std::string& s) {
    for (auto& x : p)
        if (x == s) return true;
    return false;
}

}  // namespace

class PrintTest : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        WtSetPrintCalls(&kFake);
        // The counters are globals and would carry over from the test before. g_nestedResult is
        // not reset here; the test that reads it sets it.
        g_pagesStarted = g_docs = 0;
    }
    void TearDown() override {
        WtSetPrintCalls(nullptr);
        MouseTest::TearDown();
    }
    // Prints onto a metafile and returns the texts of each page; size is the page size in
    // logical units (a fifth of the device's).
    std::vector<Page> Print(tdWinTableRec* t, const tdWtPrintOptions* o, int* result, SIZE* size = nullptr) {
        HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
        // The size has to be read while the DC is alive, since CloseEnhMetaFile below ends it.
        if (size) *size = {GetDeviceCaps(dc, HORZRES) / 5, GetDeviceCaps(dc, VERTRES) / 5};
        *result = WtPrintTable(t, dc, o);
        HENHMETAFILE mf = CloseEnhMetaFile(dc);
        std::vector<Page> pages;
        EnumEnhMetaFile(nullptr, mf, Collect, &pages, nullptr);
        DeleteEnhMetaFile(mf);
        return pages;
    }
};

TEST_F(PrintTest, ASmallTablePrintsOnePage) {
    tdWinTableRec* t = Make(2);
    for (int c = 2; c < M_COUNT; ++c) t->panes[0]->cols[c].flags |= WT_CF_HIDDEN;
    // The flags were written straight into the record, so the geometry change is marked by hand.
    t->geometryChanged = 1;
    int r = -1;
    auto pages = Print(t, nullptr, &r);
    EXPECT_EQ(0, r);
    ASSERT_EQ(1u, pages.size());
    EXPECT_TRUE(Has(pages[0], "WinTable Contents"));
    EXPECT_TRUE(Has(pages[0], "Page 1"));
    for (const char* s : {"Symbol", "Qty", "S0", "S1"}) EXPECT_TRUE(Has(pages[0], s)) << s;
    EXPECT_FALSE(Has(pages[0], "Pick")) << "hidden columns are not printed";
    EXPECT_EQ(1, g_docs);
}

TEST_F(PrintTest, BandsHoldEveryColumnOnceAndAWideColumnIsClipped) {
    tdWinTableRec* t = Make(2);
    SIZE page;
    int r = -1;
    HDC probe = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    page = {GetDeviceCaps(probe, HORZRES) / 5, GetDeviceCaps(probe, VERTRES) / 5};
    DeleteEnhMetaFile(CloseEnhMetaFile(probe));
    // Every column half a page wide but Note, which is wider than the page.
    for (int c = 0; c < M_COUNT; ++c) t->panes[0]->cols[c].width = (uint32_t)(page.cx / 2 - 20);
    t->panes[0]->cols[M_NOTE].width = (uint32_t)(page.cx * 2);
    t->geometryChanged = 1;
    auto pages = Print(t, nullptr, &r);
    EXPECT_EQ(0, r);
    const char* headers[] = {"Symbol", "Qty", "Pick", "Date", "Note", "Ratio"};
    // Has answers once per page, so the count of a header is the number of pages it stands on. A
    // column repeated in two bands would give 2.
    std::multiset<std::string> seen;
    for (auto& p : pages)
        for (const char* h : headers)
            if (Has(p, h)) seen.insert(h);
    for (const char* h : headers) EXPECT_EQ(1u, seen.count(h)) << h << " is printed in exactly one band";
    // Bands: Symbol+Qty, Pick+Date, Note alone (clipped), Ratio: four pages of two rows.
    EXPECT_EQ(4u, pages.size());
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(Has(pages[i], "Page " + std::to_string(i + 1))) << i;
    // Stops the test before pages[2] is read out of range.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_TRUE(Has(pages[2], "Note"));
    EXPECT_TRUE(Has(pages[2], "note 1"));
}

TEST_F(PrintTest, PrintingEndsAtPageTen) {
    tdWinTableRec* t = Make(400);
    int r = -1;
    auto pages = Print(t, nullptr, &r);
    EXPECT_EQ(0, r);
    EXPECT_EQ(10u, pages.size());
    // The eleventh page is not even started, although 400 rows would go on.
    EXPECT_EQ(10, g_pagesStarted);
    EXPECT_TRUE(Has(pages.back(), "Page 10"));
}

TEST_F(PrintTest, OptionsOfAnotherSizeAreRefused) {
    tdWinTableRec* t = Make(2);
    tdWtPrintOptions o = {};
    o.size = 36;
    // Starts at 0 so that the -1 can only come from the call.
    int r = 0;
    auto pages = Print(t, &o, &r);
    EXPECT_EQ(-1, r);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(0, g_docs);
    o.size = 40;
    o.title = "My Title";
    pages = Print(t, &o, &r);
    EXPECT_EQ(0, r);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(Has(pages[0], "My Title"));
}

TEST_F(PrintTest, ASecondCallWhileThePrintDialogIsOpenReturnsAtOnce) {
    tdWinTableRec* t = Make(2);
    g_printing = t;
    g_nestedResult = 99;
    EXPECT_EQ(0, WtPrintTable(t, nullptr, nullptr)) << "cancelled";
    // 0 instead of 99 also proves that the dialog was reached.
    EXPECT_EQ(0, g_nestedResult);
    EXPECT_EQ(0, g_docs);
}

TEST_F(PrintTest, FitToPageScalesTheWholeTableOntoOnePage) {
    tdWinTableRec* t = Make(30);
    tdWtPrintOptions o = {};
    o.size = 40;
    int r = -1;
    auto plain = Print(t, &o, &r);
    // The plain print is the control: if 30 rows fitted on one page anyway, the scaled print would
    // prove nothing.
    EXPECT_GT(plain.size(), 1u);
    o.fitToPage = 1;
    auto fitted = Print(t, &o, &r);
    EXPECT_EQ(0, r);
    ASSERT_EQ(1u, fitted.size());
    // First and last column, first and last row: S29 is the thirtieth, as the rows count from 0.
    for (const char* s : {"Symbol", "Ratio", "S0", "S29", "Page 1"}) EXPECT_TRUE(Has(fitted[0], s)) << s;
}
