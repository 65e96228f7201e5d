// The file page of the text-processing dialog: the list of input files and its commands, dropped
// files, the list file and the file section of the settings files.
#include "TextProcessingF.h"

#include "TP_SetFileF.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidgetItem>

#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "documents/FileViewerF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Open.h"
#include "settings/ControlFontF.h"
#include "settings/OtherFileNameOptionF.h"
#include "shell/Mireza_SmallDialogs.h"

namespace {

// Names the unit in the calls to ReportErrors, where it stands beside the name of the method that
// runs. The commands below pass their bodies to ReportErrors as lambdas, so a return inside such a
// body leaves only the lambda. That is why the reading and writing methods carry their result out
// in a local done flag.
constexpr const char* kUnit = "TextProcessingF";
const QString kFileSection = QStringLiteral("TP_File_Info");

// The columns: the caption "No", then the six sub-items.
enum : int { colNo, colInput, colOutput, colCode, colSize, colLines, colTime };

// Sets the object name and hands the same pointer back with its own type, so a widget can be
// created, named and stored in its member in one expression.
template <class T> T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
}

// Push buttons inside a QDialog are auto-default, so Enter could press one of them while another
// control has the focus. Turning that off keeps Enter free for the list, where
// FilesListViewKeyDown uses it to open the viewer.
QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W,
                    int H = 24) {
    auto* b = Named(new QPushButton(Caption, Parent), Name);
    b->setAutoDefault(false);
    b->setGeometry(X, Y, W, H);
    return b;
}

// One file as the same file: equal names, or one file reached by two names.
bool SameFile(const QString& A, const QString& B) {
    if (A == B) return true;
    if (A.isEmpty() || B.isEmpty()) return false;
    const QFileInfo a(A), b(B);
    // canonicalFilePath returns an empty string for a file that does not exist, so without this
    // test two different missing files would compare as the same one. Callers that must also match
    // names of files not yet written add their own comparison of the text.
    if (!a.exists() || !b.exists()) return false;
    return a.canonicalFilePath() == b.canonicalFilePath();
}

// The result is both the cell text and the value stored in the list and settings files. ccAuto has
// a fixed text here, and ShowTP_SetFileForm compares the cell with that same text to get ccAuto
// back, so the two literals must stay equal.
QString CodeName(TCharacterCodeType Code) {
    if (Code == ccAuto) return QStringLiteral("自動選択");
    QString name;
    GetCharCodeName(Code, false, name);
    return name;
}

// Rounds up to whole kilobytes before the thousands format is applied: 0 bytes gives 0, 1 byte
// gives (1 + 1023) / 1024 = 1, 1024 bytes still give 1 and 1025 give 2. A file with content
// therefore never shows as 0 KB.
QString KBText(int64_t Size) {
    QString s;
    ThousandFormat(static_cast<long double>((Size + 1023) / 1024), s);
    return s + QStringLiteral(" KB");
}

// Shared by both readers for a row count that cannot fit the section. The file name comes first,
// so the user can tell which file is meant.
QString DamagedMessage(const QString& FileName) {
    return GetMsg_Dir_FileName(FileName) +
           QStringLiteral("\r\n\r\nファイルリストの行数が正しくありません。\r\nファイルが壊れています。");
}

} // namespace

