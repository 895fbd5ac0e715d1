// The OMS session's readers of outside bytes: every slot-8 session message applied to a fresh
// session (the answers go to a closed slot), and the day's order and detail files walked by the
// start-up compaction.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "oms/OActiveInternal.h"
#include "oms/OActiveSettings.h"
#include "oms/OStageSettings.h"
#include "oms/OmsBook.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Copies the object's raw memory, so it suits only plain structs without pointers or owned
// members; the length is the full sizeof, unused tail of the name fields included.
template <class T> std::string Bytes(const T& t) { return std::string(reinterpret_cast<const char*>(&t), sizeof t); }

// A book as the peer plays it: book, section, a parent and a child order with an extension, a
// detail with an attachment and its new data, updates, the clock and a lock; its handles are
// counted from the session's (1 the first the session gives).
std::string SeedSession(uint32_t hFirst) {
    // Handles follow the order of creation: with hFirst 1 the book is 1, the section 2, the parent
    // order 3, the child 4 (nothing below refers to it), the detail 5 and the attachment 6. A new
    // creating message put between these frames shifts every later number and must be counted
    // here.
    uint32_t hBook = hFirst, hSection = hFirst + 1, hParent = hFirst + 2, hDetail = hFirst + 4, hAtt = hFirst + 5;
    std::string s;
    OmsMsgName b = {};
    b.nServerId = 1;
    strcpy(b.Name.szName, "EQUITY");
    s += MakeFrame(2222, Bytes(b));
    // Copying b keeps its server id; the parent handle and the name are then replaced. The shorter
    // name leaves the old tail behind its null: "DESK", a null, then the "Y" of "EQUITY".
    OmsMsgName c = b;
    c.hParent = hBook;
    strcpy(c.Name.szName, "DESK");
    s += MakeFrame(2223, Bytes(c));
    OmsMsgOrder o = {};
    o.hSection = hSection;
    o.R.Id.nOrderNo = 1001;
    o.R.Terms.cHeld = 'Y';
    // Only the count is set and no leg is filled; CheckTree later holds the count the order keeps
    // to OMS_LEGS_MAX.
    o.R.Legs.nCount = 20;
    o.R.nExtKind = 2;
    // Must equal the number of bytes appended behind the fixed struct, here the 6 of "EXTENS".
    o.R.nExtLength = 6;
    s += MakeFrame(2224, Bytes(o) + "EXTENS");
    // The same struct serves for the child, so section, held flag and leg count carry over. The
    // child names its parent by order number 1001, so the parent's frame has to come first.
    o.R.Id.nOrderNo = 1002;
    o.R.Id.nParentOrderNo = 1001;
    // No bytes follow the child's struct, so the length goes back to 0 while the kind stays 2.
    o.R.nExtLength = 0;
    s += MakeFrame(2224, Bytes(o));
    OmsMsgDetail d = {};
    d.hOrder = hParent;
    d.R.Id.nOrderNo = 1001;
    d.R.Msg.wSeq = 1;
    d.R.Msg.cKind = '8';
    d.R.Msg.cExecType = '1';
    d.R.Msg.nFillQty = 100;
    d.R.Msg.dwFlags = OMS_MSG_HELD | OMS_MSG_TAKE_NAMES;
    strcpy(d.R.Msg.szFillPrice, "20.00");
    s += MakeFrame(2225, Bytes(d));
    OmsMsgAttach a = {};
    a.hParent = hDetail;
    // The length counts the text behind the struct: 4 for "NOTE" here, 2 for "ok" in the next
    // message, whose data is thus shorter than what the attachment began with.
    a.nLength = 4;
    s += MakeFrame(2230, Bytes(a) + "NOTE");
    OmsMsgAttachData ad = {};
    ad.hAttachment = hAtt;
    ad.nLength = 2;
    s += MakeFrame(2231, Bytes(ad) + "ok");
    OmsMsgOrderUpdate u = {};
    u.hOrder = hParent;
    // o still holds the child's record at this point, so the two numbers are set back to the
    // parent's. Without that the update sent to the parent's handle would carry order 1002 with
    // parent 1001.
    u.R = o.R;
    u.R.Id.nOrderNo = 1001;
    u.R.Id.nParentOrderNo = 0;
    s += MakeFrame(2228, Bytes(u));
    OmsMsgDetailUpdate du = {};
    du.hDetail = hDetail;
    // Sends the detail's own record again unchanged, which exercises the update path on a detail
    // that is already filled.
    du.R = d.R;
    s += MakeFrame(2229, Bytes(du));
    OmsMsgRename rn = {};
    rn.hNode = hBook;
    strcpy(rn.Name.szName, "EQUITY2");
    s += MakeFrame(2226, Bytes(rn));
    OmsMsgUtcOffset t = {};
    t.nUtcOffset = 18000;
    s += MakeFrame(2293, Bytes(t));
    // The lock comes before the unlock and both name the parent order, so the unlock meets an
    // order that a lock message has already reached.
    OmsMsgLock l = {};
    l.hOrder = hParent;
    l.dwLock = 5;
    l.nStatus = 1;
    s += MakeFrame(2311, Bytes(l));
    OmsMsgUnlock ul = {};
    ul.hOrder = hParent;
    ul.nStatus = 1;
    s += MakeFrame(2313, Bytes(ul));
    return s;
}

