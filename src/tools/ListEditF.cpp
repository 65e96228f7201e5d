/*
 * Lets the user edit the entries of one combo box of another window as a numbered list, then puts
 * the edited rows back into that box. ShowListEdit takes the list type, finds the box by object
 * name under OwnerForm and fills the list view, so OwnerForm has to be set before it and it has to
 * run before the window is shown. The edit commands share one path: Rows() reads the screen into a
 * TListEditRows, one of its operations changes that copy, and ShowRows() rebuilds the view from
 * it. OK and Cancel only record ListEditResult; Execute is a separate step that writes the rows to
 * the box.
 */
#include "ListEditF.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "documents/FileViewerF.h"
#include "fileio/File_SaveF.h"
#include "fileio/GetOpenFileNameF.h"
#include "foundation/ListViewWiring.h"
#include "foundation/M_ComCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_ListView_Ope.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "settings/ControlFontF.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Open.h"
#include "shell/Mireza_SmallDialogs.h"
#include "settings/ToolbarF.h"

namespace {

// Goes to ReportErrors together with a method name, to say where an error arose.
constexpr const char* kUnit = "ListEditF";
// Put into TempViewFileType() just before ViewFileEx runs, so the viewer is started with this
// editor's own value.
constexpr uint8_t vfListEdit = 27;
// The list editor's help topic, after the comparison windows' topics.
constexpr int kHelpContext = 60412000;
// Shared by NeedCurrent and ViewFileClick, the two places that tell the user no row is selected.
const QString kNoTarget = QStringLiteral("文字列リストで対象となる行が選択されていません。");

// Per list: the owning box and the list's name.
struct TListTypeInfo {
    // The object name looked up under the owner window. Several lists use the same name, such as
    // FileNameComboBox, so it identifies a box only together with the right owner. An empty name
    // means that no box is read or written.
    const char* Box;
    // Shown in the caption, the two labels and the column header. It holds Japanese text and is
    // decoded as UTF-8, while Box is plain Latin-1.
    const char* Name;
};

// Indexed directly by the TListType value, so the rows must stay in the order of the enumerators,
// with ltCloneFormat last. A new list type needs a row at the same position here and in
// kListTypeKeys.
const TListTypeInfo kListTypes[91] = {
    {"", ""},
    {"FileNameComboBox", "部分的にファイルを開く - ファイル名"},
    {"OtherNameComboBox", "部分的にファイルを開く - 他の名前"},
    {"WF_CharNumComboBox", "部分的にファイルを開く - タリナファイル文字数"},
    {"FileNameComboBox", "ファイルを開く - ファイル名"},
    {"OtherNameComboBox", "ファイルを開く - 他の名前"},
    {"WF_CharNumComboBox", "ファイルを開く - タリナファイル文字数"},
    {"OpenFileNameComboBox", "複数ファイルをつなげて開く - 代表ファイル名"},
    {"AddFileNameComboBox", "複数ファイルをつなげて開く - 追加ファイル名"},
    {"WF_CharNumComboBox", "複数ファイルをつなげて開く - タリナファイル文字数"},
    {"OpenFileNameComboBox", "分割ファイルを開く - 代表ファイル名"},
    {"StartFileNameComboBox", "分割ファイルを開く - 最初のファイル名"},
    {"StopFileNameComboBox", "分割ファイルを開く - 最後のファイル名"},
    {"WF_CharNumComboBox", "分割ファイルを開く - タリナファイル文字数"},
    {"FileNameComboBox", "名前をつけて保存 - ファイル名"},
    {"FileNameComboBox", "名前をつけて選択部分を追加保存 - ファイル名"},
    {"FileNameComboBox", "分割して保存 - ファイル名"},
    {"FileNameComboBox", "行範囲とファイル名 - ファイル名"},
    {"IndWorkDirComboBox", "個別ワークフォルダ設定 - ワークフォルダ"},
    {"FileComboBox", "検索ファイル名"},
    {"", ""},
    {"SearchComboBox", "検索文字列"},
    {"ReplaceComboBox", "置換文字列"},
    {"FileNameComboBox", "ファイル名"},
    {"FRBO_ChangeFolderComboBox", "ディスク置換：保存フォルダ"},
    {"FRBO_FileTopAddStrComboBox", "ディスク置換：ファイル先頭追加文字列"},
    {"FRBO_FileEndAddStrComboBox", "ディスク置換：ファイル最後追加文字列"},
    {"FRBO_ChangeExtComboBox", "ディスク置換：ファイル拡張子"},
    {"DirName_F_ComboBox", "指定ファイル - ファイル - フォルダ名"},
    {"FileName_F_ComboBox", "指定ファイル - ファイル - ファイル名"},
    {"DirName_M_ComboBox", "指定ファイル - ファイルマスク - フォルダ名"},
    {"FileMaskComboBox", "指定ファイル - 検索ファイルマスク"},
    {"ComboBox1", "ジャンプ - 指定行"},
    {"ComboBox2", "ジャンプ - 指定行2"},
    {"FileMask_ExtractComboBox", "指定ファイル - 除外ファイルマスク"},
    {"FolderNameComboBox", "選択フォルダ"},
    {"TabFontNameComboBox", "共通オプション - タブ - フォント名"},
    {"CommonWorkDirComboBox", "共通オプション - ファイル - 共用ワークフォルダ"},
    {"NewFileDirComboBox", "共通オプション - 新規ファイル - フォルダ"},
    {"NewFileNameComboBox", "共通オプション - 新規ファイル - ファイル名"},
    {"NewFileTopStrComboBox", "共通オプション - 新規ファイル - 先頭文字"},
    {"NewFileExtComboBox", "共通オプション - 新規ファイル - 拡張子"},
    {"DSL_FontNameComboBox", "共通オプション - DSL - フォント名"},
    {"AppDataDirComboBox", "共通オプション - ミレザエディタデータフォルダ"},
    {"FontNameComboBox", "個別オプション - 文字 - フォント名"},
    {"TabStopComboBox", "個別オプション - カーソル2 - タブ幅"},
    {"ExtOptionComboBox", "個別オプション - 適用 - 拡張子"},
    {"ExtComboBox", "拡張子とオプション - 拡張子"},
    {"OptionFileComboBox", "拡張子とオプション - オプションファイル"},
    {"CompareFormatComboBox", "テキスト処理 - 比較書式文字列"},
    {"WorkDirComboBox", "テキスト処理 - 1次分割ワークフォルダ"},
    {"WorkDir2ComboBox", "テキスト処理 - 2次分割ワークフォルダ"},
    {"RLBM_Number_Pre_ComboBox", "テキスト処理 - 重複行ブロック - 番号前置文字"},
    {"RLBM_Number_Back_ComboBox", "テキスト処理 - 重複行ブロック - 番号後置文字"},
    {"RLBM_Pre_ComboBox", "テキスト処理 - 重複行ブロック - 先頭文字"},
    {"RLBM_Back_ComboBox", "テキスト処理 - 重複行ブロック - 最後文字"},
    {"RLM_Number_Pre_ComboBox", "テキスト処理 - 重複行 - 番号前置文字"},
    {"RLM_Number_Back_ComboBox", "テキスト処理 - 重複行 - 番号後置文字"},
    {"RLM_Pre_ComboBox", "テキスト処理 - 重複行 - 行頭文字"},
    {"RLM_Back_ComboBox", "テキスト処理 - 重複行 - 行末文字"},
    {"RLM_LN_Back_ComboBox", "テキスト処理 - 重複行 - 後置文字"},
    {"RFM_Number_Pre_ComboBox", "テキスト処理 - 重複項目 - 番号前置文字"},
    {"RFM_Number_Back_ComboBox", "テキスト処理 - 重複項目 - 番号後置文字"},
    {"RFM_Pre_ComboBox", "テキスト処理 - 重複項目 - 先頭文字"},
    {"RFM_Back_ComboBox", "テキスト処理 - 重複項目 - 最後文字"},
    {"RandomSeedComboBox", "テキスト処理 - 乱数の種"},
    {"RandomSeedStrComboBox", "テキスト処理 - 乱数の種 - 文字列"},
    {"FileNameComboBox", "テキスト処理 - ファイル名設定 - 対象ファイル"},
    {"OutputFileNameComboBox", "テキスト処理 - ファイル名設定 - 出力ファイル"},
    {"FolderComboBox", "他の名前設定 - フォルダ名"},
    {"FileNameComboBox", "他の名前設定 - ファイル名"},
    {"ForwardComboBox", "他の名前設定 - 前置文字"},
    {"BackWardComboBox", "他の名前設定 - 後置文字"},
    {"AlphabetComboBox", "他の名前設定 - アルファベット"},
    {"ExtComboBox", "他の名前設定 - 拡張子"},
    {"FileNameComboBox", "CSVファイル編集 - 挿入 - ファイル名"},
    {"SelectListComboBox", "全部ツールボタンセット"},
    {"SelectListComboBox", "上部ツールボタンセット"},
    {"SelectListComboBox", "左部ツールボタンセット"},
    {"SelectListComboBox", "右部ツールボタンセット"},
    {"SelectListComboBox", "下部ツールボタンセット"},
    {"AFileComboBox", "ファイル比較 - Aファイル"},
    {"BFileComboBox", "ファイル比較 - Bファイル"},
    {"SkipCharsComboBox", "ファイル比較 - スキップコード"},
    {"SkipCharsComboBox", "検索 - スキップコード"},
    {"CRLF_SubStrComboBox", "検索 - 改行コード代替文字：CRLF"},
    {"CR_SubStrComboBox", "検索 - 改行コード代替文字：CR"},
    {"LF_SubStrComboBox", "検索 - 改行コード代替文字：LF"},
    {"DefinedAnalysisCharCountComboBox", "検索 - 解析範囲：指定文字数"},
    {"SaveSearchOptionDirComboBox", "検索オプション保存"},
    {"CloneFormatComboBox", "クローン書式"},
};

// The placement keys: the enumerator's name without "lt".
const char* const kListTypeKeys[91] = {
    "", "FOP_FileName", "FOP_OtherName", "FOP_WF_CharNum", "FO_FileName", "FO_OtherName", "FO_WF_CharNum",
    "FOS_OpenFileName", "FOS_AddFileName", "FOS_WF_CharNum", "FOD_OpenFileName", "FOD_StartFileName",
    "FOD_StopFileName", "FOD_WF_CharNum", "FSA_FileName", "FSSA_FileName", "FSD_FileName", "DSL_FileName",
    "IWDS_WorkFolder", "File", "Directory", "Search", "Replace", "GO_FileName", "FRBO_ChangeFolder",
    "FRBO_FileTopAddStr", "FRBO_FileEndAddStr", "FRBO_ChangeExt", "SearchDirName_F", "SearchFileName_F",
    "SearchDirName_M", "SearchFileMask", "Jump", "Jump2", "ExtractFileMask", "SelectFolder", "CO_TabFontName",
    "CO_CommonWorkDir", "CO_NewFileDir", "CO_NewFileName", "CO_NewFileTopStr", "CO_NewFileExt",
    "CO_DSL_FontName", "CO_AppDataDir", "O_FontName", "O_TabStop", "O_ExtOption", "Ext_Ext", "Ext_OptionFile",
    "TP_CompareFormat", "TP_WorkDir", "TP_WorkDir2", "TP_RLBM_Number_Pre", "TP_RLBM_Number_Back", "TP_RLBM_Pre",
    "TP_RLBM_Back", "TP_RLM_Number_Pre", "TP_RLM_Number_Back", "TP_RLM_Pre", "TP_RLM_Back", "TP_RLM_LN_Back",
    "TP_RFM_Number_Pre", "TP_RFM_Number_Back", "TP_RFM_Pre", "TP_RFM_Back", "TP_RandomSeed", "TP_RandomSeedStr",
    "TP_Set_FileName", "TP_Set_OutputFileName", "OFNO_Folder", "OFNO_FileName", "OFNO_Forward", "OFNO_Backward",
    "OFNO_Alphabet", "OFNO_Ext", "CSV_Ins_FileName", "TBL_All", "TBL_Top", "TBL_Left", "TBL_Right", "TBL_Bottom",
    "Comp_AFile", "Comp_BFile", "Comp_SkipChars", "Search_SkipChars", "Search_CRLF_SubStr", "Search_CR_SubStr",
    "Search_LF_SubStr", "AnalysisCharCount", "SaveSearchOption", "CloneFormat",
};

// The lists whose entries can also be treated as file names: only these offer the file viewer and
// the file picker.
bool IsWordList(TListType T) {
    return T == ltSearch || T == ltReplace;
}

// The two line-number lists, the only ones that offer the digit-grouping command.
bool IsJumpList(TListType T) {
    return T == ltJump || T == ltJump2;
}

// The object name is set as well as the caption, so that a button can be found by name
// independently of its text.
QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then click
    // one of them. Here Enter has its own meaning in the entry box and in the list.
    b->setAutoDefault(false);
    return b;
}

