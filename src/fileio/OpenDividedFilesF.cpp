/*
 * Lets the user open a document that lies on disk as numbered pieces such as "doc#1.txt" and
 * "doc#2.txt". Check tests the input, Exec then stores the results and accepts, and Execute turns
 * the two end names into a list of the pieces that exist. Execute reads the boxes again, so the
 * dialog must still be alive when it is called. AutoCharCode ties the encoding methods together:
 * it holds the detected or chosen encoding, and GetUseCharCode hands it out while item 0 is
 * selected. Settings and histories are read in the constructor and written by Check and done.
 */
#include "OpenDividedFilesF.h"

#include "foundation/M_CharCodes.h"
#include "platform/Exceptions.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "editor/store/Editors_Utils.h"
#include "editor/store/LineEndCodeSetF.h"
#include "fileio/File_OpenF.h"
#include "fileio/OpenSerialFilesF.h"
#include "documents/FileViewerF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "shell/Mireza_Datas.h"
#include "shell/EditorMainF.h"
#include "shell/EditorMainF_Panels.h"
#include "tools/ListEditF.h"
#include "search/dialogs/SearchF.h"
#include "platform/LineEnds.h"
#include "platform/Registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

namespace {

constexpr const char* kUnit = "OpenDividedFilesF";

// The position of the extension's "." in Name (only within the file name itself); -1 when none.
qsizetype ExtPos(const QString& Name) {
    // In "a.b/c" the dot at 1 lies before the slash at 3, so the name has no extension. Without
    // either character both are -1 and the result is -1 too.
    const qsizetype dot = Name.lastIndexOf(u'.');
    const qsizetype slash = Name.lastIndexOf(u'/');
    return dot > slash ? dot : -1;
}

QString AsciiLower(const QString& s) {
    QString r = s;
    // Shifts only A to Z, so the length stays the same and letters outside ASCII still have to
    // match exactly.
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return r;
}

// Name without the text from its last "#" up to the first "." after it (or the end).
QString WithoutNumber(const QString& Name) {
    const qsizetype hash = Name.lastIndexOf(u'#');
    if (hash < 0) return Name;
    // "doc#12.txt" becomes "doc.txt" and "doc#12" becomes "doc". What stands after the "#" is not
    // tested for digits here; GetOrder does that.
    const qsizetype dot = Name.indexOf(u'.', hash);
    return Name.left(hash) + (dot < 0 ? QString() : Name.mid(dot));
}

// The order is tied to TCharacterCodeType: item n stands for the value n + 1, and the index is
// also what the registry keeps. Inserting or moving an item changes the meaning of both. The text
// of item 0 is replaced once an encoding was detected.
const QStringList kCharCodeItems = {
    QStringLiteral("自動判別"),       QStringLiteral("Shift_JIS"), QStringLiteral("JIS"),
    QStringLiteral("EUC-JP"),         QStringLiteral("UTF-16LE"),  QStringLiteral("UTF-16LE（BOM）"),
    QStringLiteral("UTF-16BE"),       QStringLiteral("UTF-16BE（BOM）"), QStringLiteral("UTF-8"),
    QStringLiteral("UTF-8（BOM）"),   QStringLiteral("UTF-7")};

}  // namespace

// Puts the number before the extension: "doc.txt" with K = 3 gives "doc#3.txt", and "doc" gives
// "doc#3". GetOrder reads such a name back.
QString DividedPieceName(const QString& FileName, int64_t K) {
    const qsizetype dot = ExtPos(FileName);
    const QString stem = dot < 0 ? FileName : FileName.left(dot);
    const QString ext = dot < 0 ? QString() : FileName.mid(dot);
    return stem + u'#' + QString::number(K) + ext;
}

// Stem ends with the "#", as GetOrder returns it. The folder is listed once and filtered instead
// of each number being probed, so a range of a billion numbers costs no more than a short one.
// Missing numbers are simply absent from the result.
QStringList ExistingDividedPieces(const QString& Stem, const QString& Ext, int64_t First, int64_t Last) {
    const QFileInfo stemInfo(Stem);
    const QString dir = stemInfo.path();
    const QString prefix = stemInfo.fileName();
    std::vector<std::pair<int64_t, QString>> found;
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : names) {
        // The length must exceed prefix and extension together, so at least one character is left
        // for the number and the two cannot overlap in a short name.
        if (n.size() <= prefix.size() + Ext.size() || !n.startsWith(prefix) || !n.endsWith(Ext)) continue;
        const QString digits = n.mid(prefix.size(), n.size() - prefix.size() - Ext.size());
        // Only the plain decimal form names a piece: no sign, no leading zero.
        if (digits.size() > 18 || (digits.size() > 1 && digits.front() == u'0')) continue;
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) continue;
        // At most 18 digits get here, and any such number fits into 64 bits, so the conversion
        // cannot overflow.
        const int64_t k = digits.toLongLong();
        if (k < First || k > Last) continue;
        found.emplace_back(k, QDir(dir).filePath(n));
    }
    // Sorts by the number and not by the name: #2 comes before #10, which a sort of the texts
    // would reverse.
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto& f : found) out << f.second;
    return out;
}

// Returns the piece number and sets Stem to the text up to and including the "#"; -1 with an empty
// Stem means that the name is no piece. For "doc#12.txt" the base is "doc#12", the scan stops at i
// = 4, the result is 12 and Stem is "doc#".
int32_t TOpenDividedFilesForm::GetOrder(const QString& FileName, QString& Stem, QWidget* Owner) {
    Stem.clear();
    const qsizetype dot = ExtPos(FileName);
    const QString base = dot < 0 ? FileName : FileName.left(dot);
    qsizetype i = base.size();
    while (i > 0 && base.at(i - 1) >= u'0' && base.at(i - 1) <= u'9') --i;
    // The test for i == 0 must come first, since it keeps at(i - 1) inside the string. The last
    // test refuses a "#" without digits, as in "doc#.txt".
    if (i == 0 || base.at(i - 1) != u'#' || i == base.size()) return -1;
    bool ok = false;
    // The text holds only digits, so the conversion fails only for a number above 2147483647. That
    // is reported as an error and then treated like a name without a number.
    const int32_t n = base.mid(i).toInt(&ok);
    if (!ok) {
        ReportErrors(kUnit, "GetOrder", Owner, [&] {
            throw EConvertError(QStringLiteral("'%1' は整数ではありません。").arg(base.mid(i)));
        });
        return -1;
    }
    Stem = base.left(i);
    return n;
}

