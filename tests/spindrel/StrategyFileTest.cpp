// The strategy record and "Strategies.cfg" in a throw-away installation, the complex id from
// "SpreadOrder.dat", and the automatic spread names.
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpindrelTestUtil.h"
#include "StrategyRec.h"
#include "feed/Feed.h"
#include "toolkit/MsgBox.h"

namespace {

// Runs the strategy record functions on stack-built records and on real files, then checks the
// returned values, the bytes written and the records read back. Rec, SetLeg and ThreeLegs build
// the input, and Rec's destructor releases the leg array even when an ASSERT leaves a test early.
// Records handed out by ReadStrategiesFile are heap blocks instead: the test frees the legs first
// and then the block, or leaves both to FreeStrategyListItems when a list box holds them. File
// names are relative, so a TempFolder must exist before the first file call of a test.
struct Rec {
    StrategyRec r;
    Rec() { InitStrategyRec(&r); }
    ~Rec() { FreeStrategyLegs(&r); }
    StrategyLeg& Leg(int i) { return r.legs[i]; }
};

// Sets only these fields; all others keep what the caller left in them, so the record or leg must
// be initialised first. Root is fixed to XYZ, which is where the "(XYZ)" in the expected spread
// names comes from.
void SetLeg(StrategyLeg& l, const char* sym, const char* side, int ratio, const char* type = "CALL", float strike = 0,
            int date = 20270115)
{
    snprintf(l.Symbol, sizeof l.Symbol, "%s", sym);
    snprintf(l.Root, sizeof l.Root, "XYZ");
    snprintf(l.Side, sizeof l.Side, "%s", side);
    snprintf(l.OptionType, sizeof l.OptionType, "%s", type);
    l.Ratio = ratio;
    l.Strike = strike;
    l.ExpDate = date;
}

// The ASSERT in here returns from this helper only, and it requires a void function. The values
// are deliberately spread over legs, texts, prices and flags so that a field lost in a copy or a
// file round trip can show up.
void ThreeLegs(Rec& a)
{
    ASSERT_TRUE(SetStrategyLegCount(&a.r, 3));
    SetLeg(a.Leg(0), "XYZAA", "Buy to Open", 1, "CALL", 40);
    SetLeg(a.Leg(1), "XYZAB", "Sell to Open", 2, "CALL", 45);
    SetLeg(a.Leg(2), "XYZAC", "Buy to Open", 1, "CALL", 50);
    a.Leg(1).Amount = 20;
    a.Leg(1).LmtMkt = 1.25f;
    a.Leg(2).flags = 1;
    snprintf(a.Leg(0).Description, sizeof a.Leg(0).Description, "Jan 40 Call");
    snprintf(a.r.SpreadID, sizeof a.r.SpreadID, "B Call Butterfly (XYZ)");
    snprintf(a.r.OrderType, sizeof a.r.OrderType, "LMT");
    snprintf(a.r.Route, sizeof a.r.Route, "OPT");
    snprintf(a.r.ChamCode[2], 32, "C2");
    a.r.NetPrice = 1.5f;
    a.r.EquityLock = 1;
    a.r.ExpChecks = 15;
}

// Keeps message boxes from stopping the run; the complex id test then looks for the box's text in
// the event log. The destructor restores the old mode on every way out of the scope.
struct StressBoxes {
    // Member initialisers run before the constructor body, so b takes the old mode before it is
    // overwritten.
    bool b = g_bStressMode;
    StressBoxes() { g_bStressMode = true; }
    ~StressBoxes() { g_bStressMode = b; }
};

} // namespace