// Creates the controls of the page, wires them and builds the popup menu. TabSheet_File and
// TP_PageControl must exist beforehand, because the first is the parent of the controls and the
// second is connected to here. The positions are starting values; a resize of the page reaches
// LayoutFilePage through the event filter.
void TTextProcessingForm::BuildFilePage() {
    QWidget* p = TabSheet_File;
    AddBtn = Button(p, "AddBtn", QStringLiteral("追 加(&U)"), 8, 8, 80);
    ChangeBtn = Button(p, "ChangeBtn", QStringLiteral("変 更(&C)"), 92, 8, 80);
    DeleteBtn = Button(p, "DeleteBtn", QStringLiteral("削 除(Del)"), 176, 8, 80);
    UpBtn = Button(p, "UpBtn", QStringLiteral("Up(&I)"), 260, 8, 50);
    DownBtn = Button(p, "DownBtn", QStringLiteral("Dn(&K)"), 314, 8, 50);
    ViewFileBtn = Button(p, "ViewFileBtn", QStringLiteral("ファイルを見る(F8)"), 368, 8, 120);
    FileChangeBtn = Button(p, "FileChangeBtn", QStringLiteral("単一ファイル(F5)"), 492, 8, 120);
    ReadFileBtn = Button(p, "ReadFileBtn", QStringLiteral("読み込み(&F)"), 616, 8, 80);
    WriteFileBtn = Button(p, "WriteFileBtn", QStringLiteral("保存(&G)"), 700, 8, 70);

    FilesListView = Named(new TM_ListView(p), "FilesListView");
    TM_ListView* v = FilesListView;
    v->setColumnCount(7);
    v->setHeaderLabels({QStringLiteral("No"), QStringLiteral("対象ファイル"), QStringLiteral("出力ファイル"),
                        QStringLiteral("文字コード"), QStringLiteral("ファイルサイズ"),
                        QStringLiteral("行数"), QStringLiteral("計算日時")});
    // One width for each of the seven columns, in the order of the column enum. A new column needs
    // a new entry here, a header label, and changes to the column count and the loop limit.
    const int widths[] = {30, 300, 300, 100, 100, 120, 100};
    for (int i = 0; i < 7; ++i)
        v->setColumnWidth(i, widths[i]);
    v->headerItem()->setTextAlignment(colSize, Qt::AlignRight | Qt::AlignVCenter);
    v->headerItem()->setTextAlignment(colLines, Qt::AlignRight | Qt::AlignVCenter);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setRootIsDecorated(false);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The order of the rows carries meaning: it gives the numbers in the first column and, in
    // single-file mode, decides which row holds the output name. Sorting by a column would move
    // rows without Renumber and without moving that name, so both ways to sort are off.
    v->setSortingEnabled(false);
    v->SetCanSortOnColClick(false);
    v->setDragDropMode(QAbstractItemView::DragDrop);
    v->setDragEnabled(true);
    v->setAcceptDrops(true);
    v->viewport()->setAcceptDrops(true);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    v->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sits on two objects because the events arrive at different ones: key presses go
    // to the list itself, while drag and drop events go to its viewport.
    v->installEventFilter(this);
    v->viewport()->installEventFilter(this);
    v->setGeometry(8, 40, 760, 150);

    MethodStaticText = Named(new QLabel(QStringLiteral("処理方法(&M)："), p), "MethodStaticText");
    MethodStaticText->setGeometry(12, 200, 80, 22);
    MethodComboBox = Named(new TM_ComboBox(p, false, true), "MethodComboBox");
    // The position stands for a power of two: index 0 is a single pass, index 1 is 2 parts, index
    // 3 is 8 and index 13 is 8192. The index, not the text, is what the settings file keeps, so
    // inserting an entry in the middle would change the meaning of stored settings.
    MethodComboBox->addItems(
        {QStringLiteral("　単一処理"), QStringLiteral("　　2 分割"), QStringLiteral("　　4 分割"),
         QStringLiteral("　　8 分割"), QStringLiteral("　 16 分割"), QStringLiteral("　 32 分割"),
         QStringLiteral("　 64 分割"), QStringLiteral("　128 分割"), QStringLiteral("　256 分割"),
         QStringLiteral("　512 分割"), QStringLiteral(" 1024 分割"), QStringLiteral(" 2048 分割"),
         QStringLiteral(" 4096 分割"), QStringLiteral(" 8192 分割")});
    MethodComboBox->setGeometry(95, 198, 120, 24);
    CalcFileSizeBtn = Button(p, "CalcFileSizeBtn", QStringLiteral("← 計算(&V)"), 225, 198, 80);
    UseDivide2Check = Named(new QCheckBox(QStringLiteral("２次分割有効(&B)"), p), "UseDivide2Check");
    UseDivide2Check->setGeometry(95, 228, 120, 22);
    Divide2StaticText = Named(new QLabel(QStringLiteral("２次分割："), p), "Divide2StaticText");
    Divide2StaticText->setGeometry(220, 228, 70, 22);
    Divide2ComboBox = Named(new TM_ComboBox(p, false, false), "Divide2ComboBox");
    // Copies entries 1 to 13 and leaves out the single pass, so the indexes are shifted by one
    // against MethodComboBox: index 0 here means 2 parts and index 12 means 8192.
    for (int j = 0; j < 13; ++j)
        Divide2ComboBox->addItem(MethodComboBox->itemText(j + 1));
    Divide2ComboBox->setGeometry(295, 226, 110, 24);
    CheckDivideN_Btn = Button(p, "CheckDivideN_Btn", QStringLiteral("分割数チェック(&M)"), 415, 226, 120);
    connect(CheckDivideN_Btn, &QPushButton::clicked, this, [this] { CheckDivideN_BtnClick(); });
    // This label starts at the same place as MethodStaticText, and its combo box overlaps
    // MethodComboBox. The two sets of controls can therefore only be used one at a time.
    ChangeCharCodeStaticText =
        Named(new QLabel(QStringLiteral("変換文字コード(&M)："), p), "ChangeCharCodeStaticText");
    ChangeCharCodeStaticText->setGeometry(12, 200, 130, 22);
    ChangeCharCodeComboBox = Named(new TM_ComboBox(p, false, false), "ChangeCharCodeComboBox");
    // The settings file stores the index into this list, so the order of the entries is part of
    // the stored format.
    ChangeCharCodeComboBox->addItems({QStringLiteral("Shift_JIS"), QStringLiteral("JIS"),
                                      QStringLiteral("EUC-JP"), QStringLiteral("UTF-16LE"),
                                      QStringLiteral("UTF-16LE（BOM）"), QStringLiteral("UTF-16BE"),
                                      QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),
                                      QStringLiteral("UTF-8（BOM）"), QStringLiteral("UTF-7")});
    ChangeCharCodeComboBox->setGeometry(147, 198, 150, 24);
    DelimiterALabel = Named(new QLabel(p), "DelimiterALabel");
    DelimiterALabel->setGeometry(560, 200, 120, 22);
    FieldIndexLabel = Named(new QLabel(p), "FieldIndexLabel");
    FieldIndexLabel->setGeometry(560, 228, 120, 22);
    p->installEventFilter(this);
    // Plain labels have no click signal. The event filter catches the mouse release on these two
    // and turns it into a jump to the CSV page; the hand cursor shows that they can be clicked.
    for (QLabel* l : {DelimiterALabel, FieldIndexLabel}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        SetLabelButtonLooks(l, TLabelButtonKind::lbPlain);
    }

    connect(AddBtn, &QPushButton::clicked, this, [this] { Add(); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { Change(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Delete(); });
    connect(UpBtn, &QPushButton::clicked, this, [this] { Up(); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { Down(); });
    connect(ViewFileBtn, &QPushButton::clicked, this, [this] { ViewFile_ItemIndex(); });
    connect(FileChangeBtn, &QPushButton::clicked, this, [this] { FileChangeBtnClick(); });
    connect(ReadFileBtn, &QPushButton::clicked, this, [this] { ReadFilesListInfo(); });
    connect(WriteFileBtn, &QPushButton::clicked, this, [this] { WriteFilesListInfo(); });
    connect(CalcFileSizeBtn, &QPushButton::clicked, this, [this] { CalcFileSizeBtnClick(); });
    // Connected only after the boxes are filled. Adding the first entry to an empty combo box
    // changes its current index, which would otherwise run SetTitle while the page is still being
    // built.
    connect(MethodComboBox, &QComboBox::currentIndexChanged, this, [this] { SetTitle(); });
    connect(Divide2ComboBox, &QComboBox::currentIndexChanged, this, [this] { SetTitle(); });
    connect(UseDivide2Check, &QCheckBox::clicked, this, [this] { SetTitle(); });
    // The field number is edited in FieldUpDown, away from this label, so the label text is
    // renewed each time the file page comes to the front.
    connect(TP_PageControl, &QTabWidget::currentChanged, this, [this] {
        if (TP_PageControl->currentWidget() == TabSheet_File)
            FieldIndexLabel->setText(QStringLiteral("項目 ： ") + QString::number(FieldUpDown->value()));
    });
    connect(v, &QTreeWidget::itemDoubleClicked, this, [this] { ViewFile_ItemIndex(); });
    // The position arrives in viewport coordinates, so it is the viewport that maps it to the
    // screen. The header maps its own positions in the same way, and the flag tells ShowFilesPopup
    // which half of the menu to show.
    connect(v, &QWidget::customContextMenuRequested, this,
            [this, v](const QPoint& pos) { ShowFilesPopup(v->viewport()->mapToGlobal(pos), false); });
    connect(v->header(), &QWidget::customContextMenuRequested, this,
            [this, v](const QPoint& pos) { ShowFilesPopup(v->header()->mapToGlobal(pos), true); });

    FilesPopupMenu = new QMenu(this);
    FilesPopupMenu->setObjectName(QStringLiteral("FilesPopupMenu"));
    // Adds one action with its object name, caption and slot, and returns it for callers that keep
    // it. The names matter: ShowFilesPopup looks up two of the actions by name and uses the result
    // without a null test, so renaming those here means renaming them there.
    const auto item = [this](const char* Name, const QString& Caption, auto Slot) {
        QAction* a = FilesPopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    item("M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"), [] {});
    item("ModifyColumnWidthPopItem", QStringLiteral("列幅調整(&M)"),
         [this] { ListView_ModifyColumnWidth(FilesListView); });
    item("FontPopItem", QStringLiteral("フォント設定(&K)"), [this] { FontPopItemClick(); });
    item("Help_M1_PopItem", QStringLiteral("ヘルプ(&O)"), [] { DoShowHelp(60909010); });
    // The border between the two halves of the menu. Actions added before it belong to the column
    // header, those added after it to the rows, so the place where a new item is added decides
    // where it appears.
    M1_EndPopItem = FilesPopupMenu->addSeparator();
    M1_EndPopItem->setObjectName(QStringLiteral("M1_EndPopItem"));
    item("AddPopItem", QStringLiteral("追加(&G)"), [this] { Add(); });
    item("ChangePopItem", QStringLiteral("変更(&V)"), [this] { Change(); });
    item("DeletePopItem", QStringLiteral("削除(&Y)"), [this] { Delete(); });
    item("DeleteSelectPopItem", QStringLiteral("選択削除(&B)"), [this] { DeleteSelect(); });
    item("SelectAllPopItem", QStringLiteral("すべて選択(&H)"), [this] { FilesListView->selectAll(); });
    FilesPopupMenu->addSeparator();
    item("ViewFilePopItem", QStringLiteral("ファイルを見る(&U)"), [this] { ViewFile_ItemIndex(); });
    // Opens the folder of the current row's input file, with a closing slash. With no current row
    // or an empty input name, dir stays empty and ViewFolder receives the empty string.
    item("ExplorerPopItem", QStringLiteral("エクスプローラ(&I)"), [this] {
        QString dir;
        if (FilesListView->ItemIndex() >= 0) {
            const QString input = FilesListView->Item(FilesListView->ItemIndex())->text(colInput);
            if (!input.isEmpty()) dir = QFileInfo(input).absolutePath() + u'/';
        }
        if (TEditorMainForm* main = EditorMainForm()) main->ViewFolder(dir);
    });
    item("ModifySelectCharCodePopItem", QStringLiteral("文字コード修正(&J)"),
         [this] { ModifySelectCharCode(); });
    item("SetOutputFilePopItem", QStringLiteral("出力ファイル設定(&N)"), [this] { SetOutputFile(); });
    item("FileChangeMenuPopItem", QStringLiteral("ファイル切替(&F)"), [this] { FileChangeBtnClick(); });
    FilesPopupMenu->addSeparator();
    item("ReadFilePopItem", QStringLiteral("読み込み(&O)"), [this] { ReadFilesListInfo(); });
    item("WriteFilePopItem", QStringLiteral("保存(&L)"), [this] { WriteFilesListInfo(); });
    // The slot is empty because the action only holds a setting: Delete and DeleteSelect read its
    // check mark to decide whether to ask first. It starts checked, so they ask by default.
    ConfirmDeletePopItem = item("ConfirmDeletePopItem", QStringLiteral("削除確認？(&P)"), [] {});
    ConfirmDeletePopItem->setCheckable(true);
    ConfirmDeletePopItem->setChecked(true);
    item("Help_M2_PopItem", QStringLiteral("ヘルプ(&M)"), [] { DoShowHelp(60909020); });
}

// One menu serves both places. Before the border after is false, so an action shows only when
// OverHeader is true; behind it after is true, so an action shows only when OverHeader is false.
// The border itself is hidden in both cases, as it would be a stray line at one end.
void TTextProcessingForm::ShowFilesPopup(const QPoint& GlobalPos, bool OverHeader) {
    bool after = false;
    for (QAction* a : FilesPopupMenu->actions()) {
        if (a == M1_EndPopItem) {
            a->setVisible(false);
            after = true;
            continue;
        }
        a->setVisible(after != OverHeader);
    }
    // Deleting the selection needs selected rows, selecting all of them any row.
    FilesPopupMenu->findChild<QAction*>(QStringLiteral("DeleteSelectPopItem"))
        ->setEnabled(!FilesListView->selectedItems().isEmpty());
    FilesPopupMenu->findChild<QAction*>(QStringLiteral("SelectAllPopItem"))
        ->setEnabled(FilesListView->Count() > 0);
    FilesPopupMenu->popup(GlobalPos);
}

void TTextProcessingForm::FontPopItemClick() {
    if (TEditorMainForm* main = EditorMainForm()) {
        // The show type and the target form are handed over through shared data, so they have to
        // be set before the font dialog is opened. ListFont goes along by address, and the list
        // takes whatever it holds afterwards.
        ControlFontDatas().TempControlFontShowType = cfsTextProcessing;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, QStringLiteral("テキスト処理ファイル"), &ListFont, FilesListView,
                                     FilesListView, QStringLiteral("TextProcessing"));
        FilesListView->setFont(ListFont);
    }
}

// ---------------------------------------------------------------- rows

void TTextProcessingForm::Renumber() {
    // Rewrites the first column as 1, 2, 3 and so on from the present order. Needed after each
    // step that removes or moves rows, since the numbers are plain text and do not follow by
    // themselves.
    for (int i = 0; i < FilesListView->Count(); ++i)
        FilesListView->Item(i)->setText(colNo, QString::number(i + 1));
}

// Returns true when there is no current row, after telling the user so. Callers leave at once on
// true and may then use ItemIndex without testing it again.
bool TTextProcessingForm::NoCurrentRow() {
    if (FilesListView->ItemIndex() >= 0) return false;
    MessageDlgCenterPos(QStringLiteral("ファイルリストで対象となる行が選択されていません。"), mtInformation,
                        mbOKOnly, mbOK, this);
    return true;
}

// Fills a row for a new file. Size, line count and time are blanked because they would describe
// another file; the loop relies on those three columns standing next to each other in the enum.
// The number column is left to the caller.
void TTextProcessingForm::SetFileInfo_ListView(QTreeWidgetItem* Row, const QString& Input,
                                               TCharacterCodeType Code, const QString& Output) {
    Row->setText(colInput, Input);
    Row->setText(colOutput, Output);
    Row->setText(colCode, CodeName(Code));
    for (int c = colSize; c <= colTime; ++c)
        Row->setText(c, QString());
    Row->setTextAlignment(colSize, Qt::AlignRight | Qt::AlignVCenter);
    Row->setTextAlignment(colLines, Qt::AlignRight | Qt::AlignVCenter);
}

// Appends a row and makes it the only selected and current one, which ShowTP_SetFileForm relies on
// when it then works out the size of the current row. In single-file mode there is one output for
// the whole list and it stands in the first row, so later rows get an empty output whatever was
// passed in.
void TTextProcessingForm::AddFile_ListView(const QString& Input, const QString& Output,
                                           TCharacterCodeType Code) {
    // Has to be read before the row is added, since afterwards the count is never zero and the
    // first row would lose its output name in single-file mode.
    const bool hadRows = FilesListView->Count() > 0;
    auto* row = new QTreeWidgetItem();
    row->setText(colNo, QString::number(FilesListView->Count() + 1));
    FilesListView->addTopLevelItem(row);
    SetFileInfo_ListView(row, Input, Code, IsSingleFile && hadRows ? QString() : Output);
    FilesListView->ClearSelect();
    FilesListView->ItemIndex_Power(FilesListView->Count() - 1);
}

// Rewrites the current row in place and does nothing when there is none. In single-file mode an
// output given for a row other than the first is dropped, as in AddFile_ListView.
void TTextProcessingForm::ChangeFile_ListView(const QString& Input, const QString& Output,
                                              TCharacterCodeType Code) {
    const int at = FilesListView->ItemIndex();
    if (at < 0) return;
    QTreeWidgetItem* row = FilesListView->Item(at);
    const QString old = row->text(colInput);
    row->setText(colInput, Input);
    row->setText(colOutput, IsSingleFile && at > 0 ? QString() : Output);
    row->setText(colCode, CodeName(Code));
    // The size, line count and time stay valid as long as the row still means the same file.
    // SameFile needs existing files to match different names, so the second test adds names that
    // differ only in case: going from a.txt to A.TXT keeps the values, going to b.txt blanks them.
    if (!SameFile(old, Input) && old.compare(Input, Qt::CaseInsensitive) != 0)
        for (int c = colSize; c <= colTime; ++c)
            row->setText(c, QString());
}

// The first row's output, or an empty string for an empty list. Commands that may change which row
// comes first call this before they touch the list, and write the name back afterwards.
QString TTextProcessingForm::GetOutputFileName_Single() const {
    return FilesListView->Count() > 0 ? FilesListView->Item(0)->text(colOutput) : QString();
}

void TTextProcessingForm::Delete() {
    ReportErrors(kUnit, "Delete", this, [&] {
        if (NoCurrentRow()) return;
        if (ConfirmDeletePopItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbYes, this) !=
                mrYes)
            return;
        const int at = FilesListView->ItemIndex();
        // Read before the row goes. In single-file mode, with A (output X) above B, deleting A
        // leaves B as the first row with an empty output, so X is moved to B below. When the last
        // row is deleted there is nothing left to receive it.
        const QString output = FilesListView->Item(at)->text(colOutput);
        FilesListView->DeleteItemIndexA(at, false);
        Renumber();
        if (IsSingleFile && at == 0 && FilesListView->Count() > 0)
            FilesListView->Item(0)->setText(colOutput, output);
    });
}

