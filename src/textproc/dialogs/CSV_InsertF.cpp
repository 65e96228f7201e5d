/*
 * Takes one line of a delimited file as a sample, splits it into fields and hands the ticked ones
 * to the DialogParent window. The user names a file, its encoding is detected into UseCharCode,
 * and the viewer returns a line that SetFields cuts at UseDelimiter into numbered rows.
 * ExecBtnClick then passes name, encoding, delimiter and ticked rows to InsertCSVDatas. Settings
 * travel through the registry in two halves: RegisWrite at each run, RegisWriteClose at each
 * close, with RegisRead loading both in the constructor. Much of the work runs in lambdas under
 * ReportErrors, where a return leaves just the lambda.
 */
#include "CSV_InsertF.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>
#include <vector>

#include "CSV_EditF.h"
#include "foundation/CommonOptionDatas.h"
#include "foundation/M_CharCodes.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Panels.h"
#include "shell/Mireza_SmallDialogs.h"
#include "settings/ControlFontF.h"
#include "tools/ListEditF.h"
#include "textproc/CSV_DelimiterF.h"
#include "textproc/M_TextProcessings.h"

namespace {

const char* const kUnit = "CSV_InsertF";
// Longest example text kept per field, counted in UTF-16 units, so a character outside the basic
// plane uses two of them.
constexpr int kExampleLength = 128;
// The field list's font while none is stored.
const QString kListFontName = QStringLiteral("ＭＳ Ｐゴシック");
constexpr int32_t kListFontSize = 10;

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setGeometry(X, Y, W, 26);
    return b;
}

// The word for the current mode, "追加" when fields are appended and "挿入" when they go before the
// current row. Caption, file dialog title and the no-selection message share it.
QString AddWord(bool Add) {
    return Add ? QStringLiteral("追加") : QStringLiteral("挿入");
}

} // namespace

