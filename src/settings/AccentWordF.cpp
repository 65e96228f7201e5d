/*
 * Edits one group of accented text: its name, its kind, its words or marks, and its colours,
 * styles and search options. Kind 0 works on the word list, while the other kinds take their text
 * from the single edit line, so the kind decides which controls are live and which checks OK
 * makes. FormShow restores the size and works out whether a long range exists already; the focus
 * filter and OKBtnClick rely on that answer. OK runs its checks in a fixed order and sets
 * AccentWordResult only when all pass, leaving the values in the controls. Word lists can also be
 * read from and saved to UTF-16LE text files.
 */
#include "AccentWordF.h"

#include "OptionF.h"
#include "OptionF_Colors.h"
#include "OptionF_Pages.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <functional>

#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdCtrls.h"
#include "foundation/M_StrUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Beep.h"
#include "platform/Registry.h"
#include "search/M_Searchs.h"

namespace {

// Reading and saving share this place, so a folder used for one is offered for the other.
const QString kWordDialog = QStringLiteral("AccentKeyWord\\");
const int kOptionBits[4] = {4, 5, 6, 9};

QStringList WordFilters(const QString& Ext) {
    return {QStringLiteral("[強調文字]ファイル(*") + Ext + u')', QStringLiteral("すべてのファイル(*)")};
}

// Fills in what the registry lacks, and leaves Ext with a leading dot because the filters and the
// saved name append it directly. A stored "txt" becomes ".txt" and an empty one ".kwd". A folder
// that no longer exists is replaced by the default, which is not itself tested; SaveAsFile creates
// it when needed.
void WordDialogStart(QString& Dir, QString& Ext) {
    ReadReg_Dir_Ext(kWordDialog, Dir, Ext);
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) Dir = GetAppDataDir() + QStringLiteral("/Option");
    if (Ext.isEmpty()) Ext = QStringLiteral(".kwd");
    if (!Ext.startsWith(u'.')) Ext.prepend(u'.');
}

// Inserts Text into the list at its sorted place and selects it alone.
void InsertSorted(QListWidget* List, const QString& Text) {
    QStringList items;
    for (int i = 0; i < List->count(); ++i)
        items << List->item(i)->text();
    const int at = GetSortOrder(items, Text, 0);
    List->insertItem(at, Text);
    // The list allows several selected rows, so the old selection is dropped before the new row
    // becomes current.
    List->clearSelection();
    List->setCurrentRow(at);
}

} // namespace

// Builds UTF-16LE with a byte order mark and a CRLF after every word, the last included. The
// single word "A" gives FF FE 41 00 0D 00 0A 00; an empty list gives the mark alone. Bytes are
// split by hand, low one first, so the result does not depend on the machine's byte order.
QByteArray AccentWordFileBytes(const QStringList& Words) {
    QByteArray out("\xFF\xFE", 2);
    for (const QString& w : Words) {
        const QString line = w + QStringLiteral("\r\n");
        for (QChar c : line) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
    }
    return out;
}

QStringList AccentWordsOfFileText(const QString& Text) {
    QString t = Text;
    // CRLF has to go first: replacing a lone CR before it would turn one line end into two and put
    // an empty word between lines.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList words = t.split(u'\n');
    // "a\r\nb\r\n" splits into "a", "b" and an empty tail, and only that tail is dropped. Blank
    // lines further up stay as empty words, and an empty text gives an empty list.
    if (!words.isEmpty() && words.last().isEmpty()) words.removeLast();
    return words;
}

