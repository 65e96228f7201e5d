// The joined-open dialog's row commands with real keys and clicks: loading a row into the add page,
// detection, the encoding of selected rows, the list's context menu, dragging rows, and the question
// when the representative name is already open.
#include "fileio/OpenSerialFilesF.h"

#include "../documents/DocumentWindowFixture.h"
#include "../shell/ModalTestUtil.h"
#include "ScriptedResponder.h"
#include "TestSupport.h"
#include "fileio/CharCode_SelectF.h"
#include "fileio/OpenSameFileF.h"
#include "settings/ControlFontF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString In(const QString& name) { return PathInHome(QStringLiteral("rows/") + name); }

void ClickLater(QPushButton* b) { QTimer::singleShot(0, b, [b] { b->click(); }); }

// Appends a row for a new file Name with encoding item Item and line-end set Set.
void AddRow(TOpenSerialFilesForm& f, const QString& Name, const QByteArray& Bytes, int Item, int32_t Set) {
    WriteFile(In(Name), Bytes);
    f.AddFileNameComboBox->setEditText(In(Name));
    f.AddCharCodeComboBox->setCurrentIndex(Item);
    f.LineEndCode_InvalidCheck->setChecked(Set == -10);
    f.UseLineEndCodeSet = Set == -10 ? -1 : Set;
    QTest::mouseClick(f.AddBtn, Qt::LeftButton);
}

QStringList Names(const TOpenSerialFilesForm& f) {
    QStringList out;
    for (int i = 0; i < f.OpenFilesListView->topLevelItemCount(); ++i)
        out << QFileInfo(f.OpenFilesListView->topLevelItem(i)->text(TOpenSerialFilesForm::colFileName)).fileName();
    return out;
}

const QByteArray kUtf8 = "\xE3\x81\x82\xE3\x81\x84\r\n";  // "あい" in UTF-8
const QByteArray kSjis = "\x82\xA0\x82\xA2\r\n";           // "あい" in Shift_JIS

}  // namespace

TEST(SerialFilesRows, SetLoadsARowAndDetectionNamesTheFilesEncoding) {
    DocumentWindowFixture fx;
    TOpenSerialFilesForm f;
    f.show();
    AddRow(f, QStringLiteral("u.txt"), kUtf8, 1, 333);  // read as Shift_JIS, every line end to LF
    AddRow(f, QStringLiteral("s.txt"), kSjis, 1, -10);
    ASSERT_EQ(Names(f), QStringList({"u.txt", "s.txt"}));
    QTreeWidget* list = f.OpenFilesListView;
    list->setFocus();

    // S (also with Shift) loads the current row: the detected encoding shows as the automatic item,
    // the row's own encoding stays chosen where they differ; the labels show the row's set.
    f.AddFileNameComboBox->setEditText(QString());
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_S, Qt::ShiftModifier);
    EXPECT_EQ(f.PageControl->currentIndex(), 1);
    EXPECT_EQ(f.AddFileNameComboBox->currentText(), In("u.txt"));
    EXPECT_EQ(f.AddCharCodeComboBox->itemText(0), QStringLiteral("自動 → UTF-8"));
    EXPECT_EQ(f.AddCharCodeComboBox->currentText(), QStringLiteral("Shift_JIS"));
    EXPECT_FALSE(f.LineEndCode_InvalidCheck->isChecked());
    EXPECT_EQ(f.LineEndCodeLF_Label->text(), QStringLiteral("LF"));
    EXPECT_EQ(f.LineEndCodeCRLF_Label->text(), QStringLiteral("LF"));
    // Ctrl+Enter loads a row whose encoding is the detected one: the automatic item is chosen.
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.AddFileNameComboBox->currentText(), In("s.txt"));
    EXPECT_EQ(f.AddCharCodeComboBox->currentIndex(), 0);
    EXPECT_TRUE(f.LineEndCode_InvalidCheck->isChecked());

    // Detection by the button and by F4 in the add box; a missing file changes nothing.
    struct Case {
        QByteArray bytes;
        bool byKey;
        QString item0;
    } cases[] = {{kUtf8, false, QStringLiteral("自動 → UTF-8")}, {kSjis, true, QStringLiteral("自動 → Shift_JIS")}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const QString name = In(QStringLiteral("d%1.txt").arg(n++));
        WriteFile(name, c.bytes);
        f.AddCharCodeComboBox->setItemText(0, QStringLiteral("自動判別"));
        f.AddCharCodeComboBox->setCurrentIndex(3);
        f.AddFileNameComboBox->setEditText(name);
        fx.responder.Shown.clear();
        if (c.byKey)
            QTest::keyClick(f.AddFileNameComboBox, Qt::Key_F4);
        else
            QTest::mouseClick(f.GetCharCodeBtn, Qt::LeftButton);
        EXPECT_TRUE(fx.responder.Shown.empty());
        EXPECT_EQ(f.AddCharCodeComboBox->currentIndex(), 0);
        EXPECT_EQ(f.AddCharCodeComboBox->itemText(0), c.item0);
    }
    f.AddCharCodeComboBox->setCurrentIndex(3);
    f.AddFileNameComboBox->setEditText(In("missing.txt"));
    fx.responder.Shown.clear();
    QTest::mouseClick(f.GetCharCodeBtn, Qt::LeftButton);
    EXPECT_TRUE(fx.responder.Shown.empty());
    EXPECT_EQ(f.AddCharCodeComboBox->currentIndex(), 3);
}