// Compares the full texts without their numbers and without regard to ASCII case: "Doc#1.txt" and
// "doc#9.TXT" belong together, "doc#1.txt" and "doc#1.log" do not. The folder is part of the
// comparison.
bool TOpenDividedFilesForm::IsSameDividedFileName(const QString& Name1, const QString& Name2) {
    return WithoutNumber(AsciiLower(Name1)) == WithoutNumber(AsciiLower(Name2));
}

// The order matters: the controls are created, laid out and connected, the histories are loaded,
// and RegisRead comes last so that stored values replace the defaults set on the way.
TOpenDividedFilesForm::TOpenDividedFilesForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("OpenDividedFilesForm"));
    TempCaption = QStringLiteral("分割ファイルを開く");
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("OpenDividedFiles"));
    auto combo = [this](const char* name, bool editable) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setEditable(editable);
        return c;
    };
    auto check = [this](const char* name, const QString& text, bool on) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(on);
        return c;
    };
    OpenFileNameComboBox = combo("OpenFileNameComboBox", true);
    StartFileNameComboBox = combo("StartFileNameComboBox", true);
    StopFileNameComboBox = combo("StopFileNameComboBox", true);
    CharCodeComboBox = combo("CharCodeComboBox", false);
    CharCodeComboBox->addItems(kCharCodeItems);
    LineEndCode_InvalidCheck =
        check("LineEndCode_InvalidCheck", QStringLiteral("無効(&I)"), plat::kDefaultIsInvalidLineEndCode);
    CtrlCode_0_Check = check("CtrlCode_0_Check", QStringLiteral("C0 ： 0x00 ～ 0x1F(&O)"), true);
    CtrlCode_1_Check = check("CtrlCode_1_Check", QStringLiteral("C1 ： 0x80 ～ 0x9F(&L)"), true);
    WF_CharCodeComboBox = combo("WF_CharCodeComboBox", false);
    WF_CharCodeComboBox->addItems({QStringLiteral("自動"), QStringLiteral("Shift_JIS"), QStringLiteral("Unicode"),
                                   QStringLiteral("UTF-8")});
    EncodeUTF8Check = check("EncodeUTF8Check", QStringLiteral("UTF-8(&S)"), false);
    WF_CharNumComboBox = combo("WF_CharNumComboBox", true);
    WF_CharNumComboBox->setEditText(QStringLiteral("2048"));
    WF_CharNumDefineCheck = check("WF_CharNumDefineCheck", QStringLiteral("指定(&X)"), false);
    CompressCheck = check("CompressCheck", QStringLiteral("圧縮(&0)"), false);
    ReadOnlyCheck = check("ReadOnlyCheck", QStringLiteral("書き込み禁止で開く(&N)"), false);
    SaveWhenClosingCheck = check("SaveWhenClosingCheck", QStringLiteral("保存"), true);
    SaveWhenClosingCheck->setToolTip(QStringLiteral("閉じるとき保存"));
    OptionBtn = new QPushButton(QStringLiteral("@現在"), this);
    OptionBtn->setObjectName(QStringLiteral("OptionBtn"));
    OptionBtn->setToolTip(QStringLiteral("今後使うオプション"));
    OptionBtn->setAutoDefault(false);
    OptionStaticText = new QLabel(QStringLiteral("オプション(&M)"), this);
    OptionStaticText->setObjectName(QStringLiteral("OptionStaticText"));
    OptionStaticText->setBuddy(OptionBtn);
    OkBtn = new QPushButton(QStringLiteral("開く(&/)"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    auto addRow = [&](const QString& text, QWidget* w) {
        auto* l = new QLabel(text, this);
        l->setBuddy(w);
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row++, 1, 1, 3);
    };
    // Button is filled in by reference. Histories() copies these pointers, so the rows have to
    // exist before it is first called.
    const auto addNameRow = [&](const QString& Text, QComboBox* Box, const char* Name, QPushButton*& Button) {
        auto* l = new QLabel(Text, this);
        l->setBuddy(Box);
        grid->addWidget(l, row, 0);
        grid->addWidget(BoxWithListEditButton(Box, Name, Button), row++, 1, 1, 3);
    };
    addNameRow(QStringLiteral("代表ファイル名(&R) "), OpenFileNameComboBox, "OpenFileNameListEditBtn",
               OpenFileNameListEditBtn);
    addNameRow(QStringLiteral("最初のファイル名(&F) "), StartFileNameComboBox, "StartFileNameListEditBtn",
               StartFileNameListEditBtn);
    addNameRow(QStringLiteral("最後のファイル名(&C)"), StopFileNameComboBox, "StopFileNameListEditBtn",
               StopFileNameListEditBtn);
    addRow(QStringLiteral("文字コード(&Q)"), CharCodeComboBox);
    LineEndCodeBtn = new QPushButton(QStringLiteral("設定(&K)"), this);
    LineEndCodeBtn->setObjectName(QStringLiteral("LineEndCodeBtn"));
    LineEndCodeGroupBox = MakeLineEndCodeGroup(this, LineEndCodeCRLF_Label, LineEndCodeCR_Label,
                                               LineEndCodeLF_Label, LineEndCodeBtn, LineEndCode_InvalidCheck);
    grid->addWidget(LineEndCodeGroupBox, row++, 1, 1, 3);
    CtrlCodeGroup = MakeCtrlCodeGroup(this, CtrlCode_0_Check, CtrlCode_1_Check);
    grid->addWidget(CtrlCodeGroup, row++, 1, 1, 3);
    {
        auto* l = new QLabel(QStringLiteral("ワークファイル文字コード(&W) "), this);
        l->setBuddy(WF_CharCodeComboBox);
        grid->addWidget(l, row, 0);
        grid->addWidget(WF_CharCodeComboBox, row, 1);
        grid->addWidget(EncodeUTF8Check, row++, 2);
        auto* n = new QLabel(QStringLiteral("タリナファイル文字数(&Z) "), this);
        n->setObjectName(QStringLiteral("WF_CharNumStaticText"));
        n->setBuddy(WF_CharNumComboBox);
        grid->addWidget(n, row, 0);
        auto* charNum = new QHBoxLayout;
        charNum->addWidget(BoxWithListEditButton(WF_CharNumComboBox, "WF_CharNumListEditBtn", WF_CharNumListEditBtn));
        charNum->addWidget(new QLabel(QStringLiteral("K"), this));
        grid->addLayout(charNum, row, 1);
        grid->addWidget(WF_CharNumDefineCheck, row++, 2);
    }
    grid->addWidget(CompressCheck, row, 1);
    grid->addWidget(ReadOnlyCheck, row, 2);
    grid->addWidget(SaveWhenClosingCheck, row++, 3);
    {
        auto* options = new QHBoxLayout;
        options->addWidget(OptionStaticText);
        options->addWidget(OptionBtn);
        options->addStretch(1);
        grid->addLayout(options, row++, 1, 1, 3);
    }
    // The option sets the program uses from now on, chosen from the main window's menu.
    connect(OptionBtn, &QPushButton::clicked, this, [this] {
        if (TEditorMainForm* main = EditorMainForm())
            main->PopupMenu_UseOptionA(OptionBtn->mapToGlobal(QPoint(0, OptionBtn->height())));
    });
    // The row is given explicitly because the grid rows are already filled by now; 0 to 2 are the
    // three file name rows.
    auto refer = [this, grid](const char* name, const QString& text, int at) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        grid->addWidget(b, at, 4);
        return b;
    };
    OpenFileNameReferBtn = refer("OpenFileNameReferBtn", QStringLiteral("参 照(&T)"), 0);
    StartFileNameReferBtn = refer("StartFileNameReferBtn", QStringLiteral("参 照(&G)"), 1);
    StopFileNameReferBtn = refer("StopFileNameReferBtn", QStringLiteral("参 照(&V)"), 2);
    RefFolderCheck = check("RefFolderCheck", QStringLiteral("フォルダ指定く(&U)"), false);
    grid->addWidget(RefFolderCheck, 3, 4);
    auto* buttons = new QHBoxLayout;
    GetCharCodeBtn = new QPushButton(QStringLiteral("文字コード判別(&A)"), this);
    GetCharCodeBtn->setObjectName(QStringLiteral("GetCharCodeBtn"));
    GetCharCodeBtn->setToolTip(QStringLiteral("文字コード判別"));
    ViewFileBtn = new QPushButton(QStringLiteral("ファイルを見る(&Y)"), this);
    ViewFileBtn->setObjectName(QStringLiteral("ViewFileBtn"));
    buttons->addWidget(GetCharCodeBtn);
    buttons->addWidget(ViewFileBtn);
    buttons->addStretch();
    SearchBtn = new QPushButton(QStringLiteral("検索・置換(&B)"), this);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    SearchBtn->setToolTip(QStringLiteral("検索・置換"));
    buttons->addWidget(SearchBtn);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CloseBtn);
    HelpBtn = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    buttons->addWidget(HelpBtn);
    // Buttons act on their own Enter only when they have the focus; no other one stands in for OK.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    grid->addLayout(buttons, row, 0, 1, 5);
    resize(610, 345);
    // The numbers index the titles and boxes in SetFileNameComboBox and must keep the same order.
    connect(OpenFileNameReferBtn, &QPushButton::clicked, this, [this] { SetFileNameComboBox(0); });
    connect(StartFileNameReferBtn, &QPushButton::clicked, this, [this] { SetFileNameComboBox(1); });
    connect(StopFileNameReferBtn, &QPushButton::clicked, this, [this] { SetFileNameComboBox(2); });
    connect(LineEndCodeBtn, &QPushButton::clicked, this, [this] { LineEndCodeBtnClick(); });
    // The four histories: loaded here, written after each edit of a list and after an accepted open.
    ReportErrors(kUnit, "LoadTextComboBoxes", this, [&] {
        for (const auto& h : Histories())
            LoadTextComboBox(h.Box, GetComboBoxListDir() + h.File);
    });
    // Empties the name boxes whatever loading the lists left in them; RegisRead below may fill
    // them with the last names used.
    for (QComboBox* box : {OpenFileNameComboBox, StartFileNameComboBox, StopFileNameComboBox})
        box->setEditText(QString());
    WF_CharNumComboBox->setEditText(QStringLiteral("2048"));
    // The entry is captured by value because Histories() returns a temporary, and a reference
    // would dangle once the loop is over.
    for (const auto& h : Histories())
        connect(h.Button, &QPushButton::clicked, this, [this, h] {
            const QString before = StartFileNameComboBox->currentText();
            EditComboBoxHistory(h.Type, h.Button, h.Box, this, h.File);
            // Detects again only when editing the list changed the first name, since detection
            // reads the file and puts the encoding box back to item 0.
            if (StartFileNameComboBox->currentText() != before) SetCharCode();
        });
    // The clicked signal comes from the user and not from setChecked, so code that sets a check
    // box must call the matching handler itself.
    connect(LineEndCode_InvalidCheck, &QCheckBox::clicked, this, [this] { SetLineEndLabels(); });
    connect(WF_CharNumDefineCheck, &QCheckBox::clicked, this, &TOpenDividedFilesForm::WF_CharNumDefineCheckClick);

    connect(GetCharCodeBtn, &QPushButton::clicked, this, [this] { SetCharCode(); });
    connect(ViewFileBtn, &QPushButton::clicked, this, [this] { ViewFileBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60104000); });
    // The dialog's keys come before the boxes' own (a combo box would take F4 for its list).
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    connect(OkBtn, &QPushButton::clicked, this, [this] { Exec(); });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        OpenDividedFilesResult = false;
        reject();
    });
    // The activated signal comes only from a choice by the user; the setCurrentIndex calls in this
    // unit do not start the handler.
    connect(CharCodeComboBox, &QComboBox::activated, this, [this] { CharCodeComboBoxChange(); });
    connect(WF_CharCodeComboBox, &QComboBox::activated, this, [this] { CharCodeComboBoxChange(); });
    connect(EncodeUTF8Check, &QCheckBox::clicked, this, [this] { SetWorkFileCharCode(); });
    // Taking an entry of the first piece's history detects its encoding; typing does not.
    connect(StartFileNameComboBox, &QComboBox::activated, this, [this] { SetCharCode(); });
    RegisRead();
}

