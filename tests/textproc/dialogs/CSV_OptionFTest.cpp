// The field-option dialog of the CSV editing window driven with keys and clicks: the string it
// builds and writes into the current row, 無効, the change-code dialog's checks, a string shown and
// written back, and the change-code list rebuilt from what was stored.
#include "textproc/dialogs/CSV_OptionF.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "DocumentWindowFixture.h"
#include "ModalTestUtil.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "textproc/CSV_DelimiterF.h"
#include "textproc/dialogs/CSV_EditF.h"
#include "textproc/dialogs/CSV_SetChangeCodeF.h"

namespace {

const QString kEmptyBuilt = QStringLiteral("０\t×\\n\t×\\r\t×\\l\t×\t\t×\t\t×\t");

struct CSV_OptionFTest : DocumentWindowFixture, ::testing::Test {
    TCSV_EditForm* f = nullptr;
    const QString common = MirezaRegis().ControlsPath + QStringLiteral("CSV_Option\\Common\\");

    CSV_OptionFTest() {
        QFile::remove(TCSV_EditForm::ListFileName());
        AppRegistry()->DeleteKey(MirezaRegis().ControlsPath + QStringLiteral("CSV_Edit\\"));
        AppRegistry()->DeleteKey(MirezaRegis().ControlsPath + QStringLiteral("CSV_Option\\"));
        AppRegistry()->DeleteKey(MirezaRegis().ControlsPath + QStringLiteral("CSV_SetChangeCode\\"));
        main.ShowCSV_EditForm();
        f = CSV_EditDatas().CSV_EditForm;
        if (f) (void)QTest::qWaitForWindowExposed(f);
    }
    ~CSV_OptionFTest() override {
        if (TCSV_EditForm* form = CSV_EditDatas().CSV_EditForm) form->close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // One empty-field row per call, the last one current.
    void AddRow() { QTest::mouseClick(f->EmptyBtn, Qt::LeftButton); }
    // Opens the option dialog with the key O of the list, acts on it and closes it.
    void WithOptions(const std::function<void(TCSV_OptionForm*)>& Act) {
        bool ran = false;
        whenShown<TCSV_OptionForm>([&](TCSV_OptionForm* d) {
            Act(d);
            QTest::mouseClick(d->CloseBtn, Qt::LeftButton);
            ran = true;
        });
        f->CSVListView->setFocus();
        QTest::keyClick(f->CSVListView, Qt::Key_O);
        EXPECT_TRUE(ran);
    }
    // Picks row Row of the change-code list, opens the change-code dialog with Enter and acts on it.
    static void WithChangeCode(TCSV_OptionForm* d, int Row,
                               const std::function<void(TCSV_SetChangeCodeForm*)>& Act) {
        d->ChangeCodeListView->ItemIndex_Power(Row);
        whenShown<TCSV_SetChangeCodeForm>(Act);
        QTest::keyClick(d->ChangeCodeListView, Qt::Key_Return);
    }
    QString Stored(const char* Name) {
        TRegistry* reg = AppRegistry();
        if (!reg->OpenKey(common, false)) return QStringLiteral("<no key>");
        QString s = reg->ValueExists(QString::fromLatin1(Name)) ? reg->ReadString(QString::fromLatin1(Name))
                                                                : QStringLiteral("<none>");
        reg->CloseKey();
        return s;
    }
};

TEST_F(CSV_OptionFTest, AnEmptyStringRunAtOnceStoresTheDefaultsAndInvalidEmptiesTheRow) {
    ASSERT_NE(f, nullptr);
    AddRow();
    AddRow();
    ASSERT_EQ(f->CSVListView->ItemIndex(), 0);
    WithOptions([&](TCSV_OptionForm* d) {
        EXPECT_EQ(d->windowTitle().endsWith(QStringLiteral("CSVファイル編集：項目オプション")), true);
        ASSERT_GE(d->ChangeCodeListView->Count(), 6);
        EXPECT_EQ(d->ChangeCodeListView->Item(0)->text(1), QStringLiteral("CRLF"));
        EXPECT_EQ(d->ChangeCodeListView->Item(2)->text(2), QStringLiteral("\\l"));
        QTest::mouseClick(d->ExecBtn, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->CSV_OptionResult);
    });
    EXPECT_EQ(f->Cell(0, TCSV_EditForm::ceOption), kEmptyBuilt);
    EXPECT_EQ(kEmptyBuilt.split(u'\t').size(), 10);
    EXPECT_TRUE(f->Cell(1, TCSV_EditForm::ceOption).isEmpty());

    // 無効 empties the row, yet the string built is what the dialog keeps.
    WithOptions([&](TCSV_OptionForm* d) {
        EXPECT_EQ(d->OptionStrLabel->text(), kEmptyBuilt);
        d->DblQuartComboBox->setFocus();
        QTest::keyClick(d->DblQuartComboBox, Qt::Key_Down);
        QTest::mouseClick(d->InvalidCheck, Qt::LeftButton);
        EXPECT_TRUE(d->InvalidCheck->isChecked());
        QTest::mouseClick(d->ExecBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Cell(0, TCSV_EditForm::ceOption).isEmpty());
    const QString built = QStringLiteral("１") + kEmptyBuilt.mid(1);
    EXPECT_EQ(Stored("OptionStr"), built);
    AppRegistry()->OpenKey(common, false);
    EXPECT_EQ(AppRegistry()->ReadInteger(QStringLiteral("DoubleQuart")), 1);
    EXPECT_TRUE(AppRegistry()->ReadBool(QStringLiteral("Invalid")));
    EXPECT_EQ(AppRegistry()->ReadInteger(QStringLiteral("ChangeCodeListCount")), 6);
    EXPECT_EQ(AppRegistry()->ReadString(QStringLiteral("1ChangeData")), QStringLiteral("\\n"));
    AppRegistry()->CloseKey();
}

TEST_F(CSV_OptionFTest, TheChangeCodeDialogTakesOnlySingleByteCodesAndLineEndRowsKeepTheirObject) {
    ASSERT_NE(f, nullptr);
    AddRow();
    struct Case {
        const char* object;
        bool taken;
        const char* message; // the start of the message of a refused code
    };
    const Case cases[] = {
        {"0x80", false, "対象コードとして"},
        {"07F", false,
         "対象コードは3文字または4文字の16進法で指定してください。\r\n文字列が間違っています。"},
        {"0x", false, "対象コードは3文字または4文字の16進法で指定してください。\r\nたとえば"},
        {"0x7", true, nullptr},
        {"0x7f", true, nullptr},
        {"", true, nullptr},
    };
    WithOptions([&](TCSV_OptionForm* d) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.object);
            responder.Shown.clear();
            WithChangeCode(d, 3, [&](TCSV_SetChangeCodeForm* c) {
                EXPECT_TRUE(c->ObjectEdit->isEnabled());
                c->ObjectEdit->setText(QString::fromLatin1(k.object));
                c->ChangeEdit->setText(QStringLiteral("置換"));
                QTest::mouseClick(c->OkBtn, Qt::LeftButton);
                EXPECT_EQ(c->isVisible(), !k.taken);
                if (!k.taken) QTest::mouseClick(c->CloseBtn, Qt::LeftButton);
            });
            if (k.taken) {
                EXPECT_TRUE(responder.Shown.empty());
                EXPECT_EQ(d->ChangeCodeListView->Item(3)->text(1), QString::fromLatin1(k.object));
            } else {
                ASSERT_EQ(responder.Shown.size(), 1u);
                EXPECT_TRUE(responder.Shown[0].Text.startsWith(QString::fromUtf8(k.message)))
                    << responder.Shown[0].Text.toStdString();
            }
        }
        // A line-end row: its object cannot be edited and stays; its replacement changes.
        WithChangeCode(d, 1, [&](TCSV_SetChangeCodeForm* c) {
            EXPECT_FALSE(c->ObjectEdit->isEnabled());
            EXPECT_EQ(c->ObjectEdit->text(), QStringLiteral("CR"));
            c->ObjectEdit->setText(QStringLiteral("0x80"));
            c->ChangeEdit->setText(QStringLiteral("<cr>"));
            QTest::mouseClick(c->OkBtn, Qt::LeftButton);
        });
        EXPECT_EQ(d->ChangeCodeListView->Item(1)->text(1), QStringLiteral("CR"));
        EXPECT_EQ(d->ChangeCodeListView->Item(1)->text(2), QStringLiteral("<cr>"));
        // 閉じる keeps the row as it was.
        WithChangeCode(d, 1, [&](TCSV_SetChangeCodeForm* c) {
            c->ChangeEdit->setText(QStringLiteral("lost"));
            QTest::mouseClick(c->CloseBtn, Qt::LeftButton);
        });
        EXPECT_EQ(d->ChangeCodeListView->Item(1)->text(2), QStringLiteral("<cr>"));
    });
}

TEST_F(CSV_OptionFTest, AStringShownChangedAndWrittenBackIsWhatTheRunReads) {
    ASSERT_NE(f, nullptr);
    AddRow();
    const QString given = QStringLiteral("３\t○\\t\t×\\r\t○改行\t○0x2c\t;\t×\t\t○0x7\tZ");
    f->SetCell(0, TCSV_EditForm::ceOption, given);
    WithOptions([&](TCSV_OptionForm* d) {
        EXPECT_EQ(d->OptionStrLabel->text(), given);
        EXPECT_EQ(d->DblQuartComboBox->currentIndex(), 3);
        const auto row = [&](int I) {
            const QTreeWidgetItem* r = d->ChangeCodeListView->Item(I);
            return QStringList{r->checkState(0) == Qt::Checked ? "on" : "off", r->text(1), r->text(2)};
        };
        EXPECT_EQ(row(0), (QStringList{"on", "CRLF", "\\t"}));
        EXPECT_EQ(row(2), (QStringList{"on", "LF", "改行"}));
        EXPECT_EQ(row(3), (QStringList{"on", "0x2c", ";"}));
        EXPECT_EQ(row(5), (QStringList{"on", "0x7", "Z"}));
        // Shown and written back unchanged, the string is the same.
        QTest::mouseClick(d->GetOptionBtn, Qt::LeftButton);
        EXPECT_EQ(d->OptionStrLabel->text(), given);
        // Ticking the CR row turns that replacement on.
        d->ChangeCodeListView->Item(1)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(d->ExecBtn, Qt::LeftButton);
    });
    TCSVFile_EditInfo before, after;
    TCSV_EditForm::CalcFieldOption(given, before, false);
    TCSV_EditForm::CalcFieldOption(f->Cell(0, TCSV_EditForm::ceOption), after, false);
    EXPECT_EQ(after.DblQuartType, before.DblQuartType);
    EXPECT_TRUE(after.CSVOption.Contains(coCR));
    after.CSVOption.Exclude(coCR);
    EXPECT_EQ(after.CSVOption, before.CSVOption);
    for (auto m : {&TCSVFile_EditInfo::CRLF_S, &TCSVFile_EditInfo::CR_S, &TCSVFile_EditInfo::LF_S,
                   &TCSVFile_EditInfo::CodeA_S0, &TCSVFile_EditInfo::CodeA_S, &TCSVFile_EditInfo::CodeB_S0,
                   &TCSVFile_EditInfo::CodeC_S0, &TCSVFile_EditInfo::CodeC_S})
        EXPECT_EQ(after.*m, before.*m);
}

TEST_F(CSV_OptionFTest, AStoredRowCountBuildsOnlyTheRowsStoredAndNeverFewerThanSix) {
    ASSERT_NE(f, nullptr);
    AddRow();
    struct Case {
        int32_t count;
        int storedRows; // rows 1..n with values
        int built;
    };
    const Case cases[] = {{2000000000, 8, 8}, {7, 8, 7}, {2, 2, 6}, {-5, 0, 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        TRegistry* reg = AppRegistry();
        reg->DeleteKey(common);
        ASSERT_TRUE(reg->OpenKey(common, true));
        reg->WriteInteger(QStringLiteral("ChangeCodeListCount"), k.count);
        for (int n = 1; n <= k.storedRows; ++n) {
            reg->WriteBool(QString::number(n) + QStringLiteral("Checked"), n == 7);
            reg->WriteString(QString::number(n) + QStringLiteral("OriginalData"), QStringLiteral("0x41"));
            reg->WriteString(QString::number(n) + QStringLiteral("ChangeData"), QStringLiteral("a"));
        }
        reg->CloseKey();
        TCSV_OptionForm d;
        EXPECT_EQ(d.ChangeCodeListView->Count(), k.built);
        if (k.built > 6) {
            // Rows beyond the six keep their stored object; the six take theirs from the row shown.
            EXPECT_EQ(d.ChangeCodeListView->Item(6)->text(1), QStringLiteral("0x41"));
            EXPECT_EQ(d.ChangeCodeListView->Item(6)->checkState(0), Qt::Checked);
            EXPECT_TRUE(d.ChangeCodeListView->Item(3)->text(1).isEmpty());
        }
    }
}

// The double-quote, delimiter and line-end choices are the program's drawn lists: items 14 pixels
// high (or the font's height where that is more), a fixed width, no edit.
TEST_F(CSV_OptionFTest, TheChoiceListsAreDrawnFourteenPixelsHigh) {
    ASSERT_NE(f, nullptr);
    TCSV_OptionForm options;
    TCSV_DelimiterForm delimiter;
    const std::pair<QWidget*, const char*> boxes[] = {{&options, "DblQuartComboBox"},
                                                      {&delimiter, "DelimiterComboBox"},
                                                      {f, "LineEndCodeComboBox"}};
    for (const auto& [form, name] : boxes) {
        SCOPED_TRACE(name);
        auto* box = form->findChild<TM_ComboBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isEditable());
        EXPECT_FALSE(box->WidenOnDropDown);
        box->showPopup();
        EXPECT_EQ(box->view()->sizeHintForRow(0), std::max(14, box->fontMetrics().height() + 1));
        box->hidePopup();
    }
}

} // namespace
