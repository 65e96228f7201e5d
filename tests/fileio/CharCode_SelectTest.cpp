// The small encoding chooser: where it starts, a pick with the keyboard, OK, and the close box.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <QPushButton>
#include <QTest>

#include "../shell/ModalTestUtil.h"
#include "CharCode_SelectF.h"

namespace {

// What one run of the dialog gave: choose fills start while the dialog is up, result and code
// after exec returns. A start of -1 means the callback never ran.
struct Outcome {
    int start = -1;
    bool result = false;
    TCharacterCodeType code = ccNone;
};

Outcome choose(TCharacterCodeType original, std::function<void(TCharCode_SelectForm*)> act)
{
    Outcome o;
    TCharCode_SelectForm form;
    form.OriginalCharCode = original;
    // Set up before exec, which blocks until the dialog closes, so act has to close it.
    whenShown<TCharCode_SelectForm>([&o, act](TCharCode_SelectForm* f) {
        o.start = f->CharCodeComboBox->currentIndex();
        act(f);
    });
    form.exec();
    o.result = form.CharCode_SelectResult;
    // ResultCharCode is read only when the result flag is set; otherwise the code is ccNone.
    o.code = form.CharCode_SelectResult ? form.ResultCharCode : ccNone;
    return o;
}

TEST(CharCodeSelect, StartsOnTheGivenEncoding)
{
    struct Row {
        TCharacterCodeType original;
        int start;
    } rows[] = {{ccNone, 0}, {ccAuto, 0}, {ccShift_JIS, 0}, {ccEUC_JP, 2}, {ccUTF16BE_BOM, 6}, {ccUTF7, 9}};
    for (const Row& r : rows) {
        const Outcome o = choose(r.original, [](TCharCode_SelectForm* f) { QTest::mouseClick(f->OKBtn, Qt::LeftButton); });
        EXPECT_EQ(o.start, r.start) << r.original;
        EXPECT_TRUE(o.result);
        // ccNone and ccAuto start at index 0, so an untouched OK gives ccShift_JIS; ccEUC_JP comes
        // back as itself.
        EXPECT_EQ(o.code, r.original > ccAuto ? r.original : ccShift_JIS);
    }
}

TEST(CharCodeSelect, PickWithKeysAndEnter)
{
    const Outcome o = choose(ccEUC_JP, [](TCharCode_SelectForm* f) {
        QTest::keyClick(f->CharCodeComboBox, Qt::Key_Down);
        QTest::keyClick(f->CharCodeComboBox, Qt::Key_Return);
    });
    EXPECT_TRUE(o.result);
    // ccEUC_JP starts at index 2, so one Down gives index 3, ccUTF16LE, and Return accepts it
    // without OK.
    EXPECT_EQ(o.code, ccUTF16LE);
}

TEST(CharCodeSelect, CloseBoxReturnsNothingEvenAfterAPick)
{
    TCharCode_SelectForm form;
    form.OriginalCharCode = ccUTF8;
    whenShown<TCharCode_SelectForm>([](TCharCode_SelectForm* f) {
        // The pick comes before the close, so a changed box alone must not set the result.
        QTest::keyClick(f->CharCodeComboBox, Qt::Key_Down);
        f->close();
    });
    form.exec();
    EXPECT_FALSE(form.CharCode_SelectResult);
}

}  // namespace