TEST(Strategies, ACopyIsDeepAndCarriesTheTicketsValues)
{
    Rec a, b;
    ThreeLegs(a);
    a.r.Quantity = 12;
    a.r.abTicket[10] = 9;
    // The target already owns one leg, so the copy has to replace an existing array of another
    // size.
    SetStrategyLegCount(&b.r, 1);
    ASSERT_TRUE(CopyStrategyRec(&b.r, &a.r));
    // Both destructors free their legs, so a shared array would be released twice.
    EXPECT_NE(a.r.legs, b.r.legs);
    EXPECT_EQ(0, StrategiesDiffer(&a.r, &b.r));
    EXPECT_EQ(12, b.r.Quantity);
    EXPECT_EQ(9, b.r.abTicket[10]);
    b.Leg(1).Ratio = 3;
    EXPECT_EQ(2, a.Leg(1).Ratio);
    EXPECT_EQ(1, StrategiesDiffer(&a.r, &b.r));
    // A market order's changed price is no difference.
    CopyStrategyRec(&b.r, &a.r);
    snprintf(a.r.OrderType, sizeof a.r.OrderType, "MKT");
    snprintf(b.r.OrderType, sizeof b.r.OrderType, "MKT");
    // The other record still holds 1.5 from ThreeLegs, so the prices really are 1.5 against 9.
    b.r.NetPrice = 9;
    EXPECT_EQ(0, StrategiesDiffer(&a.r, &b.r));
    // Leaves a null leg pointer, which is what the destructor of b then meets.
    ClearStrategyRec(&b.r);
    EXPECT_EQ(nullptr, b.r.legs);
    EXPECT_EQ(0, b.r.Quantity);
}

TEST(Strategies, WrittenAndReadBack)
{
    TempFolder tmp;
    // The symbol table is shared by the whole process, so it is set up only if no earlier test has
    // done it.
    if (!QBuf)
        ASSERT_EQ(0, InitSymbolTable());
    Rec a;
    ThreeLegs(a);
    // A null file name stands for "Strategies.cfg", as the read of that file below shows.
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "Fly", &a.r, nullptr));
    std::string s = ReadBytes("Strategies.cfg");
    // Position 0, not mere presence: nothing may stand before the first Identifier line.
    EXPECT_EQ(0u, s.find("Identifier: Fly\r\n<Trade Settings>\r\n\tSpreadID:    B Call Butterfly (XYZ)\r\n"));
    EXPECT_NE(std::string::npos, s.find("\tNetLock:\t   N\r\n"));
    // Legs are numbered from zero, so Leg 2 is the third one, XYZAC.
    EXPECT_NE(std::string::npos, s.find("<Leg Data>\r\n\tLeg:         2\r\n\tSymbol:      XYZAC\r\n"));
    EXPECT_EQ(std::string::npos, s.find("UnderlySym")) << "the legs' Root stands for it";
    StrategyRec* p = ReadStrategiesFile(nullptr, "Fly", nullptr);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, StrategiesDiffer(&a.r, p));
    EXPECT_EQ(1, p->fromFile);
    EXPECT_STREQ("XYZ", GetStrategyUnderlying(p));
    FreeStrategyLegs(p);
    free(p);

    // Prices the user typed are not kept; a negative net price is a debit.
    Rec u;
    SetStrategyUnderlying(&u.r, "ABC");
    // With this mark set, the net price 2 must not come back; the reader yields STRATEGY_NO_PRICE
    // instead.
    u.r.UserPriceChg = 1;
    u.r.NetPrice = 2;
    Rec d;
    SetStrategyUnderlying(&d.r, "ABC");
    d.r.NetPrice = -0.75f;
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "User", &u.r, nullptr));
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "Debit", &d.r, nullptr));
    p = ReadStrategiesFile(nullptr, "User", nullptr);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(STRATEGY_NO_PRICE, p->NetPrice);
    EXPECT_EQ(STRATEGY_NO_PRICE, p->EquityPrice);
    EXPECT_STREQ("ABC", p->UnderlySym);
    free(p);
    p = ReadStrategiesFile(nullptr, "Debit", nullptr);
    ASSERT_NE(nullptr, p);
    // The test never sets DebitCredit itself; the 1 results from the sign of -0.75.
    EXPECT_EQ(1, p->DebitCredit);
    EXPECT_FLOAT_EQ(-0.75f, p->NetPrice);
    free(p);
}