// The focus moves only after the message was closed, so the user lands in the box to correct. A
// null Focus leaves it where it is. The result is false in every case.
bool TOpenDividedFilesForm::refuse(const QString& Msg, QWidget* Focus) {
    DoMessageBeep(0x40);
    MessageDlgCenterPos(Msg, mtInformation, mbOKOnly, mbOK, this);
    if (Focus) Focus->setFocus();
    return false;
}

// Runs the tests in order and stops at the first failure; result turns true only at the very end,
// so an exception also counts as a refusal. Search leaves out the tests for the representative
// name and the work-file character count. A passed check also stores the histories and the
// settings.
bool TOpenDividedFilesForm::Check(bool Search) {
    bool result = false;
    ReportErrors(kUnit, "Check", this, [&] {
        const QString first = StartFileNameComboBox->currentText();
        const QString last = StopFileNameComboBox->currentText();
        if (first.isEmpty()) {
            refuse(QStringLiteral("最初のファイル名が設定されていません。"), StartFileNameComboBox);
            return;
        }
        if (last.isEmpty()) {
            refuse(QStringLiteral("最後のファイル名が設定されていません。"), StopFileNameComboBox);
            return;
        }
        if (!Search) {
            const QString name = OpenFileNameComboBox->currentText();
            if (name.isEmpty()) {
                refuse(QStringLiteral("代表ファイル名が設定されていません。"), OpenFileNameComboBox);
                return;
            }
            if (IsFileUsing(name, false)) return;
            if (TEditorMainForm* main = EditorMainForm(); main && main->IsOpeningByOtherApp_Msg_Open(name, false))
                return;
            // The count is tested only when the user switched it on; otherwise the box may hold
            // any text, and Exec copes with that.
            if (WF_CharNumDefineCheck->isChecked() && !CheckWF_CharNum(WF_CharNumComboBox, this)) return;
        }
        QString firstStem, lastStem;
        const int32_t firstNo = GetOrder(first, firstStem, this);
        if (firstNo < 0) {
            refuse(GetMsg_Dir_FileName(first) + QStringLiteral("\r\n\r\n最初のファイルは分割ファイルではありません。"),
                   StartFileNameComboBox);
            return;
        }
        const int32_t lastNo = GetOrder(last, lastStem, this);
        if (lastNo < 0) {
            refuse(GetMsg_Dir_FileName(last) + QStringLiteral("\r\n\r\n最後のファイルは分割ファイルではありません。"),
                   StopFileNameComboBox);
            return;
        }
        // Comes after both numbers were found, because the comparison cuts off whatever follows
        // the last "#", digits or not.
        if (!IsSameDividedFileName(first, last)) {
            refuse(QStringLiteral("最初のファイルと最後のファイルは\r\n名前が違います。"), StopFileNameComboBox);
            return;
        }
        // Equal numbers pass, so a range may consist of a single piece.
        if (lastNo < firstNo) {
            refuse(QStringLiteral("最後のファイル番号は最初のファイル番号より小さくてはいけません。"),
                   StopFileNameComboBox);
            return;
        }
        // Only the two ends are tested for opening. Gaps between them are allowed: with #1, #2 and
        // #4 on disk, the range 1 to 4 gives three pieces.
        if (!CanOpenFile_Msg(first, true, this)) {
            StartFileNameComboBox->setFocus();
            return;
        }
        if (!CanOpenFile_Msg(last, true, this)) {
            StopFileNameComboBox->setFocus();
            return;
        }
        const qsizetype dot = ExtPos(first);
        const QString ext = dot < 0 ? QString() : first.mid(dot);
        // True means that a piece is in use, the opposite sense to Check's own result.
        if (CheckFileName(firstStem, ext, firstNo, lastNo)) return;
        const QStringList pieces = ExistingDividedPieces(firstStem, ext, firstNo, lastNo);
        if (pieces.isEmpty()) {
            refuse(QStringLiteral("指定された範囲の分割ファイルが一つも存在しません。"), StartFileNameComboBox);
            return;
        }
        SaveTextComboBoxes();
        RegisWrite();
        result = true;
    });
    return result;
}