QAction* Item(QMenu* Menu, const char* Name, const QString& Caption) {
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QString::fromLatin1(Name));
    return a;
}

// Reads the setting from ComboBox1 for both jump lists, so ltJump2 follows the first box too.
// Without an owner, or without a box of that type, the answer is false.
bool JumpUsesThousands(QWidget* Owner) {
    auto* box = Owner ? Owner->findChild<TM_IntComboBox*>(QStringLiteral("ComboBox1")) : nullptr;
    return box && box->Thousands();
}

}  // namespace

// SelectionSave changes only the displayed name of ltFSA_FileName; its box and its placement key
// stay the same. A value past ltCloneFormat gives an empty string instead of reading beyond the
// table.
QString ListTypeName(TListType AType, bool SelectionSave) {
    if (AType > ltCloneFormat) return {};
    if (AType == ltFSA_FileName && SelectionSave) return QStringLiteral("名前をつけて選択部分を保存 - ファイル名");
    return QString::fromUtf8(kListTypes[AType].Name);
}

// Empty both for a value past the table and for a type without a box; OwningBox treats the two
// alike.
QString ListTypeBoxName(TListType AType) {
    return AType > ltCloneFormat ? QString() : QString::fromLatin1(kListTypes[AType].Box);
}

// The key under which the window's position and size are kept, so that each list type remembers
// its own placement.
QString ListTypeKeyName(TListType AType) {
    return AType > ltCloneFormat ? QString() : QString::fromLatin1(kListTypeKeys[AType]);
}

