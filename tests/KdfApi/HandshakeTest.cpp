// The version handshake on the shipped library: nothing works before it, a wrong version text
// is answered with the library's own, and the first good handshake makes the store ready.
#include <string.h>

#include "StoreDll.h"

TEST(KdfHandshake, RulesOnTheShippedLibrary) {
    StoreDll dll;
    ASSERT_TRUE(dll.LoadShipped()) << "KdfApi.dll must export KdfCmd undecorated";

    // Before the handshake every other command, known or not, answers -10 and does nothing.
    KDF_ORDER_REC order = OrderRec("400000001/1");
    KDF_ACCOUNT_REC account = AccountRec("ACC");
    const int codes[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                         22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, -1};
    for (int code : codes) EXPECT_EQ(KDF_ERR_NOT_INIT, dll.Cmd(code, 0, nullptr)) << "command " << code;
    EXPECT_EQ(KDF_ERR_NOT_INIT, dll.Cmd(KDFC_GET_ORDER, 0, &order));
    EXPECT_EQ(KDF_ERR_NOT_INIT, dll.Cmd(KDFC_FIND_ACCOUNT, 0, &account));

    // A refused handshake writes the library's version and its zero over the first 17 bytes.
    char buf[32];
    memset(buf, '#', sizeof buf);
    memcpy(buf, "1.000 09/09/2010", 17);
    EXPECT_EQ(1, dll.Cmd(KDFC_HANDSHAKE, 0, buf));
    EXPECT_EQ(0, memcmp(buf, "1.000 09/09/2011\0", 17));
    for (size_t i = 17; i < sizeof buf; ++i) EXPECT_EQ('#', buf[i]) << "byte " << i;
    EXPECT_EQ(1, dll.Cmd(KDFC_HANDSHAKE, 0, nullptr));
    EXPECT_EQ(KDF_ERR_NOT_INIT, dll.Cmd(KDFC_GET_ORDER_COUNT, 0));

    // The same text without its terminating zero is another version.
    memcpy(buf, "1.000 09/09/2011X", 17);
    EXPECT_EQ(1, dll.Cmd(KDFC_HANDSHAKE, 0, buf));
    EXPECT_EQ(0, memcmp(buf, "1.000 09/09/2011\0", 17));

    char good[KDF_VERSION_BYTES];
    memcpy(good, KDF_VERSION_TEXT, sizeof good);
    EXPECT_EQ(0, dll.Cmd(KDFC_HANDSHAKE, 0, good));
    // Once ready, a handshake returns 0 at once and writes nothing, whatever it carries.
    memcpy(buf, "9.999 01/01/1999", 17);
    EXPECT_EQ(0, dll.Cmd(KDFC_HANDSHAKE, 0, buf));
    EXPECT_EQ(0, memcmp(buf, "9.999 01/01/1999", 17));
    EXPECT_EQ(0, dll.Cmd(KDFC_HANDSHAKE, 0, nullptr));

    // Ready, and the refused calls above left nothing behind: only the reserved slots.
    EXPECT_EQ(1, dll.Cmd(KDFC_NOP, 0));
    EXPECT_EQ(1, dll.Cmd(KDFC_GET_ORDER_COUNT, 0));
    EXPECT_EQ(1, dll.Cmd(KDFC_GET_ACCOUNT_COUNT, 0));
    for (int code : {0, 12, 21, 32, 35, 1000, -1, -5}) EXPECT_EQ(KDF_ERR_ARG, dll.Cmd(code, 0)) << code;
}

TEST(KdfHandshake, EachLoadedCopyIsAStoreOfItsOwn) {
    StoreDll a, b;
    ASSERT_TRUE(a.LoadFresh());
    ASSERT_TRUE(b.LoadFresh());
    ASSERT_EQ(0, a.Handshake());
    EXPECT_EQ(KDF_ERR_NOT_INIT, b.Cmd(KDFC_GET_ORDER_COUNT, 0));
    KDF_ORDER_REC r = OrderRec("400000001/1");
    EXPECT_EQ(1, a.Cmd(KDFC_GET_ORDER, 0, &r));
    ASSERT_EQ(0, b.Handshake());
    EXPECT_EQ(1, b.Cmd(KDFC_GET_ORDER_COUNT, 0));
    EXPECT_EQ(2, a.Cmd(KDFC_GET_ORDER_COUNT, 0));
}