// Walks through the names registered as in use and tests only those that belong to the range.
// Returns true at the first piece that IsFileUsing confirms, and false when there is none.
bool TOpenDividedFilesForm::CheckFileName(const QString& Stem, const QString& Ext, int32_t First, int32_t Last) {
    // A piece another instance is about to write is held whether or not it exists yet; the names
    // locked are few, the range may be huge.
    QString key = MirezaRegis().WorkPath + QStringLiteral("FileUsing");
    while (key.startsWith(u'\\')) key.remove(0, 1);
    QStringList names;
    // When the key cannot be read, names stays empty, no piece counts as in use and the check goes
    // on.
    ReportErrors(kUnit, "CheckFileName", this, [&] { names = plat::Registry::ValueNames(key); });
    for (const QString& name : names) {
        if (!name.startsWith(Stem) || !name.endsWith(Ext) || name.size() <= Stem.size() + Ext.size()) continue;
        const QString digits = name.mid(Stem.size(), name.size() - Stem.size() - Ext.size());
        bool ok = false;
        const int64_t k = digits.toLongLong(&ok);
        // Comparing with the number written out again refuses other spellings: "+3" and "03" both
        // convert to 3 but differ from "3".
        if (!ok || digits != QString::number(k) || k < First || k > Last) continue;
        if (IsFileUsing(name, false)) return true;
    }
    return false;
}

