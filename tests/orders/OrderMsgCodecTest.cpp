// The structured order text alone: written and read back case by case, bad texts refused
// without reading past their end, deep and wide texts, mutated texts, and the message objects
// with their legs, key-value texts and error texts.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <random>
#include <string>

#include "orders/OrderMsg.h"

namespace {

std::unique_ptr<COrderMsgNode> Read(const std::string& s) { return COrderMsgParser().Parse(s.data(), s.size()); }

COrderMsgGroup* AsGroup(const std::unique_ptr<COrderMsgNode>& n)
{
    return n && n->GetKind() == ORDERMSG_NODE_GROUP ? static_cast<COrderMsgGroup*>(n.get()) : nullptr;
}

std::string TextOf(const COrderMsgNode* n)
{
    return n && n->GetKind() == ORDERMSG_NODE_TEXT ? static_cast<const COrderMsgText*>(n)->value : "<none>";
}

std::string Bytes800(int nSeed)
{
    std::string b(800, '\0');
    for (int i = 0; i < 800; ++i)
        b[(size_t)i] = (char)((nSeed + 7 * i) & 0xFF);
    return b;
}

} // namespace

// ---- writer and reader, one table ----

TEST(OrderMsgText, WrittenFormsReadBackCaseByCase)
{
    const std::string all12 = "\"(),<=>[\\]{}";
    std::string blobBytes("a\0,]>[<\"x", 9);
    auto group = [](std::initializer_list<COrderMsgNode*> kids) {
        auto g = std::make_unique<COrderMsgGroup>("G");
        for (COrderMsgNode* k : kids) {
            std::unique_ptr<COrderMsgNode> p(k);
            EXPECT_TRUE(g->AddChild(p));
        }
        return g;
    };
    {
        auto g = group({new COrderMsgText("A", "")});
        EXPECT_EQ(SerializeOrderMsgNode(*g), "G[A=\"\"]");
        auto r = Read("G[A=\"\"]");
        ASSERT_TRUE(AsGroup(r));
        EXPECT_EQ(TextOf(AsGroup(r)->FindChild("A")), "");
    }
    {
        auto g = group({new COrderMsgText("V", all12)});
        std::string w = SerializeOrderMsgNode(*g);
        EXPECT_EQ(w, "G[V=\"\\\"\\(\\)\\,\\<\\=\\>\\[\\\\\\]\\{\\}\"]");
        EXPECT_EQ(TextOf(AsGroup(Read(w))->FindChild("V")), all12);
    }
    {
        auto b = new COrderMsgBlob("B");
        b->Assign(blobBytes.data(), (int)blobBytes.size(), 1);
        auto g = group({b});
        std::string w = SerializeOrderMsgNode(*g);
        EXPECT_EQ(w, "G[B<1,9," + blobBytes + ">]");
        auto r = Read(w);
        ASSERT_TRUE(AsGroup(r));
        auto* rb = static_cast<COrderMsgBlob*>(AsGroup(r)->FindChild("B"));
        ASSERT_TRUE(rb && rb->GetKind() == ORDERMSG_NODE_BLOB);
        EXPECT_EQ(rb->data, blobBytes);
        EXPECT_EQ(rb->count, 1);
    }

    // Texts read: what each yields, as the read tree written again (or "none").
    struct ReadCase {
        std::string text;
        std::string result;
    } reads[] = {
        {"G[A,B=\"\"]", "G[A=\"\",B=\"\"]"},                          // a bare name is an empty text
        {"G[A=\"x\ny\"]", "G[A=\"x\ny\"]"},                            // line break inside quotes kept
        {"G[\r\nA=\"1\",\nB=2\r]", "G[A=\"1\",B=\"2\"]"},              // outside quotes dropped
        {"G[A=ab\"c,d\"e]", "G[A=\"abc\\,de\"]"},                      // partly quoted value
        {"G[A=\\,x]", "G[A=\"\\,x\"]"},                                // escape outside quotes
        {std::string("G[B<7,0,>]"), "G[B<0,0,>]"},                     // no bytes: count 0
        {"G[S(B=\"2\",a=\"1\")]", "G[S(a=\"1\",B=\"2\")]"},            // sorted by name
        {"G[S(a=\"1\",A=\"2\")]", "G[S(a=\"1\")]"},                    // duplicate refused
        {"G[H{A=\"1\",B=\"2\"}]", "G[H{}]"},                           // hash groups keep nothing
        {"G[A=\"1\")]", "G[A=\"1\"]"},                                 // wrong closer ignored
        {"G[A=\"1\")", "none"},                                        // ... and nothing closes
        {"A=\"1\",B=\"2\"", "A=\"1\""},                                // top-level text
        {"Bare,", "Bare=\"\""},                                        // top-level bare name
        {"G[A=\"1\"]trailing[text", "G[A=\"1\"]"},                     // text after the root
        {"G[]", "G[]"},
        {"", "none"},
        {"G[A=\"1\"", "none"},
    };
    for (const ReadCase& c : reads) {
        auto r = Read(c.text);
        EXPECT_EQ(r ? SerializeOrderMsgNode(*r) : std::string("none"), c.result) << c.text;
    }
}