TEST(SerialFilesRows, EncodingOfSelectedRowsFromTheChooser) {
    DocumentWindowFixture fx;
    TOpenSerialFilesForm f;
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) AddRow(f, QString::fromLatin1(n), kSjis, 1, -10);
    QTreeWidget* list = f.OpenFilesListView;
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    list->setCurrentItem(list->topLevelItem(2), 0, QItemSelectionModel::NoUpdate);
    ModalScript script({{QStringLiteral("CharCode_SelectForm"), [](QWidget* d) {
                             auto* c = static_cast<TCharCode_SelectForm*>(d);
                             EXPECT_EQ(c->OriginalCharCode, ccShift_JIS);  // the focused row's encoding
                             c->CharCodeComboBox->setCurrentIndex(int(ccEUC_JP) - 2);
                             ClickLater(c->OKBtn);
                         }}});
    QTest::mouseClick(f.ModifySelectCharCodeBtn, Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    const QString euc = QString::number(int(ccEUC_JP)), sjis = QString::number(int(ccShift_JIS));
    EXPECT_EQ(list->topLevelItem(0)->text(TOpenSerialFilesForm::colCCNo), euc);
    EXPECT_EQ(list->topLevelItem(0)->text(TOpenSerialFilesForm::colCharCode), QStringLiteral("EUC-JP"));
    EXPECT_EQ(list->topLevelItem(1)->text(TOpenSerialFilesForm::colCCNo), sjis);
    EXPECT_EQ(list->topLevelItem(2)->text(TOpenSerialFilesForm::colCCNo), euc);
}

TEST(SerialFilesRows, ContextMenuHalvesAndDraggingRows) {
    DocumentWindowFixture fx;
    TOpenSerialFilesForm f;
    f.resize(720, 438);
    f.show();
    for (const char* n : {"A", "B", "C", "D", "E"}) AddRow(f, QString::fromLatin1(n), kSjis, 1, -10);
    QTreeWidget* list = f.OpenFilesListView;
    const auto visible = [&f](const char* name) {
        QAction* a = f.OpenFilesPopupMenu->findChild<QAction*>(QString::fromLatin1(name));
        return a && a->isVisible();
    };
    // Over the rows: the rows' half; over the header: the header's half.
    const QPoint onRow = list->visualItemRect(list->topLevelItem(1)).center();
    QContextMenuEvent rows(QContextMenuEvent::Mouse, onRow, list->viewport()->mapToGlobal(onRow));
    QApplication::sendEvent(list->viewport(), &rows);
    EXPECT_TRUE(visible("DeleteSelectPopItem"));
    EXPECT_TRUE(visible("SetPopItem"));
    EXPECT_FALSE(visible("ColumnWidthPopItem"));
    f.OpenFilesPopupMenu->hide();
    const QPoint onHeader(20, list->header()->height() / 2);
    QContextMenuEvent head(QContextMenuEvent::Mouse, onHeader, list->header()->mapToGlobal(onHeader));
    QApplication::sendEvent(list->header()->viewport(), &head);
    EXPECT_TRUE(visible("ColumnWidthPopItem"));
    EXPECT_FALSE(visible("DeleteSelectPopItem"));
    f.OpenFilesPopupMenu->hide();

    // Rows D and E dropped on row A go before it; with Ctrl held, to the end; with Shift, to the top.
    const auto drop = [&](int onRowIndex, Qt::KeyboardModifiers mods) {
        list->clearSelection();
        const QStringList now = Names(f);
        for (int i = 0; i < now.size(); ++i)
            if (now[i] == QStringLiteral("D") || now[i] == QStringLiteral("E")) list->topLevelItem(i)->setSelected(true);
        std::unique_ptr<QMimeData> data(list->model()->mimeData(list->selectionModel()->selectedIndexes()));
        const QPoint at = list->visualItemRect(list->topLevelItem(onRowIndex)).center();
        // Delivered to the list's watcher as the window system delivers a drag over the list.
        QObject& watcher = f;
        QDragMoveEvent over(at, Qt::MoveAction, data.get(), Qt::LeftButton, mods);
        over.ignore();
        watcher.eventFilter(list->viewport(), &over);
        EXPECT_TRUE(over.isAccepted());
        QDropEvent event(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, mods);
        watcher.eventFilter(list->viewport(), &event);
    };
    drop(0, Qt::NoModifier);
    EXPECT_EQ(Names(f), QStringList({"D", "E", "A", "B", "C"}));
    EXPECT_EQ(list->topLevelItem(0)->text(TOpenSerialFilesForm::colNo), QStringLiteral("1"));
    EXPECT_EQ(list->topLevelItem(4)->text(TOpenSerialFilesForm::colNo), QStringLiteral("5"));
    drop(2, Qt::ControlModifier);
    EXPECT_EQ(Names(f), QStringList({"A", "B", "C", "D", "E"}));
    drop(2, Qt::ShiftModifier);
    EXPECT_EQ(Names(f), QStringList({"D", "E", "A", "B", "C"}));
    EXPECT_EQ(list->selectedItems().size(), 2);

    // "選択削除" of the rows' menu deletes the selected rows after the question.
    f.ConfirmDelete = true;
    fx.responder.Answer({mrYes});
    f.OpenFilesPopupMenu->findChild<QAction*>(QStringLiteral("DeleteSelectPopItem"))->trigger();
    EXPECT_EQ(Names(f), QStringList({"A", "B", "C"}));
    EXPECT_EQ(list->topLevelItem(2)->text(TOpenSerialFilesForm::colNo), QStringLiteral("3"));
    f.hide();
}