void TOpenDividedFilesForm::SaveTextComboBoxes() {
    ReportErrors(kUnit, "SaveTextComboBoxes", this, [&] {
        for (const auto& h : Histories()) {
            // The three file name boxes add their current text to the history first; for the
            // character count the list is saved as it is.
            if (h.Box != WF_CharNumComboBox) AddList_ComboBox(h.Box->currentText(), h.Box, false, true);
            SaveTextComboBox(h.Box, GetComboBoxListDir() + h.File);
        }
    });
}

// The one table that joins a box with its edit button, list type and history file. Loading,
// editing and saving all go through it, so a new history needs just one more entry. It copies the
// member pointers at the time of the call.
std::vector<TOpenDividedFilesForm::THistory> TOpenDividedFilesForm::Histories() const {
    return {{OpenFileNameComboBox, OpenFileNameListEditBtn, ltFOD_OpenFileName,
             QStringLiteral("FOD_OpenFileNameComboBox.cbl")},
            {StartFileNameComboBox, StartFileNameListEditBtn, ltFOD_StartFileName,
             QStringLiteral("FOD_StartFileNameComboBox.cbl")},
            {StopFileNameComboBox, StopFileNameListEditBtn, ltFOD_StopFileName,
             QStringLiteral("FOD_StopFileNameComboBox.cbl")},
            {WF_CharNumComboBox, WF_CharNumListEditBtn, ltFOD_WF_CharNum, QStringLiteral("FOD_WF_CharNumComboBox.cbl")}};
}

// Copies the options into the result fields only after Check has passed, so a refused attempt
// leaves them as they were and the dialog open.
void TOpenDividedFilesForm::Exec() {
    ReportErrors(kUnit, "Exec", this, [&] {
        if (!Check(false)) return;
        IsReadOnly = ReadOnlyCheck->isChecked();
        ResultCtrlCodeSet = GetCtrlCodeSet(CtrlCode_0_Check->isChecked(), CtrlCode_1_Check->isChecked());
        bool ok = false;
        const int32_t n = WF_CharNumComboBox->currentText().toInt(&ok);
        // Reached with a text that is no number when the count is not switched on, because Check
        // does not look at it then; the program's usual length takes its place.
        ResultWF_CharNum = ok ? n : MirezaDatas().AlwaysUseStrMassLength;
        ResultWF_CharNumDefine = WF_CharNumDefineCheck->isChecked();
        // Must be set before accept, which runs done, and done passes this flag on to the search
        // dialog.
        OpenDividedFilesResult = true;
        accept();
    });
}

TCharacterCodeType TOpenDividedFilesForm::GetUseCharCode() const {
    const int index = CharCodeComboBox->currentIndex();
    // Item 0 gives the detected encoding, which may still be ccAuto or ccNone; any other item
    // gives its index plus 1, so item 1 becomes the value 2. Callers that need a definite encoding
    // must settle AutoCharCode first, as Execute does.
    return index <= 0 ? AutoCharCode : TCharacterCodeType(index + 1);
}

void TOpenDividedFilesForm::WF_CharNumDefineCheckClick() {
    SetWF_CharNumControls(WF_CharNumDefineCheck, WF_CharNumComboBox, WF_CharNumListEditBtn);
}

// Detects the encoding of the first piece and selects item 0, which overrides an encoding picked
// by hand. An empty name, a missing file or a failed detection leaves the box and AutoCharCode
// unchanged.
void TOpenDividedFilesForm::SetCharCode() {
    ReportErrors(kUnit, "SetCharCode", this, [&] {
        const QString first = StartFileNameComboBox->currentText();
        if (first.isEmpty() || !QFileInfo(first).isFile()) return;
        const TCharacterCodeType code = GetFileCharCode(first);
        if (code == ccNone || code == ccBinary) {
            // Until the first show has finished, a failed detection stays silent.
            if (Opened)
                refuse(GetMsg_Dir_FileName(first) +
                           (code == ccNone ? QStringLiteral("\r\nは今アクセスすることはできません。")
                                           : QStringLiteral("\r\nはバイナリファイルです。\r\n\r\n"
                                                            "ミレザエディタはバイナリファイルを扱うことはできません。")),
                       nullptr);
            return;
        }
        // AutoCharCode and item 0 have to be set before the labels are refreshed, because the
        // labels take their encoding from GetUseCharCode, which reads both.
        AutoCharCode = code;
        QString name;
        GetCharCodeName(code, false, name);
        CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + name);
        CharCodeComboBox->setCurrentIndex(0);
        SetLineEndLabels();
        SetWorkFileCharCode();
    });
}

// The variant for showing the dialog: it detects without messages and, unlike SetCharCode, lets
// the encoding stored by the last session stand.
void TOpenDividedFilesForm::SetCharCodeComboBox() {
    const QString first = StartFileNameComboBox->currentText();
    if (!first.isEmpty() && QFileInfo(first).isFile()) {
        AutoCharCode = GetFileCharCode(first);
        QString name;
        GetCharCodeName(AutoCharCode, false, name);
        CharCodeComboBox->setItemText(0, QStringLiteral("自動 → ") + name);
    }
    // The stored item wins over the detection unless it names the detected encoding.
    const bool stored = InitItemIndex > 0 && InitItemIndex < CharCodeComboBox->count() &&
                        TCharacterCodeType(InitItemIndex + 1) != AutoCharCode;
    // With a stored item 8, which stands for the value 9, and a detected value of 9, item 0 is
    // chosen: the encoding is the same and the box shows that it was detected. Any other detected
    // value leaves item 8 selected.
    CharCodeComboBox->setCurrentIndex(stored ? InitItemIndex : 0);
    SetWorkFileCharCode();
}

