// The numeric input dialog as the user types into it: a number past a bound reaches OK and is moved
// to that bound, the arrows stop at the bounds, and Cancel gives -1.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ModalTestUtil.h"
#include "TestSupport.h"
#include "settings/InputCountF.h"

namespace {

TEST(InputCount, WhatTheUserTypesOrStepsToComesBackWithinTheBounds) {
    const struct {
        const char* typed;     // the text typed over the selection (empty: nothing typed)
        int steps;             // then Up (positive) or Down (negative) presses
        bool ok;               // OK, else Cancel
        int32_t expected;
    } rows[] = {
        {"70", 0, true, 50}, {"3", 0, true, 5}, {"12", 0, true, 12}, {"", 5, true, 50},
        {"6", -4, true, 5},  {"", 0, true, 48}, {"20", 0, false, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.typed) + " " + std::to_string(r.steps) + (r.ok ? " OK" : " Cancel"));
        QString range;
        whenShown<TInputCountForm>([&](TInputCountForm* f) {
            range = f->CountStaticText->text();
            if (*r.typed) QTest::keyClicks(f->CountEdit, QString::fromLatin1(r.typed));
            for (int i = 0; i < std::abs(r.steps); ++i)
                QTest::keyClick(f->CountEdit, r.steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            QTest::mouseClick(r.ok ? f->OKBtn : f->CancelBtn, Qt::LeftButton);
        });
        EXPECT_EQ(GetCount(nullptr, QStringLiteral("フォントサイズ - 48"), QStringLiteral("ポイント"), 5, 50, 48),
                  r.expected);
        EXPECT_EQ(range, QStringLiteral("5 から 50 の範囲で指定してください。単位：ポイント"));
    }
}

} // namespace