// Places the controls at fixed coordinates for a 500 x 300 window. resizeEvent shifts them by
// differences and never recomputes them, so a control added at the right edge or below the list
// needs an entry there too.
TCSV_InsertForm::TCSV_InsertForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CSV_InsertForm"));
    TempCaption = QStringLiteral("CSVファイル編集：挿入");
    setWindowTitle(TempCaption);
    resize(500, 300);
    auto* nameLabel = new QLabel(QStringLiteral("ファイル名(&R)"), this);
    nameLabel->setGeometry(8, 8, 100, 20);
    FileNameComboBox = new TM_ComboBox(this);
    FileNameComboBox->setObjectName(QStringLiteral("FileNameComboBox"));
    FileNameComboBox->setEditable(true);
    FileNameComboBox->setMaxVisibleItems(20);
    FileNameComboBox->setGeometry(8, 28, 362, 24);
    FileNameListEditBtn = Button(this, "FileNameListEditBtn", QStringLiteral("..."), 374, 27, 30);
    FileNameListEditBtn->setToolTip(QStringLiteral("リスト編集"));
    nameLabel->setBuddy(FileNameComboBox);
    ReferBtn = Button(this, "ReferBtn", QStringLiteral("参照(&T)"), 412, 27, 80);
    ViewFileBtn = Button(this, "ViewFileBtn", QStringLiteral("ファイルを見る(&G)"), 8, 58, 120);
    auto* codeLabel = new QLabel(QStringLiteral("文字コード(&F) "), this);
    codeLabel->setGeometry(136, 62, 80, 20);
    CharCodeComboBox = new QComboBox(this);
    CharCodeComboBox->setObjectName(QStringLiteral("CharCodeComboBox"));
    // The position in this list is what GetCharCodeFromIndex receives and what RegisWrite stores,
    // so a name inserted in the middle would change the meaning of every later index, stored ones
    // included. Item 0 is the automatic choice, and CalcCharCode rewrites its text with the
    // encoding found.
    CharCodeComboBox->addItems({QStringLiteral("自動判別"), QStringLiteral("Shift_JIS"),
                                QStringLiteral("JIS"), QStringLiteral("EUC-JP"), QStringLiteral("UTF-16LE"),
                                QStringLiteral("UTF-16LE（BOM）"), QStringLiteral("UTF-16BE"),
                                QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),
                                QStringLiteral("UTF-8（BOM）"), QStringLiteral("UTF-7")});
    CharCodeComboBox->setGeometry(216, 60, 160, 24);
    codeLabel->setBuddy(CharCodeComboBox);
    GetCharCodeBtn = Button(this, "GetCharCodeBtn", QStringLiteral("文字コード判別(&C)"), 380, 58, 112);
    DelimiterBtn = Button(this, "DelimiterBtn", QStringLiteral("区切り文字(&V) → "), 8, 88, 120);
    DelimiterLabel = new QLabel(this);
    DelimiterLabel->setObjectName(QStringLiteral("DelimiterLabel"));
    DelimiterLabel->setGeometry(136, 92, 60, 20);
    SetBtn = Button(this, "SetBtn", QStringLiteral("設定(&U)"), 216, 88, 90);
    DoAddCheck = new QCheckBox(QStringLiteral("追加(&O)"), this);
    DoAddCheck->setObjectName(QStringLiteral("DoAddCheck"));
    DoAddCheck->setGeometry(316, 92, 80, 20);
    auto* listLabel = new QLabel(QStringLiteral("CSVファイル項目リスト(&Y) "), this);
    listLabel->setGeometry(8, 118, 200, 20);
    AddCSVListView = new TM_ListView(this);
    AddCSVListView->setObjectName(QStringLiteral("AddCSVListView"));
    AddCSVListView->setColumnCount(2);
    AddCSVListView->setHeaderLabels({QStringLiteral("項目位置"), QStringLiteral("項目データ例")});
    AddCSVListView->setColumnWidth(0, 60);
    AddCSVListView->setColumnWidth(1, 500);
    AddCSVListView->SetCheckboxes(true);
    // Row i has to stay field i + 1, because ExecBtnClick derives the field number from the row
    // position and not from the text in column 0. Sorting by a header click would break that link.
    AddCSVListView->SetCanSortOnColClick(false);
    AddCSVListView->setRootIsDecorated(false);
    AddCSVListView->setGeometry(8, 138, 388, 154);
    listLabel->setBuddy(AddCSVListView);
    SelectBtn = Button(this, "SelectBtn", QStringLiteral("選択(&I)"), 404, 138, 88);
    ChangeBtn = Button(this, "ChangeBtn", QStringLiteral("変更(&U)"), 404, 166, 88);
    ExecBtn = Button(this, "ExecBtn", QStringLiteral("実行(&K)"), 404, 206, 88);
    CloseBtn = Button(this, "CloseBtn", QStringLiteral("閉じる"), 404, 234, 88);
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"), 404, 262, 88);

    // The field list's pop-up: the list's settings over its column header, the commands over its rows.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("AddCSVPopupMenu"));
    // Adds one command to the pop-up and returns its action. A null Slot leaves the item
    // unconnected, which is how the two cancel items do nothing but let the menu close.
    const auto item = [this](const char* Name, const QString& Caption, std::function<void()> Slot) {
        QAction* a = PopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        // The menu's own handling ends before a command that opens a dialog.
        if (Slot) connect(a, &QAction::triggered, this, [this, Slot] { QTimer::singleShot(0, this, Slot); });
        return a;
    };
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), nullptr);
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"), [this] {
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(AddCSVListView);
    });
    item("FontPopItem", QStringLiteral("フォント設定(&H)"), [this] { ShowSetControlFont(); });
    item("Help_M1_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60914210); });
    M1_EndPopItem = PopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"), nullptr);
    item("SetPopItem", QStringLiteral("設定(&Y)"), [this] { SetBtnClick(); });
    QAction* change = item("ChangePopItem", QStringLiteral("変更(&H)"), [this] { Change(); });
    QAction* select = item("SelectPopItem", QStringLiteral("選択(&B)"), [this] { CheckAll_AddCSVList(); });
    item("ExecPopItem", QStringLiteral("実行(&U)"), [this] { ExecBtnClick(); });
    // Goes through the button so that CSV_InsertResult is cleared before the window closes, as
    // with a direct click.
    item("ClosePopItem", QStringLiteral("閉じる(&J)"), [this] { CloseBtn->click(); });
    item("Help_M2_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60914220); });
    ListView_ConnectPopupMenu(AddCSVListView, PopupMenu, M1_EndPopItem);
    SetListItemsNeed({change}, lnChosen);
    SetListItemsNeed({select}, lnRows);

    connect(ReferBtn, &QPushButton::clicked, this, [this] { ShowOpenDialog(); });
    connect(FileNameListEditBtn, &QPushButton::clicked, this, [this] {
        // The name is compared before and after the list dialog, so the file is examined again
        // only when the edit left a different name in the box.
        const QString before = FileNameComboBox->currentText();
        EditComboBoxHistory(ltCSV_Ins_FileName, FileNameListEditBtn, FileNameComboBox, this,
                            QStringLiteral("CSV_Ins_FileNameComboBox.cbl"));
        if (FileNameComboBox->currentText() != before) CalcCharCode(false);
    });
    connect(ViewFileBtn, &QPushButton::clicked, this, [this] { ViewFileBtnClick(); });
    connect(GetCharCodeBtn, &QPushButton::clicked, this, [this] { CalcCharCode(true); });
    // The activated signal comes from a user's choice and not from setCurrentIndex, so the
    // selection made inside CalcCharCode does not run this slot and leaves UseCharCode as
    // detected.
    connect(CharCodeComboBox, &QComboBox::activated, this,
            [this](int Index) { UseCharCode = GetCharCodeFromIndex(Index, true); });
    // Choosing a name from the list takes its encoding; typing does not.
    connect(FileNameComboBox, &QComboBox::activated, this, [this] { CalcCharCode(false); });
    connect(DelimiterBtn, &QPushButton::clicked, this, [this] { DelimiterBtnClick(); });
    connect(SetBtn, &QPushButton::clicked, this, [this] { SetBtnClick(); });
    connect(SelectBtn, &QPushButton::clicked, this, [this] { CheckAll_AddCSVList(); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { Change(); });
    connect(ExecBtn, &QPushButton::clicked, this, [this] { ExecBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        CSV_InsertResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60914000); });
    // Connected before RegisRead runs below, so restoring a stored tick also passes through here
    // and changes the caption from its initial "挿入" to "追加".
    connect(DoAddCheck, &QCheckBox::toggled, this, [this](bool On) {
        TempCaption = QStringLiteral("CSVファイル編集：") + AddWord(On);
        setWindowTitle(GetCaption(TempCaption));
    });
    connect(AddCSVListView, &QTreeWidget::itemDoubleClicked, this, [this] { Change(); });
    // Keyboard route to the same two actions as the buttons: Enter edits the example of the
    // current row, Insert fetches a new sample line.
    AddCSVListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            Change();
            Key = 0;
        } else if (Key == Qt::Key_Insert) {
            SetBtnClick();
            Key = 0;
        }
    };
    SetSelfRegPath(QStringLiteral("CSV_Insert"));
    ReportErrors(kUnit, "FormCreate", this, [&] {
        // The history is loaded before RegisRead, which sets the edit text afterwards; the stored
        // file name is therefore the one that remains in the box.
        LoadTextComboBox(FileNameComboBox, HistoryFile());
        RegisRead();
    });
}

