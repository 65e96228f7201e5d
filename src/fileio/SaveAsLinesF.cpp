/*
 * Lets the user split the lines of an open document into several files, each with its own range,
 * encoding and line ends. The tree is the one store of the list: a top-level item is a set, its
 * twelve child rows hold the values as text, and saving, editing and running read them back from
 * there. ShowLines_FileNameForm opens the entry dialog and Add_Change_TreeView takes a set into
 * the tree. Exec checks the document and passes through Execute and SaveChecked to SaveAsLines.
 * The list also goes to the registry and to settings files, whose loaders rebuild it through
 * AddTreeView.
 */
#include "SaveAsLinesF.h"
#include "foundation/NumberedNames.h"

#include "Lines_FileNameF.h"

#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_TreeView_Ope.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "platform/FileAttributes.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_Datas.h"
#include "settings/ControlFontF.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kUnit = "SaveAsLinesF";
constexpr int kHelpContext = 60112000;
constexpr int kPopHelpContext = 60112100;
// Bounds the repeat box and also the number of sets one run adds, which matters most for a count
// of 0, where the end of the text is the other limit.
constexpr int32_t kMaxRepeat = 1000;
const QString kCrLf = QStringLiteral("\r\n");
const QString kSetTitle = QStringLiteral("情報セット No.");
const QString kCommonSection = QStringLiteral("共通");

// The 0-based line of a first- or last-line row (an empty row gives 0).
int64_t RowLine(const QString& Text) {
    return Text.isEmpty() ? 0 : GetLine_SaveAsLines(Text);
}

// The whole text has to be a number that fits: an empty text, "12a" or an overflowing value gives
// Default.
int32_t ToInt(const QString& Text, int32_t Default) {
    bool ok = false;
    const int32_t v = Text.toInt(&ok);
    return ok ? v : Default;
}

// The line number behind a "0/" or "1/" prefix, as counted; 1 when it does not parse.
QString LineNumberText(const QString& Row, bool& FromZero) {
    QString text;
    GetLineStr_SaveAsLines(Row, FromZero, text);
    bool ok = false;
    const int64_t v = text.toLongLong(&ok);
    return QString::number(ok ? v : 1);
}

int64_t ParseLine(const QString& Text) {
    bool ok = false;
    const int64_t v = Text.trimmed().toLongLong(&ok);
    return ok ? v : 1;
}

// Whether two names stand for one file on disk (links resolved where the files exist).
bool SameFile(const QString& A, const QString& B) {
    // An empty name matches nothing, not even another empty one, so a document without a file name
    // does not block a save.
    if (A.isEmpty() || B.isEmpty()) return false;
    const QFileInfo a(A), b(B);
    // canonicalFilePath is empty for a file that does not exist, hence the absolute path for such
    // names. For an existing file it follows links, so a link to the source counts as the source.
    const QString ca = a.exists() ? a.canonicalFilePath() : a.absoluteFilePath();
    const QString cb = b.exists() ? b.canonicalFilePath() : b.absoluteFilePath();
    return ca == cb;
}

// Takes one trailing backslash off, so that a subkey can be joined with exactly one separator.
QString RegKey(const QString& Path) {
    return Path.endsWith(u'\\') ? Path.chopped(1) : Path;
}

}  // namespace

// Returns a reference to the single slot, so the constructor and the destructor can assign through
// the call.
TSaveAsLinesForm*& SaveAsLinesForm() {
    static TSaveAsLinesForm* form = nullptr;
    return form;
}

// ---------------------------------------------------------------- repeat

void AddSaveAsLinesInfo(std::vector<TSaveAsLinesInfo>& List, int32_t Count, int64_t LineCount) {
    if (List.empty()) return;
    TSaveAsLinesInfo& model = List.back();
    // A reversed range, or one that ends beyond LineCount, is not repeated, and its file name then
    // stays as entered.
    if (!(model.BeginLine <= model.EndLine && model.EndLine <= LineCount)) return;
    const int64_t length = model.EndLine - model.BeginLine + 1;
    const QFileInfo info(model.FileName);
    // The folder part is cut from the name by length, so it keeps its separator and the spelling
    // the user gave it.
    const QString dir = model.FileName.left(model.FileName.size() - info.fileName().size());
    // suffix() is what follows the last dot: "a.tar.gz" splits into "a.tar" and ".gz", and the
    // number goes between the two.
    const QString suffix = info.suffix();
    const QString ext = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
    const QString name = info.fileName().left(info.fileName().size() - ext.size());
    QString base;
    int64_t number = 0;
    qsizetype digits = 0;
    // Counts the digits at the end of the name. isDigit also accepts digits of other scripts, so
    // the test against 0x80 limits the run to ASCII ones.
    while (digits < name.size() && name.at(name.size() - 1 - digits).isDigit() &&
           name.at(name.size() - 1 - digits).unicode() < 0x80)
        ++digits;
    bool numbered = false;
    // Digits count as a running number when a '#' stands directly before them: "page#12" goes on
    // with "page#13", while "page12" is taken as a plain name and becomes "page12#0".
    if (digits > 0 && digits < name.size() && name.at(name.size() - 1 - digits) == u'#') {
        bool ok = false;
        // The number counts as written, so "007" is 7 and keeps its two zeros in the base.
        number = name.right(digits).toLongLong(&ok);
        // A run of digits too long for 64 bits does not parse, and the name is then treated as one
        // without a number.
        if (ok) {
            numbered = true;
            // Only as many characters are cut as the number has when printed. From "a#007" the
            // base is "a#00", which gives "a#008" and "a#009", and then "a#0010", as the zeros in
            // the base stay.
            base = dir + name.left(name.size() - QString::number(number).size());
        }
    }
    if (!numbered) {
        base = dir + name + u'#';
        // model refers to the set inside List, so the repeated set itself is renamed to number 0
        // and the added ones start at 1.
        model.FileName = base + u'0' + ext;
        number = 0;
    }
    // A copy is needed because push_back below may move the elements of List, after which the
    // reference model is no longer valid.
    const TSaveAsLinesInfo pattern = model;
    int64_t previousEnd = pattern.EndLine;
    // A Count of 0 or less means up to the end of the text, though with no more than kMaxRepeat
    // sets.
    const int32_t limit = Count > 0 ? std::min(Count, kMaxRepeat) : kMaxRepeat;
    for (int32_t added = 0; added < limit && previousEnd < LineCount; ++added) {
        TSaveAsLinesInfo r = pattern;
        r.BeginLine = previousEnd + 1;
        // Each added range has the full length of the pattern, so the last one may reach past the
        // end of the text.
        r.EndLine = r.BeginLine + length - 1;
        ++number;
        r.FileName = base + QString::number(number) + ext;
        List.push_back(r);
        previousEnd = r.EndLine;
    }
}

// ---------------------------------------------------------------- form