// ---------------------------------------------------------------- the rows as data

bool TListEditRows::Add(const QString& Text) {
    // Empty text and an exact duplicate are refused, and the rows stay untouched. The comparison
    // respects letter case, so "abc" and "ABC" may stand side by side.
    if (Text.isEmpty() || Items.contains(Text, Qt::CaseSensitive)) return false;
    // The new row goes below the current one, or to the top when there is none. With {a, b, c} and
    // Current 1, at is 2 and the result is {a, b, x, c}; with Current -1, at is 0. The new row
    // becomes current, so repeated adding keeps the order of entry.
    const int at = Current >= 0 && Current < Items.size() ? Current + 1 : 0;
    Items.insert(at, Text);
    Current = at;
    return true;
}

bool TListEditRows::Replace(const QString& Text) {
    // The current row is part of the duplicate check, so replacing a row with its own unchanged
    // text also returns false.
    if (Current < 0 || Current >= Items.size() || Text.isEmpty() || Items.contains(Text, Qt::CaseSensitive))
        return false;
    Items[Current] = Text;
    return true;
}

bool TListEditRows::Delete() {
    if (Current < 0 || Current >= Items.size()) return false;
    Items.removeAt(Current);
    // After a deletion in the middle the index stays and now means the row that followed. Deleting
    // the last of three rows leaves Current at 2 with two rows, so it drops to 1; deleting the
    // only row gives -1.
    if (Current >= Items.size()) Current = int(Items.size()) - 1;
    return true;
}

bool TListEditRows::Move(bool Up) {
    if (Current < 0 || Current >= Items.size()) return false;
    // At either end there is no neighbour, and the move is refused instead of wrapping round.
    const int other = Up ? Current - 1 : Current + 1;
    if (other < 0 || other >= Items.size()) return false;
    Items.swapItemsAt(Current, other);
    // Current follows the moved text, so pressing the button again carries the same row further.
    Current = other;
    return true;
}

int TListEditRows::Finish() {
    // An empty list has no current row, and -1 is also what Execute passes on to the box.
    if (Items.isEmpty()) {
        Current = -1;
        return -1;
    }
    // A list with rows always ends with one chosen: the first, when none was current.
    if (Current < 0 || Current >= Items.size()) Current = 0;
    // The text is remembered, not the index, because removing duplicates can shift the rows.
    const QString currentText = Items[Current];
    QStringList unique;
    // Keeps the first occurrence of every text and the order of the rest. Add and Replace refuse
    // duplicates, but the box may have held some already, and reformatting jump rows can create
    // them.
    for (const QString& s : Items)
        if (!unique.contains(s, Qt::CaseSensitive)) unique.append(s);
    Items = unique;
    // Finds the chosen text again. For {a, b, a, c} with Current 2 the unique rows are {a, b, c},
    // and Current becomes 0, the surviving "a".
    Current = int(Items.indexOf(currentText));
    return Current;
}