TCSV_InsertForm::~TCSV_InsertForm() = default;

// The list-edit button's handler in the constructor passes the same file name as a literal, so the
// two must be changed together or the dialog and this window would work on different histories.
QString TCSV_InsertForm::HistoryFile() {
    return QDir(GetComboBoxListDir()).filePath(QStringLiteral("CSV_Ins_FileNameComboBox.cbl"));
}

// Replaces the list with the fields of Line, each ticked and numbered from 1. Positions are
// 1-based and end is where the delimiter or line end stands, so the text is the end - start
// characters from start. For "a,b" plus the final CR the length is 4: the first pass has start 1,
// end 2 and gives "a"; the second has start 3, end 4, gives "b" and stops because end has reached
// the length. With "a," the second pass has start 3, end 3 and yields an empty last field.
void TCSV_InsertForm::SetFields(const QString& Line) {
    QString line = Line;
    // The viewer hands the line back with its line-end code as the last character; a line without
    // one (the file's last) keeps all of its text.
    if (!line.isEmpty() && (line.back() == u'\r' || line.back() == u'\n' || line.back() == u'\x7f'))
        line.back() = u'\r';
    else
        line += u'\r';
    AddCSVListView->clear();
    // The pointer refers to the buffer of the local string, so that string must not be modified
    // until the loop is done.
    const auto* s = reinterpret_cast<const char16_t*>(line.utf16());
    const int32_t len = int32_t(line.size());
    int32_t start = 1, number = 0;
    while (start <= len) {
        bool quoted = false, crlf = false;
        int32_t fieldStart = 0, fieldEnd = 0;
        const int32_t end = GetWideLineEnd_Delimiter_Pos_DblQuart(s, start, len, -1, char16_t(UseDelimiter),
                                                                  quoted, crlf, fieldStart, fieldEnd);
        QString text = line.mid(start - 1, end - start);
        // A surrogate pair is not split: when unit 128 is the first half of a pair, the text is
        // cut to 127 units, otherwise to 128. Only the example shown is shortened, the field
        // number is unaffected.
        if (text.size() > kExampleLength)
            text.truncate(text[kExampleLength - 1].isHighSurrogate() ? kExampleLength - 1 : kExampleLength);
        auto* item = new QTreeWidgetItem(QStringList{QString::number(++number), text});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        AddCSVListView->addTopLevelItem(item);
        if (end >= len) break;
        start = end + 1;
    }
    // Gives the list a current row, which Change needs before it can edit anything.
    if (AddCSVListView->Count() > 0) AddCSVListView->SetItemIndex(0);
}