TEST(OrderMsgText, BlobOfAllByteValuesAndTheTradeRecordSurvive)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += (char)i;
    COrderMsgGroup g("G");
    ASSERT_TRUE(g.SetBlobField("All", all.data(), (int)all.size(), 3));
    std::string rec = Bytes800(5);
    ASSERT_TRUE(g.SetBlobField("BigTradeRec", rec.data(), 800, 1));
    std::string w = SerializeOrderMsgNode(g);
    auto r = Read(w);
    ASSERT_TRUE(AsGroup(r));
    auto* a = static_cast<COrderMsgBlob*>(AsGroup(r)->FindChild("All"));
    EXPECT_EQ(a->data, all);
    EXPECT_EQ(a->count, 3);
    const unsigned char* p = COrderMsg::GetTradeRec(AsGroup(r));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(0, memcmp(p, rec.data(), 800));
    EXPECT_EQ(SerializeOrderMsgNode(*r), w);
}

TEST(OrderMsgText, GroupOperations)
{
    COrderMsgGroup g("G");
    EXPECT_TRUE(g.SetTextField("Strategy", "1"));
    std::unique_ptr<COrderMsgNode> t = std::make_unique<COrderMsgText>("STRATEGY", "2");
    EXPECT_TRUE(g.AddChild(t));
    EXPECT_EQ(TextOf(g.FindChild("strategy")), "1"); // the earlier of the two
    EXPECT_EQ(g.FindChild("strategy")->parent, &g);
    EXPECT_TRUE(g.SetTextField("strategy", "3"));
    EXPECT_EQ(TextOf(g.At(0)), "3");
    EXPECT_EQ(TextOf(g.At(1)), "2");
    EXPECT_FALSE(g.SetTextField("", "x"));
    EXPECT_FALSE(g.SetTextField(nullptr, "x"));
    // Another kind of the same name blocks a setter.
    ASSERT_TRUE(g.GetChildGroup("Sub", true));
    EXPECT_FALSE(g.SetTextField("sub", "x"));
    EXPECT_FALSE(g.SetBlobField("Strategy", "ab", 2, 1));
    EXPECT_FALSE(g.SetBlobField("B", "ab", 0, 1));
    EXPECT_FALSE(g.SetBlobField("B", nullptr, 2, 1));
    EXPECT_EQ(g.GetChildGroup("Strategy", true), nullptr);
    EXPECT_EQ(g.GetChildGroup("Missing", false), nullptr);
    EXPECT_EQ(g.GetChildGroup("sub", false), g.At(2));
    // Key values: direct texts only, no bar at the end, raw values.
    ASSERT_TRUE(g.SetBlobField("B", "a,b", 3, 1));
    ASSERT_TRUE(g.SetTextField("Q", "x|y\""));
    std::string kv;
    EXPECT_EQ(OrderMsgGroupToKeyValues(&g, kv), "Strategy=3|STRATEGY=2|Q=x|y\"");
    COrderMsgGroup empty("E");
    EXPECT_EQ(OrderMsgGroupToKeyValues(&empty, kv), "");
    // Copies and removal.
    EXPECT_TRUE(empty.AddCopy(*g.At(3)));
    EXPECT_EQ(SerializeOrderMsgNode(empty), "E[B<1,3,a,b>]");
    g.RemoveChild(0);
    g.RemoveChild(99);
    EXPECT_EQ(TextOf(g.FindChild("strategy")), "2");
    EXPECT_EQ(QuoteOrderMsgValue(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(QuoteOrderMsgValue(""), "\"\"");
    // A sorted group written with "a" first; "A" afterwards is refused and stays with the caller.
    COrderMsgSortedGroup s("S");
    std::unique_ptr<COrderMsgNode> b = std::make_unique<COrderMsgText>("B", "");
    std::unique_ptr<COrderMsgNode> a = std::make_unique<COrderMsgText>("a", "");
    std::unique_ptr<COrderMsgNode> A = std::make_unique<COrderMsgText>("A", "");
    EXPECT_TRUE(s.AddChild(b));
    EXPECT_TRUE(s.AddChild(a));
    EXPECT_FALSE(s.AddChild(A));
    EXPECT_TRUE(A);
    EXPECT_EQ(SerializeOrderMsgNode(s), "S(a=\"\",B=\"\")");
    COrderMsgHashGroup h("H");
    EXPECT_FALSE(h.AddChild(A));
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_EQ(SerializeOrderMsgNode(h), "H{}");
    COrderMsgText leaf("L");
    EXPECT_FALSE(leaf.AddChild(A));
    EXPECT_EQ(leaf.GetCount(), 1);
}

// ---- bad texts ----

namespace {

// A text placed so that its last byte is the last byte before a page that may not be read.
class GuardedText {
public:
    explicit GuardedText(const std::string& s)
    {
        SYSTEM_INFO si;
        GetSystemInfo(&si);
        m_nPage = si.dwPageSize;
        size_t nPages = (s.size() + m_nPage - 1) / m_nPage + 1;
        m_p = static_cast<char*>(VirtualAlloc(nullptr, (nPages + 1) * m_nPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        DWORD dw;
        VirtualProtect(m_p + nPages * m_nPage, m_nPage, PAGE_NOACCESS, &dw);
        m_pText = m_p + nPages * m_nPage - s.size();
        memcpy(m_pText, s.data(), s.size());
        m_n = s.size();
    }
    ~GuardedText() { VirtualFree(m_p, 0, MEM_RELEASE); }
    const char* Data() const { return m_pText; }
    size_t Size() const { return m_n; }

private:
    char* m_p = nullptr;
    char* m_pText = nullptr;
    size_t m_n = 0, m_nPage = 0;
};

std::string Nested(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "G[";
    s += "A=\"1\"";
    for (int i = 0; i < n; ++i)
        s += "]";
    return s;
}

} // namespace

TEST(OrderMsgText, BadTextsReadAsNoneAndNeverPastTheirEnd)
{
    const std::string bad[] = {
        "G[A=\"abc",                     // ends inside quotes
        "G[A=\"ab\\",                    // a lone backslash inside quotes
        "G[A=\\",                        // a lone backslash outside
        "G[B<1",                         // inside the count
        "G[B<1,80",                      // inside the length
        "G[B<1,-1,x>]",                  // a negative length
        "G[B<1,5,abc>]",                 // past the end
        "G[B<1,4,abcd",                  // the closer past the end
        "G[B<1,2147483647,abc>]",        // the largest int
        "G[B<1,99999999999,abc>]",       // more digits than an int holds
        "G[B<99999999999,1,a>]",         // the count too
        "G[B<1,-2147483649,a>]",
        Nested(65),                      // too deep
    };
    for (const std::string& s : bad) {
        GuardedText g(s);
        EXPECT_EQ(COrderMsgParser().Parse(g.Data(), g.Size()), nullptr) << s;
        CLegOrderMsg m(ORDERMSG_PAIR, g.Data(), g.Size());
        EXPECT_FALSE(m.Parsed()) << s;
    }
    EXPECT_TRUE(Read(Nested(64))) << "64 groups open still read";
    EXPECT_TRUE(Read("G[B<1,1,a>]"));
}

TEST(OrderMsgText, TenThousandSiblingGroupsRead)
{
    std::string s = "R[";
    for (int i = 0; i < 10000; ++i)
        s += (i ? ",G" : "G") + std::to_string(i) + "[A=\"1\"]";
    s += "]";
    auto r = Read(s);
    ASSERT_TRUE(AsGroup(r));
    EXPECT_EQ(AsGroup(r)->GetCount(), 10000);
    EXPECT_EQ(SerializeOrderMsgNode(*r), s);
}

TEST(OrderMsgText, LongTokensGrow)
{
    std::string v(20000, 'x');
    auto r = Read("G[A=\"" + v + "\"]");
    ASSERT_TRUE(AsGroup(r));
    EXPECT_EQ(TextOf(AsGroup(r)->FindChild("A")), v);
}

TEST(OrderMsgText, MutatedTextsNeverCrash)
{
    CLegOrderMsg m(ORDERMSG_PAIR);
    m.SetField("Strategy", "1");
    m.SetField("Direction", "2");
    m.SetLeg1Field("ClipQty", "100");
    m.SetLeg2Field("ClipQty", "(100)");
    std::string rec = Bytes800(1);
    m.SetLeg1TradeRec(rec.data());
    m.SetLeg2TradeRec(rec.data());
    const std::string base = m.RenderText();
    std::mt19937 rng(36);
    const char kPunct[] = "[](){}<>=,\"\\0123456789\r\n";
    int nRead = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string s = base;
        int nEdits = 1 + (int)(rng() % 4);
        for (int e = 0; e < nEdits && !s.empty(); ++e) {
            size_t at = rng() % s.size();
            switch (rng() % 4) {
            case 0: s[at] = kPunct[rng() % (sizeof kPunct - 1)]; break;
            case 1: s.erase(at, 1 + rng() % 8); break;
            case 2: s.insert(at, 1, kPunct[rng() % (sizeof kPunct - 1)]); break;
            default: s.resize(at); break;
            }
        }
        GuardedText g(s);
        CLegOrderMsg r(ORDERMSG_PAIR, g.Data(), g.Size());
        if (r.Parsed()) {
            ++nRead;
            r.RenderText();
            r.ToKeyValueText();
        }
    }
    EXPECT_GT(nRead, 0);
}

// ---- message objects ----

TEST(OrderMsgObjects, KindsAndNames)
{
    struct {
        const char* text;
        int kind;
    } k[] = {{"AlgoOrder[", 1}, {"algoorder", 1}, {"PairOrderX", 2}, {"PAIRORDER[", 2},
             {"Pair", 0}, {"DeltaAdjustedOrder[", 3}, {"DeltaAdjusted", 0}, {"", 0}};
    for (const auto& c : k)
        EXPECT_EQ(GetOrderMsgKind(c.text), c.kind) << c.text;
    EXPECT_EQ(GetOrderMsgKind(nullptr), 0);
    EXPECT_EQ(GetOrderMsgKind("PairOrder", 4), 0); // bounded by the length
    EXPECT_STREQ(GetOrderMsgKindName(1), "AlgoOrder");
    EXPECT_STREQ(GetOrderMsgKindName(2), "PairOrder");
    EXPECT_STREQ(GetOrderMsgKindName(3), "DeltaAdjustedOrder");
    EXPECT_STREQ(GetOrderMsgKindName(0), "UnknownOrder");
    EXPECT_STREQ(GetOrderMsgKindName(9), "UnknownOrder");
}

TEST(OrderMsgObjects, PairOrderLineAndKeyValues)
{
    CLegOrderMsg m(ORDERMSG_PAIR);
    EXPECT_TRUE(m.SetField("Strategy", "1"));
    EXPECT_TRUE(m.SetField("Direction", "2"));
    EXPECT_TRUE(m.SetLeg1Field("ClipQty", "100"));
    EXPECT_TRUE(m.SetLeg1Field("MinQty", "100"));
    EXPECT_TRUE(m.SetLeg2Field("ClipQty", "100"));
    EXPECT_TRUE(m.SetLeg2Field("MinQty", "100"));
    std::string r1 = Bytes800(3), r2 = Bytes800(9);
    EXPECT_TRUE(m.SetLeg1TradeRec(r1.data()));
    EXPECT_TRUE(m.SetLeg2TradeRec(r2.data()));
    EXPECT_FALSE(m.SetLeg1TradeRec(nullptr));
    EXPECT_EQ(m.ToKeyValueText(), "Strategy=1|Direction=2|ClipQty=100|MinQty=100|ClipQty=100|MinQty=100");
    EXPECT_EQ(m.TextLength(), m.RenderText().size());
    const std::string& w = m.RenderText();
    EXPECT_EQ(w.compare(0, 80, "PairOrder[Strategy=\"1\",Direction=\"2\",Leg1[ClipQty=\"100\",MinQty=\"100\",BigTradeRec"), 0);
    EXPECT_EQ(w.size(), std::string("PairOrder[Strategy=\"1\",Direction=\"2\",Leg1[ClipQty=\"100\",MinQty=\"100\",BigTradeRec<1,800,>],"
                                     "Leg2[ClipQty=\"100\",MinQty=\"100\",BigTradeRec<1,800,>]]").size() + 1600);
    // Read back: the legs are registered and their records come out whole.
    CLegOrderMsg r(ORDERMSG_PAIR, w.data(), w.size());
    ASSERT_TRUE(r.Parsed());
    EXPECT_EQ(r.ErrorText(), "");
    EXPECT_EQ(r.Legs().size(), 2u);
    EXPECT_EQ(0, memcmp(COrderMsg::GetTradeRec(r.LegGroup(2)), r2.data(), 800));
    EXPECT_EQ(r.ToKeyValueText(), m.ToKeyValueText());
    EXPECT_EQ(std::string(r.TextChars(), r.TextLength()), w); // the received text, exactly
}

TEST(OrderMsgObjects, EdgeCasesOfTheLegMessage)
{
    {
        CLegOrderMsg m(ORDERMSG_DELTA);
        m.SetLeg1Field("A", "1");
        EXPECT_EQ(m.ToKeyValueText(), "|A=1"); // no top-level texts: starts with a bar
        ASSERT_TRUE(m.GetLegGroup(2, true));
        m.SetLegField(3, "C", "3");
        EXPECT_EQ(m.ToKeyValueText(), "|A=1||C=3"); // an empty leg: an empty segment
        EXPECT_EQ(m.GetLegKeyValueText(7), "");
        EXPECT_FALSE(m.SetLegField(1, "", "x"));
    }
    {
        CLegOrderMsg m(ORDERMSG_PAIR);
        std::string rec = Bytes800(0);
        ASSERT_TRUE(m.SetField("Z", "1"));
        ASSERT_TRUE(m.SetLeg2TradeRec(rec.data()));
        const COrderMsgNode* last = m.Root().At(m.Root().Size() - 1);
        EXPECT_EQ(last->name, "Leg2");
        EXPECT_EQ(m.RenderText().compare(0, 38, "PairOrder[Z=\"1\",Leg2[BigTradeRec<1,800"), 0);
    }
    {
        // A text field named BigTradeRec blocks the record; a text Leg1 blocks the leg.
        CLegOrderMsg m(ORDERMSG_PAIR);
        ASSERT_TRUE(m.SetLeg1Field("BigTradeRec", "x"));
        std::string rec = Bytes800(0);
        EXPECT_FALSE(m.SetLeg1TradeRec(rec.data()));
        CLegOrderMsg n(ORDERMSG_PAIR);
        ASSERT_TRUE(n.SetField("Leg1", "text"));
        EXPECT_FALSE(n.SetLeg1Field("A", "1"));
    }
    {
        // Duplicates: the second Strategy goes, STRATEGY stays; SetField changes the first.
        const std::string t = "PairOrder[Strategy=\"1\",Strategy=\"2\",STRATEGY=\"3\"]";
        CLegOrderMsg m(ORDERMSG_PAIR, t.data(), t.size());
        ASSERT_TRUE(m.Parsed());
        EXPECT_EQ(m.Root().GetCount(), 2);
        m.SetField("strategy", "9");
        EXPECT_EQ(m.RenderText(), "PairOrder[Strategy=\"9\",STRATEGY=\"3\"]");
    }
    {
        // "Leg01" is not the leg found: a new empty Leg1 is appended.
        const std::string t = "PairOrder[Leg01[A=\"1\"],leg2[B=\"2\"],LegX[C=\"3\"]]";
        CLegOrderMsg m(ORDERMSG_PAIR, t.data(), t.size());
        ASSERT_TRUE(m.Parsed());
        EXPECT_EQ(m.RenderText(), "PairOrder[Leg01[A=\"1\"],leg2[B=\"2\"],LegX[C=\"3\"],Leg1[]]");
        EXPECT_EQ(m.ToKeyValueText(), "||B=2");
    }
}

TEST(OrderMsgObjects, ParseResultsAndErrorTexts)
{
    {
        // A lower-case root reads into a plain message, which takes the name as written.
        const std::string t = "algoorder[A=\"1\"]";
        COrderMsg m(ORDERMSG_ALGO);
        ASSERT_TRUE(m.Parse(t.data(), t.size()));
        EXPECT_EQ(m.Root().name, "algoorder");
        EXPECT_EQ(m.GetField("a"), "1");
        EXPECT_EQ(m.ToKeyValueText(), "A=1");
        // The same text is no leg message: refused, and the error text stays empty.
        CLegOrderMsg l(ORDERMSG_PAIR, t.data(), t.size());
        EXPECT_FALSE(l.Parsed());
        EXPECT_EQ(l.ErrorText(), "");
    }
    {
        COrderMsg m(ORDERMSG_ALGO);
        EXPECT_FALSE(m.Parse(nullptr, 3));
        EXPECT_FALSE(m.Parse("Nonsense", 8));
        EXPECT_EQ(m.ErrorText(), "AlgoOrder ERROR: Unknown message type.");
        EXPECT_FALSE(m.Parse("PairOrder[A=\"1\"", 15));
        EXPECT_EQ(m.ErrorText(), "AlgoOrder ERROR: Unable to parse message.");
        EXPECT_FALSE(m.Parse("PairOrder=\"1\",", 14)); // a text, not a group
        EXPECT_EQ(m.Root().name, "AlgoOrder");            // unchanged
        // A pair text read by an algorithm message: accepted, the kind stays.
        EXPECT_TRUE(m.Parse("PairOrder[B=\"2\"]", 16));
        EXPECT_EQ(m.Kind(), ORDERMSG_ALGO);
        EXPECT_EQ(m.ErrorText(), "AlgoOrder ERROR: Unable to parse message."); // not cleared
    }
    {
        // The error text quotes the input up to its first zero and never past its length.
        const char kBody[] = "PairOrder[A=\"1\"XXXX";
        CLegOrderMsg m(ORDERMSG_PAIR, kBody, 15);
        EXPECT_FALSE(m.Parsed());
        EXPECT_EQ(m.ErrorText(), "PairOrder Order ERROR: Unable to parse message [PairOrder[A=\"1\"]");
        const char kZero[] = "PairOrder[A\0=\"1\"]";
        CLegOrderMsg z(ORDERMSG_PAIR, kZero, sizeof kZero - 1);
        EXPECT_EQ(z.ErrorText(), "PairOrder Order ERROR: Unable to parse message [PairOrder[A]");
    }
    {
        // A failed parse leaves the fields as they were.
        CLegOrderMsg m(ORDERMSG_DELTA);
        m.SetField("Keep", "1");
        m.ParseText("DeltaAdjustedOrder[", 19);
        EXPECT_EQ(m.GetField("Keep"), "1");
        COrderMsg c(ORDERMSG_ALGO);
        COrderMsgText node("X", "y");
        EXPECT_EQ(c.GroupKeyValueText(&node), "");
        EXPECT_EQ(c.GroupKeyValueText(&c.Root()), "");
    }
}