void TTextProcessingForm::DeleteSelect() {
    ReportErrors(kUnit, "DeleteSelect", this, [&] {
        if (FilesListView->selectedItems().isEmpty()) return;
        // Brings the current row into view before the question is asked, so the user sees that
        // part of the list while answering.
        if (FilesListView->ItemIndex() >= 0)
            FilesListView->scrollToItem(FilesListView->Item(FilesListView->ItemIndex()));
        if (ConfirmDeletePopItem->isChecked() &&
            MessageDlgCenterPos(QStringLiteral("選択行を削除しますか？"), mtConfirmation, mbYesNo, mbYes,
                                this) != mrYes)
            return;
        // Both values must be taken before the deletion: afterwards the old first row and its
        // selection state are gone. The output is moved only if the first row was among those
        // deleted, since otherwise it is still in its place.
        const QString output = GetOutputFileName_Single();
        const bool firstGoes = FilesListView->Count() > 0 && FilesListView->Item(0)->isSelected();
        FilesListView->Delete_SelectItems(false);
        Renumber();
        if (IsSingleFile && firstGoes && FilesListView->Count() > 0)
            FilesListView->Item(0)->setText(colOutput, output);
        // Shows the notice half a second later, once this command has returned. Giving the dialog
        // as context object drops the timer if the dialog is destroyed before then.
        QTimer::singleShot(500, this, [this] { Msg_SaveFinish(QStringLiteral("選択削除"), this); });
    });
}