TSaveAsLinesForm::TSaveAsLinesForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SaveAsLinesForm"));
    // close() also destroys the form, and the destructor then empties the slot behind
    // SaveAsLinesForm().
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    TempCaption = QStringLiteral("行を指定して保存");
    setWindowTitle(TempCaption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    SetSelfRegPath(QStringLiteral("SaveAsLines"));
    SaveAsLinesForm() = this;

    auto* fileLabel = new QLabel(QStringLiteral("対象ファイル："), this);
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    FileNameEdit->setReadOnly(true);
    TabNumberLabel = new QLabel(this);
    TabNumberLabel->setObjectName(QStringLiteral("TabNumberLabel"));
    auto* listLabel = new QLabel(QStringLiteral("ファイル名リスト(&T):"), this);
    FileNameTreeView = new QTreeWidget(this);
    FileNameTreeView->setObjectName(QStringLiteral("FileNameTreeView"));
    FileNameTreeView->setHeaderHidden(true);
    FileNameTreeView->setIndentation(19);
    FileNameTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The keys of the list (Enter, Del, A, C and the arrow combinations) are handled in
    // eventFilter, before the tree sees them.
    FileNameTreeView->installEventFilter(this);
    listLabel->setBuddy(FileNameTreeView);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default, and Enter would press one of them; switched
        // off, Enter in the list is left to eventFilter, which runs the save.
        b->setAutoDefault(false);
        return b;
    };
    AddBtn = button("AddBtn", QStringLiteral("追加(&J)"));
    ChangeBtn = button("ChangeBtn", QStringLiteral("変更(&N)"));
    DeleteBtn = button("DeleteBtn", QStringLiteral("削除(Del)"));
    ExecBtn = button("ExecBtn", QStringLiteral("実行(&M)"));
    CloseBtn = button("CloseBtn", QStringLiteral("閉じる"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    WriteFileBtn = button("WriteFileBtn", QStringLiteral("保存(&K)"));
    ReadFileBtn = button("ReadFileBtn", QStringLiteral("読み込み(&I)"));
    RepeatCheck = new QCheckBox(QStringLiteral("繰り返す(&Y)"), this);
    RepeatCheck->setObjectName(QStringLiteral("RepeatCheck"));
    auto* countLabel = new QLabel(QStringLiteral("回数(&U)"), this);
    RepeatCountEdit = new QSpinBox(this);
    RepeatCountEdit->setObjectName(QStringLiteral("RepeatCountEdit"));
    // 0 is a valid choice and means no fixed count; AddSaveAsLinesInfo then repeats to the end of
    // the text.
    RepeatCountEdit->setRange(0, kMaxRepeat);
    RepeatCountEdit->setValue(0);
    RepeatCountEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    countLabel->setBuddy(RepeatCountEdit);
    SaveWhenClosingCheck = new QCheckBox(QStringLiteral("保存"), this);
    SaveWhenClosingCheck->setObjectName(QStringLiteral("SaveWhenClosingCheck"));
    SaveWhenClosingCheck->setToolTip(QStringLiteral("閉じるとき保存"));
    SaveWhenClosingCheck->setChecked(true);

    auto* top = new QHBoxLayout;
    top->addWidget(fileLabel);
    top->addWidget(FileNameEdit, 1);
    top->addWidget(TabNumberLabel);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {AddBtn, ChangeBtn, DeleteBtn, ExecBtn, CloseBtn, HelpBtn, WriteFileBtn, ReadFileBtn})
        side->addWidget(b);
    side->addWidget(RepeatCheck);
    auto* count = new QHBoxLayout;
    count->addWidget(countLabel);
    count->addWidget(RepeatCountEdit);
    side->addLayout(count);
    side->addWidget(SaveWhenClosingCheck);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    auto* listBox = new QVBoxLayout;
    listBox->addWidget(listLabel);
    listBox->addWidget(FileNameTreeView, 1);
    middle->addLayout(listBox, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    resize(400, 300);

    TreePopupMenu = new QMenu(this);
    TreePopupMenu->setObjectName(QStringLiteral("TreePopupMenu"));
    auto item = [this](const char* name, const QString& text, auto&& fn) {
        QAction* a = TreePopupMenu->addAction(text);
        // The object name matters: the handler that opens the menu looks several of these actions
        // up by it and uses the result without a null test.
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    item("AddPopItem", QStringLiteral("追加(&T)"), [this] { ShowLines_FileNameForm(false); });
    item("ChangePopItem", QStringLiteral("変更(&G)"), [this] { ShowLines_FileNameForm(true); });
    item("DeletePopItem", QStringLiteral("削 除(&V)"), [this] { Delete(); });
    QAction* confirm = item("ConfirmDeletePopItem", QStringLiteral("削除確認？(&Y)"), [this] { ConfirmDelete = !ConfirmDelete; });
    confirm->setCheckable(true);
    TreePopupMenu->addSeparator();
    // Expanding and collapsing: the selected set, it and those above or below it, or all sets.
    const auto runs = [this](const char* menuName, const QString& title, bool expand) {
        QMenu* sub = TreePopupMenu->addMenu(title);
        sub->setObjectName(QLatin1String(menuName));
        // Joined with the names in the table this gives object names such as "ExpandUpperPopItem"
        // and "CollapseAllPopItem".
        const QString prefix = QLatin1String(expand ? "Expand" : "Collapse");
        const struct {
            const char* name;
            QString text;
            TTreeRun run;
        } rows[] = {{"CurrentPopItem", QStringLiteral("選択項目(&Y)"), trCurrent},
                    {"UpperPopItem", QStringLiteral("選択項目から上側(&H)"), trUpper},
                    {"LowerPopItem", QStringLiteral("選択項目から下側(&U)"), trLower},
                    {"AllPopItem", QStringLiteral("すべての項目(&J)"), trAll}};
        for (const auto& r : rows) {
            QAction* a = sub->addAction(r.text);
            a->setObjectName(prefix + QLatin1String(r.name));
            // The table is local to this lambda and gone when an item is chosen, so the value is
            // copied out and captured by value.
            const TTreeRun run = r.run;
            connect(a, &QAction::triggered, this, [this, run, expand] { ExpandCollapse(run, expand); });
        }
    };
    runs("ExpandPopMenu", QStringLiteral("展開(&R)"), true);
    runs("CollapsePopMenu", QStringLiteral("折りたたむ(&F)"), false);
    TreePopupMenu->addSeparator();
    item("FontPopItem", QStringLiteral("フォント設定(&H)"), [this] {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        // The font dialog learns who opened it from these shared fields, so they are filled in
        // before the call.
        ControlFontDatas().TempControlFontShowType = cfsSaveAsLines;
        ControlFontDatas().TempStandardForm_ControlFont = this;
        main->ShowSetControlFontForm(this, QStringLiteral("ファイル名"), nullptr, FileNameTreeView,
                                     FileNameTreeView, QStringLiteral("SaveAsLines"));
    });
    TreePopupMenu->addSeparator();
    item("ReadPopItem", QStringLiteral("読み込み(&U)"), [this] { ReadFileBtnClick(); });
    item("WritePopItem", QStringLiteral("保存(&J)"), [this] { WriteFileBtnClick(); });
    // This switch lives in ShellDatas and not in the form, so it outlasts the form, and the
    // handler needs no this.
    QAction* finish = item("ShowFinishMsgPopItem", QStringLiteral("終了メッセージを表示(&I)"), [] {
        ShellDatas().ShowMsg_Finish_SaveAsLines = !ShellDatas().ShowMsg_Finish_SaveAsLines;
    });
    finish->setCheckable(true);
    QAction* closeWith = item("CloseWithExePopItem", QStringLiteral("実行で閉じる(&K)"), [this] { CloseWithExe = !CloseWithExe; });
    closeWith->setCheckable(true);
    item("ClosePopItem", QStringLiteral("閉じる(&O)"), [this] {
        // With the result reset, closeEvent stores the list when "保存" is ticked, even if an
        // earlier run had set SaveAsLineResult to true.
        SaveAsLineResult = false;
        close();
    });
    item("HelpPopItem", QStringLiteral("ヘルプ(&L)"), [] { DoShowHelp(kPopHelpContext); });
    // The check marks are set from the flags each time the menu opens. The handlers of the items
    // merely flip the flags, so these stay the one source for the marks.
    connect(FileNameTreeView, &QWidget::customContextMenuRequested, this, [this, confirm, finish, closeWith](const QPoint& p) {
        confirm->setChecked(ConfirmDelete);
        finish->setChecked(ShellDatas().ShowMsg_Finish_SaveAsLines);
        closeWith->setChecked(CloseWithExe);
        // Adding needs the document the lines come from; changing and deleting a chosen file name.
        const bool set = SetCount() > 0 && selectedSet();
        TreePopupMenu->findChild<QAction*>(QStringLiteral("AddPopItem"))
            ->setEnabled(SaveAsLines_Editors != nullptr);
        TreePopupMenu->findChild<QAction*>(QStringLiteral("ChangePopItem"))->setEnabled(set);
        TreePopupMenu->findChild<QAction*>(QStringLiteral("DeletePopItem"))->setEnabled(set);
        for (const char* name : {"ExpandPopMenu", "CollapsePopMenu"})
            TreePopupMenu->findChild<QMenu*>(QLatin1String(name))->menuAction()->setEnabled(set);
        // For a scroll area such as the tree the requested point is relative to the viewport, so
        // the viewport does the mapping and not the tree.
        TreePopupMenu->popup(FileNameTreeView->viewport()->mapToGlobal(p));
    });

    connect(AddBtn, &QPushButton::clicked, this, [this] { ShowLines_FileNameForm(false); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { ShowLines_FileNameForm(true); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Delete(); });
    connect(ExecBtn, &QPushButton::clicked, this, [this] { Exec(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        SaveAsLineResult = false;
        close();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [] { DoShowHelp(kHelpContext); });
    connect(WriteFileBtn, &QPushButton::clicked, this, [this] { WriteFileBtnClick(); });
    connect(ReadFileBtn, &QPushButton::clicked, this, [this] { ReadFileBtnClick(); });
}

// Serves both the submenus and the arrow keys of eventFilter. The variants other than trAll work
// from the tree's current item, so they are meant for a list with a selection.
void TSaveAsLinesForm::ExpandCollapse(TTreeRun Run, bool Expand) {
    switch (Run) {
    case trCurrent:
        Expand ? TreeView_Expand_Current(FileNameTreeView) : TreeView_Collapse_Current(FileNameTreeView);
        break;
    case trUpper:
        Expand ? TreeView_Expand_Upper(FileNameTreeView) : TreeView_Collapse_Upper(FileNameTreeView);
        break;
    case trLower:
        Expand ? TreeView_Expand_Lower(FileNameTreeView) : TreeView_Collapse_Lower(FileNameTreeView);
        break;
    case trAll:
        Expand ? FileNameTreeView->expandAll() : FileNameTreeView->collapseAll();
        break;
    case trNone:
        break;
    }
}

// The slot is emptied only while it still points to this form; a form created later has put itself
// there, and its entry has to stay.
TSaveAsLinesForm::~TSaveAsLinesForm() {
    if (SaveAsLinesForm() == this) SaveAsLinesForm() = nullptr;
}

// ---------------------------------------------------------------- the list

void TSaveAsLinesForm::setRows(QTreeWidgetItem* Top, bool IsFromZero, int64_t BeginLine, int64_t EndLine,
                               const QString& FileName, int32_t CharCodeIndex, int32_t LineEndCodeSet,
                               uint8_t CtrlCodeSet) {
    while (Top->childCount() < 12) Top->addChild(new QTreeWidgetItem);
    const QString prefix = GetSymbolFromZero(IsFromZero);
    QString code;
    // Index 0 stands for automatic. Its row shows the encoding name of the original text behind an
    // arrow, while the index stored in row 9 stays 0.
    if (CharCodeIndex == 0) {
        GetCharCodeName(OriginalCharCode, false, code);
        code = QStringLiteral("自動 → ") + code;
    } else {
        GetCharCodeName(GetCharCodeFromIndex(CharCodeIndex, true), false, code);
    }
    auto lineEnd = [&](TLineEndCodeType kind) {
        QString name;
        GetLineEndCodeTypeName(GetLineEndCodeTypeFrom(LineEndCodeSet, kind), name);
        return name;
    };
    // The positions are a fixed layout. Rows 0 to 2 and 9 to 11 hold the values that GetInfoList,
    // RegisWrite, SaveFileInfos and the entry dialog read back by index; rows 3 to 8 are display
    // text and are not parsed. Moving a row means changing all of those readers.
    const QString rows[12] = {
        prefix + QString::number(BeginLine),
        prefix + QString::number(EndLine),
        FileName,
        code,
        QStringLiteral("CRLF → ") + lineEnd(leCRLF),
        QStringLiteral("CR → ") + lineEnd(leCR),
        QStringLiteral("LF → ") + lineEnd(leLF),
        QStringLiteral("制御コード C0 ： ") + ((CtrlCodeSet & 1) ? QStringLiteral("○") : QStringLiteral("×")),
        QStringLiteral("制御コード C1 ： ") + ((CtrlCodeSet & 2) ? QStringLiteral("○") : QStringLiteral("×")),
        QString::number(CharCodeIndex),
        QString::number(LineEndCodeSet),
        QString::number(CtrlCodeSet),
    };
    for (int i = 0; i < 12; ++i) Top->child(i)->setText(0, rows[i]);
}

QTreeWidgetItem* TSaveAsLinesForm::AddTreeView(bool IsFromZero, int64_t BeginLine, int64_t EndLine,
                                               const QString& FileName, int32_t CharCodeIndex,
                                               int32_t LineEndCodeSet, uint8_t CtrlCodeSet) {
    // The count is taken before the item is added, so the first set becomes No.1. The new set is
    // neither selected nor opened here, which suits the loaders that add many in a row.
    auto* top = new QTreeWidgetItem(QStringList{kSetTitle + QString::number(SetCount() + 1)});
    FileNameTreeView->addTopLevelItem(top);
    setRows(top, IsFromZero, BeginLine, EndLine, FileName, CharCodeIndex, LineEndCodeSet, CtrlCodeSet);
    return top;
}

// Takes over what was entered for a set. Changing, set by ShowLines_FileNameForm, decides between
// a new set at the end and a rewrite.
void TSaveAsLinesForm::Add_Change_TreeView(bool IsFromZero, int64_t BeginLine, int64_t EndLine,
                                           const QString& SaveFileName, int32_t CharCodeIndex,
                                           int32_t LineEndCodeSet, uint8_t CtrlCodeSet) {
    if (!Changing) {
        QTreeWidgetItem* top =
            AddTreeView(IsFromZero, BeginLine, EndLine, SaveFileName, CharCodeIndex, LineEndCodeSet, CtrlCodeSet);
        FileNameTreeView->setCurrentItem(top);
        top->setExpanded(true);
        return;
    }
    // A change goes to the set selected at this moment, not to one remembered from when the entry
    // dialog opened; without a selection nothing is written.
    if (QTreeWidgetItem* top = selectedSet()) {
        setRows(top, IsFromZero, BeginLine, EndLine, SaveFileName, CharCodeIndex, LineEndCodeSet, CtrlCodeSet);
        top->setExpanded(true);
    }
}

int32_t TSaveAsLinesForm::SetCount() const {
    return FileNameTreeView->topLevelItemCount();
}

// The current item may be a set's title or one of its rows. Climbing to the top-level item makes
// each command act on the whole set; null means that nothing is current.
QTreeWidgetItem* TSaveAsLinesForm::selectedSet() const {
    QTreeWidgetItem* item = FileNameTreeView->currentItem();
    if (!item) return nullptr;
    while (item->parent()) item = item->parent();
    return item;
}

// The titles show 1-based positions, so they have to be written again once a set is taken out of
// the middle.
void TSaveAsLinesForm::renumber() {
    for (int i = 0; i < SetCount(); ++i) FileNameTreeView->topLevelItem(i)->setText(0, kSetTitle + QString::number(i + 1));
}

void TSaveAsLinesForm::clearList() {
    FileNameTreeView->clear();
}

// Compares the text exactly as listed. Unlike SameFile, it takes two spellings of one path for two
// names.
bool TSaveAsLinesForm::ExistsFileName(const QString& FileName) const {
    for (int i = 0; i < SetCount(); ++i) {
        const QTreeWidgetItem* top = FileNameTreeView->topLevelItem(i);
        if (top->childCount() > 2 && top->child(2)->text(0) == FileName) return true;
    }
    return false;
}

std::vector<TSaveAsLinesInfo> TSaveAsLinesForm::GetInfoList() const {
    std::vector<TSaveAsLinesInfo> list;
    for (int i = 0; i < SetCount(); ++i) {
        const QTreeWidgetItem* top = FileNameTreeView->topLevelItem(i);
        // A set without its full twelve rows is passed over, as the fixed child indexes below
        // would reach rows that do not exist.
        if (top->childCount() < 12) continue;
        TSaveAsLinesInfo r;
        r.BeginLine = RowLine(top->child(0)->text(0));
        r.EndLine = RowLine(top->child(1)->text(0));
        r.FileName = top->child(2)->text(0);
        r.CharCodeIndex = ToInt(top->child(9)->text(0), 0);
        // The fallbacks for text that does not parse (0, -1 and 3) are the same ones the registry
        // and file readers use.
        r.LineEndCodeSet = ToInt(top->child(10)->text(0), -1);
        r.CtrlCodeSet = uint8_t(ToInt(top->child(11)->text(0), 3));
        list.push_back(r);
    }
    return list;
}

// Removes the whole set, even when one of its rows is the current item.
void TSaveAsLinesForm::Delete() {
    ReportErrors(kUnit, "Delete", this, [&] {
        QTreeWidgetItem* top = selectedSet();
        if (!top) return;
        if (ConfirmDelete &&
            MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        const int index = FileNameTreeView->indexOfTopLevelItem(top);
        // takeTopLevelItem just detaches the item and hands over ownership; the delete frees it
        // together with its rows.
        delete FileNameTreeView->takeTopLevelItem(index);
        renumber();
        if (SetCount() > 0) {
            // The set that moved up into the gap becomes current, or the new last one: deleting
            // index 2 of three sets selects min(2, 1) = 1.
            QTreeWidgetItem* next = FileNameTreeView->topLevelItem(std::min(index, SetCount() - 1));
            FileNameTreeView->setCurrentItem(next);
        }
        FileNameTreeView->setFocus();
    });
}

// ---------------------------------------------------------------- the current text

bool TSaveAsLinesForm::IsObjectFile() {
    // Stays false until every check has passed, and the user has been told by the time a check
    // refuses.
    bool result = false;
    ReportErrors(kUnit, "IsObjectFile", this, [&] {
        TEditorMainForm* main = EditorMainForm();
        TEditors* current = main ? main->GetEditors() : nullptr;
        if (!current) {
            InfoMsg(QStringLiteral("対象ファイルがありません。"), this);
            return;
        }
        // With type 1 the form is tied to the document it was opened for, because the line ranges
        // were chosen for that text. Other types need no more than some open document.
        if (SaveAsLines_EditorsType == 1 && current != SaveAsLines_Editors) {
            InfoMsg(QStringLiteral("今のアクティブファイルは\r\n初めに[行を指定して保存]ダイアログボックスを\r\n"
                                   "開いたときのアクティブファイルとは異なります。\r\n"
                                   "「行を指定して保存」を実行する間は\r\nアクティブファイルを変更しないでください。\r\n"
                                   "対象ファイルを変更する場合は\r\n[行を指定して保存]ダイアログボックスを一旦閉じて\r\n"
                                   "その対象ファイルをアクティブにした後\r\n[行を指定して保存]ダイアログボックスを\r\n"
                                   "再び開いて、設定、実行してください。"),
                    this);
            return;
        }
        result = true;
    });
    return result;
}

// C_LastReturnCharY is the 0-based index of the last line, hence the 1 added. Without an active
// document window the count is 0, and a count of 0 leaves AddSaveAsLinesInfo with nothing to add
// after a last line of 0 or more.
int64_t TSaveAsLinesForm::currentLineCount() const {
    TEditorMainForm* main = EditorMainForm();
    TChildEditorForm* child = main ? main->ActiveChildForm() : nullptr;
    if (!child || !child->Common()) return 0;
    return child->Common()->C_LastReturnCharY + 1;
}

// ---------------------------------------------------------------- execution

void TSaveAsLinesForm::Exec() {
    // The run can be started by button or by Enter, so Executing keeps a second start out while
    // one is under way.
    if (Executing || !IsObjectFile()) return;
    ReportErrors(kUnit, "Exec", this, [&] {
        // The list is stored before the run, whatever the state of "保存". SaveAsLineResult then
        // tells closeEvent that this has been done.
        RegisWrite();
        SaveAsLineResult = true;
        // Only hidden for now: closeEvent refuses to close while Executing is set, so the real
        // close comes after the run.
        if (CloseWithExe) hide();
        if (Lines_FileNameForm) {
            Lines_FileNameForm->close();
            Delay(250);
        }
        // A scope object holds the busy state, so its destructor also lifts it when Execute leaves
        // by an exception.
        struct Busy {
            TSaveAsLinesForm* f;
            explicit Busy(TSaveAsLinesForm* form) : f(form) {
                MirezaDatas().AppWorking = true;
                f->Executing = true;
                // A form that stays on screen is disabled so that the list cannot be edited during
                // the run; a hidden one needs no such lock.
                if (!f->CloseWithExe) f->setEnabled(false);
            }
            ~Busy() {
                // Enabling comes before setFocus, as a disabled widget cannot take the keyboard
                // focus.
                f->setEnabled(true);
                f->FileNameTreeView->setFocus();
                f->Executing = false;
                MirezaDatas().AppWorking = false;
            }
        };
        {
            // The inner block ends the busy state before the close() further down; with Executing
            // still set, closeEvent would ignore that close.
            Busy busy(this);
            TEditorMainForm* main = EditorMainForm();
            TEditors* editors = main ? main->GetEditors() : nullptr;
            Execute(editors ? editors->ActiveEditor() : nullptr);
        }
        if (CloseWithExe) close();
    });
}

// Collects the sets, adds the repeated ones and hands them to SaveChecked. It returns true only
// when SaveChecked reports that the files were written.
bool TSaveAsLinesForm::Execute(TCustomEditor* Pane) {
    bool written = false;
    ReportErrors(kUnit, "Execute", this, [&] {
        if (!Pane || !Pane->FCommon) return;
        std::vector<TSaveAsLinesInfo> list;
        try {
            list = GetInfoList();
            if (list.empty()) return;
            if (RepeatCheck->isChecked()) {
                // The lines of the given pane count for type 1, and also when there is no main
                // window to ask; for other types the active document window gives the count.
                const int64_t lines =
                    SaveAsLines_EditorsType == 1 || !EditorMainForm() ? Pane->FCommon->C_LastReturnCharY + 1
                                                                        : currentLineCount();
                // The repeated sets go into the local list alone. The tree keeps what the user
                // entered, so a second run repeats from the same last set.
                AddSaveAsLinesInfo(list, RepeatCountEdit->value(), lines);
            }
            written = SaveChecked(Pane, list);
        } catch (const std::exception& e) {
            // The error goes on to the outer ReportErrors with the place put in front of its text.
            throw Exception(QStringLiteral("SaveAsLinesF -> Exeute -> _Save\r\n") + ExceptionMessage(e));
        }
        if (written && ShellDatas().ShowMsg_Finish_SaveAsLines)
            Msg_SaveFinish(QStringLiteral("行を指定して保存"), this);
    });
    return written;
}

// Makes all checks before the first file is written, so a refused source file or a "no" to
// overwriting leaves the disk as it was.
bool TSaveAsLinesForm::SaveChecked(TCustomEditor* Pane, std::vector<TSaveAsLinesInfo>& List) {
    TCommonData& c = *Pane->FCommon;
    Pane->SetCurLineToStrMass();
    // The index of the last line, 0-based like the ranges in List, so the two compare directly.
    const int64_t last = c.C_LastReturnCharY;
    QStringList existing;
    for (const TSaveAsLinesInfo& r : List) {
        // A range wholly after the text is skipped by the writer and needs no check.
        if (!(r.BeginLine <= last || r.EndLine <= last)) continue;
        // Writing over the source is refused outright and not asked about: one such set stops the
        // whole run, the other sets included.
        if (SameFile(r.FileName, c.C_CurrentFileName)) {
            DoMessageBeep(0x10);
            ErrorMsg(GetMsg_Dir_FileName(r.FileName) + kCrLf + QStringLiteral("は保存元のファイルです。") + kCrLf +
                         QStringLiteral("保存元のファイルには行を指定して保存できません。"),
                     this);
            return false;
        }
        // Several sets may name the same file; it appears once in the question.
        if (QFileInfo::exists(r.FileName) && !existing.contains(r.FileName)) existing << r.FileName;
    }
    if (!existing.isEmpty()) {
        // The question names at most 20 files so that it fits the screen. With 23 existing files
        // it shows 20 and a line saying that there are 3 more.
        QStringList shown = existing.mid(0, 20);
        if (existing.size() > shown.size())
            shown << QStringLiteral("ほか ") + QString::number(existing.size() - shown.size()) + QStringLiteral(" 個");
        DoMessageBeep(0x30);
        const int answer = MessageDlgCenterPos(QStringLiteral("次のファイルは既に存在します。") + kCrLf +
                                                   shown.join(kCrLf) + kCrLf + kCrLf +
                                                   QStringLiteral("上書きしますか？"),
                                               mtConfirmation, mbYesNo, mbNo, this);
        // "No" is the preselected button, and any answer but "Yes" gives up the run.
        if (answer != mrYes) return false;
    }
    return SaveAsLines(Pane, List);
}

// ---------------------------------------------------------------- adding and changing

void TSaveAsLinesForm::ShowLines_FileNameForm(bool IsChanging) {
    // Opens the entry dialog to add a set or to change the selected one, and fills it from the
    // document and from the tree. It is shown with show(), so this method returns while the dialog
    // is still open.
    ReportErrors(kUnit, "ShowLines_FileNameForm", this, [&] {
        QTreeWidgetItem* set = selectedSet();
        if (IsChanging && (SetCount() == 0 || !set)) return;
        // Kept in the form because the entry comes back later through Add_Change_TreeView, which
        // reads it there.
        Changing = IsChanging;
        if (Lines_FileNameForm) {
            // One entry dialog exists at a time; an open one is discarded with what was typed in
            // it, and a new one is built for this request.
            delete Lines_FileNameForm.data();
            Delay(500);
        }
        if (!SaveAsLines_Editors) return;
        auto* f = new TLines_FileNameForm(this);
        Lines_FileNameForm = f;
        f->SaveAsLines = this;
        f->IsAdding = !IsChanging;
        f->ControlFocusType = 0;
        f->UseEditors = SaveAsLines_Editors;
        f->UseEditorsType = SaveAsLines_EditorsType;
        TEditorMainForm* main = EditorMainForm();
        TChildEditorForm* child = main ? main->ActiveChildForm() : nullptr;
        // For type 1 the active document window supplies the text data. For other types, or when
        // it has none, the active pane of the stored editors does.
        TCommonData* c = SaveAsLines_EditorsType == 1 && child ? child->Common() : nullptr;
        if (!c && SaveAsLines_Editors->ActiveEditor()) c = SaveAsLines_Editors->ActiveEditor()->FCommon;
        if (c) {
            // A starting value from the document's own vertical scale; below, the numbering of an
            // existing set takes precedence over it.
            f->IsFromZero = c->C_WindowOption.Contains(woVScaleFromZero);
            // A type 2 text is shown under a fixed title in place of a file name.
            f->OriginalFileName =
                SaveAsLines_EditorsType == 2 ? QStringLiteral("ディスク検索リスト") : c->C_CurrentFileName;
            f->OriginalCharCode = c->C_CurrentCharCode;
            f->OriginalLineEndCodeType = c->C_CurrentLineEndCodeType;
            f->OriginalLastReturnLine = c->C_LastReturnCharY + 1;
        }
        f->FileNameEdit->setText(SaveAsLines_FileName);
        if (!IsChanging) {
            f->TempCaption = QStringLiteral("行範囲とファイル名の追加");
            if (SetCount() == 0) {
                // The first set starts as a single line, the first one in the numbering in use: 0
                // or 1.
                f->BeginLine = f->EndLine = f->IsFromZero ? 0 : 1;
                f->SaveFileName = f->OriginalFileName;
                f->ResultCharCodeIndex = 0;
                f->ResultCharCode = f->OriginalCharCode;
                f->ResultCtrlCodeSet = 3;
            } else {
                const QTreeWidgetItem* lastSet = FileNameTreeView->topLevelItem(SetCount() - 1);
                if (lastSet->childCount() >= 12 && !lastSet->child(0)->text(0).isEmpty()) {
                    bool fromZero = false;
                    // The next set starts right after the last one and keeps its numbering. If
                    // that ends at "1/20", the dialog opens with 21 for both lines.
                    const int64_t lastLine = ParseLine(LineNumberText(lastSet->child(1)->text(0), fromZero));
                    f->IsFromZero = fromZero;
                    f->BeginLine = f->EndLine = lastLine + 1;
                    // The name, encoding and control-code choice of the last set are proposed
                    // again, as neighbouring ranges often share them.
                    f->SaveFileName = lastSet->child(2)->text(0);
                    f->ResultCharCodeIndex = ToInt(lastSet->child(9)->text(0), 0);
                    // Index 0 means automatic, which resolves to the encoding of the document; any
                    // other index is looked up in the encoding list.
                    f->ResultCharCode = f->ResultCharCodeIndex == 0
                                            ? f->OriginalCharCode
                                            : GetCharCodeFromIndex(f->ResultCharCodeIndex, true);
                    f->ResultCtrlCodeSet = uint8_t(ToInt(lastSet->child(11)->text(0), 3));
                }
            }
        } else {
            QTreeWidgetItem* current = FileNameTreeView->currentItem();
            // The row the user stood on picks the field that gets the focus: row 2 gives 2, the
            // file name. On the title itself it is 0.
            f->ControlFocusType = current && current->parent() ? uint8_t(set->indexOfChild(current)) : 0;
            f->TempCaption = QStringLiteral("行範囲とファイル名の変更 - ") + set->text(0);
            for (int row : {0, 1})
                if (set->child(row)->text(0).isEmpty())
                    set->child(row)->setText(0, GetSymbolFromZero(f->IsFromZero) + (f->IsFromZero ? u'0' : u'1'));
            bool fromZero = false;
            f->BeginLine = ParseLine(LineNumberText(set->child(0)->text(0), fromZero));
            // Taken over before the last line is parsed, because that call overwrites fromZero:
            // the prefix of the first line decides for the set.
            f->IsFromZero = fromZero;
            f->EndLine = ParseLine(LineNumberText(set->child(1)->text(0), fromZero));
            f->SaveFileName = set->child(2)->text(0);
            f->ResultCharCodeIndex = ToInt(set->child(9)->text(0), 0);
            f->ResultCharCode = f->ResultCharCodeIndex == 0 ? f->OriginalCharCode
                                                            : GetCharCodeFromIndex(f->ResultCharCodeIndex, true);
            f->UseLineEndCodeSet = ToInt(set->child(10)->text(0), -1);
            f->ResultCtrlCodeSet = uint8_t(ToInt(set->child(11)->text(0), 3));
        }
        f->DialogParent = this;
        f->show();
        // Comes after show(), so the focus goes to a field of a visible dialog.
        f->FocusBy(f->ControlFocusType);
    });
}

// ---------------------------------------------------------------- registry

void TSaveAsLinesForm::RegisRead() {
    // Opens the key without creating it. When nothing has been stored yet, the controls and the
    // list stay as they are.
    ReportErrors(kUnit, "RegisRead", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(RegKey(SelfRegPath_Common), false)) return;
        QString fontName;
        StringNameRead(QStringLiteral("FontName"), QStringLiteral("ＭＳ Ｐゴシック"), fontName);
        const int32_t fontSize = IntegerRead(QStringLiteral("FontSize"), 10);
        QFont font = FileNameTreeView->font();
        font.setFamily(fontName);
        // A size outside 1 to 199 is passed over and the tree keeps its own. Among others this
        // catches the -1 that pointSize() returns for a font set in pixels.
        if (fontSize > 0 && fontSize < 200) font.setPointSize(fontSize);
        FileNameTreeView->setFont(font);
        SaveWhenClosingCheck->setChecked(BoolRead(QStringLiteral("SaveWhenClosing"), true));
        ConfirmDelete = BoolRead(QStringLiteral("ConfirmDelete"), true);
        RepeatCheck->setChecked(BoolRead(QStringLiteral("DoRepeat"), false));
        CloseWithExe = BoolRead(QStringLiteral("CloseWithExe"), false);
        QString count;
        StringNameRead(QStringLiteral("RepeatCount"), QStringLiteral("0"), count);
        // Text that is no number gives 0 and larger values are cut to kMaxRepeat, which keeps the
        // value inside the range of the box.
        RepeatCountEdit->setValue(std::clamp(ToInt(count, 0), 0, kMaxRepeat));
        // The sets come back in their numeric order, so that set 10 follows set 9.
        QStringList keys = reg->GetKeyNames();
        std::vector<std::pair<int64_t, QString>> numbered;
        for (const QString& k : keys) {
            bool ok = false;
            const int64_t n = k.toLongLong(&ok);
            // Each set lies in a subkey named by its number; subkeys with other names do not
            // belong to the list and are left out.
            if (ok && n >= 0) numbered.emplace_back(n, k);
        }
        std::sort(numbered.begin(), numbered.end());
        // This method runs at each showing, so the old sets have to go first or they would be
        // listed twice.
        clearList();
        const QString common = RegKey(SelfRegPath_Common);
        for (const auto& [n, key] : numbered) {
            // The read helpers take no key and work on the one opened last. The common values
            // therefore had to be read before this loop, and each set's key is opened by its full
            // path.
            if (!reg->OpenKey(common + u'\\' + key, false)) continue;
            QString start, stop, fileName;
            StringNameRead(QStringLiteral("Start"), QStringLiteral("1/1"), start);
            StringNameRead(QStringLiteral("Stop"), QStringLiteral("1/1"), stop);
            // A value that is present but empty gets the same default as a missing one.
            if (start.isEmpty()) start = QStringLiteral("1/1");
            if (stop.isEmpty()) stop = QStringLiteral("1/1");
            StringNameRead(QStringLiteral("FileName"), QString(), fileName);
            bool fromZero = false, stopZero = false;
            const int64_t begin = ParseLine(LineNumberText(start, fromZero));
            const int64_t end = ParseLine(LineNumberText(stop, stopZero));
            // The numbering comes from the prefix of Start; the one read from Stop is not used.
            AddTreeView(fromZero, begin, end, fileName, IntegerRead(QStringLiteral("CharCodeIndex"), 0),
                        IntegerRead(QStringLiteral("LineEndCodeSet"), -1),
                        uint8_t(IntegerRead(QStringLiteral("CtrlCodeSet"), 3)));
        }
        reg->CloseKey();
    });
}

// Rewrites the stored list as a whole. Deleting the key first removes sets left from a longer
// list: after five stored sets and three now, numbers 3 and 4 would otherwise come back at the
// next reading.
void TSaveAsLinesForm::RegisWrite() {
    ReportErrors(kUnit, "RegisWrite", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        const QString common = RegKey(SelfRegPath_Common);
        // The settings written on every closing survive the rewrite of the list.
        const bool hadCommon = reg->OpenKey(common, false);
        QString fontName;
        int32_t fontSize = 10;
        bool saveWhenClosing = true, confirm = true, closeWith = false;
        if (hadCommon) {
            // These five values are put back as they were stored and not as the controls show them
            // now; RegisWriteA is the one that stores the present state.
            StringNameRead(QStringLiteral("FontName"), QStringLiteral("ＭＳ Ｐゴシック"), fontName);
            fontSize = IntegerRead(QStringLiteral("FontSize"), 10);
            saveWhenClosing = BoolRead(QStringLiteral("SaveWhenClosing"), true);
            confirm = BoolRead(QStringLiteral("ConfirmDelete"), true);
            closeWith = BoolRead(QStringLiteral("CloseWithExe"), false);
        }
        // The key is closed before it is deleted and then created afresh.
        reg->CloseKey();
        reg->DeleteKey(common);
        if (!reg->OpenKey(common, true)) return;
        if (hadCommon) {
            reg->WriteString(QStringLiteral("FontName"), fontName);
            reg->WriteInteger(QStringLiteral("FontSize"), fontSize);
            reg->WriteBool(QStringLiteral("SaveWhenClosing"), saveWhenClosing);
            reg->WriteBool(QStringLiteral("ConfirmDelete"), confirm);
            reg->WriteBool(QStringLiteral("CloseWithExe"), closeWith);
        }
        reg->WriteBool(QStringLiteral("DoRepeat"), RepeatCheck->isChecked());
        reg->WriteString(QStringLiteral("RepeatCount"), QString::number(RepeatCountEdit->value()));
        for (int i = 0; i < SetCount(); ++i) {
            const QTreeWidgetItem* top = FileNameTreeView->topLevelItem(i);
            if (top->childCount() < 12) continue;
            // Subkeys are named from 0, while the titles in the tree count from 1. A set that is
            // passed over leaves a gap in the numbers, which RegisRead copes with.
            if (!reg->OpenKey(common + u'\\' + QString::number(i), true)) continue;
            // The line texts go in with their prefix ("1/5"), so the numbering needs no value of
            // its own here, unlike in the settings file.
            reg->WriteString(QStringLiteral("Start"), top->child(0)->text(0));
            reg->WriteString(QStringLiteral("Stop"), top->child(1)->text(0));
            reg->WriteString(QStringLiteral("FileName"), top->child(2)->text(0));
            reg->WriteInteger(QStringLiteral("CharCodeIndex"), ToInt(top->child(9)->text(0), 0));
            reg->WriteInteger(QStringLiteral("LineEndCodeSet"), ToInt(top->child(10)->text(0), -1));
            reg->WriteInteger(QStringLiteral("CtrlCodeSet"), ToInt(top->child(11)->text(0), 3));
        }
        reg->CloseKey();
    });
}

// Stores the settings that are kept even when the list is not, among them the state of "保存"
// itself. It has to run after RegisWrite, which puts the older values back.
void TSaveAsLinesForm::RegisWriteA() {
    ReportErrors(kUnit, "RegisWriteA", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(RegKey(SelfRegPath_Common), true)) return;
        reg->WriteString(QStringLiteral("FontName"), FileNameTreeView->font().family());
        reg->WriteInteger(QStringLiteral("FontSize"), FileNameTreeView->font().pointSize());
        reg->WriteBool(QStringLiteral("SaveWhenClosing"), SaveWhenClosingCheck->isChecked());
        reg->WriteBool(QStringLiteral("ConfirmDelete"), ConfirmDelete);
        reg->WriteBool(QStringLiteral("CloseWithExe"), CloseWithExe);
        reg->CloseKey();
    });
}

// ---------------------------------------------------------------- settings files

bool TSaveAsLinesForm::SaveFileInfos(const QString& FileName) {
    // Becomes true after UpdateFile alone, so a refusal on the way is reported to the caller as
    // false.
    bool ok = false;
    ReportErrors(kUnit, "SaveFileInfos", this, [&] {
        const QFileInfo info(FileName);
        // A folder that does not exist yet is created, with its parents, before the file is
        // written.
        QDir().mkpath(info.absolutePath());
        if (info.exists() && plat::IsReadOnlyFile(FileName)) {
            DoMessageBeep(0x30);
            MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) + QStringLiteral(" は書き込み禁止です。"), mtInformation,
                                mbOKOnly, mbOK, this);
            return;
        }
        TM_MemIniFile ini(FileName);
        ini.WriteBool(kCommonSection, QStringLiteral("DoRepeat"), RepeatCheck->isChecked());
        ini.WriteString(kCommonSection, QStringLiteral("RepeatCount"), QString::number(RepeatCountEdit->value()));
        for (int i = 0; i < SetCount(); ++i) {
            const QTreeWidgetItem* top = FileNameTreeView->topLevelItem(i);
            if (top->childCount() < 12) continue;
            const QString section = QString::number(i);
            bool fromZero = false, stopZero = false;
            // The file keeps numbering and number apart: a row "1/5" becomes FromZero false and
            // BeginLine 5. FromZero is taken from the first line, as in the other readers.
            const QString begin = LineNumberText(top->child(0)->text(0), fromZero);
            const QString end = LineNumberText(top->child(1)->text(0), stopZero);
            ini.WriteBool(section, QStringLiteral("FromZero"), fromZero);
            ini.WriteString(section, QStringLiteral("BeginLine"), begin);
            ini.WriteString(section, QStringLiteral("EndLine"), end);
            ini.WriteString(section, QStringLiteral("FileName"), top->child(2)->text(0));
            ini.WriteString(section, QStringLiteral("CharCodeIndex"), top->child(9)->text(0));
            ini.WriteString(section, QStringLiteral("LineEndCodeSet"), top->child(10)->text(0));
            ini.WriteString(section, QStringLiteral("CtrlCodeSet"), top->child(11)->text(0));
        }
        // LoadFileInfos does not read sections numbered at or above this value, so it has to cover
        // each index used above.
        ini.WriteInteger(kCommonSection, QStringLiteral("Count"), SetCount());
        ini.UpdateFile();
        ok = true;
    });
    return ok;
}