void TOpenDividedFilesForm::CharCodeComboBoxChange() {
    const int index = CharCodeComboBox->currentIndex();
    // An explicit item also overwrites the detected value, so going back to item 0 cannot reuse
    // it; ccAuto makes SetWorkFileCharCode detect anew.
    AutoCharCode = index <= 0 ? ccAuto : TCharacterCodeType(index + 1);
    // Item 0 detects the first piece first, so that the labels show its line ends.
    SetWorkFileCharCode();
    SetLineEndLabels();
}

// Detects the first piece only while AutoCharCode is ccAuto, then derives the work-file encoding
// from it. Handlers that have already settled the encoding can therefore call it without the file
// being read again.
void TOpenDividedFilesForm::SetWorkFileCharCode() {
    const QString first = StartFileNameComboBox->currentText();
    if (AutoCharCode == ccAuto && !first.isEmpty() && QFileInfo(first).isFile()) {
        TCharacterCodeType code = ccNone;
        GetCharCode(first, code, this);
        // A failed detection may leave ccNone here, which stops further attempts in this method;
        // Execute tries once more.
        AutoCharCode = code;
    }
    // While the box is disabled, WorkFileCharCode keeps its earlier value.
    if (WF_CharCodeComboBox->isEnabled())
        WorkFileCharCode = GetWorkFileCharCode(WF_CharCodeComboBox, AutoCharCode, EncodeUTF8Check->isChecked());
}

// Builds the list of pieces to open from the current boxes, in ascending order of their numbers.
// The pieces share one encoding and one line-end set. List is cleared first, so names without
// valid numbers leave it empty.
void TOpenDividedFilesForm::Execute(std::vector<TSerialFilesListInfo>& List) {
    ReportErrors(kUnit, "Execute", this, [&] {
        List.clear();
        const QString first = StartFileNameComboBox->currentText();
        QString stem, lastStem;
        const int32_t firstNo = GetOrder(first, stem, this);
        int32_t lastNo = GetOrder(StopFileNameComboBox->currentText(), lastStem, this);
        if (firstNo < 0 || lastNo < 0) return;
        // Raises a lower last number to the first, so 5 to 3 becomes 5 to 5 and the range is never
        // inverted.
        lastNo = std::max(lastNo, firstNo);
        // Settles an undecided encoding before GetUseCharCode reads it. A first piece that cannot
        // be read or looks binary falls back to Shift_JIS, so the list never carries ccAuto or
        // ccNone through item 0.
        if (AutoCharCode == ccNone || AutoCharCode == ccAuto) {
            const TCharacterCodeType code = GetFileCharCode(first);
            AutoCharCode = code == ccNone || code == ccBinary ? ccShift_JIS : code;
        }
        ResultCharCode = GetUseCharCode();
        const qsizetype dot = ExtPos(first);
        // When line ends are to be ignored, -10 goes into the list in place of the chosen set, and
        // UseLineEndCodeSet itself stays as it was.
        const int32_t set = LineEndCode_InvalidCheck->isChecked() ? -10 : UseLineEndCodeSet;
        for (const QString& p : ExistingDividedPieces(stem, dot < 0 ? QString() : first.mid(dot), firstNo, lastNo))
            List.push_back({p, ResultCharCode, set});
    });
}

// Takes the settings of the last session, with a default for each value that is absent. Nothing is
// detected here; that waits until the dialog is shown.
void TOpenDividedFilesForm::RegisRead() {
    ReportErrors(kUnit, "RegisRead", this, [&] {
        TRegistry* reg = AppRegistry();
        // The key is the common path without its last character. RegisWrite and RegisWriteA use
        // the same form, and the three must agree.
        if (!reg || !reg->OpenKey(SelfRegPath_Common.chopped(1), true)) return;
        QString s;
        StringNameRead(QStringLiteral("0_FileName"), QString(), s);
        OpenFileNameComboBox->setEditText(s);
        StringNameRead(QStringLiteral("1_FileName"), QString(), s);
        StartFileNameComboBox->setEditText(s);
        StringNameRead(QStringLiteral("2_FileName"), QString(), s);
        StopFileNameComboBox->setEditText(s);
        StringNameRead(QStringLiteral("WF_CharNum"), QString::number(MirezaDatas().AlwaysUseStrMassLength), s);
        WF_CharNumComboBox->setEditText(s);
        WF_CharNumDefineCheck->setChecked(BoolRead(QStringLiteral("WF_CharNumDefine"), false));
        // Called by hand because setChecked does not emit clicked, and the count box and its
        // button would otherwise not follow the restored check.
        WF_CharNumDefineCheckClick();
        // Keeps a damaged or foreign value within the four items, 0 to 3.
        WF_CharCodeComboBox->setCurrentIndex(std::clamp(IntegerRead(QStringLiteral("WorkFileCharCodeType"), 0), 0, 3));
        EncodeUTF8Check->setChecked(BoolRead(QStringLiteral("EncodeUTF8"), false));
        RefFolderCheck->setChecked(BoolRead(QStringLiteral("RefFolder"), false));
        CtrlCode_0_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_0"), true));
        CtrlCode_1_Check->setChecked(BoolRead(QStringLiteral("CtrlCode_1"), true));
        const int32_t item = IntegerRead(QStringLiteral("CharCode"), 0);
        // An index outside the list falls back to item 0. The value is remembered because
        // SetCharCodeComboBox weighs it against the detected encoding at each show.
        InitItemIndex = item >= 0 && item < CharCodeComboBox->count() ? item : 0;
        CharCodeComboBox->setCurrentIndex(InitItemIndex);
        UseLineEndCodeSet = IntegerRead(QStringLiteral("LineEndCodeSet"), -1);
        IsInvalidLineEndCode =
            BoolRead(QStringLiteral("IsInvalidLineEndCode"), plat::kDefaultIsInvalidLineEndCode);
        LineEndCode_InvalidCheck->setChecked(IsInvalidLineEndCode);
        CompressCheck->setChecked(BoolRead(QStringLiteral("Compress"), false));
        ReadOnlyCheck->setChecked(BoolRead(QStringLiteral("ReadOnly"), false));
        SaveWhenClosingCheck->setChecked(BoolRead(QStringLiteral("SaveWhenClosing"), true));
        reg->CloseKey();
    });
}

