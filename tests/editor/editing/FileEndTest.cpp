// The end sentinel of a document set on its last block.
#include <gtest/gtest.h>

#include "../store/StoreTestUtil.h"
#include "Editors_Assist.h"
#include "Editors_BoxDelete.h"

namespace {

// The end sentinel set on a block that lies in its swap file: a block whose text already ends in the
// sentinel there is not read back (nor marked changed); a UTF-16 block and one ending otherwise are
// read and given the sentinel.
TEST(FileEnd, ABlockEndingInTheSentinelInItsSwapFileIsNotReadBack) {
    struct Row {
        TCharacterCodeType code;
        bool sentinel;
        bool readBack;
    };
    for (const Row& r :
         {Row{ccShift_JIS, true, false}, Row{ccUTF8, true, false}, Row{ccUTF16LE_BOM, true, true},
          Row{ccShift_JIS, false, true}, Row{ccUTF8, false, true}}) {
        SCOPED_TRACE(int(r.code) * 10 + int(r.sentinel));
        TestDoc d;
        d.c->C_WorkFileCharCode = r.code;
        PStrMass m = d.c->C_Lines->Get(d.c->C_Lines->Count() - 1);
        m->MassStr =
            QStringLiteral("a") + QChar(0x7F) + QStringLiteral("あ") + QChar(r.sentinel ? 0xFFFF : 0x7F);
        m->CharCount = 4;
        m->LineCount = 2;
        m->ReturnCount = 2;
        m->LineInfo = {3, 3};
        MassChanged(m);
        ASSERT_TRUE(SaveMassInfo(d.ed.get(), m, true, true));
        DeleteMassInfo(d.ed.get(), m);
        ASSERT_TRUE(m->MassStr.isEmpty());
        SetFileEnd(d.ed.get(), char16_t(0xFFFF));
        EXPECT_EQ(!m->MassStr.isEmpty(), r.readBack);
        if (m->MassStr.isEmpty()) {
            EXPECT_FALSE(m->MassInfo & MI_BIT(miChanged));
            LoadMassInfo(d.ed.get(), m, true, true);
        }
        EXPECT_EQ(m->MassStr, QStringLiteral("a") + QChar(0x7F) + QStringLiteral("あ") + QChar(0xFFFF));
    }
}

} // namespace