bool TSaveAsLinesForm::LoadFileInfos(const QString& FileName) {
    bool ok = false;
    ReportErrors(kUnit, "LoadFileInfos", this, [&] {
        // A file that cannot be opened leaves the present list untouched, as the list is cleared
        // only after this test.
        if (!CanOpenFile(FileName)) return;
        clearList();
        if (!IsUTF16LE_BOM(FileName, this)) return;
        const TM_MemIniFile ini(FileName);
        RepeatCheck->setChecked(ini.ReadBool(kCommonSection, QStringLiteral("DoRepeat"), false));
        // Clamped like the registry value, so a hand-edited count cannot leave the range of the
        // box.
        RepeatCountEdit->setValue(
            std::clamp(ToInt(ini.ReadString(kCommonSection, QStringLiteral("RepeatCount"), QStringLiteral("0")), 0), 0,
                       kMaxRepeat));
        // Count sets, a missing one with the defaults. A count beyond the last set the file holds is
        // damaged: the empty sets it would add after that one are left out.
        const int32_t count = ini.ReadInteger(kCommonSection, QStringLiteral("Count"), 0);
        // With a Count of 5 and sections 0 and 2 in the file, the last index is 2: sets 0 to 2 are
        // added, and set 1 gets the defaults.
        const std::vector<int32_t> held = NumberedNames(ini.ReadSections(), {}, {}, 0, count > 0 ? count - 1 : -1);
        // max_element of an empty list has no element to read. The -1 used instead keeps the loop
        // below from running.
        const int32_t last = held.empty() ? -1 : *std::max_element(held.begin(), held.end());
        for (int32_t i = 0; i <= last; ++i) {
            const QString section = QString::number(i);
            AddTreeView(ini.ReadBool(section, QStringLiteral("FromZero"), false),
                        ParseLine(ini.ReadString(section, QStringLiteral("BeginLine"), QStringLiteral("1"))),
                        ParseLine(ini.ReadString(section, QStringLiteral("EndLine"), QStringLiteral("1"))),
                        ini.ReadString(section, QStringLiteral("FileName"), QString()),
                        ToInt(ini.ReadString(section, QStringLiteral("CharCodeIndex"), QStringLiteral("0")), 0),
                        ToInt(ini.ReadString(section, QStringLiteral("LineEndCodeSet"), QStringLiteral("-1")), -1),
                        uint8_t(ToInt(ini.ReadString(section, QStringLiteral("CtrlCodeSet"), QStringLiteral("3")), 3)));
        }
        ok = true;
    });
    return ok;
}