// Exchanges two rows and makes the moved one current, so that repeated Up or Down carries the same
// row along. Moving beyond either end is caught here and not in the callers: Up on the first row
// passes -1 and Down on the last passes the count, and both leave the list unchanged.
void TTextProcessingForm::SwapRows(int At, int Other) {
    const int count = FilesListView->Count();
    if (At < 0 || Other < 0 || At >= count || Other >= count) return;
    QString first = GetOutputFileName_Single();
    FilesListView->Exchange(At, Other);
    Renumber();
    // The output belongs to the first place and not to the file. With A (output X) above B, the
    // exchange gives B above A; then B receives X and A is blanked. Writing to rows 0 and 1 is
    // right only because Up and Down pass neighbouring rows, so a swap over a longer distance
    // would need its other index here.
    if (IsSingleFile && (At == 0 || Other == 0)) {
        FilesListView->Item(0)->setText(colOutput, first);
        FilesListView->Item(1)->setText(colOutput, QString());
    }
    FilesListView->ClearSelect();
    FilesListView->ItemIndex_Power(Other);
    FilesListView->scrollToItem(FilesListView->Item(Other));
}

void TTextProcessingForm::Up() {
    ReportErrors(kUnit, "Up", this, [&] {
        if (NoCurrentRow()) return;
        const int at = FilesListView->ItemIndex();
        SwapRows(at, at - 1);
    });
}