TEST(Strategies, DuplicateNamesListsAndRenames)
{
    TempFolder tmp;
    std::string sRec = "<Trade Settings>\n\tOrderType:   LMT\n";
    // Two entries are named exactly Tab1, at positions 0 and 3, and the two between them merely
    // begin with it. A careless prefix compare would mix them up.
    WriteBytes("Strategies.cfg", "Identifier: Tab1\n\tRoute: A\n\nIdentifier: Tab1 (XYZ)\n\tRoute: B\n\n"
                                 "Identifier: Tab10\n\tRoute: C\n\nIdentifier: Tab1\n\tRoute: D\n\n");
    StrategyRec* p = ReadStrategiesFile(nullptr, "Tab1", nullptr);
    ASSERT_NE(nullptr, p);
    EXPECT_STREQ("A", p->Route) << "the first of the name";
    free(p);
    // n is the number of characters compared, 0 meaning the whole name. "Tab1 " with 5 fits "Tab1
    // (XYZ)", while no entry begins with "Tab2 ".
    struct { const char* pszName; int n; bool b; } aFind[] = {
        {"Tab1 ", 5, true}, {"Tab1", 0, true}, {"Tab1 (XYZ)", 0, true}, {"Tab2 ", 5, false}, {"Tab1", 5, true},
    };
    for (auto& f : aFind)
        EXPECT_EQ(f.b, FindStrategyInFile(nullptr, f.pszName, f.n)) << f.pszName << " " << f.n;
    // Tab10 has a 0 where the searched name has its blank, so five characters must not match.
    WriteBytes("One.cfg", "Identifier: Tab10\n");
    EXPECT_FALSE(FindStrategyInFile("One.cfg", "Tab1 ", 5));

    Rec r;
    snprintf(r.r.Route, sizeof r.r.Route, "NEW");
    // A null new name keeps the name and replaces the content; a null record, as in the rename
    // below, keeps the content.
    ASSERT_TRUE(ReplaceStrategyInFile(nullptr, "Tab1", nullptr, &r.r));
    // Created without LBS_SORT, so the items stay in file order and an index is the entry's
    // position in the file.
    HWND hList = CreateWindowExA(0, "LISTBOX", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // A null strategy name loads every entry into the list and returns null; the records are
    // reached through the item data.
    EXPECT_EQ(nullptr, ReadStrategiesFile(nullptr, nullptr, hList));
    ASSERT_EQ(4, SendMessageA(hList, LB_GETCOUNT, 0, 0));
    auto route = [&](int i) { return std::string(reinterpret_cast<StrategyRec*>(SendMessageA(hList, LB_GETITEMDATA, i, 0))->Route); };
    auto from = [&](int i) { return reinterpret_cast<StrategyRec*>(SendMessageA(hList, LB_GETITEMDATA, i, 0))->fromFile; };
    EXPECT_EQ("A", route(0));
    EXPECT_EQ("NEW", route(3)) << "only the last of the name is replaced";
    EXPECT_EQ(1, from(0)) << "every complete record carries the mark";
    EXPECT_EQ(1, from(3));
    // Has to come before LB_RESETCONTENT, which discards the item data and with it the pointers
    // needed to free the records.
    FreeStrategyListItems(hList);

    // Writing a named strategy gives every entry of that name the new content.
    snprintf(r.r.Route, sizeof r.r.Route, "ALL");
    ASSERT_TRUE(WriteStrategiesFile(nullptr, "Tab1", &r.r, nullptr));
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    ReadStrategiesFile(nullptr, nullptr, hList);
    EXPECT_EQ("ALL", route(0));
    EXPECT_EQ("B", route(1));
    EXPECT_EQ("ALL", route(3));
    FreeStrategyListItems(hList);
    // A rename moves the entry to the end.
    ASSERT_TRUE(ReplaceStrategyInFile(nullptr, "Tab1 (XYZ)", "Moved", nullptr));
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    ReadStrategiesFile(nullptr, nullptr, hList);
    char sz[32] = "";
    // LB_GETTEXT takes no buffer size, so sz must be long enough for the name and its terminator.
    SendMessageA(hList, LB_GETTEXT, 3, (LPARAM)sz);
    EXPECT_STREQ("Moved", sz);
    EXPECT_EQ("B", route(3));
    FreeStrategyListItems(hList);
    EXPECT_FALSE(ReplaceStrategyInFile(nullptr, "Nobody", "X", nullptr));
    DestroyWindow(hList);
}

TEST(Strategies, LegValuesOutOfRange)
{
    TempFolder tmp;
    // A Leg key sizes the array to its number plus one: 2 gives three legs with the first two
    // blank, a later 0 cuts them to one, and -1 leaves none. -2 and 1024 are refused and the array
    // stays as it was. A null pszSym0 means there is no leg 0 to look at.
    struct { const char* pszLegs; int nLegs; const char* pszSym0; } aCases[] = {
        {"\tLeg: 2\n\tSymbol: S2\n", 3, ""},
        {"\tLeg: 2\n\tLeg: 0\n\tSymbol: S0\n", 1, "S0"},      // a lower Leg shrinks the array
        {"\tLeg: 1\n\tSymbol: S1\n\tLeg: -1\n\tSymbol: X\n", 0, nullptr},
        {"\tLeg: 0\n\tSymbol: S0\n\tLeg: -2\n\tSymbol: X\n", 1, "S0"}, // refused: the keys have no effect
        {"\tLeg: 0\n\tSymbol: S0\n\tLeg: 1024\n\tSymbol: X\n", 1, "S0"},
    };
    for (auto& c : aCases) {
        WriteBytes("Strategies.cfg", std::string("Identifier: T\n") + c.pszLegs + "\nIdentifier: U\n");
        StrategyRec* p = ReadStrategiesFile(nullptr, "T", nullptr);
        ASSERT_NE(nullptr, p) << c.pszLegs;
        EXPECT_EQ(c.nLegs, p->legCount) << c.pszLegs;
        if (c.pszSym0)
            EXPECT_STREQ(c.pszSym0, p->legs[0].Symbol) << c.pszLegs;
        // X is the symbol given after a refused or emptying Leg key, so it must not have landed in
        // any remaining leg.
        for (int i = 0; i < p->legCount; ++i)
            EXPECT_STRNE("X", p->legs[i].Symbol);
        FreeStrategyLegs(p);
        free(p);
    }
}

TEST(Strategies, AFailedRewriteKeepsTheSavedStrategies)
{
    TempFolder tmp;
    WriteBytes("Strategies.cfg", "Identifier: Keep\n\tRoute: K\n\n");
    // A folder of this name blocks the temporary file that the rewrite goes through, which forces
    // the failure.
    CreateDirectoryA("Strategies.cfg.tmp", nullptr);
    Rec r;
    EXPECT_FALSE(WriteStrategiesFile(nullptr, "New", &r.r, nullptr));
    EXPECT_FALSE(ReplaceStrategyInFile(nullptr, "Keep", "Renamed", nullptr));
    RemoveDirectoryA("Strategies.cfg.tmp");
    // Compares the whole content including its bare line feeds, so even a rewrite with other line
    // ends would be noticed.
    EXPECT_EQ("Identifier: Keep\n\tRoute: K\n\n", ReadBytes("Strategies.cfg"));
}

TEST(Strategies, TheComplexIdIsFoundAgainInAnyLegOrder)
{
    TempFolder tmp;
    StressBoxes quiet;
    Rec a;
    ASSERT_TRUE(SetStrategyLegCount(&a.r, 6));
    for (int i = 0; i < 6; ++i) {
        char sz[8];
        snprintf(sz, sizeof sz, "XYZ%c", 'A' + i);
        // The short sides BO and SO come out spelled in full in the key line checked below.
        SetLeg(a.Leg(i), sz, i % 2 ? "SO" : "BO", 1);
    }
    // A short line and lines out of order stand before the key lines: every line is read, and
    // the next number is the largest + 1.
    WriteBytes("SpreadOrder.dat", "010120270009~ABC_CB_0009_2,ABC,Symbol: ABCA;Side: Buy to Open;Ratio: 1\nshort\n"
                                  "010120270003~DEF_CB_0003_1,DEF,Symbol: DEFA;Side: Buy to Open;Ratio: 1\n");
    ASSERT_TRUE(AssignStrategyComplexId(&a.r));
    // The numbers present are 9 and then 3, so the next is 10 although the last line holds 3. The
    // final 6 is the leg count, even though only five legs enter the key.
    EXPECT_STREQ("~XYZ_CB_0010_6", a.r.ComplexID);
    std::string s = ReadBytes("SpreadOrder.dat");
    // Starting two characters from the end skips the file's last line feed, so the search finds
    // the one ending the previous line.
    std::string sLast = s.substr(s.rfind("\n", s.size() - 2) + 1);
    // Twelve characters precede the tilde, as in the sample lines above.
    EXPECT_EQ(12u, sLast.find("~XYZ_CB_0010_6,XYZ,Symbol: XYZA;Side: Buy to Open;Ratio: 1,Symbol: XYZB;Side: Sell to Open;"));
    EXPECT_EQ(std::string::npos, sLast.find("XYZF")) << "five legs only";
    EXPECT_NE(std::string::npos, sLast.find("XYZE;Side: Buy to Open;Ratio: 1\r\n"));

    // The same legs in another order, and a strategy differing from the sixth leg on.
    Rec b;
    CopyStrategyRec(&b.r, &a.r);
    // Swaps XYZA with XYZD; together with the changed sixth leg this must still give the key
    // already stored under 0010.
    std::swap(b.Leg(0), b.Leg(3));
    snprintf(b.Leg(5).Symbol, sizeof b.Leg(5).Symbol, "OTHER");
    // Cleared so that the id checked next has to come from the file and not from the copy.
    b.r.ComplexID[0] = 0;
    ASSERT_TRUE(AssignStrategyComplexId(&b.r));
    EXPECT_STREQ("~XYZ_CB_0010_6", b.r.ComplexID);
    // A changed ratio within the first five legs makes a new key, hence 0011. The id already in
    // the record does not prevent the new one.
    b.Leg(0).Ratio = 2;
    ASSERT_TRUE(AssignStrategyComplexId(&b.r));
    EXPECT_STREQ("~XYZ_CB_0011_6", b.r.ComplexID);

    // An unopenable key file: the box, and no id.
    DeleteFileA("SpreadOrder.dat");
    // A folder in place of the file makes opening it fail.
    CreateDirectoryA("SpreadOrder.dat", nullptr);
    Rec c;
    CopyStrategyRec(&c.r, &a.r);
    c.r.ComplexID[0] = 0;
    EXPECT_FALSE(AssignStrategyComplexId(&c.r));
    EXPECT_STREQ("", c.r.ComplexID);
    EXPECT_NE(std::string::npos, tmp.ReadEventLogs().find("Unable to Create/Open SpreadOrder.dat"));
    RemoveDirectoryA("SpreadOrder.dat");
}

namespace {

struct L {
    const char* type;
    const char* side;
    float strike;
    int ratio;
    int date;
};

// Gives the name that AutoIdentifySpread builds for the legs, all of them with the root XYZ. The
// starting text would show up in the result if nothing were written.
std::string Describe(std::vector<L> legs, float price)
{
    std::vector<StrategyLeg> v(legs.size());
    for (size_t i = 0; i < legs.size(); ++i) {
        memset(&v[i], 0, sizeof v[i]);
        SetLeg(v[i], "S", legs[i].side, legs[i].ratio, legs[i].type, legs[i].strike, legs[i].date);
    }
    char sz[64] = "untouched";
    AutoIdentifySpread(sz, sizeof sz, v.data(), (int)v.size(), price, true);
    return sz;
}

// Expiry dates as year, month, day in one number: January, March and April 2027.
const int J = 20270115, M = 20270319, A = 20270416;

} // namespace

TEST(Strategies, AutomaticSpreadNames)
{
    // The price separates strangle from guts: a put at 55 with a call at 45 is Guts at 50, but at
    // 0 only the list "P55|C45" remains. One call against 100 shares is a Covered Call, against
    // 200 shares just a list. In lists, shares follow the options even when their leg came first.
    struct { std::vector<L> legs; float price; const char* pszWant; } aCases[] = {
        {{{"CALL", "Buy", 45, 1, M}}, 0, "B Mar $45 Call (XYZ)"},
        {{{"CALL", "Buy", 50, 1, J}, {"PUT", "Buy", 50, 1, J}}, 0, "B Jan $50 Straddle (XYZ)"},
        {{{"PUT", "Buy", 45, 1, J}, {"CALL", "Buy", 55, 1, J}}, 50, "B Jan $45-55 Strangle (XYZ)"},
        {{{"PUT", "Buy", 55, 1, J}, {"CALL", "Buy", 45, 1, J}}, 50, "B Jan $45-55 Guts (XYZ)"},
        {{{"PUT", "Buy", 55, 1, J}, {"CALL", "Buy", 45, 1, J}}, 0, "P55|C45 (XYZ)"},
        {{{"CALL", "Buy", 40, 1, J}, {"CALL", "Sell", 45, 1, J}}, 0, "B Jan $40-45 Call Spd (XYZ)"},
        {{{"PUT", "Buy", 45, 1, J}, {"PUT", "Sell", 40, 1, J}}, 0, "B Jan $45-40 Put Spd (XYZ)"},
        {{{"CALL", "Sell", 50, 1, J}, {"CALL", "Buy", 50, 1, A}}, 0, "B Jan-Apr $50 Call Spd (XYZ)"},
        {{{"CALL", "Sell", 50, 1, J}, {"CALL", "Buy", 55, 1, A}}, 0, "B Jan-Apr Diag Call Spd (XYZ)"},
        {{{"CALL", "Buy", 50, 1, J}, {"CALL", "Sell", 55, 2, J}}, 0, "B Jan 1x2 Ratio Call Spd (XYZ)"},
        {{{"CASH", "Buy", 0, 100, 0}, {"CALL", "Sell", 50, 1, M}}, 0, "B Mar $50 Covered Call (XYZ)"},
        {{{"CASH", "Buy", 0, 200, 0}, {"CALL", "Sell", 50, 1, M}}, 0, "C50|200sh (XYZ)"},
        {{{"CALL", "Buy", 40, 1, J}, {"CALL", "Sell", 45, 2, J}, {"CALL", "Buy", 50, 1, J}}, 0, "B Call Butterfly (XYZ)"},
        {{{"CALL", "Buy", 40, 1, J}, {"CALL", "Sell", 45, 2, J}, {"CALL", "Buy", 55, 1, J}}, 0, "B Call Butterfly (XYZ)"},
        {{{"CASH", "Buy", 0, 100, 0}, {"PUT", "Buy", 50, 1, M}, {"CALL", "Sell", 50, 1, M}}, 0, "$50 Mar Conversion (XYZ)"},
        {{{"CASH", "Buy", 0, 100, 0}, {"PUT", "Buy", 45, 1, M}, {"CALL", "Sell", 55, 1, M}}, 50,
         "$45-55 Bearish Risk Reversal (XYZ)"},
        // Four legs: the list only; six: the first five placed legs.
        {{{"CALL", "Buy", 40, 1, J}, {"CALL", "Sell", 45, 1, J}, {"PUT", "Buy", 40, 1, J}, {"PUT", "Sell", 35, 1, J}},
         0, "C40|C45|P40|P35 (XYZ)"},
        {{{"CALL", "Buy", 1, 1, J}, {"CALL", "Buy", 2, 1, J}, {"CALL", "Buy", 3, 1, J}, {"CALL", "Buy", 4, 1, J},
          {"CALL", "Buy", 5, 1, J}, {"CALL", "Buy", 6, 9, J}},
         0, "C1|C2|C3|C4|C5 (XYZ)"},
        // A month outside 1 to 12 leaves two blanks; 45.50 keeps its decimals.
        {{{"CALL", "Buy", 45.5f, 1, 20271315}}, 0, "B  $45.50 Call (XYZ)"},
        // Legs of a negative ratio come last in their own order.
        {{{"PUT", "Buy", 30, -1, J}, {"CALL", "Buy", 35, -2, J}, {"CALL", "Buy", 40, 1, J}}, 0, "C40|P30|C35 (XYZ)"},
    };
    for (auto& c : aCases)
        EXPECT_EQ(c.pszWant, Describe(c.legs, c.price));
    char sz[8] = "keep";
    // A null leg array with a count of 1 returns -1 and must leave the caller's buffer as it was.
    EXPECT_EQ(-1, AutoIdentifySpread(sz, sizeof sz, nullptr, 1, 0, true));
    EXPECT_STREQ("keep", sz);
}

TEST(Strategies, AFileNameThatIsNoBareNameIsRefused)
{
    TempFolder tmp;
    CreateDirectoryA("sub", nullptr);
    // The file really exists and holds T, so a failed read or search of that path comes from its
    // name and not from a missing file.
    WriteBytes("sub\\Strategies.cfg", "Identifier: T\n");
    Rec r;
    // A subfolder, a parent folder and a drive prefix without any backslash: each form could lead
    // out of the current folder.
    for (const char* pszFile : {"sub\\Strategies.cfg", "..\\Strategies.cfg", "C:Strategies.cfg"}) {
        EXPECT_EQ(nullptr, ReadStrategiesFile(pszFile, "T", nullptr)) << pszFile;
        EXPECT_FALSE(FindStrategyInFile(pszFile, "T", 0)) << pszFile;
        EXPECT_FALSE(WriteStrategiesFile(pszFile, "T", &r.r, nullptr)) << pszFile;
    }
    EXPECT_EQ("Identifier: T\n", ReadBytes("sub\\Strategies.cfg"));
}