namespace {

// Builds pairs of a text and a pattern separated by '|'; QtFilters turns them into what a Qt
// dialog expects.
QString SalFilter(const QString& Ext) {
    return QStringLiteral("[行を指定して保存の設定]ファイル(*") + Ext + QStringLiteral(")|*") + Ext +
           QStringLiteral("|すべてのファイル(*.*)|*.*");
}

QStringList QtFilters(const QString& Filter) {
    const QStringList parts = Filter.split(u'|');
    QStringList out;
    // Keeps the text of each pair and drops the pattern, because Qt takes the pattern from the
    // parentheses in the text. A last text without a pattern is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
    return out;
}

}  // namespace

// Asks for a file and saves the sets and the repeat options in it.
void TSaveAsLinesForm::WriteFileBtnClick() {
    ReportErrors(kUnit, "WriteFileBtnClick", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(QStringLiteral("SaveAsLines\\"), dir, ext);
        // The remembered folder may have been removed or renamed since, in which case the
        // application data folder takes its place.
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".sal");
        const QString chosen = AskSettingsFileSaveName(
            this, GetCaption(QStringLiteral("「行を指定して保存」の設定を保存")), dir, ext,
            [](const QString& E) { return QtFilters(SalFilter(E)); });
        if (chosen.isEmpty()) return;
        // Folder and extension are remembered after a successful save only, so a failed attempt
        // does not change the next proposal.
        if (SaveFileInfos(chosen)) {
            const QFileInfo info(chosen);
            // suffix() comes without its dot, while the remembered extension carries one, as in
            // ".sal".
            WriteReg_Dir_Ext(QStringLiteral("SaveAsLines\\"), info.absolutePath(),
                             info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix());
        }
    });
}