// AOptions may be null: the methods that use it test it first and then do without the colour
// choice, the duplicate name check and the long range check.
TAccentWordForm::TAccentWordForm(TOptionForm* AOptions, QWidget* Owner) : TDlgForm(Owner), Options(AOptions) {
    setObjectName(QStringLiteral("AccentWordForm"));
    setModal(true);
    TempCaption = QStringLiteral("強調文字の設定");
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("AccentWord"));
    setMinimumSize(368, 425);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* gl = new QLabel(QStringLiteral("強調文字グループ名(&D)　:"), this);
    AccentGroupEdit = new QLineEdit(this);
    AccentGroupEdit->setObjectName(QStringLiteral("AccentGroupEdit"));
    gl->setBuddy(AccentGroupEdit);
    grid->addWidget(gl, 0, 0);
    grid->addWidget(AccentGroupEdit, 0, 1);
    auto* kinds = new QGroupBox(QStringLiteral(" 種類(&E) "), this);
    kinds->setObjectName(QStringLiteral("SetKindRadioGroup"));
    auto* kl = new QHBoxLayout(kinds);
    const QString kindCaptions[4] = {QStringLiteral("単語"), QStringLiteral("行"), QStringLiteral("短範囲"),
                                     QStringLiteral("長範囲")};
    for (int i = 0; i < 4; ++i) {
        KindRadio[i] = new QRadioButton(kindCaptions[i], kinds);
        KindRadio[i]->setObjectName(QStringLiteral("SetKindRadio") + QString::number(i));
        kl->addWidget(KindRadio[i]);
        // clicked comes from the user and not from setChecked, so code that sets the kind must
        // call SetKindRadioGroupClick itself, as SetKind and FormShow do.
        connect(KindRadio[i], &QRadioButton::clicked, this, [this] { SetKindRadioGroupClick(); });
    }
    KindRadio[0]->setChecked(true);
    layout->addWidget(kinds);
    auto* wl = new QLabel(QStringLiteral("強調文字の入力(&R) :"), this);
    AccentWordEdit = new QLineEdit(this);
    AccentWordEdit->setObjectName(QStringLiteral("AccentWordEdit"));
    wl->setBuddy(AccentWordEdit);
    layout->addWidget(wl);
    layout->addWidget(AccentWordEdit);
    AccentWordListLabel = new QLabel(QStringLiteral("強調文字ﾘｽﾄ(&F) :"), this);
    AccentWordListLabel->setObjectName(QStringLiteral("AccentWordListLabel"));
    AccentWordListBox = new QListWidget(this);
    AccentWordListBox->setObjectName(QStringLiteral("AccentWordListBox"));
    AccentWordListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AccentWordListLabel->setBuddy(AccentWordListBox);
    layout->addWidget(AccentWordListLabel);
    auto* listRow = new QHBoxLayout;
    layout->addLayout(listRow, 1);
    listRow->addWidget(AccentWordListBox, 1);
    auto* listButtons = new QVBoxLayout;
    listRow->addLayout(listButtons);
    // Takes the member pointer by reference, so one call creates the button, fills the member and
    // places it in the given layout.
    auto button = [&](QPushButton*& B, const char* Name, const QString& Caption, QBoxLayout* L) {
        B = new QPushButton(Caption, this);
        B->setObjectName(QString::fromLatin1(Name));
        L->addWidget(B);
    };
    button(AddBtn, "AddBtn", QStringLiteral("追加(&C)"), listButtons);
    button(ChangeBtn, "ChangeBtn", QStringLiteral("変更(&V)"), listButtons);
    button(DeleteBtn, "DeleteBtn", QStringLiteral("削除(&B)"), listButtons);
    button(ReadFileBtn, "ReadFileBtn", QStringLiteral("読込み(&N)"), listButtons);
    button(SaveFileBtn, "SaveFileBtn", QStringLiteral("保存(&M)"), listButtons);
    listButtons->addStretch();
    auto* colors = new QGroupBox(QStringLiteral(" 色 "), this);
    colors->setObjectName(QStringLiteral("ColorGroup"));
    auto* cl = new QHBoxLayout(colors);
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(i ? QStringLiteral("背景(&G) :") : QStringLiteral("文字(&T) :"), colors);
        auto* b = new TOptionColorBtn(colors);
        b->setObjectName(QString::fromLatin1(i ? "SetBackColorBtn" : "SetFontColorBtn"));
        b->setFixedSize(40, 20);
        // Black text on a white background, the same start values that ResetData restores.
        b->SetBtnFaceColor(i ? 0xFFFFFF : 0);
        l->setBuddy(b);
        cl->addWidget(l);
        cl->addWidget(b);
        (i ? SetBackColorBtn : SetFontColorBtn) = b;
        // b is captured by value because it is a local of the loop body.
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (Options) Options->SetColorBtnC(b);
        });
    }
    layout->addWidget(colors);
    auto* styles = new QGroupBox(QStringLiteral(" 文字属性 "), this);
    styles->setObjectName(QStringLiteral("StyleGroup"));
    auto* sl = new QHBoxLayout(styles);
    const char* const styleNames[4] = {"SetBoldCheck", "SetItalicCheck", "SetUnderlineCheck",
                                       "SetStrikeoutCheck"};
    const QString styleCaptions[4] = {QStringLiteral("太字(&Y)"), QStringLiteral("斜体(&H)"),
                                      QStringLiteral("下線(&U)"), QStringLiteral("打ち消し線(&J)")};
    for (int i = 0; i < 4; ++i) {
        StyleCheck[i] = new QCheckBox(styleCaptions[i], styles);
        StyleCheck[i]->setObjectName(QString::fromLatin1(styleNames[i]));
        sl->addWidget(StyleCheck[i]);
    }
    layout->addWidget(styles);
    auto* options = new QGroupBox(QStringLiteral(" オプション "), this);
    // SetKindRadioGroupClick finds the group by this name and uses the result unchecked, so the
    // two strings must stay equal.
    options->setObjectName(QStringLiteral("OptionGroup"));
    auto* ol = new QHBoxLayout(options);
    const char* const optionNames[4] = {"SetCharacterCheck", "SetEnglishWordCheck", "SetWordCheck",
                                        "SetRegular_ExpressionCheck"};
    const QString optionCaptions[4] = {QStringLiteral("大/小文字の区別(&I)"),
                                       QStringLiteral("英単語検索(&K)"), QStringLiteral("ワード検索(&O)"),
                                       QStringLiteral("正規表現検索(&L)")};
    for (int i = 0; i < 4; ++i) {
        OptionCheck[i] = new QCheckBox(optionCaptions[i], options);
        OptionCheck[i]->setObjectName(QString::fromLatin1(optionNames[i]));
        ol->addWidget(OptionCheck[i]);
    }
    layout->addWidget(options);
    auto* row = new QHBoxLayout;
    row->addStretch();
    button(OKBtn, "OKBtn", QStringLiteral("OK(&/)"), row);
    button(CancelBtn, "CancelBtn", QStringLiteral("キャンセル"), row);
    button(HelpBtn, "HelpBtn", QStringLiteral("ヘルプ"), row);
    // Enter would press OK from the edit lines too; eventFilter takes the key there first.
    OKBtn->setDefault(true);
    layout->addLayout(row);
    connect(AddBtn, &QPushButton::clicked, this, [this] { Add(); });
    connect(ChangeBtn, &QPushButton::clicked, this, [this] { Change(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { Delete(); });
    connect(ReadFileBtn, &QPushButton::clicked, this, [this] { ReadFileBtnClick(); });
    connect(SaveFileBtn, &QPushButton::clicked, this, [this] { SaveFileBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        AccentWordResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60605000); });
    connect(AccentWordListBox, &QListWidget::itemClicked, this, [this] { ShowAccentWordEdit(); });
    // The list's pop-up menu; each item's hint is its caption without the accelerator.
    AccentWordListBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    struct TItem {
        const char* Name;
        QString Caption;
        QKeySequence Key;
        std::function<void()> Run;
    };
    const TItem items[] = {
        {"CopyCurrentPopItem", QStringLiteral("コピー(&Y)"), QKeySequence(Qt::CTRL | Qt::Key_C),
         [this] { Copy_ListBox(AccentWordListBox); }},
        {"PastePopItem", QStringLiteral("貼り付け(&H)"), QKeySequence(Qt::CTRL | Qt::Key_V),
         [this] {
             // The paste changes the list behind the edit line, which is then refreshed from the
             // current word.
             Paste_ListBox(AccentWordListBox);
             ShowAccentWordEdit();
         }},
        {"DeletePopItem", QStringLiteral("削除(&B)"), QKeySequence(Qt::Key_Delete), [this] { Delete(); }},
        {"ClearPopItem", QStringLiteral("クリア(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] { AccentWordListBox->clear(); }},
        {"SelectAllPopItem", QStringLiteral("すべて選択(&J)"), QKeySequence(Qt::CTRL | Qt::Key_A),
         [this] { AccentWordListBox->selectAll(); }},
        {"ReadFilePopItem", QStringLiteral("読み込み(&I)"), QKeySequence(Qt::CTRL | Qt::Key_R),
         [this] { ReadFileBtnClick(); }},
        {"SaveFilePopItem", QStringLiteral("保存(&K)"), QKeySequence(Qt::CTRL | Qt::Key_S),
         [this] { SaveFileBtnClick(); }},
    };
    for (const TItem& i : items) {
        auto* a = new QAction(i.Caption, AccentWordListBox);
        a->setObjectName(QString::fromLatin1(i.Name));
        a->setShortcut(i.Key);
        // The keys act only while the list has the focus, so Ctrl+C, Ctrl+V and Delete keep their
        // usual meaning in the edit lines.
        a->setShortcutContext(Qt::WidgetShortcut);
        QString hint = i.Caption;
        // "コピー(&Y)" becomes "コピー". Each caption in the table has to contain "(&" for this cut to
        // find its place.
        hint.truncate(hint.indexOf(QStringLiteral("(&")));
        a->setToolTip(hint);
        // connect keeps its own copy of Run, so the table may go when the constructor ends.
        connect(a, &QAction::triggered, this, i.Run);
        AccentWordListBox->addAction(a);
    }
    for (QWidget* w : {static_cast<QWidget*>(AccentGroupEdit), static_cast<QWidget*>(AccentWordEdit),
                       static_cast<QWidget*>(AccentWordListBox)})
        w->installEventFilter(this);
}

// 0 is a word, 1 a line, 2 a short range and 3 a long range, in the order of the radio buttons.
// With none checked the answer is 0.
int TAccentWordForm::Kind() const {
    for (int i = 0; i < 4; ++i)
        if (KindRadio[i]->isChecked()) return i;
    return 0;
}

// An index out of range goes to the nearest kind: -1 gives 0 and 7 gives 3.
void TAccentWordForm::SetKind(int Index) {
    KindRadio[std::clamp(Index, 0, 3)]->setChecked(true);
    SetKindRadioGroupClick();
}

// Clears everything but the kind, which stays as chosen.
void TAccentWordForm::ResetData() {
    AccentGroupEdit->clear();
    AccentWordEdit->clear();
    AccentWordListBox->clear();
    SetFontColorBtn->SetBtnFaceColor(0);
    SetBackColorBtn->SetBtnFaceColor(0xFFFFFF);
    for (QCheckBox* c : StyleCheck)
        c->setChecked(false);
    for (QCheckBox* c : OptionCheck)
        c->setChecked(false);
}

// Only words use the list and the search options, so the list is hidden and the options are
// disabled for the other kinds. Their contents are kept and return when the kind goes back to 0.
void TAccentWordForm::SetKindRadioGroupClick() {
    const bool words = Kind() == 0;
    for (QCheckBox* c : OptionCheck)
        c->setEnabled(words);
    findChild<QGroupBox*>(QStringLiteral("OptionGroup"))->setEnabled(words);
    AccentWordListLabel->setVisible(words);
    AccentWordListBox->setVisible(words);
    for (QPushButton* b : {AddBtn, ChangeBtn, DeleteBtn})
        b->setEnabled(words);
    PreIndex = Kind();
}

// Tells whether another row already holds the one long range allowed. The search ends at the first
// row that has it; if that is the row being edited, the answer is false so that it can keep its
// kind. While adding, the selected row is no exception.
bool TAccentWordForm::IsExistsAccentLongRange() const {
    if (!Options || Options->FontCheckList.size() < 31) return false;
    const int selected = Options->GetFontsListIndex();
    for (int r = 30; r < int(Options->FontCheckList.size()); ++r) {
        // The style of row r stands two places lower: row 31 reads SearchStyles[29]. Bit 13 marks
        // a long range. Row 30 itself never counts, and rows beyond the styles are passed over.
        const size_t j = size_t(r - 2);
        if (r > 30 && j < Options->SearchStyles.size() && (Options->SearchStyles[j] & (1u << 13)))
            return !(r == selected && !Adding);
    }
    return false;
}

void TAccentWordForm::ShowMsg(const QString& Text) {
    DoMessageBeep(plat::MB_ICONASTERISK);
    MessageDlgCenterPos(Text, mtError, mbOKOnly, mbOK, this);
}

// Returns true when the choice is refused. It uses the answer stored by FormShow, so it is only
// right once that has run.
bool TAccentWordForm::DoNotSetWhenExistsLongRanage() {
    if (!ExistsAccentLongRange || Kind() != 3) return false;
    DoBeep();
    MessageDlgCenterPos(
        QStringLiteral("長範囲はすでに設定されています。\r\n\r\n長範囲の強調は１つだけです。"), mtError,
        mbOKOnly, mbOK, this);
    return true;
}

// Checks and tidies the edit line for the kinds that do not use the list. The tidied text is
// written back only when it passes, so a refused entry stays as typed.
bool TAccentWordForm::IsRightAccentWordText() {
    QString t = AccentWordEdit->text();
    if (t.isEmpty()) return false;
    const QString twoMarks =
        QStringLiteral("スペースで区切って二つの記号（各々半角文字で最大3文字まで）を設定してください。");
    while (t.endsWith(u' '))
        t.chop(1);
    if (t.isEmpty()) {
        ShowMsg(QStringLiteral("スペースを記号に使うことはできません。"));
        return false;
    }
    if (t.size() == 1) {
        ShowMsg(twoMarks);
        return false;
    }
    // The loop above left a character other than a space at the end, so this one cannot run out of
    // text.
    while (t.startsWith(u' '))
        t.remove(0, 1);
    if (Kind() >= 2) {
        const qsizetype first = t.indexOf(u' ');
        if (first < 0) {
            ShowMsg(twoMarks);
            return false;
        }
        t = t.left(first) + u' ' + t.mid(t.lastIndexOf(u' ') + 1);
    }
    AccentWordEdit->setText(t);
    return true;
}

bool TAccentWordForm::ExistsAccentWordsGroup() const {
    if (!Options) return false;
    const QString name = AccentGroupEdit->text();
    // When editing, the group's own row is skipped, so keeping its name is no clash. When adding,
    // -1 matches no row and all but row 28 are compared.
    const int own = Adding ? -1 : Options->GetFontsListIndex();
    for (int r = 0; r < int(Options->FontCheckList.size()); ++r) {
        if (r == 28 || r == own) continue;
        // Rows below 31 take their names from ColorRowCaption, the later ones from the text in the
        // list. The comparison is exact, so names that differ in case are different names.
        const QString text = r < 31 ? ColorRowCaption(r) : Options->FontCheckList[size_t(r)].Text;
        if (text == name) return true;
    }
    return false;
}

// Without the regular expression option any text passes, since it is then no pattern.
bool TAccentWordForm::CheckRegExp_AccentWord(const QString& Place) {
    if (!OptionCheck[3]->isChecked()) return true;
    return CheckRegExp(AccentWordEdit->text(), Place);
}

// Returns the place of the first bad word counted from 1, so that 0 can mean none. If the third
// word fails the result is 3, which OKBtnClick shows as "No3" and reads back as item 2.
int TAccentWordForm::CheckRegExp_AccentWordList(const QString& Place) {
    if (!OptionCheck[3]->isChecked()) return 0;
    for (int i = 0; i < AccentWordListBox->count(); ++i)
        if (!CheckRegExp(AccentWordListBox->item(i)->text(), Place)) return i + 1;
    return 0;
}

// The tests shared by Add and Change: a valid pattern when patterns are on, some text, and no
// duplicate. An empty text is refused without a message.
bool TAccentWordForm::TakeWord(const QString& Place, bool Changing) {
    if (!CheckRegExp_AccentWord(Place)) return false;
    const QString t = AccentWordEdit->text();
    if (t.isEmpty()) return false;
    // When changing, selected rows do not count as duplicates. With "abc" selected, entering "abc"
    // again is allowed, but a second, unselected "abc" in the list still refuses it.
    for (int i = 0; i < AccentWordListBox->count(); ++i)
        if (AccentWordListBox->item(i)->text() == t &&
            !(Changing && AccentWordListBox->item(i)->isSelected())) {
            ShowMsg(t + QStringLiteral(" は既にリストにあります。"));
            return false;
        }
    return true;
}

void TAccentWordForm::Add() {
    ReportErrors("AccentWordF", "Add", this, [&] {
        if (Kind() != 0 || !TakeWord(QStringLiteral("AccentWordF -> Add"), false)) return;
        InsertSorted(AccentWordListBox, AccentWordEdit->text());
    });
}

void TAccentWordForm::Change() {
    ReportErrors("AccentWordF", "Change", this, [&] {
        if (Kind() != 0 || AccentWordListBox->count() == 0) return;
        // With nothing selected the first word is the one to change. It must be selected before
        // TakeWord, which leaves selected rows out of its duplicate test.
        if (AccentWordListBox->selectedItems().isEmpty()) AccentWordListBox->item(0)->setSelected(true);
        if (!TakeWord(QStringLiteral("AccentWordF -> Change"), true)) return;
        // The current row need not be selected in a list with extended selection; then the first
        // selected item is taken. Only one row is replaced, even when several are selected.
        int row = AccentWordListBox->currentRow();
        if (row < 0 || !AccentWordListBox->item(row)->isSelected())
            row = AccentWordListBox->row(AccentWordListBox->selectedItems().first());
        // takeItem hands the item over to the caller, so it has to be deleted here. The new word
        // is inserted afresh because it may sort to another place.
        delete AccentWordListBox->takeItem(row);
        InsertSorted(AccentWordListBox, AccentWordEdit->text());
    });
}

void TAccentWordForm::Delete() {
    if (Kind() == 0) Delete_ListBox(AccentWordListBox);
}

// With no current item the first word is shown, and an empty list leaves the edit line as it was.
void TAccentWordForm::ShowAccentWordEdit() {
    QListWidgetItem* item = AccentWordListBox->currentItem();
    if (!item && AccentWordListBox->count() > 0) item = AccentWordListBox->item(0);
    if (item) AccentWordEdit->setText(item->text());
}

QStringList TAccentWordForm::Words() const {
    QStringList words;
    for (int i = 0; i < AccentWordListBox->count(); ++i)
        words << AccentWordListBox->item(i)->text();
    return words;
}

// Each check that fails leaves the dialog open, and the later ones do not run, so the user sees
// one message at a time. AccentWordResult is not touched until all have passed.
void TAccentWordForm::OKBtnClick() {
    ReportErrors("AccentWordF", "OKBtnClick", this, [&] {
        // 1.
        if (DoNotSetWhenExistsLongRanage()) return;
        // 2.
        if (AccentGroupEdit->text().isEmpty()) {
            ShowMsg(QStringLiteral(" 強調文字グループ名を入力してください。"));
            return;
        }
        // A name names a registry key.
        if (!IsAccentGroupName(AccentGroupEdit->text())) {
            ShowMsg(QStringLiteral("強調文字グループ名に \\ は使えません。"));
            return;
        }
        // 3. and 4.
        if (Kind() != 0) {
            // This call also rewrites the edit line in its tidied form, so it does more than test.
            if (!IsRightAccentWordText()) return;
        } else if (AccentWordListBox->count() == 0) {
            ShowMsg(QStringLiteral(" 強調文字リストが空です。"));
            return;
        }
        // 5. Also a group renamed onto another row's name: two rows would share one key.
        if (ExistsAccentWordsGroup()) {
            ShowMsg(AccentGroupEdit->text() + QStringLiteral(" は既にリストにあります。"));
            return;
        }
        // 6.
        if (Kind() == 0) {
            if (const int bad = CheckRegExp_AccentWordList(QStringLiteral("AccentWordF -> OKBtnClick"))) {
                MessageDlgCenterPos(QStringLiteral("No") + QString::number(bad) + QStringLiteral("\r\n") +
                                        AccentWordListBox->item(bad - 1)->text() +
                                        QStringLiteral("\r\n正規表現に間違いがあります。"),
                                    mtInformation, mbOKOnly, mbOK, this);
                return;
            }
        }
        // 7.
        AccentWordResult = true;
        accept();
    });
}

void TAccentWordForm::SaveAsFile(const QString& FileName) {
    ReportErrors("AccentWordF", "SaveAsFile", this, [&] {
        if (!CanSaveFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        // The default folder may not exist yet at the first save.
        QDir().mkpath(QFileInfo(FileName).absolutePath());
        // QSaveFile writes to a temporary file and replaces the old one in commit(), so a write
        // that breaks off leaves the old file whole.
        QSaveFile f(FileName);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(AccentWordFileBytes(Words()));
        f.commit();
    });
}

// Expects a file that starts with the two byte mark, which ReadFileBtnClick checks beforehand; the
// bytes are cut off here without a look.
void TAccentWordForm::OpenFile(const QString& FileName) {
    ReportErrors("AccentWordF", "OpenFile", this, [&] {
        if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        // A read-only or hidden file is read as it is: its attributes are neither cleared nor restored.
        QFile f(FileName);
        if (!f.open(QIODevice::ReadOnly)) return;
        const QByteArray bytes = f.readAll().mid(2);
        // An odd byte at the end is ignored: 7 bytes give 3 characters.
        QString text(bytes.size() / 2, Qt::Uninitialized);
        // Joins low and high byte, so 42 30 becomes U+3042. The casts to uint8_t matter because a
        // negative char would spread its sign over the high byte.
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(char16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8)));
        const QStringList words = AccentWordsOfFileText(text);
        AccentWordListBox->clear();
        AccentWordListBox->addItems(words);
        if (!words.isEmpty()) AccentWordListBox->setCurrentRow(0);
        // The first word fills both the edit line and the group name, so the file's contents give
        // the group a first name. A file without words empties both.
        AccentWordEdit->setText(words.isEmpty() ? QString() : words.first());
        AccentGroupEdit->setText(words.isEmpty() ? QString() : words.first());
    });
}

void TAccentWordForm::ReadFileBtnClick() {
    ReportErrors("AccentWordF", "ReadFileBtnClick", this, [&] {
        QString dir, ext;
        WordDialogStart(dir, ext);
        QFileDialog dlg(this, GetCaption(QStringLiteral("[強調文字]ファイルの読み込み")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(WordFilters(ext));
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // The folder and suffix are those of the chosen path, taken before a link is followed, so
        // the next dialog opens where the user picked the file.
        WriteReg_Dir_Ext(kWordDialog, info.absolutePath(),
                         info.suffix().isEmpty() ? ext : QStringLiteral(".") + info.suffix());
        QString target;
        FileName_CheckLink(chosen, target);
        // An empty target means there is no link to follow.
        const QString file = target.isEmpty() ? chosen : target;
        // Tested before ResetData, so a file of another format leaves the current entries alone.
        if (!IsUTF16LE_BOM(file, this)) return;
        // Has to come before OpenFile, which fills the list and both edit lines that this clears.
        ResetData();
        OpenFile(file);
        CheckRegExp_AccentWordList(QStringLiteral("AccentWordF -> ReadFileBtnClick"));
    });
}

void TAccentWordForm::SaveFileBtnClick() {
    ReportErrors("AccentWordF", "SaveFileBtnClick", this, [&] {
        // With patterns on, a list that holds a bad one is not saved.
        if (CheckRegExp_AccentWordList(QStringLiteral("AccentWordF -> SaveFileBtnClick"))) return;
        QString dir, ext;
        WordDialogStart(dir, ext);
        const QString chosen =
            AskSettingsFileSaveName(this, GetCaption(QStringLiteral("[強調文字]ファイルの保存")), dir, ext,
                                    [](const QString& E) { return WordFilters(E); });
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        // Removes the last suffix with its dot so that ext can take its place: for "words.txt", 9
        // - 3 - 1 leaves the 5 characters of "words", and ".kwd" then gives "words.kwd".
        const QString base =
            info.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - info.suffix().size() - 1);
        WriteReg_Dir_Ext(kWordDialog, info.absolutePath(), ext);
        SaveAsFile(base + ext);
    });
}

void TAccentWordForm::FormShow() {
    const QString path = SelfRegPath.startsWith(u'\\') ? SelfRegPath.mid(1) : SelfRegPath;
    // These start values lie below the minimum set in the constructor, so without a stored size
    // the window opens at 368 x 425 through the std::max calls below.
    int w = 352, h = 387;
    for (auto& [name, value] : plat::Registry::ReadValues(path)) {
        // Values of another type are ignored, and the default stays.
        if (const int32_t* n = std::get_if<int32_t>(&value)) {
            if (name == QLatin1String("Width")) w = *n;
            if (name == QLatin1String("Height")) h = *n;
        }
    }
    // A size stored on a larger screen that this one cannot show is not taken.
    QRect area;
    GetScreenClientRect(area);
    if (w > area.width()) w = 352;
    if (h > area.height()) h = 387;
    resize(std::max(w, minimumWidth()), std::max(h, minimumHeight()));
    setWindowTitle(GetCaption(TempCaption));
    // Worked out at each call because it depends on the row selected in Options and on Adding.
    ExistsAccentLongRange = IsExistsAccentLongRange();
    PreIndex = Kind();
    // Brings the list and the options into line with the checked kind, since setting a radio
    // button from code does not do so.
    SetKindRadioGroupClick();
    if (Options) SetPosOnControl(this, Options);
    AccentGroupEdit->setFocus();
}

void TAccentWordForm::FormClose() {
    QString path = SelfRegPath;
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    // DeleteTree below must only be called with a key named. The path can become empty when it
    // holds nothing but backslashes.
    if (path.isEmpty()) return;
    plat::Registry::Batch([&] {
        // The whole key is removed first, so after closing it holds only Width and Height.
        plat::Registry::DeleteTree(path);
        plat::Registry::CreateKey(path);
        plat::Registry::WriteInteger(path, u"Width", width());
        plat::Registry::WriteInteger(path, u"Height", height());
    });
}

bool TAccentWordForm::eventFilter(QObject* Watched, QEvent* Event) {
    // The visibility test keeps the message back while the form is still being set up, as FormShow
    // sets the focus to the group name. Returning false lets the focus move as usual.
    if (Event->type() == QEvent::FocusIn && (Watched == AccentGroupEdit || Watched == AccentWordEdit)) {
        // Told as soon as the user starts on a second long range.
        if (isVisible() && DoNotSetWhenExistsLongRanage()) return false;
    }
    if (Event->type() != QEvent::KeyPress) return TDlgForm::eventFilter(Watched, Event);
    const auto* k = static_cast<QKeyEvent*>(Event);
    // The keypad flag is not among these modifiers, so Enter on the keypad counts as plain too.
    const bool plain = !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (Watched == AccentWordEdit) {
        // Returning true keeps Enter from reaching the default button: it adds the word and does
        // not close the dialog.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && plain) {
            Add();
            return true;
        }
        // F3 moves between the edit line and the list, and the list's branch leads back.
        if (k->key() == Qt::Key_F3) {
            AccentWordListBox->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_F4) {
            Change();
            return true;
        }
    } else if (Watched == AccentGroupEdit) {
        // Enter does nothing in the group name, so a half-filled dialog is not confirmed by it.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return true;
    } else if (Watched == AccentWordListBox) {
        if (k->key() == Qt::Key_F3) {
            AccentWordEdit->setFocus();
            return true;
        }
        // Tells the keypad's digits from those of the main row, which pass on to the list. Ctrl+C
        // is not taken below either, so it remains the menu's copy key.
        const bool keypad = k->modifiers() & Qt::KeypadModifier;
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        const bool alt = k->modifiers() & Qt::AltModifier;
        // F4, C and keypad 3 change the selected word; D and keypad 4 delete the selection, with Ctrl
        // they empty the list (Delete and Ctrl+Delete are the pop-up menu's own keys).
        if (k->key() == Qt::Key_F4 ||
            (!ctrl && !alt && (k->key() == Qt::Key_C || (keypad && k->key() == Qt::Key_3)))) {
            Change();
            return true;
        }
        if (!alt && (k->key() == Qt::Key_D || (keypad && k->key() == Qt::Key_4))) {
            if (ctrl)
                AccentWordListBox->clear();
            else
                Delete();
            return true;
        }
    }
    return TDlgForm::eventFilter(Watched, Event);
}

void TAccentWordForm::keyPressEvent(QKeyEvent* Event) {
    // Only F1 without any modifier opens the help; combinations such as Shift+F1 go on to the base
    // class.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60605000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