TEST(SerialFilesOpen, RepresentativeNameAlreadyOpenAsksWhatToDo) {
    DocumentWindowFixture fx;
    ASSERT_TRUE(fx.Open(QStringLiteral("docs/joined.txt")));
    TOpenSerialFilesForm f;
    AddRow(f, QStringLiteral("a.txt"), kSjis, 1, -10);
    f.OpenFilesListView->topLevelItem(0)->setCheckState(0, Qt::Checked);
    f.OpenFileNameComboBox->setEditText(PathInHome(QStringLiteral("docs/joined.txt")));
    const auto answer = [](int method) {
        return ModalScript::Step{QStringLiteral("OpenSameFileForm"), [method](QWidget* d) {
                                     auto* s = static_cast<TOpenSameFileForm*>(d);
                                     s->findChild<QRadioButton*>(QStringLiteral("MethodRadio%1").arg(method))->setChecked(true);
                                     ClickLater(s->OkBtn);
                                 }};
    };
    // "何もしない": the dialog stays without a result.
    {
        ModalScript script({answer(3)});
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(script.Done());
        EXPECT_FALSE(f.OpenSerialFilesResult);
        EXPECT_FALSE(f.IsOpened);
    }
    // Another name: the caption asks for it; the same name is then refused without the question.
    {
        ModalScript script({answer(1)});
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(f.OpenFileAnotherName);
        EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("他の名前に変えてください")));
        EXPECT_EQ(f.PageControl->currentIndex(), 0);
        fx.responder.Shown.clear();
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_FALSE(f.OpenSerialFilesResult);
        EXPECT_TRUE(fx.responder.LastText().contains(QStringLiteral("は既に開いています。")));
        // A free name goes on.
        f.OpenFileNameComboBox->setEditText(PathInHome(QStringLiteral("docs/other.txt")));
        QTest::mouseClick(f.OkBtn, Qt::LeftButton);
        EXPECT_TRUE(f.OpenSerialFilesResult);
    }
    // Opening the existing work files: no missing-file question, the list is not read.
    TOpenSerialFilesForm g;
    g.OpenFilesListView->clear();
    AddRow(g, QStringLiteral("gone.txt"), kSjis, 1, -10);
    g.OpenFilesListView->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QFile::remove(In("gone.txt"));
    g.OpenFileNameComboBox->setEditText(PathInHome(QStringLiteral("docs/joined.txt")));
    ModalScript script({answer(0)});
    fx.responder.Shown.clear();
    QTest::mouseClick(g.OkBtn, Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(g.IsOpened);
    EXPECT_TRUE(g.OpenSerialFilesResult);
    for (const auto& m : fx.responder.Shown) EXPECT_FALSE(m.Text.contains(QStringLiteral("は外部ファイルが存在しません。")));
}