// Detects the encoding of the named file and puts it in UseCharCode and in the text of item 0.
// Report decides whether a missing name or file is announced and whether GetCharCode receives this
// window. On a missing file or a failed detection it returns early, with UseCharCode, the box and
// InitItemIndex untouched, so a caller that wants to notice failure sets ccNone first, as
// showEvent does.
void TCSV_InsertForm::CalcCharCode(bool Report) {
    ReportErrors(kUnit, "CalcCharCode", this, [&] {
        const QString name = FileNameComboBox->currentText();
        if (name.isEmpty() || !QFileInfo(name).isFile()) {
            if (Report)
                MessageDlgCenterPos(name.isEmpty() ? QStringLiteral("ファイル名が指定されていません。")
                                                   : GetMsg_Dir_FileName(name) +
                                                         QStringLiteral("\r\nは外部ファイルが存在しません。"),
                                    mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        TCharacterCodeType code = ccNone;
        if (!GetCharCode(name, code, Report ? this : nullptr) || code == ccNone) return;
        UseCharCode = code;
        QString display;
        GetCharCodeName(code, false, display);
        CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + display);
        const bool stored = InitItemIndex > 0 && GetCharCodeFromIndex(InitItemIndex, true) != code;
        CharCodeComboBox->setCurrentIndex(stored ? InitItemIndex : 0);
        // The index read from the registry counts for one successful detection. Cleared here, it
        // lets later detections put the box back on item 0.
        InitItemIndex = 0;
    });
}

// Reads the delimiter from the label's text. The work is done on a copy, so a refusal leaves
// UseDelimiter as it was; callers stop on false.
bool TCSV_InsertForm::ReadDelimiter() {
    uint8_t d = UseDelimiter;
    if (!GetUseDelimiter(d, DelimiterLabel->text(), this)) return false;
    UseDelimiter = d;
    return true;
}

// Fetches a sample line through the viewer and fills the list from it. The delimiter is checked
// before the viewer opens because SetFields splits with it. When no encoding is known yet, a
// silent detection is tried, and if that fails too the viewer gets ccAuto.
void TCSV_InsertForm::SetBtnClick() {
    ReportErrors(kUnit, "SetBtnClick", this, [&] {
        const QString name = FileNameComboBox->currentText();
        if (IsFileNameNothing(name, MirezaDatas().DoBeeping, this)) return;
        if (!ReadDelimiter()) return;
        if (UseCharCode == ccNone) CalcCharCode(false);
        QString line;
        ViewFile(name, UseCharCode == ccNone ? ccAuto : UseCharCode, -1, 0, 3, 1, this, line);
        // An empty result keeps the present rows, including ticks and edited examples.
        if (!line.isEmpty()) SetFields(line);
    });
}

// Opens the same viewer just for looking: the line it may return is dropped and the list stays as
// it is.
void TCSV_InsertForm::ViewFileBtnClick() {
    const QString name = FileNameComboBox->currentText();
    if (IsFileNameNothing(name, MirezaDatas().DoBeeping, this)) return;
    QString line;
    ViewFile(name, UseCharCode == ccNone ? ccAuto : UseCharCode, -1, 0, 3, 0, this, line);
}

// Chooses the input file, starting from the folder, extension and filter kept in the registry.
// Cancelling, or choosing a file that CanOpenFile_Msg refuses, returns before anything is stored
// or the name box changes.
void TCSV_InsertForm::ShowOpenDialog() {
    ReportErrors(kUnit, "ShowOpenDialog", this, [&] {
        const QString key = QStringLiteral("CSV_Insert\\");
        QString dir, ext, filterText;
        int32_t filterIndex = 1;
        ReadReg_Dialog(key, dir, ext, filterText, filterIndex);
        // A stored folder may have been removed or renamed since, so it is used only while it
        // still exists.
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".txt");
        // Accepts a stored extension with or without its dot: "csv" becomes ".csv", and the
        // pattern built from it below is "*.csv".
        if (!ext.startsWith(u'.')) ext.prepend(u'.');
        const QString filter = CommonOptionDatas().OpenFileTypeFilter;
        const QStringList entries = FileDialogFilters(filter, true);
        // Filter indexes count from 1, while the entries list counts from 0; hence the fallback to
        // 1 here and the index - 1 when the entry is selected.
        int32_t index = IndexOfFilter(filter, QStringLiteral("*") + ext);
        if (index <= 0) index = 1;
        QFileDialog dialog(
            this, GetCaption(QStringLiteral("CSVファイルを") + AddWord(DoAddCheck->isChecked())), dir);
        dialog.setObjectName(QStringLiteral("OpenDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setNameFilters(entries);
        dialog.selectNameFilter(entries.value(index - 1));
        dialog.selectFile(QStringLiteral("*") + ext);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        QString chosen = dialog.selectedFiles().first(), target;
        // A link is replaced by its target before the check and the storing, so the folder
        // remembered and the name put in the box are those of the target.
        FileName_CheckLink(chosen, target);
        if (!target.isEmpty()) chosen = target;
        if (!CanOpenFile_Msg(chosen, true, this)) return;
        // The inverse of the step above: an entry at position 2 is stored as 3, and one not found
        // gives -1 + 1 = 0, which is raised to 1.
        const int32_t chosenIndex =
            std::max<int32_t>(1, int32_t(entries.indexOf(dialog.selectedNameFilter())) + 1);
        QString description;
        GetFilterFromFilterIndex(filter, chosenIndex, description);
        const QFileInfo info(chosen);
        WriteReg_Dialog(key, info.absolutePath(), info.suffix().isEmpty() ? ext : u'.' + info.suffix(),
                        description, chosenIndex);
        if (TEditorMainForm* main = EditorMainForm()) main->RegisWrite_OpenDir(chosen);
        // Setting the text in code does not emit activated, so the detection has to be called
        // explicitly at the end.
        FileNameComboBox->setEditText(chosen);
        SetTextComboBox(FileNameComboBox, true);
        CalcCharCode(true);
    });
}

// The dialog's shared data must name this window and its show type before GetDelimiter is called.
// The label is refreshed afterwards because ReadDelimiter later takes the value from its text.
void TCSV_InsertForm::DelimiterBtnClick() {
    ReportErrors(kUnit, "SetUseDelimiter", this, [&] {
        CSV_DelimiterDatas().TempCSV_DelimiterShowType = csvdsCSV_Insert;
        CSV_DelimiterDatas().TempStandardForm = this;
        UseDelimiter = GetDelimiter(UseDelimiter, this);
        DelimiterLabel->setText(DelimiterText(UseDelimiter));
    });
}

// Edits the example text of the current row in the list; the input file is not touched. The new
// text is what ExecBtnClick sends as FieldData. Without a current row nothing happens, and an
// empty answer keeps the old text.
void TCSV_InsertForm::Change() {
    ReportErrors(kUnit, "Change", this, [&] {
        const int row = AddCSVListView->ItemIndex();
        if (row < 0) return;
        bool ok = false;
        QString text;
        GetText(QStringLiteral("項目データ例変更"), AddCSVListView->Item(row)->text(1), ok, 0, this, text);
        if (ok && !text.isEmpty()) AddCSVListView->Item(row)->setText(1, text);
    });
}

// Flips one flag and gives its value to every row, without looking at the ticks the rows had
// before.
void TCSV_InsertForm::CheckAll_AddCSVList() {
    ReportErrors(kUnit, "CheckAll_AddCSVList", this, [&] {
        Checking = !Checking;
        for (int i = 0; i < AddCSVListView->Count(); ++i)
            AddCSVListView->Item(i)->setCheckState(0, Checking ? Qt::Checked : Qt::Unchecked);
    });
}

// Sends the ticked fields to the edit window. The delimiter is checked first, then the history and
// settings are stored, so these are kept even if the user answers No below or no row is ticked.
// The window stays open afterwards, ready for another insertion.
void TCSV_InsertForm::ExecBtnClick() {
    ReportErrors(kUnit, "ExecBtnClick", this, [&] {
        if (!ReadDelimiter()) return;
        CSV_InsertResult = true;
        SetTextComboBox(FileNameComboBox, true);
        RegisWrite();
        const bool add = DoAddCheck->isChecked();
        // The fields land in a list the user cannot see while that window is minimised. It is
        // therefore restored, given a second to appear, and the user confirms before anything is
        // added.
        if (DialogParent && DialogParent->isMinimized()) {
            DialogParent->showNormal();
            Delay(1000);
            if (MessageDlgCenterPos(QStringLiteral("追加を実行しますか？"), mtConfirmation, mbYesNo, mbYes,
                                    this) != mrYes)
                return;
            activateWindow();
        }
        std::vector<TAddCSVFieldInfo> fields;
        for (int i = 0; i < AddCSVListView->Count(); ++i)
            if (AddCSVListView->Item(i)->checkState(0) == Qt::Checked)
                fields.push_back({i + 1, AddCSVListView->Item(i)->text(1)});
        if (fields.empty()) {
            MessageDlgCenterPos(AddWord(add) + QStringLiteral("データが一つも選択されていません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        if (DialogParent)
            DialogParent->InsertCSVDatas(FileNameComboBox->currentText(), UseCharCode, UseDelimiter, &fields,
                                         add);
    });
}

// Loads what RegisWrite and RegisWriteClose stored. The delimiter label and list font are set
// before the key is opened, so they hold sensible values when there is no registry or no key yet.
void TCSV_InsertForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    DelimiterLabel->setText(DelimiterText(UseDelimiter));
    AddCSVListView->setFont(QFont(kListFontName, kListFontSize));
    if (!reg || !reg->OpenKey(SelfRegPath_Common, false)) return;
    QString name;
    StringNameRead(QStringLiteral("FileName"), QString(), name);
    FileNameComboBox->setEditText(name);
    // Kept aside and not applied to the box here; CalcCharCode looks at it at the next successful
    // detection.
    InitItemIndex = IntegerRead(QStringLiteral("CharCode"), 0);
    UseDelimiter = uint8_t(IntegerRead(QStringLiteral("UseDelimiter"), 44));
    DelimiterLabel->setText(DelimiterText(UseDelimiter));
    DoAddCheck->setChecked(BoolRead(QStringLiteral("DoAdd"), false));
    const int32_t count = std::max(0, IntegerRead(QStringLiteral("AddCSVListCount"), 0));
    AddCSVListView->clear();
    // The count comes from outside the program, so a negative one was raised to 0 and the loop
    // ends at 100000 rows at the latest.
    for (int32_t n = 1; n <= count && n <= 100000; ++n) {
        QString text;
        StringNameRead(QString::number(n) + QStringLiteral("FieldData"), QString(), text);
        auto* item = new QTreeWidgetItem(QStringList{QString::number(n), text});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(
            0, BoolRead(QString::number(n) + QStringLiteral("Checked"), true) ? Qt::Checked : Qt::Unchecked);
        AddCSVListView->addTopLevelItem(item);
    }
    AddCSVListView->setColumnWidth(0, IntegerRead(QStringLiteral("ColWidth0"), 60));
    AddCSVListView->setColumnWidth(1, IntegerRead(QStringLiteral("ColWidth1"), 500));
    QString fontName;
    StringNameRead(QStringLiteral("FontName"), kListFontName, fontName);
    const int32_t fontSize = IntegerRead(QStringLiteral("FontSize"), kListFontSize);
    // Sizes from 1 to 199 are accepted; anything else, such as 0 or the -1 that pointSize gives
    // for a font set in pixels, becomes 10.
    AddCSVListView->setFont(QFont(fontName.isEmpty() ? kListFontName : fontName,
                                  fontSize > 0 && fontSize < 200 ? fontSize : kListFontSize));
    reg->CloseKey();
}

// Stores the job part of the settings. The whole key is deleted first: rows are stored under
// numbered names, so after a run with five rows one with three would otherwise leave the fourth
// and fifth behind. The deletion also removes the values of RegisWriteClose, which are written
// again when the window closes.
void TCSV_InsertForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    reg->DeleteKey(SelfRegPath_Common);
    if (!reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteString(QStringLiteral("FileName"), FileNameComboBox->currentText());
    reg->WriteInteger(QStringLiteral("CharCode"), CharCodeComboBox->currentIndex());
    reg->WriteInteger(QStringLiteral("UseDelimiter"), UseDelimiter);
    reg->WriteInteger(QStringLiteral("AddCSVListCount"), AddCSVListView->Count());
    for (int i = 0; i < AddCSVListView->Count(); ++i) {
        reg->WriteString(QString::number(i + 1) + QStringLiteral("FieldData"),
                         AddCSVListView->Item(i)->text(1));
        reg->WriteBool(QString::number(i + 1) + QStringLiteral("Checked"),
                       AddCSVListView->Item(i)->checkState(0) == Qt::Checked);
    }
    reg->CloseKey();
}

// Stores the layout part and the append tick. It opens the key without deleting it, so the rows
// and file name from the last RegisWrite survive; edits made after that run are not stored here.
void TCSV_InsertForm::RegisWriteClose() {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(SelfRegPath_Common, true)) return;
    reg->WriteBool(QStringLiteral("DoAdd"), DoAddCheck->isChecked());
    reg->WriteInteger(QStringLiteral("ColWidth0"), AddCSVListView->columnWidth(0));
    reg->WriteInteger(QStringLiteral("ColWidth1"), AddCSVListView->columnWidth(1));
    reg->WriteString(QStringLiteral("FontName"), AddCSVListView->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), AddCSVListView->font().pointSize());
    reg->CloseKey();
}

// Opens the shared font dialog for the field list. Its data has to name this window before the
// call, and closeEvent later recognises the dialog by the list it works on.
void TCSV_InsertForm::ShowSetControlFont() {
    ReportErrors(kUnit, "ShowSetControlFont", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        ControlFontDatas().TempControlFontShowType = cfsCSV_Insert;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, QStringLiteral("AddCSV"), nullptr, AddCSVListView, AddCSVListView,
                                     QStringLiteral("AddCSV"));
    });
}

