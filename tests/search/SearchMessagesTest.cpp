// The messages that end a search: the finishing sentence, the not-found box once per prepared word,
// the replace-all report and the selection question, and the not-found box's own layout and results.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "M_Searchs.h"
#include "ScriptedResponder.h"
#include "search/SearchMessageF.h"
#include "search/SearchProgressF.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(SearchMessages, TheFinishingSentenceNamesTheRangeAndTheDirection) {
    struct Case {
        bool selection, forward;
        const char* text;
    };
    const Case cases[] = {
        {false, true, "ファイルの下方検索を終わりました。"},
        {false, false, "ファイルの上方検索を終わりました。"},
        {true, true, "選択範囲の下方検索を終わりました。"},
        {true, false, "選択範囲の上方検索を終わりました。"},
    };
    for (const Case& k : cases) {
        TSearch s;
        s.SelectSearching = k.selection;
        s.ForwardSearching = k.forward;
        EXPECT_EQ(s.SearchFinishMsg(), U(k.text));
    }
}

TEST(SearchMessages, TheNotFoundBoxShowsOncePerPreparedWord) {
    ScriptedResponder answers;
    TSearch s;
    s.OriginalSearchWord = U("a\tb");
    s.SetSearchWordInfo(true);
    EXPECT_EQ(s.CanNotFindMessage(), 1);
    ASSERT_EQ(answers.Shown.size(), 1u);
    EXPECT_EQ(answers.LastText(), U("ファイルの下方検索を終わりました。\r\n\r\n検索文字列: \"a[09]b\"\r\n は見つかりませんでした。"));
    EXPECT_EQ(s.CanNotFindMessage(), 5) << "nothing more for the same word";
    EXPECT_EQ(answers.Shown.size(), 1u);
    // In a selection the box asks whether to end it; a box closed otherwise answers 5.
    s.SetSearchWordInfo(true);
    s.SelectSearching = true;
    answers.Answer({mrNo, mrCancel});
    EXPECT_EQ(s.CanNotFindMessage(), 7);
    EXPECT_TRUE(answers.LastText().endsWith(U("\r\n\r\n選択を解除しますか？")));
    EXPECT_EQ(answers.Shown.back().Buttons, mbYesNo);
    s.SetSearchWordInfo(true);
    EXPECT_EQ(s.CanNotFindMessage(), 5);
}

TEST(SearchMessages, TheReplaceAllReportAndTheSelectionQuestion) {
    ScriptedResponder answers;
    TSearch s;
    answers.Answer({mrYes, mrNo, mrYes, mrCancel});
    EXPECT_EQ(s.ReplaceAllMessage(12345), 6);
    EXPECT_EQ(answers.LastText(), U("ファイルの下方検索を終わりました。\r\n\r\n12,345 個、置換しました。\r\n\r\n"
                                    "最後に置換した位置にカーソルを移動しますか？"));
    EXPECT_EQ(s.ReplaceAllMessage(0), 7);
    EXPECT_TRUE(answers.LastText().contains(U("\r\n\r\n0 個、置換しました。")));
    EXPECT_EQ(s.DoEraseSelectMessage(), 6);
    EXPECT_EQ(answers.LastText(), U("選択を解除しますか？"));
    EXPECT_EQ(s.DoEraseSelectMessage(), 7);
}

TEST(SearchMessages, TheNotFoundBoxLaysOutItsLabelsAndButtons) {
    for (const bool selecting : {false, true}) {
        SCOPED_TRACE(selecting ? "a question" : "a notice");
        TSearchMessageForm f;
        EXPECT_EQ(f.windowTitle().left(4), U("検索情報"));
        f.MessageType = selecting ? 1 : 0;
        f.Label1->setText(U("ファイルの下方検索を終わりました。"));
        f.Msg = U("検索文字列: \"") + QString(80, u'x') + U("\"");
        f.Label2->setText(U(" は見つかりませんでした。"));
        f.Label3->setText(selecting ? U("選択を解除しますか？") : QString());
        f.SetSize(selecting);
        const int h = f.Label1->sizeHint().height() * 3 / 2;
        for (QLabel* l : {f.Label1, f.Label2, f.Label3, f.LabelW1})
            EXPECT_EQ(l->x(), 100);
        EXPECT_EQ(f.Label1->y(), 16);
        EXPECT_EQ(f.LabelW1->y(), 2 * h + 16);
        EXPECT_EQ(f.Label2->y(), 3 * h + 16);
        EXPECT_EQ(f.Label3->y(), 5 * h + 16);
        EXPECT_GE(f.width(), f.LabelW1->width() + 100 + 20) << "the widest label fits";
        const QLabel* last = selecting ? f.Label3 : f.Label2;
        EXPECT_EQ(f.Button1->y(), last->y() + last->height() + 24);
        EXPECT_EQ(f.height(), f.Button1->y() + f.Button1->height() + 16);
        EXPECT_EQ(f.Button1->text(), selecting ? U("Yes") : U("Ok"));
        EXPECT_EQ(f.Button2->isVisibleTo(&f), selecting);
        EXPECT_EQ(f.Label3->isVisibleTo(&f), selecting);
        // The buttons are centred.
        const int left = f.Button1->x(), right = (selecting ? f.Button2 : f.Button1)->geometry().right();
        EXPECT_LE(std::abs(left - (f.width() - 1 - right)), 1);
        f.Button1Click();
        EXPECT_EQ(f.SearchMessageResult, selecting ? 6 : 1);
        f.Button2Click();
        EXPECT_EQ(f.SearchMessageResult, 7);
    }
    // Closed by the window's own button, the box answers 5 (the box itself shows, not its unattended answer).
    const QByteArray unattended = qgetenv("MRZA_UNATTENDED");
    qunsetenv("MRZA_UNATTENDED");
    struct Back {
        QByteArray v;
        ~Back() { qputenv("MRZA_UNATTENDED", v); }
    } back{unattended};
    TSearch s;
    s.OriginalSearchWord = U("zz");
    s.SetSearchWordInfo(true);
    QTimer::singleShot(50, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    EXPECT_EQ(s.CanNotFindMessage(), 5);
    EXPECT_TRUE(s.CanFindNoMore);
}

TEST(SearchMessages, TheProgramsSearchObjectKeepsTheFolderSearchProgressWindow) {
    ScriptedResponder answers;
    ASSERT_EQ(SearchRunDatas().SearchProgressForm, nullptr);
    {
        TSearch program(nullptr);
        ASSERT_NE(SearchRunDatas().SearchProgressForm, nullptr);
        EXPECT_FALSE(SearchRunDatas().SearchProgressForm->FolderSearchShowing());
        TSearch plain;
        EXPECT_NE(SearchRunDatas().SearchProgressForm, nullptr) << "a plain object leaves it alone";
    }
    EXPECT_EQ(SearchRunDatas().SearchProgressForm, nullptr) << "released with the program's object";
    TSearchProgressForm other;
    SearchRunDatas().SearchProgressForm = &other;
    {
        TSearch program(nullptr);
        EXPECT_EQ(SearchRunDatas().SearchProgressForm, &other) << "one window is kept";
    }
    EXPECT_EQ(SearchRunDatas().SearchProgressForm, &other);
    SearchRunDatas().SearchProgressForm = nullptr;
}