void TTextProcessingForm::Down() {
    ReportErrors(kUnit, "Down", this, [&] {
        if (NoCurrentRow()) return;
        const int at = FilesListView->ItemIndex();
        SwapRows(at, at + 1);
    });
}

// Finds the first row whose input (Column 0) or output (any other value) is the given file, and
// returns -1 if there is none. Cells are compared by SameFile, so another path to the same
// existing file also matches, and an empty FileName matches the first empty cell.
int32_t TTextProcessingForm::GetFilesListIndex(const QString& FileName, int Column) const {
    const int col = Column == 0 ? colInput : colOutput;
    for (int i = 0; i < FilesListView->Count(); ++i)
        if (SameFile(FilesListView->Item(i)->text(col), FileName)) return i;
    return -1;
}

void TTextProcessingForm::ViewFile_ItemIndex() {
    ReportErrors(kUnit, "ViewFile_ItemIndex", this, [&] {
        if (NoCurrentRow()) return;
        const QTreeWidgetItem* row = FilesListView->Item(FilesListView->ItemIndex());
        const QString input = row->text(colInput);
        if (input.isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("選択行にファイル名が指定されていません。"), mtInformation,
                                mbOKOnly, mbOK, this);
            return;
        }
        TCharacterCodeType code = GetCharCodeFrom(row->text(colCode));
        // When the cell's text yields no code, the viewer is opened with automatic detection.
        if (code == ccNone) code = ccAuto;
        QString line;
        // The viewer type is handed over through a shared variable, so it is set just before the
        // call and put back to vfNone after it; left set, it would still be there for a later call
        // from elsewhere.
        TempViewFileType() = vfTextProcessing_1;
        ViewFile(input, code, -1, 1, 3, 0, this, line);
        TempViewFileType() = vfNone;
    });
}

void TTextProcessingForm::ModifySelectCharCode() {
    ReportErrors(kUnit, "ModifySelectCharCode", this, [&] {
        if (FilesListView->selectedItems().isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("ファイルリストで対象となる行が選択されていません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // The choice starts from the code of the focused row, or from ccNone without one. The code
        // chosen then goes to all selected rows, and ccNone as the answer leaves them as they are.
        const int focus = FilesListView->ItemIndex_Focus();
        TCharacterCodeType code =
            focus >= 0 ? GetCharCodeFrom(FilesListView->Item(focus)->text(colCode)) : ccNone;
        code = SelectCharCode(code, this);
        if (code == ccNone) return;
        for (QTreeWidgetItem* row : FilesListView->selectedItems())
            row->setText(colCode, CodeName(code));
    });
}

// ---------------------------------------------------------------- dragging and keys

QString TTextProcessingForm::DragDrop_Before() const {
    return GetOutputFileName_Single();
}

// Gives the first row its output back after rows were dragged. With A (output X), B and C,
// dragging C to the top makes C the first row with an empty output; C then takes X, and A is
// blanked so that X is not listed twice. If the first row already has an output, nothing changes.
void TTextProcessingForm::DragDrop_After(const QString& FirstOutput) {
    if (FilesListView->Count() == 0 || FirstOutput.isEmpty()) return;
    if (!FilesListView->Item(0)->text(colOutput).isEmpty()) return;
    FilesListView->Item(0)->setText(colOutput, FirstOutput);
    // SameFile finds different names only when the files exist, and an output file may not have
    // been written yet. The comparison without case covers that situation.
    for (int i = 1; i < FilesListView->Count(); ++i)
        if (SameFile(FilesListView->Item(i)->text(colOutput), FirstOutput) ||
            FilesListView->Item(i)->text(colOutput).compare(FirstOutput, Qt::CaseInsensitive) == 0)
            FilesListView->Item(i)->setText(colOutput, QString());
}

// The order counts: the first output is remembered before the rows move, then the rows are
// numbered again and the output is put in place. The last two steps stand outside ReportErrors,
// apart from the move itself.
void TTextProcessingForm::DropRows(int X, int Y, Qt::KeyboardModifiers Keys) {
    const QString first = DragDrop_Before();
    ReportErrors(kUnit, "FilesListViewDragDrop", this,
                 [&] { ListView_DragDrop(FilesListView, FilesListView, X, Y, false, Keys); });
    Renumber();
    DragDrop_After(first);
}

// Returns true when the key was one of the list's commands, which makes eventFilter swallow it,
// and false to pass it on. Most commands need the key without Shift, Ctrl or Alt; Delete and A
// also act on combinations.
bool TTextProcessingForm::FilesListViewKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    // Other modifier bits are masked out. Keys on the numeric pad arrive with KeypadModifier set,
    // so without the mask Enter and Delete from there would not count as pressed alone.
    const Qt::KeyboardModifiers mods = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool alone = mods == Qt::NoModifier;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!alone) return false;
        ViewFile_ItemIndex();
        return true;
    case Qt::Key_Insert:
        if (!alone) return false;
        Add();
        return true;
    case Qt::Key_Delete:
        if (alone)
            Delete();
        else if (mods == Qt::ControlModifier)
            DeleteSelect();
        else
            return false;
        return true;
    case Qt::Key_A:
        if (mods == Qt::ControlModifier)
            FilesListView->selectAll();
        else if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
            FilesListView->ClearSelectionEx();
        else
            return false;
        return true;
    case Qt::Key_C:
        if (!alone) return false;
        Change();
        return true;
    case Qt::Key_U:
        if (!alone) return false;
        Up();
        return true;
    case Qt::Key_D:
        if (!alone) return false;
        Down();
        return true;
    default:
        return false;
    }
}

