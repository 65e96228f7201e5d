// The output-name dialog on an owning record: what it shows, what OK and Cancel leave in the record,
// the histories it keeps, the folder button and where it stands per opening window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ModalTestUtil.h"
#include "TestSupport.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Edits.h"
#include "foundation/M_IncDecs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "settings/OtherFileNameOptionF.h"

namespace {

// A host whose owning dialog exists while Record is set; records the list editor and folder calls.
struct FakeHost : TOtherFileNameOptionHost {
    TOtherFileName_Infos* Record = nullptr;
    // One entry is added for each OwnerRecord call, so a test can check which type was asked for
    // and how often.
    std::vector<uint8_t> OwnerAsked;
    std::vector<uint8_t> ListKinds;
    QString ChosenFolder;  // empty: the chooser is cancelled
    // The type is logged before the answer, so a call that gets null because no owning dialog
    // exists still leaves its entry.
    TOtherFileName_Infos* OwnerRecord(uint8_t OptionType) override {
        OwnerAsked.push_back(OptionType);
        return Record;
    }
    void ShowListEditForm(uint8_t AType, QWidget*, QWidget*) override { ListKinds.push_back(AType); }
    // Dir is written only on the true path; a cancelled chooser returns false and leaves the
    // caller's string as it was.
    bool GetFolder(QString& Dir, const QString&, const QString&, QWidget*) override {
        if (ChosenFolder.isEmpty()) return false;
        Dir = ChosenFolder;
        return true;
    }
};

// Gives each test an opened registry, a visible main window and a host, and hooks them into the
// program's globals. The globals hold plain pointers to members of this object, so every dialog
// has to be gone before the fixture is.
struct Fixture {
    QWidget main;
    FakeHost host;
    Fixture() {
        RegisOpen();
        // A known rectangle, shown before any dialog opens, because the placement test compares
        // dialog positions with it.
        main.setGeometry(100, 120, 800, 600);
        main.show();
        MirezaDatas().MainForm = &main;
        SetOtherFileNameOptionHost(&host);
        TempOtherFileNameOptionShowType = ofnosFileOpen;
        TempStandardForm_OtherFileNameOption = &main;
    }
    // The body runs before the members are destroyed, so the host and main window pointers are
    // cleared while both objects still exist.
    ~Fixture() {
        SetOtherFileNameOptionHost(nullptr);
        MirezaDatas().MainForm = nullptr;
        RegisClose();
    }
    // Shows the dialog of Type modally and runs Act in it; the dialog's result.
    bool Run(uint8_t Type, std::function<void(TOtherFileNameOptionForm*)> Act) {
        // Every run builds a new form. What a second run shows can therefore come only from the
        // record, the history files or the registry, not from widgets left over.
        TOtherFileNameOptionForm form(&main);
        form.OptionType = Type;
        form.DialogParent = &main;
        // Registered before exec, which blocks until the dialog closes. Act has to close the
        // dialog itself, by OK, Cancel or Escape, or Run would not return.
        whenShown<TOtherFileNameOptionForm>([&](TOtherFileNameOptionForm* f) { Act(f); });
        form.exec();
        return form.OtherFileNameOptionResult;
    }
};

// All the texts but the letter are filled in, yet only folder, forward and number are switched on.
// So "b", "_x" and "csv" are stored but unused, which lets a test tell a kept text from an applied
// one.
TOtherFileName_Infos SampleRecord() {
    TOtherFileName_Infos r;
    r.OtherFileName_Dir = "/out/";
    r.OtherFileName_FileName = "b";
    r.OtherFileName_ForwardStr = "new_";
    r.OtherFileName_BackwardStr = "_x";
    r.OtherFileName_ExtStr = "csv";
    r.OtherFileName_NumberStr = "007";
    r.OtherFileName_Option = TOtherFileName_Options{ofnoDir, ofnoForward, ofnoNumber};
    return r;
}

// The history's lines in stored order, joined with "|". A file that cannot be opened gives
// "<missing>", so it is not confused with an empty history, which gives an empty string.
QString History(const char* Name) {
    QFile f(GetComboBoxListDir() + QLatin1String(Name));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return HistoryLinesFromBytes(f.readAll()).join(u'|');
}

} // namespace