void TOpenDividedFilesForm::RegisWrite() {
    ReportErrors(kUnit, "RegisWrite", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        const QString key = SelfRegPath_Common.chopped(1);
        const bool saveWhenClosing = SaveWhenClosingCheck->isChecked();
        // Clears the old values first. That removes RefFolder as well, which is not written below,
        // so done calls RegisWriteA afterwards to put it back.
        reg->DeleteKey(key);
        if (!reg->OpenKey(key, true)) return;
        reg->WriteString(QStringLiteral("0_FileName"), OpenFileNameComboBox->currentText());
        reg->WriteString(QStringLiteral("1_FileName"), StartFileNameComboBox->currentText());
        reg->WriteString(QStringLiteral("2_FileName"), StopFileNameComboBox->currentText());
        reg->WriteString(QStringLiteral("WF_CharNum"), WF_CharNumComboBox->currentText());
        reg->WriteBool(QStringLiteral("WF_CharNumDefine"), WF_CharNumDefineCheck->isChecked());
        reg->WriteInteger(QStringLiteral("CharCode"), CharCodeComboBox->currentIndex());
        reg->WriteInteger(QStringLiteral("WorkFileCharCodeType"), WF_CharCodeComboBox->currentIndex());
        reg->WriteBool(QStringLiteral("EncodeUTF8"), EncodeUTF8Check->isChecked());
        reg->WriteInteger(QStringLiteral("LineEndCodeSet"), UseLineEndCodeSet);
        reg->WriteBool(QStringLiteral("IsInvalidLineEndCode"), LineEndCode_InvalidCheck->isChecked());
        reg->WriteBool(QStringLiteral("CtrlCode_0"), CtrlCode_0_Check->isChecked());
        // A disabled box does not show the user's own choice, so nothing is stored for it; since
        // the key was deleted above, the next read takes the default, checked.
        if (CtrlCode_1_Check->isEnabled()) reg->WriteBool(QStringLiteral("CtrlCode_1"), CtrlCode_1_Check->isChecked());
        reg->WriteBool(QStringLiteral("Compress"), CompressCheck->isChecked());
        reg->WriteBool(QStringLiteral("ReadOnly"), ReadOnlyCheck->isChecked());
        reg->WriteBool(QStringLiteral("SaveWhenClosing"), saveWhenClosing);
        reg->CloseKey();
    });
}

// Stores the two values that are kept even when the settings are not saved on closing.
// SaveWhenClosing must be among them: if only RegisWrite stored it, switching it off would skip
// the write and it would come back switched on.
void TOpenDividedFilesForm::RegisWriteA() {
    ReportErrors(kUnit, "RegisWriteA", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg || !reg->OpenKey(SelfRegPath_Common.chopped(1), true)) return;
        reg->WriteBool(QStringLiteral("RefFolder"), RefFolderCheck->isChecked());
        reg->WriteBool(QStringLiteral("SaveWhenClosing"), SaveWhenClosingCheck->isChecked());
        reg->CloseKey();
    });
}

// Detection, labels and the C1 check are renewed at each show, while the position is set only the
// first time, guarded by Opened.
void TOpenDividedFilesForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    SearchFileResult = false;
    // Selects the encoding first, because the labels in the next line depend on it.
    SetCharCodeComboBox();
    SetLineEndLabels();
    // C1 codes cannot be inserted into a document whose work files are Shift_JIS.
    if (TEditorMainForm* main = EditorMainForm()) main->SetCtrlCode_1_Check(CtrlCode_1_Check, EditorsDatas().FileInserting);
    if (!Opened) {
        // The place kept for whoever shows the dialog; centred when there is none.
        StandardForm = TempStandardForm_DividedOpen ? TempStandardForm_DividedOpen.data()
                                                    : static_cast<QWidget*>(EditorMainForm());
        // Keeps its own copy of the kind, since done needs the same one to store the position.
        FileDividedOpenShowType = TempFileDividedOpenShowType;
        const QString kind = GetShowTypeName(FileDividedOpenShowType);
        if (kind.isEmpty())
            CenterOnDialogParentOnce();
        else
            ReadPosSize(kind, 610, 345, false, false);
        // Set last, so detection during the first show does not bring up messages.
        Opened = true;
    }
    OpenFileNameComboBox->setFocus();
}

// Both accept and reject end here, so the histories are saved after a cancel too. Any result but
// Accepted clears OpenDividedFilesResult, whichever way the dialog was closed.
void TOpenDividedFilesForm::done(int Result) {
    if (Result != Accepted) OpenDividedFilesResult = false;
    SaveTextComboBoxes();
    if (SaveWhenClosingCheck->isChecked()) RegisWrite();
    // Must follow RegisWrite, which deletes the whole key and would take these two values with it.
    RegisWriteA();
    const QString kind = GetShowTypeName(FileDividedOpenShowType);
    // Without a kind or a reference window there is nothing to store the position under or to
    // measure it from.
    if (!kind.isEmpty() && StandardForm) WritePosSize(kind);
    TDlgForm::done(Result);
    // A kind switch of the search dialog that led here ends with this dialog: when it was not
    // confirmed, the search dialog comes back in the kind it had.
    ReturnFromSearchMenuSwitch(SearchFileResult || OpenDividedFilesResult);
}