// Sees the events of the watched controls before they do. Returning true ends the handling there;
// whatever is not used falls through to the base class. The resize of the page is one such case:
// the layout is renewed, and the event still goes on its way.
bool TTextProcessingForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == TabSheet_File && Event->type() == QEvent::Resize) LayoutFilePage();
    if (Watched == ProjectComboBox && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (ProjectComboBoxKeyDown(key->key(), key->modifiers())) return true;
    }
    if (Watched == ProjectComboBox && Event->type() == QEvent::KeyRelease &&
        ProjectComboBoxKeyUp(static_cast<QKeyEvent*>(Event)->key()))
        return true;
    if (FilesListView && Watched == FilesListView && Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (FilesListViewKeyDown(key->key(), key->modifiers())) return true;
        // Letters other than the list's commands do nothing (no type-ahead).
        if (!key->text().isEmpty() && key->text()[0].isLetterOrNumber()) return true;
    }
    // The list is tested for null before it is dereferenced, because other watched objects may
    // send events through this filter at a time when the list has not been created.
    if (FilesListView && Watched == FilesListView->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent and QDragMoveEvent both derive from QDropEvent, so this one cast
            // serves either case and gives access to the position, the source and the data.
            auto* drag = static_cast<QDropEvent*>(Event);
            // A drag that began in this list reorders rows and is handled as a move. Anything else
            // is taken only if it carries URLs, that is, files from outside.
            if (drag->source() == FilesListView) {
                bool accept = false;
                const QPointF pos = drag->position();
                ListView_DragOver(FilesListView, int(pos.x()), int(pos.y()), accept, Timer1, FScrollCode);
                drag->setDropAction(Qt::MoveAction);
                drag->accept();
                return true;
            }
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
            return false;
        }
        case QEvent::DragLeave:
            // Timer1 and FScrollCode are also passed to ListView_DragOver while a drag is over the
            // list. They are reset both when the drag leaves and when it is dropped, as either one
            // ends it here.
            ListView_DragDrop_Reset(Timer1, FScrollCode);
            return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(Event);
            ListView_DragDrop_Reset(Timer1, FScrollCode);
            if (drop->source() == FilesListView) {
                DropRows(int(drop->position().x()), int(drop->position().y()), drop->modifiers());
                // DropRows has already moved the rows. QAbstractItemView removes the dragged rows
                // from the source when a drag ends as a move, so the action is reported as ignored
                // to keep them from being removed as well.
                drop->setDropAction(Qt::IgnoreAction);
                drop->accept();
                return true;
            }
            if (drop->mimeData()->hasUrls()) {
                // The last argument is true for files dropped on the rows; dropEvent passes false
                // for files dropped elsewhere on the dialog. Both ways meet in DropFiles.
                DropFiles(DroppedFileNames(drop->mimeData()->urls()), drop->modifiers(), true);
                drop->acceptProposedAction();
                return true;
            }
            return false;
        }
        default:
            break;
        }
    }
    if ((Watched == DelimiterALabel || Watched == FieldIndexLabel) &&
        Event->type() == QEvent::MouseButtonRelease) {
        // The page is switched first, because the controls used next stand on it. The delimiter
        // button is pressed only half a second later, and only if it is visible by then, so a user
        // who has already moved on is not interrupted.
        TP_PageControl->setCurrentWidget(TabSheet_CSV);
        if (Watched == DelimiterALabel) {
            QTimer::singleShot(500, this, [this] {
                if (DelimiterBtn->isVisible()) DelimiterBtn->click();
            });
        } else if (FieldUpDown->isEnabled())
            FieldUpDown->setFocus();
        return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------- dropped files

void TTextProcessingForm::dragEnterEvent(QDragEnterEvent* Event) {
    if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

void TTextProcessingForm::dropEvent(QDropEvent* Event) {
    if (!Event->mimeData()->hasUrls()) return;
    DropFiles(DroppedFileNames(Event->mimeData()->urls()), Event->modifiers(), false);
    Event->acceptProposedAction();
}

// Fills a row for one dropped file with no output name. If that row becomes the first one,
// DropFiles supplies the output that was there before.
void TTextProcessingForm::Do_DropFiles(QTreeWidgetItem* Row, const QString& FileName,
                                       TCharacterCodeType Code) {
    SetFileInfo_ListView(Row, FileName, Code, QString());
}

void TTextProcessingForm::DropFiles(const QStringList& FileNames, Qt::KeyboardModifiers Keys, bool OnRows) {
    ReportErrors(kUnit, "WMDropFiles", this, [&] {
        // Remembered before the main form changes the list. Afterwards the first row gets it back
        // if its output is empty, and other rows with the same output are blanked, so one output
        // file is not named by several rows. An empty list or an empty remembered name leaves
        // nothing to do.
        const QString first = GetOutputFileName_Single();
        if (TEditorMainForm* main = EditorMainForm())
            main->Do_WMDropFiles(FileNames, dfTextProcessing, FilesListView, Keys, OnRows);
        if (FilesListView->Count() == 0 || first.isEmpty()) return;
        if (FilesListView->Item(0)->text(colOutput).isEmpty())
            FilesListView->Item(0)->setText(colOutput, first);
        for (int i = 1; i < FilesListView->Count(); ++i)
            if (SameFile(FilesListView->Item(i)->text(colOutput), first))
                FilesListView->Item(i)->setText(colOutput, QString());
    });
}

// ---------------------------------------------------------------- the list file

bool TTextProcessingForm::WriteFiles_ListView(const QString& FileName, bool WriteEmpty, bool ShowMessage) {
    bool done = false;
    ReportErrors(kUnit, "WriteFiles_ListView", this, [&] {
        const int count = FilesListView->Count();
        if (count == 0 && !WriteEmpty) {
            if (ShowMessage)
                MessageDlgCenterPos(QStringLiteral("ファイルリストにデータが一つもありません。"),
                                    mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        TM_MemIniFile ini(FileName);
        // Clears what an earlier, longer list may have left. After saving 5 rows and then 2, the
        // entries for rows 3 to 5 would otherwise remain in the file.
        ini.EraseSection(kFileSection);
        ini.WriteInteger(kFileSection, QStringLiteral("FileListCount"), count);
        for (int i = 0; i < count; ++i) {
            const QTreeWidgetItem* row = FilesListView->Item(i);
            // Keys count from 1 while rows count from 0, so the first row is stored as 1_Object,
            // 1_Output and so on. The size is not written here, because ReadFiles_ListView takes
            // it from the file itself.
            const QString n = QString::number(i + 1);
            ini.WriteString(kFileSection, n + QStringLiteral("_Object"), row->text(colInput));
            ini.WriteString(kFileSection, n + QStringLiteral("_Output"), row->text(colOutput));
            ini.WriteString(kFileSection, n + QStringLiteral("_CharCode"), row->text(colCode));
            ini.WriteString(kFileSection, n + QStringLiteral("_LineCount"), row->text(colLines));
            ini.WriteString(kFileSection, n + QStringLiteral("_WriteTime"), row->text(colTime));
        }
        ini.UpdateFile();
        done = true;
    });
    return done;
}

bool TTextProcessingForm::ReadFiles_ListView(const QString& FileName, bool ClearWhenMissing,
                                             bool ShowMessage) {
    bool done = false;
    ReportErrors(kUnit, "ReadFiles_ListView", this, [&] {
        if (!QFileInfo(FileName).isFile()) {
            // A missing list file returns false in either case; the flag only decides whether the
            // rows already shown are dropped or kept.
            if (ClearWhenMissing) FilesListView->clear();
            if (ShowMessage)
                MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) +
                                        QStringLiteral("\r\n外部ファイルが存在しません。"),
                                    mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // A file that does not pass this test is left alone, and the rows already shown stay.
        if (!IsUTF16LE_BOM(FileName, this)) return;
        const TM_MemIniFile ini(FileName);
        const int32_t count = ini.ReadInteger(kFileSection, QStringLiteral("FileListCount"), 0);
        // A plausibility test: each row is written with several keys, so a count above the number
        // of keys in the section cannot be right. A list of 3 rows has 1 + 3 * 5 = 16 keys, so 3
        // passes, while a count changed to 500 is refused. It also keeps a wild number from
        // driving the loop below.
        if (count < 0 || count > ini.ReadSection(kFileSection).size()) {
            MessageDlgCenterPos(DamagedMessage(FileName), mtError, mbOKOnly, mbOK, this);
            return;
        }
        // The section is read once: looking each value up by name would go through the whole
        // section for every one of them.
        QHash<QString, QString> values;
        // Splits at the first equals sign only, so a file name may contain one:
        // 1_Object=C:\a=b.txt gives the key 1_object and the value C:\a=b.txt. Keys are
        // case-folded so that look-ups ignore case, and of two equal keys the first one counts.
        for (const QString& line : ini.ReadSectionValues(kFileSection)) {
            const qsizetype eq = line.indexOf(u'=');
            const QString key = line.left(eq).toCaseFolded();
            if (!values.contains(key)) values.insert(key, line.mid(eq + 1));
        }
        const auto value = [&values](const QString& Ident) { return values.value(Ident.toCaseFolded()); };
        // Cleared only after the file has passed all tests, so a missing, unsuitable or damaged
        // file does not cost the user the present list, unless ClearWhenMissing asks for it.
        FilesListView->clear();
        for (int i = 0; i < count; ++i) {
            const QString n = QString::number(i + 1);
            auto* row = new QTreeWidgetItem();
            row->setText(colNo, n);
            const QString input = value(n + QStringLiteral("_Object"));
            row->setText(colInput, input);
            row->setTextAlignment(colSize, Qt::AlignRight | Qt::AlignVCenter);
            row->setTextAlignment(colLines, Qt::AlignRight | Qt::AlignVCenter);
            const QFileInfo info(input);
            // A row whose input file no longer exists stays in the list with its name, so the
            // numbering matches the file, but it shows 0 KB and its output, code, line count and
            // time are left blank. For an existing file the size is taken fresh from the disk,
            // while the line count and time are the stored ones.
            if (!input.isEmpty() && info.isFile()) {
                row->setText(colOutput,
                             value(n + QStringLiteral("_Output")));
                row->setText(colCode,
                             value(n + QStringLiteral("_CharCode")));
                row->setText(colLines,
                             value(n + QStringLiteral("_LineCount")));
                row->setText(colTime,
                             value(n + QStringLiteral("_WriteTime")));
                row->setText(colSize, KBText(info.size()));
            } else
                row->setText(colSize, QStringLiteral("0 KB"));
            FilesListView->addTopLevelItem(row);
        }
        done = true;
    });
    return done;
}

// Writes the rows and the settings of the page into the caller's settings file. Unlike
// WriteFiles_ListView it does not erase the section first; entries left from a longer list do no
// harm in reading, because Read_FileInfo stops at FileListCount.
void TTextProcessingForm::Write_FileInfo(TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Write_FileInfo", this, [&] {
        Ini.WriteBool(kFileSection, QStringLiteral("IsSingleFile"), IsSingleFile);
        const int count = FilesListView->Count();
        Ini.WriteInteger(kFileSection, QStringLiteral("FileListCount"), count);
        // The order follows the columns: suffix c belongs to column colInput + c, from _Object for
        // the input to _WriteTime for the time. Read_FileInfo has the same table, and both must
        // change together with the enum, or values would land in the wrong column.
        static const char* const suffixes[] = {"_Object",   "_Output",    "_CharCode",
                                               "_FileSize", "_LineCount", "_WriteTime"};
        for (int i = 0; i < count; ++i) {
            const QTreeWidgetItem* row = FilesListView->Item(i);
            const QString n = QString::number(i + 1);
            Ini.WriteString(kFileSection, n + QStringLiteral("_No"), row->text(colNo));
            for (int c = 0; c < 6; ++c)
                Ini.WriteString(kFileSection, n + QString::fromLatin1(suffixes[c]), row->text(colInput + c));
        }
        Ini.WriteInteger(kFileSection, QStringLiteral("Method_CBI"), MethodComboBox->currentIndex());
        Ini.WriteBool(kFileSection, QStringLiteral("UseDivide2_CH"), UseDivide2Check->isChecked());
        Ini.WriteInteger(kFileSection, QStringLiteral("Divide2_CBI"), Divide2ComboBox->currentIndex());
        Ini.WriteInteger(kFileSection, QStringLiteral("ChangeCharCode_CBI"),
                         ChangeCharCodeComboBox->currentIndex());
        Ini.UpdateFile();
    });
}

// Restores what Write_FileInfo stored and returns true only when it has run to the end. The count
// is tested before anything is changed, so a damaged section leaves the mode, the rows and the
// boxes as they were.
bool TTextProcessingForm::Read_FileInfo(const TM_MemIniFile& Ini) {
    bool done = false;
    ReportErrors(kUnit, "Read_FileInfo", this, [&] {
        const int32_t count = Ini.ReadInteger(kFileSection, QStringLiteral("FileListCount"), 0);
        if (count < 0 || count > Ini.ReadSection(kFileSection).size()) {
            MessageDlgCenterPos(DamagedMessage(Ini.FileName()), mtError, mbOKOnly, mbOK, this);
            return;
        }
        IsSingleFile = Ini.ReadBool(kFileSection, QStringLiteral("IsSingleFile"), true);
        ChangeFileType(IsSingleFile);
        FilesListView->clear();
        static const char* const suffixes[] = {"_Object",   "_Output",    "_CharCode",
                                               "_FileSize", "_LineCount", "_WriteTime"};
        for (int i = 0; i < count; ++i) {
            const QString n = QString::number(i + 1);
            // Write_FileInfo stores a number for each row, so an empty one marks an entry that is
            // not there. Such entries are skipped, and the rows are numbered by their place in the
            // list: if entry 2 of 3 is missing, entry 3 becomes row 2.
            if (Ini.ReadString(kFileSection, n + QStringLiteral("_No"), QString()).isEmpty()) continue;
            auto* row = new QTreeWidgetItem();
            row->setText(colNo, QString::number(FilesListView->Count() + 1));
            for (int c = 0; c < 6; ++c)
                row->setText(colInput + c,
                             Ini.ReadString(kFileSection, n + QString::fromLatin1(suffixes[c]), QString()));
            row->setTextAlignment(colSize, Qt::AlignRight | Qt::AlignVCenter);
            row->setTextAlignment(colLines, Qt::AlignRight | Qt::AlignVCenter);
            FilesListView->addTopLevelItem(row);
        }
        if (FilesListView->Count() > 0) FilesListView->ItemIndex_Power(0);
        // An index outside the box, negative or beyond its last entry, falls back to the first
        // entry. Without that test setCurrentIndex would leave the box with no selection.
        const auto index = [&](QComboBox* Box, const char* Name) {
            const int32_t v = Ini.ReadInteger(kFileSection, QString::fromLatin1(Name), 0);
            Box->setCurrentIndex(v >= 0 && v < Box->count() ? v : 0);
        };
        index(MethodComboBox, "Method_CBI");
        UseDivide2Check->setChecked(Ini.ReadBool(kFileSection, QStringLiteral("UseDivide2_CH"), false));
        index(Divide2ComboBox, "Divide2_CBI");
        index(ChangeCharCodeComboBox, "ChangeCharCode_CBI");
        SetTitle();
        done = true;
    });
    return done;
}

// ---------------------------------------------------------------- the set-file dialog

void TTextProcessingForm::Add() {
    ShowTP_SetFileForm(0, 0);
    // The list can still be empty after the dialog, if it was empty before and the user cancelled;
    // the code below needs a last row to select and scroll to.
    if (FilesListView->Count() == 0) return;
    AdjustListViewColumnWidth(FilesListView, 0);
    FilesListView->ClearSelect();
    FilesListView->ItemIndex_Power(FilesListView->Count() - 1);
    FilesListView->scrollToItem(FilesListView->Item(FilesListView->Count() - 1));
}

void TTextProcessingForm::Change() {
    if (NoCurrentRow()) return;
    ShowTP_SetFileForm(1, 0);
}

// Runs the dialog that adds a row (Type 0) or changes the current one (Type 1) and puts its result
// into the list. Change makes sure there is a current row first; adding works without one. Focus
// is passed on to the dialog unchanged.
void TTextProcessingForm::ShowTP_SetFileForm(uint8_t Type, uint8_t Focus) {
    ReportErrors(kUnit, "ShowTP_SetFileForm", this, [&] {
        // 1.
        struct TBusy {
            // Keeps the earlier value of the flag and puts that back, instead of plain false, so a
            // caller that had already set it does not find it cleared. The destructor does this on
            // every way out, including the early return after a cancelled dialog. Being declared
            // before form, it is destroyed after it.
            bool Was = MirezaDatas().AppWorking;
            TBusy() { MirezaDatas().AppWorking = true; }
            ~TBusy() { MirezaDatas().AppWorking = Was; }
        } busy;
        TTP_SetFileForm form(this);
        // 2.
        QString input, output;
        TCharacterCodeType code = ccNone;
        const int at = FilesListView->ItemIndex();
        if (at >= 0) {
            const QTreeWidgetItem* row = FilesListView->Item(at);
            input = row->text(colInput);
            output = row->text(colOutput);
            code = row->text(colCode) == QStringLiteral("自動選択") ? ccAuto
                                                                    : GetCharCodeFrom(row->text(colCode));
        }
        form.RegPath = QStringLiteral("TP_SetFile");
        form.InitCharCode = Type == 1 ? code : ccNone;
        form.SetFileType = Type;
        form.FocusType = Focus;
        // 3.
        if (Type == 1) {
            // Puts the row's two names at the top of the drop-down lists and selects them. An
            // equal entry, compared with case, is removed first, so the name moves up instead of
            // appearing twice.
            for (auto [box, text] :
                 {std::pair{form.FileNameComboBox, input}, std::pair{form.OutputFileNameComboBox, output}}) {
                const int found = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (found >= 0) box->removeItem(found);
                box->insertItem(0, text);
                box->setCurrentIndex(0);
            }
        }
        // 4.
        form.TempCaption = QStringLiteral("テキスト処理：対象、出力ファイル名 ： ") +
                           (Type == 0 ? QStringLiteral("追加") : QStringLiteral("変更"));
        form.exec();
        // 5.
        if (!form.TP_SetFileResult) return;
        const QString newInput = form.FileNameComboBox->currentText();
        if (Type == 0)
            AddFile_ListView(newInput, form.ResultOutputFileName, form.ResultCharCode);
        else
            ChangeFile_ListView(newInput, form.ResultOutputFileName, form.ResultCharCode);
        // Draws the new text at once, before the size of the row is worked out. The size step
        // takes the current row: AddFile_ListView has made the new row current, and
        // ChangeFile_ListView has worked on the current one.
        FilesListView->viewport()->repaint();
        SetFileSize_LV_ItemIndex();
    });
}

void TTextProcessingForm::SetFileSize_LV_ItemIndex() {
    const int at = FilesListView->ItemIndex();
    if (at >= 0) CalcFileSize_LV(at, true, true);
}

// Sets the output names of the selected rows from their input names by the rule held in
// OtherFileName_Info. The user confirms first, since names already entered are overwritten.
void TTextProcessingForm::SetOutputFile() {
    ReportErrors(kUnit, "SetOutputFile", this, [&] {
        if (FilesListView->selectedItems().isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("ファイルリストで対象となる行が選択されていません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        if (MessageDlgCenterPos(QStringLiteral("選択行の出力ファイルを設定しますか？"), mtConfirmation,
                                mbYesNo, mbYes, this) != mrYes)
            return;
        if (TEditorMainForm* main = EditorMainForm()) {
            // Set before the option dialog opens, because the dialog type is handed over through
            // this shared variable. The names are formed only after the call has returned, so they
            // follow the options as they stand then.
            TempOtherFileNameOptionShowType = ofnosTextProcessing;
            main->ShowOtherFileNameOptionForm(ofnoTextProcessing_Select, this);
        }
        for (QTreeWidgetItem* row : FilesListView->selectedItems())
            row->setText(colOutput, OutputNameFor(row->text(colInput), OtherFileName_Info));
    });
}