// Brings each row to one notation, with or without thousands separators. Rows that differed only
// in notation can become equal here; they stay in the list until Finish drops the repeats.
void ListEdit_SetJumpRows(QStringList& Items, bool Thousands) {
    for (QString& row : Items) {
        QString digits;
        GetNumberOnly(row, digits);
        // SetThousandComma works on the text GetNumberOnly has just extracted, so separators
        // already in the row are not grouped a second time.
        if (Thousands) SetThousandComma(digits);
        row = digits;
    }
}

void ListEdit_ReadListFont(TM_ListView* View, const QString& Path) {
    QFont f = View->font();
    // The defaults are set first, so a missing key or a missing single value leaves a usable font.
    f.setFamily(QStringLiteral("ＭＳ Pゴシック"));
    f.setPointSize(9);
    TRegistry* reg = AppRegistry();
    if (reg && reg->OpenKey(Path, false)) {
        if (reg->ValueExists(QStringLiteral("FontName"))) f.setFamily(reg->ReadString(QStringLiteral("FontName")));
        // Only sizes from 1 to 199 are taken. QFont::pointSize() is -1 for a font sized in pixels,
        // and ListEdit_WriteListFont stores what it gets, so such a value must leave the default
        // of 9 in place.
        if (reg->ValueExists(QStringLiteral("FontSize")))
            if (const int32_t size = reg->ReadInteger(QStringLiteral("FontSize")); size > 0 && size < 200)
                f.setPointSize(size);
        reg->CloseKey();
    }
    View->setFont(f);
}

// Writes the same two values that ListEdit_ReadListFont looks for; without a registry, or when the
// key does not open, nothing is stored.
void ListEdit_WriteListFont(TM_ListView* View, const QString& Path) {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->OpenKey(Path, true)) return;
    reg->WriteString(QStringLiteral("FontName"), View->font().family());
    reg->WriteInteger(QStringLiteral("FontSize"), View->font().pointSize());
    reg->CloseKey();
}

// ---------------------------------------------------------------- the window