// Every node of the tree is found by its handle, as its kind.
std::string CheckTree(const COmsNode* n) {
    // The lookup must return this very pointer, so both a missing handle and a handle that leads
    // to another node fail. n is read without a test; the caller makes sure it is not null.
    if (FindOmsNode(n->hHandle, n->nKind) != n) return "a node lost its handle";
    // Walks depth first and stops at the first fault, whose text travels up unchanged; an empty
    // string means the whole list is sound.
    auto each = [](const COmsList& l) {
        for (const COmsNode* c : l.Items()) {
            std::string e = CheckTree(c);
            if (!e.empty()) return e;
        }
        return std::string();
    };
    std::string e;
    // The casts below are unchecked, so nKind has to tell the node's real type. A new kind with a
    // list of its own needs a case here, or its nodes go unvisited.
    switch (n->nKind) {
    case OMS_KIND_SESSION: e = each(static_cast<const COmsSession*>(n)->Books); break;
    case OMS_KIND_BOOK: e = each(static_cast<const COmsBook*>(n)->Sections); break;
    case OMS_KIND_SECTION: e = each(static_cast<const COmsBookSection*>(n)->Orders); break;
    case OMS_KIND_ORDER: {
        const COmsOrder* o = static_cast<const COmsOrder*>(n);
        if (o->Legs.nCount > OMS_LEGS_MAX) return "an order keeps more legs than a message carries";
        e = each(o->Details);
        // The children are walked only when the details were sound; otherwise a clean walk of the
        // children would overwrite the fault already found.
        if (e.empty()) e = each(o->Children);
        break;
    }
    case OMS_KIND_DETAIL: e = each(static_cast<const COmsDetail*>(n)->Attachments); break;
    // Kinds without a case end here with only their handle checked.
    default: break;
    }
    return e;
}

// The book files' folder ("B" under it), in the run's throw-away folder.
std::string Folder() {
    // Kept for the whole process, so the folders are made on the first call only. The outer folder
    // comes first because CreateDirectoryA makes just the last level of a path.
    static std::string s_folder;
    if (s_folder.empty()) {
        s_folder = TempDir() + "\\oms";
        CreateDirectoryA(s_folder.c_str(), nullptr);
        CreateDirectoryA((s_folder + "\\B").c_str(), nullptr);
    }
    return s_folder;
}

// Builds n records of nHeader + 40 bytes and a tail of 200 zero bytes. Records(28, 3) gives 3 * 68
// + 200 = 404 bytes, Records(20, 4) gives 4 * 60 + 200 = 440.
std::string Records(uint32_t nHeader, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        std::string r(nHeader + 40, '\0');
        // The second word is the length of the whole record, these 8 bytes included; everything
        // behind the two words stays zero.
        uint32_t w[2] = {OMS_FILE_MARKER, nHeader + 40};
        memcpy(&r[0], w, 8);
        s += r;
    }
    return s + std::string(200, '\0');
}

} // namespace