// Applies the change in size to the controls. Growing from 500 x 300 to 560 x 340 gives dx 60 and
// dy 40: the list goes from 388 x 154 to 448 x 194, the file box from 362 to 422 wide, and the
// buttons move 60 to the right at the same height.
void TCSV_InsertForm::resizeEvent(QResizeEvent* Event) {
    TDlgForm::resizeEvent(Event);
    // The file box and the field list follow the window's size; the buttons beside them keep to the
    // right edge (the sizes it takes while it is being shown and fitted to its texts are its own).
    if (!FollowsSize || !Event->oldSize().isValid()) return;
    const int dx = Event->size().width() - Event->oldSize().width();
    const int dy = Event->size().height() - Event->oldSize().height();
    if (dx == 0 && dy == 0) return;
    FileNameComboBox->resize(FileNameComboBox->width() + dx, FileNameComboBox->height());
    AddCSVListView->resize(AddCSVListView->width() + dx, AddCSVListView->height() + dy);
    for (QWidget* w : std::initializer_list<QWidget*>{FileNameListEditBtn, ReferBtn, GetCharCodeBtn, SelectBtn,
                                                       ChangeBtn, ExecBtn, CloseBtn, HelpBtn})
        w->move(w->x() + dx, w->y());
}

void TCSV_InsertForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; placing the window and detecting again are meant for shows by the program.
    if (Event->spontaneous()) return;
    FollowsSize = false;
    // The zero timer fires when control returns to the event loop, after the sizing done by
    // ReadPosSize in this handler. If the window has been hidden by then, the flag stays false.
    QTimer::singleShot(0, this, [this] { FollowsSize = isVisible(); });
    ReportErrors(kUnit, "FormShow", this, [&] {
        // In automatic mode the encoding is worked out afresh at each show, since the file may
        // have changed. Resetting to ccNone first makes failure visible, and item 0 then loses the
        // name of the previous encoding. An encoding picked by hand is left alone.
        if (CharCodeComboBox->currentIndex() == 0) {
            UseCharCode = ccNone;
            CalcCharCode(false);
            if (UseCharCode == ccNone) CharCodeComboBox->setItemText(0, QStringLiteral("自動判別"));
        }
        // The reference window is chosen before ReadPosSize: the edit window while it is visible,
        // otherwise the parent widget.
        StandardForm = DialogParent && DialogParent->isVisible() ? static_cast<QWidget*>(DialogParent.data())
                                                                 : parentWidget();
        // Placed at each show from its reference, which may have moved since it was last closed.
        ReadPosSize(QString(), 500, 300, false, false);
        Opened = true;
        setWindowTitle(GetCaption(TempCaption));
        AddCSVListView->setFocus();
    });
}