TListEditForm::TListEditForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ListEditForm"));
    // Has to come before the font is read at the end of the constructor, which builds its key from
    // SelfRegPath.
    SetSelfRegPath(QStringLiteral("ListEdit"));

    InputStaticText = new QLabel(QStringLiteral("追加、置換文字列(&Y)"), this);
    InputStaticText->setObjectName(QStringLiteral("InputStaticText"));
    InputEdit = new QLineEdit(this);
    InputEdit->setObjectName(QStringLiteral("InputEdit"));
    InputStaticText->setBuddy(InputEdit);
    EditListStaticText = new QLabel(QStringLiteral("検索文字列リスト(&H)"), this);
    EditListStaticText->setObjectName(QStringLiteral("EditListStaticText"));
    EditListView = new TM_ListView(this);
    EditListView->setObjectName(QStringLiteral("EditListView"));
    EditListView->setColumnCount(2);
    // The second heading stays empty until ShowListEdit knows the name of the list.
    EditListView->setHeaderLabels({QStringLiteral("No"), QString()});
    EditListView->setRootIsDecorated(false);
    // Several rows can be highlighted, but the buttons work on the focused row alone; see Rows().
    EditListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EditListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The order of the rows is itself the data that goes back to the box, so a click on a heading
    // must not sort them.
    EditListView->SetCanSortOnColClick(false);
    EditListView->setColumnWidth(0, 50);
    EditListStaticText->setBuddy(EditListView);

    AddBtn = Button(this, "AddBtn", QStringLiteral("追加(&I)"));
    ReplaceBtn = Button(this, "ReplaceBtn", QStringLiteral("置換(&K)"));
    DeleteBtn = Button(this, "DeleteBtn", QStringLiteral("削除(Del)"));
    BitBtn1 = Button(this, "BitBtn1", QStringLiteral("&Up"));
    BitBtn2 = Button(this, "BitBtn2", QStringLiteral("&Dn"));
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK"));
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {AddBtn, ReplaceBtn, DeleteBtn, BitBtn1, BitBtn2}) side->addWidget(b);
    side->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(InputStaticText, 0, 0);
    grid->addWidget(InputEdit, 1, 0);
    grid->addWidget(EditListStaticText, 2, 0);
    grid->addWidget(EditListView, 3, 0);
    grid->addLayout(side, 3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn}) bottom->addWidget(b);
    grid->addLayout(bottom, 4, 0, 1, 2);
    // Only the row with the list grows when the window is enlarged.
    grid->setRowStretch(3, 1);

    EditListPopupMenu = new QMenu(this);
    EditListPopupMenu->setObjectName(QStringLiteral("EditListPopupMenu"));
    Item(EditListPopupMenu, "M1_CancelPopItem", QStringLiteral("M1 ： キャンセル(&T)"));
    QAction* fit = Item(EditListPopupMenu, "M1_ColumnWidthPopItem", QStringLiteral("列幅調整(&Y)"));
    QAction* font = Item(EditListPopupMenu, "M1_FontPopItem", QStringLiteral("フォント設定(&H)"));
    QAction* help1 = Item(EditListPopupMenu, "M1_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    // An invisible marker between the general items (M1) and the row items (M2) of the one menu.
    // ListView_ConnectPopupMenu receives it as the dividing point, so new items must go on the
    // proper side of it.
    M1_EndPopItem = Item(EditListPopupMenu, "M1_EndPopItem", QString());
    M1_EndPopItem->setVisible(false);
    Item(EditListPopupMenu, "M2_CancelPopItem", QStringLiteral("M2 ： キャンセル(&T)"));
    // Add and Replace are also kept as members, because EditListPopupMenuPopup enables them
    // according to the entry box and the selection.
    QAction* add = AddPopItem = Item(EditListPopupMenu, "AddPopItem", QStringLiteral("追加(&Y)"));
    QAction* replace = ReplacePopItem = Item(EditListPopupMenu, "ReplacePopItem", QStringLiteral("置換(&H)"));
    QAction* del = Item(EditListPopupMenu, "DeletePopItem", QStringLiteral("削 除(&B)"));
    ViewFilePopItem = Item(EditListPopupMenu, "ViewFilePopItem", QStringLiteral("ファイルを見る(&U)"));
    AddFilePopItem = Item(EditListPopupMenu, "AddFilePopItem", QStringLiteral("ファイル追加(&J)"));
    JumpCommaPopItem = Item(EditListPopupMenu, "JumpCommaPopItem", QStringLiteral("ジャンプ指定行：3桁区切り(&U)"));
    QAction* help2 = Item(EditListPopupMenu, "M2_HelpPopItem", QStringLiteral("ヘルプ(&M)"));
    // The list editor's own help topic; its two menus have the topics after it.
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        repaint();
        DoShowHelp(kHelpContext);
    });
    connect(help1, &QAction::triggered, this, [] { DoShowHelp(kHelpContext + 10); });
    connect(help2, &QAction::triggered, this, [] { DoShowHelp(kHelpContext + 20); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    // Scrolls the list during a row drag. The timer is not started here; it is handed to
    // ListEdit_RowDragEvent together with DragScrollCode, and done() stops it.
    connect(Timer1, &QTimer::timeout, this, [this] { ListView_VScroll(EditListView, DragScrollCode); });

    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(ReplaceBtn, &QPushButton::clicked, this, [this] { ReplaceBtnClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { UpDownClick(true); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { UpDownClick(false); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    // The result is set before reject(), since that call already ends the dialog.
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        ListEditResult = false;
        reject();
    });
    connect(add, &QAction::triggered, this, [this] { AddBtnClick(); });
    connect(replace, &QAction::triggered, this, [this] { ReplaceBtnClick(); });
    connect(del, &QAction::triggered, this, [this] { DeleteBtnClick(); });
    connect(ViewFilePopItem, &QAction::triggered, this, [this] { ViewFileClick(); });
    connect(AddFilePopItem, &QAction::triggered, this, [this] { AddFileClick(); });
    connect(JumpCommaPopItem, &QAction::triggered, this, [this] { JumpCommaClick(); });
    connect(fit, &QAction::triggered, this, [this] {
        // Without a main window the command does nothing.
        if (TEditorMainForm* main = EditorMainForm()) main->ModifyColumnWidth(EditListView);
    });
    connect(font, &QAction::triggered, this, [this] {
        if (TEditorMainForm* main = EditorMainForm()) {
            // The font window takes its caller from this shared data, so both fields must be
            // filled before it is opened.
            ControlFontDatas().TempControlFontShowType = cfsListEdit;
            ControlFontDatas().TempStandardForm_ControlFont = this;
            main->ShowSetControlFontForm(this, ListName, nullptr, EditListView, EditListView,
                                         QStringLiteral("ListEdit"));
        }
    });

    // Clicking a row copies its text into the entry box.
    connect(EditListView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* Row, int) { InputEdit->setText(Row->text(1)); });
    connect(EditListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
        if (IsWordList(ListType)) ShowCurrentRowFile();
    });
    // Key is passed by reference, so that ListKeyDown can mark a key as used.
    EditListView->OnKeyDown = [this](TM_ListView*, int& Key, Qt::KeyboardModifiers Shift) { ListKeyDown(Key, Shift); };
    ListView_ConnectPopupMenu(EditListView, EditListPopupMenu, M1_EndPopItem);
    SetListItemsNeed({del, ViewFilePopItem}, lnChosen);
    // Qt runs the slots of a signal in the order they were connected. Connecting here, after
    // ListView_ConnectPopupMenu, gives this handler the last word on which items show.
    connect(EditListPopupMenu, &QMenu::aboutToShow, this, [this] { EditListPopupMenuPopup(); });
    // eventFilter uses EditListView for every event it does not take itself, so the filter is
    // installed only once the list exists.
    InputEdit->installEventFilter(this);

    // Rows are reordered by dragging them inside the list.
    ListView_EnableRowDrag(EditListView, this);

    resize(500, 500);
    ListEdit_ReadListFont(EditListView, SelfRegPath + QStringLiteral("EditListView\\"));
}

TListEditForm::~TListEditForm() {
    // Covers a window destroyed without passing through done(). Where done() has already deleted
    // the viewer, the guarded pointer is null and the delete has no effect.
    delete ListEdit_FileViewerForm.data();
}

// Searches only below OwnerForm, which is what makes the repeated box names in kListTypes
// unambiguous. Null when the owner is gone, the type has no box or no combo box bears the name;
// callers must allow for that.
QComboBox* TListEditForm::OwningBox() const {
    const QString name = ListTypeBoxName(ListType);
    if (!OwnerForm || name.isEmpty()) return nullptr;
    return OwnerForm->findChild<QComboBox*>(name);
}

void TListEditForm::ShowListEdit(TListType AType) {
    ListType = AType;
    // The save window uses one list type for two purposes, and its SaveFileType decides which name
    // is shown.
    auto* save = qobject_cast<TFile_SaveForm*>(OwnerForm.data());
    ListName = ListTypeName(AType, save && save->SaveFileType == ftSelect);
    // A range test, so the toolbar-set types from ltTBL_All to ltTBL_Bottom must stay consecutive
    // in the enumeration.
    IsToolBar = AType >= ltTBL_All && AType <= ltTBL_Bottom;
    // 1.
    TempCaption = ListName + QStringLiteral("リストの編集");
    // TempCaption keeps the bare text, because changeEvent passes it through GetCaption again
    // later.
    setWindowTitle(GetCaption(TempCaption));
    InputStaticText->setText(ListName + QStringLiteral("(&Y)"));
    EditListStaticText->setText(ListName + QStringLiteral("リスト(&H)"));
    EditListView->headerItem()->setText(1, ListName);
    // 2.
    TListEditRows rows;
    if (QComboBox* box = OwningBox()) {
        for (int i = 0; i < box->count(); ++i) rows.Items.append(box->itemText(i));
        const QString text = box->currentText();
        InputEdit->setText(text);
        // Text typed into the box but not in its list gives -1: it appears in the entry box, ready
        // to be added, and no row is chosen.
        rows.Current = int(rows.Items.indexOf(text));
    }
    ShowRows(rows);
    // ShowRows touches the focus only for a valid Current, so the state without a row is set
    // explicitly.
    if (rows.Current < 0) EditListView->SetItemIndex(-1);
    ShowTypeItems();
    // The caption names what the command will do to the rows, and JumpCommaClick tests the same
    // condition. With grouping on in the jump box it offers to insert separators, otherwise to
    // remove them.
    if (IsJumpList(AType))
        JumpCommaPopItem->setText(JumpUsesThousands(OwnerForm) ? QStringLiteral("ジャンプ指定行：3桁区切り設定(&U)")
                                                                : QStringLiteral("ジャンプ指定行：3桁区切り解除(&U)"));
}

void TListEditForm::ShowTypeItems() {
    ViewFilePopItem->setVisible(IsWordList(ListType));
    AddFilePopItem->setVisible(IsWordList(ListType));
    JumpCommaPopItem->setVisible(IsJumpList(ListType));
}

void TListEditForm::EditListPopupMenuPopup() {
    // The row part shows every item: those of other kinds of list go again.
    ShowTypeItems();
    const bool typed = !InputEdit->text().isEmpty();
    const bool chosen = Rows().Current >= 0;
    // A toolbar-set list takes its new entry from a file dialog, so Add needs no typed text there.
    AddPopItem->setEnabled(typed || IsToolBar);
    ReplacePopItem->setEnabled(typed && chosen);
}

// The view is the only store of the rows, so an order changed by dragging is picked up here
// without further work. Column 0 is not read, as ShowRows numbers the rows afresh.
TListEditRows TListEditForm::Rows() const {
    TListEditRows r;
    for (int i = 0; i < EditListView->Count(); ++i) r.Items.append(EditListView->Item(i)->text(1));
    // The current row is the focused row while it is selected.
    const int i = EditListView->ItemIndex();
    // When several rows are selected, the focused one counts. A focused row whose selection was
    // removed gives -1, and the commands then have no target.
    r.Current = i >= 0 && EditListView->Item(i)->isSelected() ? i : -1;
    return r;
}

// Rebuilds the whole view. R has to be a finished copy from Rows() taken beforehand, because the
// items are cleared first.
void TListEditForm::ShowRows(const TListEditRows& R, const std::vector<int>& Selected) {
    EditListView->clear();
    QList<QTreeWidgetItem*> items;
    // Numbers start at 1, so index 0 is shown as row 1.
    for (int i = 0; i < R.Items.size(); ++i)
        items.append(new QTreeWidgetItem({QString::number(i + 1), R.Items[i]}));
    EditListView->addTopLevelItems(items);
    if (R.Current >= 0 && R.Current < EditListView->Count()) {
        EditListView->ItemIndex_Power(R.Current);
        EditListView->scrollToItem(EditListView->Item(R.Current));
    }
    // Adds further rows to the selection; indexes outside the list are skipped.
    for (int i : Selected)
        if (i >= 0 && i < EditListView->Count()) EditListView->Item(i)->setSelected(true);
}

// Returns false without a message for an empty list; with rows present but none selected, the user
// is told.
bool TListEditForm::NeedCurrent() {
    if (EditListView->Count() == 0) return false;
    if (Rows().Current >= 0) return true;
    MessageDlgCenterPos(kNoTarget, mtInformation, mbOKOnly, mbOK, this);
    return false;
}

void TListEditForm::AddBtnClick() {
    // A toolbar-set list hides the entry box, so its entries come from files instead.
    if (IsToolBar) {
        AddToolBtnSetFile();
        return;
    }
    ReportErrors(kUnit, "AddBtnClick", this, [&] {
        TListEditRows r = Rows();
        // Refused text stays in the entry box, and the focus moves to the list.
        if (!r.Add(InputEdit->text())) {
            EditListView->setFocus();
            return;
        }
        ShowRows(r);
    });
}

void TListEditForm::AddToolBtnSetFile() {
    ReportErrors(kUnit, "AddBtnClick", this, [&] {
        auto* toolbar = qobject_cast<TToolbarForm*>(OwnerForm.data());
        if (!toolbar) return;
        // 1.
        toolbar->SetToolBar_Strs();
        // Read after SetToolBar_Strs, as is ExtS further down, so that both belong to the toolbar
        // now being edited.
        const QString title = toolbar->TitleS;
        // 2.
        QString dir, ext;
        ReadReg_Dir_Ext(QStringLiteral("ReadToolBtnSet\\"), dir, ext);
        // Made absolute so that it can be compared with the folder of the chosen file.
        const QString dataDir = QDir(GetAppDataDir()).absolutePath();
        // A remembered folder that no longer exists falls back to the data folder.
        if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = dataDir;
        if (ext.isEmpty()) ext = u'.' + toolbar->ExtS;
        // Repeats only after a file from a wrong folder; cancelling, a duplicate and a successful
        // choice all leave the loop.
        for (;;) {
            QFileDialog dlg(this, GetCaption(QStringLiteral("[") + title + QStringLiteral("ツールボタンセット]ファイルの追加")),
                            dir);
            dlg.setObjectName(QStringLiteral("OpenDialog"));
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.setFileMode(QFileDialog::ExistingFile);
            dlg.setOption(QFileDialog::DontUseNativeDialog, true);
            dlg.setNameFilters({QStringLiteral("[") + title + QStringLiteral("ツールボタンセット]ファイル(*") + ext + u')',
                                QStringLiteral("すべてのファイル(*)")});
            dlg.selectFile(QStringLiteral("*") + ext);
            if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
            const QFileInfo chosen(dlg.selectedFiles().first());
            // 3.
            if (QDir(chosen.absolutePath()).absolutePath() != dataDir) {
                MessageDlgCenterPos(QStringLiteral("ツールボタンセットファイルは\r\nミレザエディタデータフォルダ\r\n") + dataDir +
                                        QStringLiteral("\r\nの中にあるファイルを選択してください。"),
                                    mtInformation, mbOKOnly, mbOK, this);
                // The dialog opens again where the user last was. Only files directly in the data
                // folder are accepted, so one from a subfolder also leads back here.
                dir = chosen.absolutePath();
                continue;
            }
            // 4.
            const QString name = chosen.completeBaseName();
            TListEditRows r = Rows();
            // Entries are names without folder and last extension: a file "a.b.ext" is compared
            // and stored as "a.b".
            const qsizetype at = r.Items.indexOf(name);
            if (at >= 0) {
                MessageDlgCenterPos(name + QStringLiteral("\r\nは既に ") + QString::number(at + 1) +
                                        QStringLiteral("番目に設定されています。"),
                                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
            // A new set goes to the second place, whichever row is current: {A, B} becomes {A, N,
            // B} with Current 1. An empty list takes it at 0.
            r.Current = r.Items.isEmpty() ? 0 : 1;
            r.Items.insert(r.Current, name);
            ShowRows(r, {r.Current});
            return;
        }
    });
}

void TListEditForm::ReplaceBtnClick() {
    ReportErrors(kUnit, "ReplaceBtnClick", this, [&] {
        TListEditRows r = Rows();
        // Nothing happens without a row or without text, so a refusal by Replace below can only
        // mean that the text is already in the list.
        if (r.Current < 0 || InputEdit->text().isEmpty()) return;
        if (!r.Replace(InputEdit->text())) {
            EditListView->setFocus();
            return;
        }
        ShowRows(r);
    });
}

void TListEditForm::DeleteBtnClick() {
    ReportErrors(kUnit, "DeleteBtnClick", this, [&] {
        if (!NeedCurrent()) return;
        TListEditRows r = Rows();
        // Removes the focused row alone, even when more rows are selected.
        if (r.Delete()) ShowRows(r);
    });
}

void TListEditForm::UpDownClick(bool Up) {
    // One handler serves both buttons; the reported name tells which was pressed.
    ReportErrors(kUnit, Up ? "BitBtn1Click" : "BitBtn2Click", this, [&] {
        if (!NeedCurrent()) return;
        TListEditRows r = Rows();
        if (r.Move(Up)) ShowRows(r);
    });
}

void TListEditForm::OkBtnClick() {
    // An empty list is accepted only for the exclusion mask, where having no entry is a valid
    // choice. For other types the window stays open with a message.
    if (EditListView->Count() > 0 || ListType == ltExtractFileMask) {
        ListEditResult = true;
        accept();
        return;
    }
    DoMessageBeep(0x40);
    MessageDlgCenterPos(QStringLiteral("少なくともひとつはリストになくてはなりません。"), mtInformation, mbOKOnly, mbOK,
                        this);
}

// Does not look at ListEditResult, so the caller must check it first. The rows are read from the
// view, so this has to run while the window object still exists.
void TListEditForm::Execute() {
    ReportErrors(kUnit, "Execute", this, [&] {
        QComboBox* box = OwningBox();
        if (!box) return;
        TListEditRows r = Rows();
        // Removes duplicates and settles the chosen row before the box is touched.
        const int index = r.Finish();
        // Clearing and refilling move the box's own current index, so the wanted one is set only
        // after the rows are in.
        box->clear();
        box->addItems(r.Items);
        box->setCurrentIndex(index);
        // Reached with an empty list: no index is left to supply a text, so the edit field is
        // emptied explicitly.
        if (index < 0 && box->isEditable()) box->setEditText(QString());
    });
}

void TListEditForm::ShowCurrentRowFile() {
    const int i = Rows().Current;
    if (i < 0) return;
    InputEdit->setText(EditListView->Item(i)->text(1));
    // Only refreshes a viewer that is already on screen; the first one is opened through the menu
    // command.
    if (ListEdit_FileViewerForm && ListEdit_FileViewerForm->isVisible()) ViewFileClick();
}

void TListEditForm::ViewFileClick() {
    // The menu hides this command for other lists, and the check holds for any other way in as
    // well.
    if (!IsWordList(ListType)) return;
    const int i = Rows().Current;
    if (i < 0) {
        MessageDlgCenterPos(kNoTarget, mtInformation, mbOKOnly, mbOK, this);
        return;
    }
    ReportErrors(kUnit, ListType == ltSearch ? "FormShow:ltSearch" : "FormShow:ltReplace", this, [&] {
        const QString name = EditListView->Item(i)->text(1);
        // One viewer is created on first use and reused for later rows; done() or the destructor
        // deletes it.
        if (!ListEdit_FileViewerForm) {
            auto* viewer = new TFileViewerForm(GetOwnerHandle(this));
            viewer->UseFileViewerForm = viewer;
            viewer->setObjectName(QStringLiteral("ListEdit_FileViewerForm"));
            ListEdit_FileViewerForm = viewer;
        }
        const TCharacterCodeType code = MayOpenFileName(name);
        // Without a usable character code nothing is shown, and the viewer object stays for the
        // next attempt.
        if (code == ccNone) return;
        TempViewFileType() = vfListEdit;
        QString line;
        ViewFileEx(ListEdit_FileViewerForm, name, code, -1, 1, 3, 0, this,
                   QStringLiteral("ListEdit_FileViewerForm"), line);
    });
}

void TListEditForm::AddFileClick() {
    if (!IsWordList(ListType)) return;
    ReportErrors(kUnit, "AddFileClick", this, [&] {
        // These two shared values tell the picker who is asking, so they are set before it is
        // constructed.
        TempGetOpenFileNameShowType = gofnsListEdit;
        TempStandardForm_GetOpenFileName = this;
        auto picker = std::make_unique<TGetOpenFileNameForm>(GetOwnerHandle(this));
        picker->TempCaption = ListType == ltSearch ? QStringLiteral("検索文字列：ファイル名の取得")
                                                   : QStringLiteral("置換文字列：ファイル名の取得");
        picker->DialogParent = this;
        picker->exec();
        // The chosen name only lands in the entry box; the user still decides whether to add it or
        // replace a row with it.
        if (picker->GetOpenFileNameResult) InputEdit->setText(picker->ResultFileName);
    });
}

void TListEditForm::JumpCommaClick() {
    if (!IsJumpList(ListType)) return;
    ReportErrors(kUnit, "JumpCommaClick", this, [&] {
        TListEditRows r = Rows();
        // The number of rows does not change, so Current still points at the same row afterwards.
        ListEdit_SetJumpRows(r.Items, JumpUsesThousands(OwnerForm));
        ShowRows(r);
    });
}

void TListEditForm::ListKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    // With Shift, Ctrl or Alt held the key is left as it is, so other shortcuts keep working in
    // the list.
    if (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
    switch (Key) {
    case Qt::Key_A: AddBtnClick(); break;
    case Qt::Key_D: UpDownClick(false); break;
    case Qt::Key_R: ReplaceBtnClick(); break;
    case Qt::Key_U: UpDownClick(true); break;
    case Qt::Key_Delete: DeleteBtnClick(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // In other lists Enter and Space leave Key unchanged and remain available to the list
        // view.
        if (!IsWordList(ListType)) return;
        ShowCurrentRowFile();
        break;
    default: return;
    }
    // Zero marks the key as used. The early returns above skip this, so keys not handled here go
    // on as usual.
    Key = 0;
}

void TListEditForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    // A window can receive several show events; the layout and the stored placement are applied at
    // the first one only. IsToolBar and ListType must be set by then.
    if (!Opened) {
        Opened = true;
        // 3. A toolbar-set list is chosen from files: no entry box.
        if (IsToolBar) {
            InputStaticText->hide();
            InputEdit->hide();
            // Replacing needs typed text, so the button goes together with the entry box.
            ReplaceBtn->hide();
        }
        // 4.
        StandardForm = TempStandardForm_ListEdit ? TempStandardForm_ListEdit.data()
                                                 : static_cast<QWidget*>(MirezaDatas().MainForm);
        // Placement is kept separately for each list type; 500 by 500 matches the size set in the
        // constructor.
        ReadPosSize(ListTypeKeyName(ListType), 500, 500, true, true);
    }
    EditListView->setFocus();
}

void TListEditForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The title is built again at every activation, so it follows whatever GetCaption returns at
    // that time.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) setWindowTitle(GetCaption(TempCaption));
}

// OK, Cancel and closing the dialog all end here, which makes it the one place for storing
// settings and releasing the viewer.
void TListEditForm::done(int Result) {
    Timer1->stop();
    ReportErrors(kUnit, "FormClose", this, [&] {
        ListEdit_WriteListFont(EditListView, SelfRegPath + QStringLiteral("EditListView\\"));
        // A window that was never shown has no placement of its own, and storing one would
        // overwrite the saved values.
        if (Opened && StandardForm) WritePosSize(ListTypeKeyName(ListType));
    });
    delete ListEdit_FileViewerForm.data();
    // Comes last because it hides the window and ends the dialog's event loop.
    TDlgForm::done(Result);
}

bool TListEditForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == InputEdit && Event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(Event);
        // Enter is consumed with any modifier, so the dialog itself never sees it from the entry
        // box. Plain Enter, also from the numeric keypad, adds the text; Ctrl+Enter replaces the
        // current row.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier)
                AddBtnClick();
            else if (k->modifiers() == Qt::ControlModifier)
                ReplaceBtnClick();
            return true;
        }
    }
    // An item view receives its mouse and drag events on the viewport, not on the view itself.
    if (Watched == EditListView->viewport()) {
        // Stays false unless the drag handler reports the event as used, and the event then goes
        // on to the base class.
        bool taken = false;
        ReportErrors(kUnit, "EditListViewDragDrop", this,
                     [&] { taken = ListEdit_RowDragEvent(EditListView, Event, Timer1, DragScrollCode); });
        if (taken) return true;
    }
    return TDlgForm::eventFilter(Watched, Event);
}