// Appends one entry per reader. The seeds are built during this call, while a run lambda works
// later and captures nothing, so it takes its paths from Folder() again. A run throws when a
// reader breaks one of its rules; odd input alone is no failure.
void AddOmsEntries(std::vector<Entry>& v) {
    Entry reasons;
    reasons.name = "oms.rejectreasons";
    reasons.shape = SHAPE_TEXT;
    // The second seed aims at the line handling: padding, blank lines, a lone CR LF, a line of
    // 1500 letters against the limit of 1023, and a last line without a line feed.
    reasons.seeds = {"<Clear Basis>\nToo Late to Cancel\nRequest Made After Hours\nInsufficient Funds\n"
                     "Route Not Available\nService Not Accessible at this Time\n",
                     "  padded  \n\n\r\n" + std::string(1500, 'L') + "\nlast"};
    reasons.run = [](const std::string& in) {
        std::string path = Folder() + "\\OStageReject.oms";
        // Binary mode keeps the input byte for byte; text mode would turn each line feed into CR
        // LF.
        FILE* fp = fopen(path.c_str(), "wb");
        if (!fp) throw std::runtime_error("cannot write the reasons file");
        fwrite(in.data(), 1, in.size(), fp);
        fclose(fp);
        // A local list that hides the function's parameter of the same name.
        std::vector<std::string> v;
        // The file was written a moment ago, so a reader that cannot open it is a failure and not
        // a refused input.
        if (!ReadOmsRejectReasons(path.c_str(), &v)) throw std::runtime_error("the reasons file went");
        for (const std::string& r : v)
            if (r.empty() || r.size() > 1023 || r.find('\n') != std::string::npos)
                throw std::runtime_error("a reason is empty, too long or holds a line feed");
        return true;
    };
    v.push_back(reasons);

    Entry settings;
    settings.name = "oms.oactivesettings";
    settings.shape = SHAPE_TEXT;
    settings.seeds = {FormatOActiveFile(OActiveSettings()),
                      "OActive Configuration File\nx\nArial\n15\n1\n2\n3\n4\n5\n6\n1\n7\n8\n",
                      "OActive Configuration File v1.0\nLink Group = 66\n" + std::string(600, '=') + "\n"};
    settings.run = [](const std::string& in) {
        std::string path = Folder() + "\\OActive.oms";
        FILE* fp = fopen(path.c_str(), "wb");
        if (!fp) throw std::runtime_error("cannot write the settings file");
        fwrite(in.data(), 1, in.size(), fp);
        fclose(fp);
        OActiveSettings s;
        // The answer is ignored because mutated text may read as any form or none; only the face's
        // length is held to a limit, whatever was read.
        ParseOActiveFile(path.c_str(), &s);
        if (s.face.size() > 31) throw std::runtime_error("the face outgrew its room");
        // What the window writes back reads back the same.
        std::string out = FormatOActiveFile(s);
        // Opening with "wb" empties the file first, so no input bytes stay behind a shorter text.
        fp = fopen(path.c_str(), "wb");
        if (!fp) throw std::runtime_error("cannot write the settings file");
        fwrite(out.data(), 1, out.size(), fp);
        fclose(fp);
        OActiveSettings r;
        // 2 is the answer the parser must give for text that FormatOActiveFile made, whatever
        // input the settings came from.
        if (ParseOActiveFile(path.c_str(), &r) != 2) throw std::runtime_error("a written file reads as another form");
        return true;
    };
    v.push_back(settings);

    Entry stage;
    stage.name = "oms.ostagesettings";
    stage.shape = SHAPE_TEXT;
    OStageSettings seed;
    seed.bAlerts = true;
    seed.soundFile = "c:\\winnt\\media\\ding.wav";
    stage.seeds = {FormatOStageFile(seed), "OStage Configuration File\nx\nArial\n15\n1\n2\n3\n4\n5\n0\n1\n6\n"};
    stage.run = [](const std::string& in) {
        std::string path = Folder() + "\\OStage.oms";
        FILE* fp = fopen(path.c_str(), "wb");
        if (!fp) throw std::runtime_error("cannot write the settings file");
        fwrite(in.data(), 1, in.size(), fp);
        fclose(fp);
        OStageSettings s;
        ParseOStageFile(path.c_str(), &s);
        // The limits are inclusive: a face of 31 and a path of 260 characters still pass.
        if (s.face.size() > 31 || s.soundFile.size() > 260) throw std::runtime_error("a text outgrew its room");
        return true;
    };
    v.push_back(stage);

    Entry names;
    names.name = "oms.ostagecolornames";
    names.shape = SHAPE_TEXT;
    {
        std::string legend;
        for (const char* p : kOStageColorNames) legend += std::string(p) + "\n";
        // The second seed mixes CR LF, an empty line, a name of 700 letters for an entry of 48
        // bytes and a last line without an end.
        names.seeds = {legend, "Default\r\n\n" + std::string(700, 'N') + "\nlast"};
    }
    names.run = [](const std::string& in) {
        std::string path = Folder() + "\\OStage.tab";
        FILE* fp = fopen(path.c_str(), "wb");
        if (!fp) throw std::runtime_error("cannot write the colour names");
        fwrite(in.data(), 1, in.size(), fp);
        fclose(fp);
        // Not cleared on purpose of the check below: it looks at every entry, so the reader must
        // leave a terminated text also in those past the count it returns.
        char names[kOStageColorCount][48];
        const int n = ReadOStageColorNames(path.c_str(), names);
        if (n < 0 || n > kOStageColorCount) throw std::runtime_error("more names than entries");
        // Up to 47 characters and a null fit an entry. The length is tested first because strpbrk
        // needs the null to stop.
        for (auto& e : names)
            if (strnlen(e, 48) > 47 || strpbrk(e, "\r\n")) throw std::runtime_error("a name outgrew its room or holds a line end");
        return true;
    };
    v.push_back(names);

    Entry msgs;
    msgs.name = "oms.session";
    msgs.shape = SHAPE_FRAMES;
    msgs.run = [](const std::string& in) {
        // The session is shared by the whole process, so the last input's tree is dropped first;
        // persistence is switched off before the new session takes any message.
        DestroyOmsSession();
        SetOmsBookPersistence(false);
        COmsSession* s = CreateOmsSession();
        s->pfnLog = nullptr;
        for (auto f : SplitFrames(in)) {
            uint16_t w[2];
            // Each frame is an offset and a length that counts its 4-byte header. The first word
            // is the message number and the body starts behind the header, so a frame must have at
            // least 4 bytes.
            memcpy(w, in.data() + f.first, 4);
            std::string body = in.substr(f.first + 4, f.second - 4);
            // A small first word names the n-th handle this session gave (the seeds' form).
            uint32_t h = 0;
            if (body.size() >= 4) memcpy(&h, &body[0], 4);
            // If the session's handle is 10, a seed's 3 becomes 13, the third handle given after
            // it. 0 and values above 64 pass unchanged, so mutated handles still reach the
            // dispatch; a body under 4 bytes leaves h at 0.
            if (h >= 1 && h <= 64) {
                h += s->hHandle;
                memcpy(&body[0], &h, 4);
            }
            DispatchOmsSessionMsg(s, w[0], body.data(), (int)body.size(), 8);
        }
        return true;
    };
    // Works on the session that run left standing, which is why run does not destroy it. The text
    // is a copy of its own and outlives the tree.
    msgs.check = [] {
        COmsSession* s = CurrentOmsSession();
        std::string e = s ? CheckTree(s) : "no session";
        DestroyOmsSession();
        return e;
    };
    msgs.seeds = {SeedSession(1)};
    v.push_back(msgs);

    Entry files;
    files.name = "oms.bookfiles";
    files.shape = SHAPE_BINARY;
    files.seeds = {Records(28, 3), Records(20, 4)};
    files.run = [](const std::string& in) {
        std::string dir = Folder() + "\\B";
        // Yesterday's files of one section: both kinds walked and cut.
        for (const char* psz : {"\\20260104.ord", "\\20260104.det"}) {
            // Both files get the same input, so one set of bytes goes through the order walk and
            // the detail walk.
            FILE* fp = fopen((dir + psz).c_str(), "wb");
            if (!fp) throw std::runtime_error("cannot write the book file");
            fwrite(in.data(), 1, in.size(), fp);
            fclose(fp);
        }
        // The session's date must be later than the day in the file names for them to count as an
        // earlier day's; it is set back to 0 once the compaction is done.
        SetOmsDateNumber(20260105);
        COmsSession s;
        CompactBookFiles(&s, Folder().c_str());
        SetOmsDateNumber(0);
        for (const char* psz : {"\\20260104.ord", "\\20260104.det"}) {
            FILE* fp = fopen((dir + psz).c_str(), "rb");
            // Compaction may shorten a file, even to nothing, but has to leave it in place and no
            // longer than the input.
            if (!fp) throw std::runtime_error("the book file went");
            fseek(fp, 0, SEEK_END);
            long n = ftell(fp);
            fclose(fp);
            if (n < 0 || (size_t)n > in.size()) throw std::runtime_error("the compaction grew a file");
        }
        return true;
    };
    v.push_back(files);
}

} // namespace robust