// Saves the history, layout and position. The base class handler stands outside the lambda, so an
// early end of the saving block does not skip it.
void TCSV_InsertForm::closeEvent(QCloseEvent* Event) {
    ReportErrors(kUnit, "FormClose", this, [&] {
        // The font dialog works on this list: it goes with it.
        if (TControlFontForm* d = ControlFontDatas().ControlFontForm;
            d && d->ObjectListView == AddCSVListView)
            d->close();
        SaveTextComboBox(FileNameComboBox, HistoryFile());
        RegisWriteClose();
        WritePosSize(QString());
    });
    TDlgForm::closeEvent(Event);
}

void TCSV_InsertForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The event type is tested before the cast below, which is valid for window state changes
    // only. What remains is a change into a state that is not minimised; if the old state was, the
    // edit window is brought back along with this one.
    if (Event->type() != QEvent::WindowStateChange || isMinimized()) return;
    if ((static_cast<QWindowStateChangeEvent*>(Event)->oldState() & Qt::WindowMinimized) && DialogParent)
        DialogParent->RestoreBeforeDialog(this);
}

void TCSV_InsertForm::keyPressEvent(QKeyEvent* Event) {
    // In an editable combo box the focus can sit on the inner line edit, so descendants of the box
    // count as well as the box itself.
    const bool inName = FileNameComboBox->isAncestorOf(focusWidget()) || focusWidget() == FileNameComboBox;
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60914000);
        return;
    }
    // While the file name has the focus, F2 and Enter run the insertion and F3 detects the
    // encoding without messages, which serves a typed name because typing alone triggers no
    // detection. Elsewhere these keys go to the base class.
    if (inName &&
        (Event->key() == Qt::Key_F2 || Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)) {
        ExecBtnClick();
        return;
    }
    if (inName && Event->key() == Qt::Key_F3) {
        CalcCharCode(false);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