void TSaveAsLinesForm::ReadFileBtnClick() {
    ReportErrors(kUnit, "ReadFileBtnClick", this, [&] {
        QString dir, ext;
        ReadReg_Dir_Ext(QStringLiteral("SaveAsLines\\"), dir, ext);
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = GetAppDataDir();
        if (ext.isEmpty()) ext = QStringLiteral(".sal");
        QFileDialog dlg(this, GetCaption(QStringLiteral("「行を指定して保存」の設定を読み込む")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(QtFilters(SalFilter(ext)));
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // The folder the user picked from is remembered, before a link is resolved; otherwise the
        // next dialog would start in the folder of the link's target.
        WriteReg_Dir_Ext(QStringLiteral("SaveAsLines\\"), info.absolutePath(),
                         info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix());
        QString target;
        FileName_CheckLink(chosen, target);
        // Loading replaces the sets in the tree; nothing is merged with the list that was there.
        LoadFileInfos(target);
    });
}

// ---------------------------------------------------------------- showing and closing

void TSaveAsLinesForm::refreshTabNumber() {
    // A tab number makes sense for type 1, a document in a tab; for other types the label is
    // emptied.
    QString s;
    if (SaveAsLines_EditorsType == 1) GetTabNumberStr(s);
    TabNumberLabel->setText(s);
}

void TSaveAsLinesForm::showEvent(QShowEvent* event) {
    TDlgForm::showEvent(event);
    // Undoes a disabling left from a run, so the form can be used whenever it is shown.
    setEnabled(true);
    // The handle is published while the form is up, and closeEvent puts 0 in its place.
    RegisWrite_Handle(QStringLiteral("SaveAsLines"), OwnAppHandle());
    RegisRead();
    // Placement and first selection are done once; a later showing leaves the form where the user
    // has moved it.
    if (!Opened) {
        Opened = true;
        StandardForm = MirezaDatas().MainForm;
        // The placement is kept separately for each way of opening. closeEvent has to build the
        // same name, or the position would be saved under one name and read under another.
        const QString typeName = SaveAsLinesShowType == salsDSL ? QStringLiteral("DSL") : QStringLiteral("Child");
        ReadPosSize(typeName, 400, 300, true, true);
        if (SetCount() > 0) FileNameTreeView->setCurrentItem(FileNameTreeView->topLevelItem(0));
    }
    refreshTabNumber();
    // With an empty list there is nothing to select, so the focus goes to the button for the first
    // step.
    if (SetCount() > 0) FileNameTreeView->setFocus();
    else AddBtn->setFocus();
}

void TSaveAsLinesForm::changeEvent(QEvent* event) {
    TDlgForm::changeEvent(event);
    // Tabs and the active document may change while this modeless form is in the background, so
    // the title and the tab number are worked out again when it becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setWindowTitle(GetCaption(TempCaption));
        refreshTabNumber();
    }
}

void TSaveAsLinesForm::closeEvent(QCloseEvent* event) {
    // A run still uses this form and its tree, and closing would destroy them, so the request is
    // dropped until the run has ended.
    if (Executing) {
        event->ignore();
        return;
    }
    // The entry dialog holds a pointer back to this form, so it goes first.
    if (Lines_FileNameForm) delete Lines_FileNameForm.data();
    // A true SaveAsLineResult means that Exec has stored the list already; otherwise "保存" decides.
    if (!SaveAsLineResult && SaveWhenClosingCheck->isChecked()) RegisWrite();
    // Runs whatever "保存" says, and after RegisWrite, so that the present font and switches are
    // what remains.
    RegisWriteA();
    ReportErrors(kUnit, "FormClose", this, [&] { RegisWrite_Handle(QStringLiteral("SaveAsLines"), 0); });
    // Opened guards the stored placement: a form that was not shown has no position worth keeping.
    if (StandardForm && Opened) WritePosSize(SaveAsLinesShowType == salsDSL ? QStringLiteral("DSL") : QStringLiteral("Child"));
    TDlgForm::closeEvent(event);
}

bool TSaveAsLinesForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FileNameTreeView && Event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(Event);
        // Keys of the numeric pad carry a modifier of their own; with it removed, Enter and the
        // arrows there act like the main ones.
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier) {
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: Exec(); return true;
            case Qt::Key_Delete: Delete(); return true;
            case Qt::Key_A: ShowLines_FileNameForm(false); return true;
            case Qt::Key_C: ShowLines_FileNameForm(true); return true;
            default: break;
            }
        } else if (mods == Qt::ControlModifier && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            // Ctrl with Up or Down jumps from set to set, also from a row inside one. At either
            // end the selection stays, and the key is still consumed so that the tree does not act
            // on it.
            QTreeWidgetItem* top = selectedSet();
            if (top) {
                const int i = FileNameTreeView->indexOfTopLevelItem(top) + (k->key() == Qt::Key_Up ? -1 : 1);
                if (i >= 0 && i < SetCount()) FileNameTreeView->setCurrentItem(FileNameTreeView->topLevelItem(i));
            }
            return true;
        }
        if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) {
            const bool expand = k->key() == Qt::Key_Right;
            // Shift takes the sets above, Ctrl those below, Alt all, and no modifier the selected
            // one. Combinations such as Ctrl+Shift match none of these and go on to the base
            // class.
            const TTreeRun run = mods == Qt::ShiftModifier     ? trUpper
                                 : mods == Qt::ControlModifier ? trLower
                                 : mods == Qt::AltModifier     ? trAll
                                 : mods == Qt::NoModifier      ? trCurrent
                                                               : trNone;
            if (run == trNone) return TDlgForm::eventFilter(Watched, Event);
            ExpandCollapse(run, expand);
            if (expand && run == trAll) {
                // All open, then the list takes a Left as if pressed: the selected set closes again.
                QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
                // The event passes through this filter again as a plain Left and collapses the
                // current set. It goes no deeper, since the second pass has expand false.
                QCoreApplication::sendEvent(FileNameTreeView, &left);
            }
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}