TEST(OtherFileNameOptionForm, ShowsTheOwningRecordAndOkWritesTheControlsBack) {
    Fixture fx;
    TOtherFileName_Infos record = SampleRecord();
    fx.host.Record = &record;
    const bool ok = fx.Run(ofnoFile_Open, [](TOtherFileNameOptionForm* f) {
        EXPECT_TRUE(f->windowTitle().contains(QStringLiteral("ファイルを開く：他のファイル名")));
        EXPECT_TRUE(f->FolderCheck->isChecked());
        EXPECT_TRUE(f->ForwardCheck->isChecked());
        EXPECT_TRUE(f->NumberCheck->isChecked());
        EXPECT_FALSE(f->DefineCheck->isChecked());
        EXPECT_FALSE(f->ExtCheck->isChecked());
        EXPECT_EQ(f->FolderComboBox->currentText(), QStringLiteral("/out/"));
        EXPECT_EQ(f->NumberEdit->text(), QStringLiteral("007"));
        // The box keeps the text "007" with its zeros while the up-down counts with the number 7.
        EXPECT_EQ(f->NumberUpDown->Count(), 7);
        // The empty letter shows "A".
        EXPECT_EQ(f->AlphabetComboBox->currentText(), QStringLiteral("A"));
        // The user ticks the extension, clears the number box and types a new one.
        QTest::mouseClick(f->ExtCheck, Qt::LeftButton, {}, QPoint(6, f->ExtCheck->height() / 2));
        f->NumberEdit->clear();
        QTest::keyClicks(f->NumberEdit, QStringLiteral("1x2"));  // only digits are taken
        // Emptied on purpose although the showing had filled in "A": OK has to fill it a second
        // time.
        f->AlphabetComboBox->lineEdit()->clear();
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(record.OtherFileName_Option.ToRaw(),
              (TOtherFileName_Options{ofnoDir, ofnoForward, ofnoNumber, ofnoExt}).ToRaw());
    EXPECT_EQ(record.OtherFileName_NumberStr, QStringLiteral("12"));
    // An empty letter box becomes "A" at OK.
    EXPECT_EQ(record.OtherFileName_AlphabetStr, QStringLiteral("A"));
    EXPECT_EQ(record.OtherFileName_Dir, QStringLiteral("/out/"));
    EXPECT_EQ(record.OtherFileName_ForwardStr, QStringLiteral("new_"));
    EXPECT_EQ(record.OtherFileName_ExtStr, QStringLiteral("csv"));
    QString name;
    // Traced for "/d/a.txt": the folder becomes "/out/", the name stays "a" because the define
    // option is off, "new_" goes before it, "12" after it, and "csv" replaces "txt". The stored
    // "_x" is left out since its option is off.
    GetOtherFileName(QStringLiteral("/d/a.txt"), record, name);
    EXPECT_EQ(name, QStringLiteral("/out/new_a12.csv"));
    // Every non-empty text went to the top of its history.
    EXPECT_EQ(History("OFNO_FolderComboBox.cbl"), QStringLiteral("/out/"));
    // "_x" here and "b" below belong to options that are not ticked; a text enters its history
    // whether or not its option is on.
    EXPECT_EQ(History("OFNO_BackwardComboBox.cbl"), QStringLiteral("_x"));
    EXPECT_EQ(History("OFNO_AlphabetComboBox.cbl"), QStringLiteral("A"));
    EXPECT_EQ(History("OFNO_FileNameComboBox.cbl"), QStringLiteral("b"));
}

TEST(OtherFileNameOptionForm, CancelLeavesTheRecordButShowingFillsAnEmptyLetterAndNumber) {
    Fixture fx;
    TOtherFileName_Infos record;
    record.OtherFileName_Option = TOtherFileName_Options{ofnoDefine};
    fx.host.Record = &record;
    const bool ok = fx.Run(ofnoFile_PartOpen, [](TOtherFileNameOptionForm* f) {
        EXPECT_EQ(f->NumberEdit->text(), QStringLiteral("0"));
        // The click goes to the left edge at half height, where the tick box itself is drawn, so
        // it does not depend on how wide the label is.
        QTest::mouseClick(f->DefineCheck, Qt::LeftButton, {}, QPoint(6, f->DefineCheck->height() / 2));
        f->ForwardComboBox->setEditText(QStringLiteral("zz"));
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(record.OtherFileName_Option.ToRaw(), (TOtherFileName_Options{ofnoDefine}).ToRaw());
    // "zz" was typed into the combo box only; without OK it does not reach the record.
    EXPECT_TRUE(record.OtherFileName_ForwardStr.isEmpty());
    // Showing the record already made its empty letter "A" and its empty number "0".
    EXPECT_EQ(record.OtherFileName_AlphabetStr, QStringLiteral("A"));
    EXPECT_EQ(record.OtherFileName_NumberStr, QStringLiteral("0"));
    // Escape is a cancel too.
    record.OtherFileName_Option = TOtherFileName_Options{};
    // The same record is used again with no options set, so a tick that leaked through Escape
    // would show up as a non-empty set.
    EXPECT_FALSE(fx.Run(ofnoFile_PartOpen, [](TOtherFileNameOptionForm* f) {
        f->DefineCheck->setChecked(true);
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    EXPECT_TRUE(record.OtherFileName_Option.Empty());
}

TEST(OtherFileNameOptionForm, SelectionTypeCannotDefineAndNoOwnerGetsNothingWritten) {
    Fixture fx;
    TOtherFileName_Infos record;
    record.OtherFileName_Option = TOtherFileName_Options{ofnoDefine, ofnoExt};
    record.OtherFileName_ExtStr = "log";
    fx.host.Record = &record;
    // The record comes in with the define option set, but this type shows it unticked and
    // disabled.
    EXPECT_TRUE(fx.Run(ofnoTextProcessing_Select, [](TOtherFileNameOptionForm* f) {
        EXPECT_TRUE(f->windowTitle().contains(QStringLiteral("テキスト処理：出力ファイル名（選択）")));
        EXPECT_FALSE(f->DefineCheck->isChecked());
        EXPECT_FALSE(f->DefineCheck->isEnabled());
        // A disabled widget ignores the mouse, so the box has to stay unticked after this click.
        QTest::mouseClick(f->DefineCheck, Qt::LeftButton, {}, QPoint(6, f->DefineCheck->height() / 2));
        EXPECT_FALSE(f->DefineCheck->isChecked());
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    }));
    // OK writes back what the boxes show, so the define option that the record came in with is
    // removed and only the extension option is left.
    EXPECT_EQ(record.OtherFileName_Option.ToRaw(), (TOtherFileName_Options{ofnoExt}).ToRaw());

    // The CSV dialog does not exist: OK still closes with a result, and no record is touched.
    fx.host.Record = nullptr;
    // The run above logged its own calls; they are dropped so that the check below counts the next
    // run alone.
    fx.host.OwnerAsked.clear();
    EXPECT_TRUE(fx.Run(ofnoCSV_Editing, [](TOtherFileNameOptionForm* f) {
        EXPECT_TRUE(f->windowTitle().contains(QStringLiteral("CSV編集：出力ファイル名")));
        EXPECT_EQ(f->AlphabetComboBox->currentText(), QStringLiteral("A"));
        EXPECT_EQ(f->NumberEdit->text(), QStringLiteral("0"));
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    }));
    // Two entries for a single run: the dialog asks for its owner afresh instead of keeping the
    // first answer, and has to cope with null both times.
    EXPECT_EQ(fx.host.OwnerAsked, std::vector<uint8_t>({ofnoCSV_Editing, ofnoCSV_Editing}));
}

TEST(OtherFileNameOptionForm, FolderButtonAndListEditorsFeedTheHistories) {
    Fixture fx;
    TOtherFileName_Infos record = SampleRecord();
    fx.host.Record = &record;
    // A history that already holds the folder in another case keeps both: names differ by case here.
    {
        QFile f(GetComboBoxListDir() + "OFNO_FolderComboBox.cbl");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line is the top of the history. "/Data/" differs from the folder chosen later
        // only in its capital letter.
        f.write(HistoryBytesFromLines({"/old/", "/Data/"}));
    }
    fx.host.ChosenFolder = "/data";
    EXPECT_TRUE(fx.Run(ofnoFile_Open, [&](TOtherFileNameOptionForm* f) {
        // Cancelled chooser: nothing changes.
        fx.host.ChosenFolder.clear();
        QTest::mouseClick(f->FolderBtn, Qt::LeftButton);
        EXPECT_EQ(f->FolderComboBox->currentText(), QStringLiteral("/out/"));
        fx.host.ChosenFolder = "/data";
        QTest::mouseClick(f->FolderBtn, Qt::LeftButton);
        // The chooser returned "/data"; the dialog adds the closing slash and puts the folder at
        // the top of the list at once, before OK.
        EXPECT_EQ(f->FolderComboBox->currentText(), QStringLiteral("/data/"));
        EXPECT_EQ(f->FolderComboBox->itemText(0), QStringLiteral("/data/"));
        // The order of the buttons matters: the kinds logged by the host are compared in sequence,
        // from 69 for the folder to 74 for the extension.
        for (QPushButton* b : {f->FolderListEditBtn, f->FileNameListEditBtn, f->ForwardListEditBtn,
                               f->BackWardListEditBtn, f->AlphabetListEditBtn, f->ExtListEditBtn})
            QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    }));
    EXPECT_EQ(fx.host.ListKinds, std::vector<uint8_t>({69, 70, 71, 72, 73, 74}));
    EXPECT_EQ(record.OtherFileName_Dir, QStringLiteral("/data/"));
    // The chosen folder appears once although both the button and OK handled it, and "/Data/"
    // survives at the end. A comparison that ignored case would have dropped it.
    EXPECT_EQ(History("OFNO_FolderComboBox.cbl"), QStringLiteral("/data/|/old/|/Data/"));
}

TEST(OtherFileNameOptionForm, PlacementIsKeptPerOpeningWindowAndOtherwiseOverTheParent) {
    Fixture fx;
    TOtherFileName_Infos record;
    fx.host.Record = &record;
    QPoint first;
    QSize size;
    fx.Run(ofnoFile_Open, [&](TOtherFileNameOptionForm* f) {
        // No stored place: 40 and 60 from the reference window, 638 wide.
        EXPECT_EQ(f->width(), 638);
        // The dialog is moved and widened away from its defaults, so that the second run cannot
        // match by merely opening at the standard place.
        f->move(f->pos() + QPoint(-30, 20));
        f->resize(650, f->height());
        // Position and size are read back from the window after the change, so the second run is
        // compared with what the window really took.
        first = f->pos();
        size = f->size();
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    fx.Run(ofnoFile_Open, [&](TOtherFileNameOptionForm* f) {
        EXPECT_EQ(f->pos(), first);
        EXPECT_EQ(f->width(), size.width());
        QTest::mouseClick(f->CancelBtn, Qt::LeftButton);
    });
    TRegistry* reg = AppRegistry();
    // The path is made of the dialog's option type and then the window that opened it, so each
    // pair has a place of its own.
    ASSERT_TRUE(reg->OpenKey(MirezaRegis().ControlsPath + "OFNO_File_Open\\PosSize\\FileOpen", false));
    EXPECT_EQ(reg->ReadInteger("Width"), 650);
    reg->CloseKey();
    EXPECT_TRUE(reg->KeyExists(MirezaRegis().ControlsPath + "OFNO_File_Open\\Common"));
    // A show type no window uses: the dialog stands over its parent and stores nothing.
    TempOtherFileNameOptionShowType = 9;
    // A different option type from the runs above, so no place stored by them can be found under
    // its key.
    fx.Run(ofnoFile_PartOpen, [&](TOtherFileNameOptionForm* f) {
        // Only an overlap with the main window is required, not an exact position.
        EXPECT_TRUE(f->geometry().intersects(fx.main.geometry()));
        QTest::mouseClick(f->OKBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(reg->KeyExists(MirezaRegis().ControlsPath + "OFNO_File_PartOpen\\PosSize"));
}