QString TOpenDividedFilesForm::GetShowTypeName(uint8_t ShowType) {
    static const char* const names[] = {"Main", "DSL", "Child_Open", "Child_Insert", "Child_InsertBox"};
    // The index is the show type, so 3 gives "Child_Insert". From 5 up the result is empty, which
    // makes showEvent centre the dialog and done store no position.
    return ShowType < 5 ? QString::fromLatin1(names[ShowType]) : QString();
}

// Refreshes the three labels from the encoding in use and the chosen set; it has to run after each
// change of the encoding, the set or the check box.
void TOpenDividedFilesForm::SetLineEndLabels() {
    SetLineEndCodeTypes(GetUseCharCode(), UseLineEndCodeSet, LineEndCode_InvalidCheck, LineEndCodeBtn,
                        LineEndCodeCRLF_Label, LineEndCodeCR_Label, LineEndCodeLF_Label);
}

// Tests both boxes for a name before either file is tried, so an empty last name is reported
// before any trouble with opening the first file.
void TOpenDividedFilesForm::LineEndCodeBtnClick() {
    for (QComboBox* box : {StartFileNameComboBox, StopFileNameComboBox}) {
        if (IsFileNameNothing(box->currentText(), true, this)) {
            box->setFocus();
            return;
        }
    }
    for (QComboBox* box : {StartFileNameComboBox, StopFileNameComboBox})
        if (!CanOpenFile_Msg(box->currentText(), true, this)) return;
    // The show type and the reference window are handed over through shared data, so they are set
    // right before the call.
    LineEndCodeSetDatas().TempLineEndCodeSetShowType = lecssOpenFileDivided;
    LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet = this;
    // The returned set replaces the current one; Execute later gives it to every piece unless line
    // ends are ignored.
    UseLineEndCodeSet = GetLineEndCodeTypes(this, GetUseCharCode(), UseLineEndCodeSet, LineEndCodeCRLF_Label,
                                            LineEndCodeCR_Label, LineEndCodeLF_Label, false);
}

// Which selects the box: 0 the representative name, 1 the first piece, 2 the last piece. A
// cancelled file dialog changes nothing.
void TOpenDividedFilesForm::SetFileNameComboBox(int Which) {
    ReportErrors(kUnit, "SetFileNameComboBox", this, [&] {
        static const char* const titles[] = {"代表ファイル名の参考にしてください",
                                             "分割ファイルの最初のファイル名を選択してください",
                                             "分割ファイルの最後のファイル名を選択してください"};
        // "フォルダ指定く": the folder the user picks from those files were opened from.
        QString dir;
        if (RefFolderCheck->isChecked())
            if (TEditorMainForm* main = EditorMainForm()) main->Set_OpenDir(dir);
        const QString chosen = AskOpenFileName(this, GetCaption(QString::fromUtf8(titles[Which])),
                                               QStringLiteral("OpenDividedFile\\"), dir, Which > 0);
        if (chosen.isEmpty()) return;
        QComboBox* boxes[] = {OpenFileNameComboBox, StartFileNameComboBox, StopFileNameComboBox};
        boxes[Which]->setEditText(chosen);
        if (Which == 0) return;
        // The other end of the range follows a name of another set.
        QComboBox* other = Which == 1 ? StopFileNameComboBox : StartFileNameComboBox;
        // If "b#1.txt" is chosen as the first piece while the last is "a#9.txt", the last becomes
        // "b#1.txt" as well; a last piece "b#9.txt" would stay.
        if (other->currentText().isEmpty() || !IsSameDividedFileName(chosen, other->currentText()))
            other->setEditText(chosen);
        // Setting the text in code does not emit activated, so the detection for a new first piece
        // is started here.
        if (Which == 1) SetCharCode();
    });
}

void TOpenDividedFilesForm::ViewFileBtnClick() {
    ReportErrors(kUnit, "ViewFileBtnClick", this, [&] {
        // Clicking the button takes the focus away from the boxes, so the piece to show is the one
        // eventFilter remembered last. It is null until one of the two boxes has had the focus.
        if (!LastFocusedPieceBox) {
            refuse(QStringLiteral("[ファイルを見る]ボタンを実行する前に、\r\n[最初のファイル名]コンボボックスか、\r\n"
                                  "[最後のファイル名]コンボボックスをクリックしてください。"),
                   nullptr);
            return;
        }
        const bool first = LastFocusedPieceBox == StartFileNameComboBox;
        const QString name = LastFocusedPieceBox->currentText();
        if (name.isEmpty()) {
            refuse(first ? QStringLiteral("[最初のファイル名]コンボボックスに\r\nファイル名が指定されていません。")
                         : QStringLiteral("[最後のファイル名]コンボボックスに\r\nファイル名が指定されていません。"),
                   LastFocusedPieceBox);
            return;
        }
        // The viewer keeps its place under this dialog's own view type ("FileOpenDivided").
        TempViewFileType() = 5;
        // Only receives the viewer's output; this dialog makes no use of it.
        QString line;
        ViewFile(name, GetUseCharCode(), -1, 0, 3, 0, this, line);
    });
}

bool TOpenDividedFilesForm::eventFilter(QObject* Watched, QEvent* Event) {
    // A key that HandleKey takes is swallowed before the control sees it. Keys sent to the dialog
    // itself are left to the base class.
    if (Event->type() == QEvent::KeyPress && Watched != this && HandleKey(static_cast<QKeyEvent*>(Event), Watched))
        return true;
    if (Event->type() == QEvent::FocusIn) {
        // In an editable box the focus may land on the inner line edit, so both count as the box.
        // The event is only noted and still passed on.
        for (QComboBox* box : {StartFileNameComboBox, StopFileNameComboBox})
            if (Watched == box || Watched == box->lineEdit()) LastFocusedPieceBox = box;
    }
    return TDlgForm::eventFilter(Watched, Event);
}