// The rows' items of the list's pop-up menu are offered only when they have rows to act on: the
// check mark and the line-end fix need selected rows, the deletions and the encoding fix a current row.
TEST(SerialFilesRows, RowItemsOfThePopupNeedRows) {
    DocumentWindowFixture fx;
    TOpenSerialFilesForm f;
    f.resize(720, 438);
    f.show();
    QTreeWidget* list = f.OpenFilesListView;
    const char* const items[] = {"SelectAllPopItem",
                                 "CheckPopItem",
                                 "DeletePopItem",
                                 "DeleteSelectPopItem",
                                 "DeleteDuplicateUpperPopItem",
                                 "DeleteDuplicateLowerPopItem",
                                 "ModifySelectCharCodePopItem",
                                 "ModifySelectLineEndCodePopItem",
                                 "AddPopItem"};
    const auto offered = [&] {
        emit f.OpenFilesPopupMenu->aboutToShow();
        QStringList on;
        for (const char* n : items)
            if (f.OpenFilesPopupMenu->findChild<QAction*>(QLatin1String(n))->isEnabled())
                on << QLatin1String(n);
        return on;
    };
    EXPECT_EQ(offered(), QStringList{"AddPopItem"});
    for (const char* n : {"A", "B"})
        AddRow(f, QString::fromLatin1(n), kSjis, 1, -10);
    list->setCurrentItem(list->topLevelItem(1));
    list->topLevelItem(1)->setSelected(true);
    QStringList all;
    for (const char* n : items)
        all << QLatin1String(n);
    EXPECT_EQ(offered(), all);
    list->clearSelection();
    EXPECT_EQ(offered(), (QStringList{"SelectAllPopItem", "DeletePopItem", "DeleteSelectPopItem",
                                      "DeleteDuplicateUpperPopItem", "DeleteDuplicateLowerPopItem",
                                      "ModifySelectCharCodePopItem", "AddPopItem"}));
    list->setCurrentItem(nullptr);
    EXPECT_EQ(offered(), (QStringList{"SelectAllPopItem", "AddPopItem"}));
    f.hide();
}

// The header's half offers the list font and its help, the rows' half its own help; the font set in
// the list-font dialog is kept when the dialog closes and comes back with the next one.
TEST(SerialFilesRows, HeaderMenuSetsTheListFontAndBothHalvesHaveHelp) {
    DocumentWindowFixture fx;
    int pointSize = 0;
    {
        TOpenSerialFilesForm f;
        f.resize(720, 438);
        f.show();
        AddRow(f, QStringLiteral("A"), kSjis, 1, -10);
        QTreeWidget* list = f.OpenFilesListView;
        const auto shown = [&f] {
            QStringList names;
            for (QAction* a : f.OpenFilesPopupMenu->actions())
                if (a->isVisible() && !a->isSeparator()) names << a->objectName();
            f.OpenFilesPopupMenu->hide();
            return names;
        };
        const QPoint onHeader(20, list->header()->height() / 2);
        QContextMenuEvent head(QContextMenuEvent::Mouse, onHeader, list->header()->mapToGlobal(onHeader));
        QApplication::sendEvent(list->header()->viewport(), &head);
        EXPECT_EQ(shown(),
                  (QStringList{"M1_CancelPopItem", "ColumnWidthPopItem", "FontPopItem", "Help_M1_PopItem"}));
        const QPoint onRow = list->visualItemRect(list->topLevelItem(0)).center();
        QContextMenuEvent rows(QContextMenuEvent::Mouse, onRow, list->viewport()->mapToGlobal(onRow));
        QApplication::sendEvent(list->viewport(), &rows);
        EXPECT_EQ(shown().last(), QStringLiteral("Help_M2_PopItem"));
        // Each help item opens the help (here: the notice that none is installed).
        for (const char* help : {"Help_M1_PopItem", "Help_M2_PopItem"}) {
            const size_t before = fx.responder.Shown.size();
            f.OpenFilesPopupMenu->findChild<QAction*>(QLatin1String(help))->trigger();
            EXPECT_EQ(fx.responder.Shown.size(), before + 1) << help;
        }

        f.OpenFilesPopupMenu->findChild<QAction*>(QStringLiteral("FontPopItem"))->trigger();
        TControlFontForm* font = ControlFontDatas().ControlFontForm;
        ASSERT_TRUE(font);
        EXPECT_EQ(font->ObjectListView.data(), list);
        EXPECT_EQ(ControlFontDatas().TempControlFontShowType, cfsOpenSerialFiles);
        font->hide();
        QFont changed = list->font();
        pointSize = changed.pointSize() == 15 ? 16 : 15;
        changed.setPointSize(pointSize);
        list->setFont(changed);
        f.SaveWhenClosingCheck->setChecked(false); // the font is kept however the list is
        f.reject();
    }
    TOpenSerialFilesForm again;
    EXPECT_EQ(again.OpenFilesListView->font().pointSize(), pointSize);
}
