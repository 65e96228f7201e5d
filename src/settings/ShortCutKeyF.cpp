/*
 * Assigns shortcut combinations to menu commands through a working copy, FTempShortCutList, that
 * is flattened from the host's menus in the constructor. The host must therefore be registered
 * before the form is built. The key side and the command side both draw their marks from the copy,
 * and outside setting mode a choice on one side selects its partner on the other, with a flag
 * raised meanwhile so that the search does not run back. Setting, releasing and loading a file
 * change the copy alone; the menus receive it when Execute is called.
 */
#include "ShortCutKeyF.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/BinaryIO.h"

namespace {

constexpr const char* kUnit = "ShortCutKeyF";
constexpr int32_t kHelpContext = 60505000;
// Row 0 of KindComboBox stands for top-level item 3, so this is added to turn a row into a menu
// index and subtracted to go back.
constexpr int32_t kFirstKind = 3; // the top-level items before it are the search menus
constexpr int kRowHeight = 20;
const QString kSlot = QStringLiteral("ShortCutKey");
const QString kDialogName = QStringLiteral("ShortCutKey\\");
const QString kExt = QStringLiteral(".sck");
// Has to equal the bytes SaveShortCutKey writes for one command, 4 + 2, because LoadShortCutKey
// uses it to check that the promised records fit in the file.
constexpr int64_t kRecordSize = 6; // MenuTag int32, ShortCut uint16

// The static inside the function is initialised on first use, so the host can be registered at any
// moment of start-up. The pointer is not owned here.
TShortCutKeyHost*& HostSlot() {
    static TShortCutKeyHost* host = nullptr;
    return host;
}

// The combinations a key offers, by the kind of key.
enum TRowSet : uint8_t { rsFunction, rsCharacter, rsDelete, rsMove, rsEditKey };

// The order of the words, Shift then Ctrl then Alt, must match the order in which ShortCutToText
// and TextToShortCut handle them, since combinations are compared as text. The order of the
// entries is the order of the rows in ShortCutKeyListBox. Function keys alone have an empty prefix
// and so can be offered without a modifier.
const QStringList& Prefixes(TRowSet Set) {
    static const QStringList function{{},
                                      QStringLiteral("Shift+"),
                                      QStringLiteral("Ctrl+"),
                                      QStringLiteral("Alt+"),
                                      QStringLiteral("Ctrl+Alt+"),
                                      QStringLiteral("Shift+Ctrl+"),
                                      QStringLiteral("Shift+Alt+"),
                                      QStringLiteral("Shift+Ctrl+Alt+")};
    static const QStringList character{QStringLiteral("Ctrl+"),      QStringLiteral("Alt+"),
                                       QStringLiteral("Ctrl+Alt+"),  QStringLiteral("Shift+Ctrl+"),
                                       QStringLiteral("Shift+Alt+"), QStringLiteral("Shift+Ctrl+Alt+")};
    static const QStringList del{QStringLiteral("Shift+"),     QStringLiteral("Ctrl+"),
                                 QStringLiteral("Alt+"),       QStringLiteral("Shift+Ctrl+"),
                                 QStringLiteral("Shift+Alt+"), QStringLiteral("Shift+Ctrl+Alt+")};
    static const QStringList move{QStringLiteral("Ctrl+"), QStringLiteral("Alt+"),
                                  QStringLiteral("Ctrl+Alt+")};
    static const QStringList edit{QStringLiteral("Shift+"),         QStringLiteral("Ctrl+"),
                                  QStringLiteral("Alt+"),           QStringLiteral("Ctrl+Alt+"),
                                  QStringLiteral("Shift+Ctrl+"),    QStringLiteral("Shift+Alt+"),
                                  QStringLiteral("Shift+Ctrl+Alt+")};
    switch (Set) {
    case rsFunction:
        return function;
    case rsCharacter:
        return character;
    case rsDelete:
        return del;
    case rsMove:
        return move;
    // Serves rsEditKey and gives the function a result for a value outside the enumeration.
    default:
        return edit;
    }
}

// Text is the name in the key list, the tail of each combination and the word TextToShortCut
// searches for, so it must be unique among the keys.
struct TKeyRow {
    QString Text;
    Qt::Key Key;
    TRowSet Rows;
};

// The position in this table is the row in KeyListBox and the KeyIndex passed around the form. F1
// to F24 take 0 to 23, digits 24 to 33, letters 34 to 59, symbols 60 to 68, and BkSp to PgDn 69 to
// 75. The loops rely on Qt numbering each of the first three groups without gaps.
const std::vector<TKeyRow>& Keys() {
    static const std::vector<TKeyRow> keys = [] {
        std::vector<TKeyRow> k;
        for (int i = 0; i < 24; ++i)
            k.push_back({u'F' + QString::number(i + 1), Qt::Key(Qt::Key_F1 + i), rsFunction});
        for (int i = 0; i < 10; ++i)
            k.push_back({QString(QChar(u'0' + i)), Qt::Key(Qt::Key_0 + i), rsCharacter});
        for (int i = 0; i < 26; ++i)
            k.push_back({QString(QChar(u'A' + i)), Qt::Key(Qt::Key_A + i), rsCharacter});
        const std::pair<char16_t, Qt::Key> symbols[] = {
            {u'-', Qt::Key_Minus},       {u'\\', Qt::Key_Backslash},   {u'@', Qt::Key_At},
            {u'[', Qt::Key_BracketLeft}, {u']', Qt::Key_BracketRight}, {u';', Qt::Key_Semicolon},
            {u':', Qt::Key_Colon},       {u',', Qt::Key_Comma},        {u'.', Qt::Key_Period}};
        for (const auto& [c, key] : symbols)
            k.push_back({QString(QChar(c)), key, rsCharacter});
        k.push_back({QStringLiteral("BkSp"), Qt::Key_Backspace, rsEditKey});
        k.push_back({QStringLiteral("Ins"), Qt::Key_Insert, rsEditKey});
        k.push_back({QStringLiteral("Del"), Qt::Key_Delete, rsDelete});
        k.push_back({QStringLiteral("Home"), Qt::Key_Home, rsMove});
        k.push_back({QStringLiteral("End"), Qt::Key_End, rsMove});
        k.push_back({QStringLiteral("PgUp"), Qt::Key_PageUp, rsMove});
        k.push_back({QStringLiteral("PgDn"), Qt::Key_PageDown, rsMove});
        return k;
    }();
    return keys;
}

// The names beside the symbol keys.
QString SymbolName(const QString& Key) {
    static const std::pair<const char16_t*, const char16_t*> names[] = {{u"-", u"ハイフン（マイナス）"},
                                                                        {u"\\", u"円記号"},
                                                                        {u"@", u"アットマーク"},
                                                                        {u"[", u"左大括弧"},
                                                                        {u"]", u"右大括弧"},
                                                                        {u";", u"セミコロン"},
                                                                        {u":", u"コロン"},
                                                                        {u",", u"コンマ"},
                                                                        {u".", u"ピリオド"}};
    for (const auto& [key, name] : names)
        if (Key == QStringView(key)) return QStringView(name).toString();
    // An empty result tells ShowKeyLabel that the key is not a symbol and that its own text serves
    // as its name.
    return {};
}

const QString kHelpMessage = QStringLiteral(
    "F1 はヘルプに割り当てられています。\r\n他のコマンドに割り当てたり、解除したりすることはできません。");
const QString kWindowsMessage = QStringLiteral(
    "このショートカットは Windows "
    "で既に割り当てられています。\r\n他のコマンドに割り当てたり、解除したりすることはできません。");
const QString kMenuMessage =
    QStringLiteral("このショートカットはメインメニューで既に割り当てられています。\r\n"
                   "他のコマンドに割り当てたり、解除したりすることはできません。");

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the
    // lists could then press a button.
    b->setAutoDefault(false);
    return b;
}

QListWidget* List(QWidget* Parent, const char* Name) {
    auto* l = new QListWidget(Parent);
    l->setObjectName(QString::fromLatin1(Name));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

// The selected row of a list: its current row while that row is selected; −1 otherwise.
int32_t SelectedRow(const QListWidget* List) {
    const int row = List->currentRow();
    // The range test has to come first: with no current row, item(-1) is null.
    return row >= 0 && List->item(row)->isSelected() ? row : -1;
}

// Selects a row without running the click handlers, so callers refresh whatever depends on the
// selection themselves. A row outside the list, such as -1 or 8 in a list of eight, clears both
// the current row and the selection, and SelectedRow then gives -1.
void SelectRow(QListWidget* List, int32_t Row) {
    const QSignalBlocker block(List);
    if (Row < 0 || Row >= List->count()) {
        List->setCurrentRow(-1);
        List->clearSelection();
        return;
    }
    List->setCurrentRow(Row);
    List->item(Row)->setSelected(true);
}

// The in-use mark: a small key cap.
QPixmap MakeUsingMark() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 0, 128), 1));
    g.setBrush(QColor(255, 220, 80));
    g.drawRoundedRect(QRectF(2.5, 3.5, 11, 10), 2, 2);
    g.setPen(QPen(QColor(0, 0, 128), 1.5));
    g.drawLine(QPointF(5.5, 8.5), QPointF(7.5, 10.5));
    g.drawLine(QPointF(7.5, 10.5), QPointF(11, 6));
    return p;
}

// Ext must carry its leading dot: ".sck" gives the pattern *.sck. FileDialogStart sees to that.
QStringList FileFilters(const QString& Ext) {
    return {QStringLiteral("[ショートカットキー]ファイル(*") + Ext + u')',
            QStringLiteral("すべてのファイル(*)")};
}

// Where the file dialogs start: the folder and extension last used, else the data folder's "Option"
// folder and ".sck".
void FileDialogStart(QString& Dir, QString& Ext) {
    ReadReg_Dir_Ext(kDialogName, Dir, Ext);
    // A remembered folder that has since been removed counts as no folder.
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) Dir = GetAppDataDir() + QStringLiteral("/Option");
    if (Ext.isEmpty()) Ext = kExt;
    // The dialogs join names and extension directly, so a stored "sck" has to become ".sck" here.
    if (!Ext.startsWith(u'.')) Ext.prepend(u'.');
}

} // namespace

// Stores the pointer without taking ownership. The form asks for the host anew in each operation,
// so the object must live as long as the form is used; null is allowed and makes those operations
// do nothing or give empty results.
void SetShortCutKeyHost(TShortCutKeyHost* Host) {
    HostSlot() = Host;
}

TShortCutKeyHost* ShortCutKeyHost() {
    return HostSlot();
}

const QStringList& ShortCutKeyNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const TKeyRow& k : Keys())
            n.append(k.Text);
        return n;
    }();
    return names;
}

// Builds the combinations for one key in prefix order. Index 0 gives eight rows from F1 to
// Shift+Ctrl+Alt+F1; index 72 gives Ctrl+Home, Alt+Home and Ctrl+Alt+Home. An index outside the
// table, including the -1 of an empty selection, gives no rows.
QStringList ShortCutKeyRows(int32_t KeyIndex) {
    if (KeyIndex < 0 || KeyIndex >= int32_t(Keys().size())) return {};
    const TKeyRow& k = Keys()[size_t(KeyIndex)];
    QStringList rows;
    for (const QString& p : Prefixes(k.Rows))
        rows.append(p + k.Text);
    return rows;
}

// ---- The form

TShortCutKeyForm::TShortCutKeyForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ShortCutKeyForm"));
    TempCaption = QStringLiteral("ショートカットキー");
    setWindowTitle(TempCaption);
    SetSelfRegPath(kSlot);
    setMinimumSize(516, 340);
    resize(600, 400);

    KindComboBox = new QComboBox(this);
    KindComboBox->setObjectName(QStringLiteral("KindComboBox"));
    KindComboBox->addItems({QStringLiteral("ファイル"), QStringLiteral("ワークファイル"),
                            QStringLiteral("編集"), QStringLiteral("検索"), QStringLiteral("オプション"),
                            QStringLiteral("ウィンドウ"), QStringLiteral("分割"),
                            QStringLiteral("ミレザエディタ"), QStringLiteral("ヘルプ")});
    CommandListBox = List(this, "CommandListBox");
    CommandListBox->setIconSize(QSize(32, 16));
    KeyListBox = List(this, "KeyListBox");
    KeyListBox->addItems(ShortCutKeyNames());
    KeyListBox->setMaximumWidth(80);
    ShortCutKeyListBox = List(this, "ShortCutKeyListBox");
    ShortCutKeyListBox->setIconSize(QSize(16, 16));
    KeyLabel = new QLabel(this);
    KeyLabel->setObjectName(QStringLiteral("KeyLabel"));
    QFont big = KeyLabel->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    KeyLabel->setFont(big);
    KeyLabel->setMinimumWidth(40);
    KeyLabelName = new QLabel(this);
    KeyLabelName->setObjectName(QStringLiteral("KeyLabelName"));

    OpeSetBtn = Button(this, "OpeSetBtn", QStringLiteral("設定開始(&P)"));
    SetBtn = Button(this, "SetBtn", QStringLiteral("設定(&C)"));
    ReleaseBtn = Button(this, "ReleaseBtn", QStringLiteral("解除(&R)"));
    LoadBtn = Button(this, "LoadBtn", QStringLiteral("読み込み(&G)"));
    SaveBtn = Button(this, "SaveBtn", QStringLiteral("保存(&H)"));
    InitBtn = Button(this, "InitBtn", QStringLiteral("初期設定(&B)"));
    OkBtn = Button(this, "OkBtn", QStringLiteral("OK"));
    CancelBtn = Button(this, "CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = Button(this, "HelpBtn", QStringLiteral("ヘルプ"));
    // Matches StartedSetting, which OpeSetBtnClick toggles together with this button.
    SetBtn->setEnabled(false);

    auto* commands = new QVBoxLayout;
    commands->addWidget(new QLabel(QStringLiteral("コマンド"), this));
    commands->addWidget(KindComboBox);
    commands->addWidget(CommandListBox, 1);
    auto* keys = new QVBoxLayout;
    keys->addWidget(new QLabel(QStringLiteral("キー"), this));
    keys->addWidget(KeyListBox, 1);
    auto* label = new QHBoxLayout;
    label->addWidget(KeyLabel);
    label->addWidget(KeyLabelName, 1);
    auto* combinations = new QVBoxLayout;
    combinations->addLayout(label);
    combinations->addWidget(ShortCutKeyListBox, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {OpeSetBtn, SetBtn, ReleaseBtn})
        side->addWidget(b);
    side->addSpacing(12);
    for (QPushButton* b : {LoadBtn, SaveBtn, InitBtn})
        side->addWidget(b);
    side->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn})
        side->addWidget(b);
    auto* grid = new QHBoxLayout(this);
    grid->addLayout(commands, 3);
    grid->addLayout(keys, 1);
    grid->addLayout(combinations, 2);
    grid->addLayout(side);

    UsingShortCutBmp = MakeUsingMark();
    FBitmap = QPixmap(16, 16);
    FBitmap.fill(Qt::transparent);

    // Eight empty rows, the first selected, until a key is chosen.
    for (int i = 0; i < 8; ++i)
        ShortCutKeyListBox->addItem(QString());
    SelectRow(ShortCutKeyListBox, 0);

    // itemSelectionChanged also fires for keyboard movement, so the handlers named Click run for
    // arrow keys too. The connections come after the first SelectRow and the filling of the lists,
    // and nothing is searched while the form is being built.
    connect(KeyListBox, &QListWidget::itemSelectionChanged, this, [this] { KeyListBoxClick(); });
    connect(ShortCutKeyListBox, &QListWidget::itemSelectionChanged, this,
            [this] { ShortCutKeyListBoxClick(); });
    connect(KindComboBox, &QComboBox::currentIndexChanged, this, [this] { KindComboBoxChange(); });
    connect(CommandListBox, &QListWidget::itemSelectionChanged, this, [this] { CommandListBoxClick(); });
    connect(OpeSetBtn, &QPushButton::clicked, this, [this] { OpeSetBtnClick(); });
    connect(SetBtn, &QPushButton::clicked, this, [this] { SetBtnClick(); });
    connect(ReleaseBtn, &QPushButton::clicked, this, [this] { ReleaseBtnClick(); });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(InitBtn, &QPushButton::clicked, this, [this] { InitBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{KeyListBox, ShortCutKeyListBox, KindComboBox, CommandListBox})
        w->installEventFilter(this);

    // The copy must exist before FormShow runs, because the in-use marks and both searches read
    // it.
    SetTempShortCutList();
    // Gives ReleaseBtnClick a command-side default until one of the watched widgets receives the
    // focus.
    FocusHandle = CommandListBox;
    RegisRead();
}

TShortCutKeyForm::~TShortCutKeyForm() = default;

// ---- The working copy

void TShortCutKeyForm::SetTempShortCutList() {
    ReportErrors(kUnit, "SetTempShortCutList", this, [&] {
        // Emptied before the host is tested, so without a host the copy is empty rather than
        // stale.
        FTempShortCutList.clear();
        const TShortCutKeyHost* host = ShortCutKeyHost();
        if (!host) return;
        // Flattens the menus into one list while keeping each command's origin. The counter
        // restarts for each menu, and SetCommandListBox walks Commands(top) in the same order, so
        // it equals the row in CommandListBox. The third command of top-level item 5 is stored
        // with 5 and 2, and is found again at row 2 of kind 2. The item pointers are borrowed, not
        // owned.
        for (int32_t top = kFirstKind; top < host->TopMenuCount(); ++top) {
            int32_t counter = 0;
            for (const TShortCutCommandItem& c : host->Commands(top))
                FTempShortCutList.push_back({c.Item, c.Tag, c.ShortCut, top, counter++});
        }
    });
}

// A result of 0 means either that the command has no shortcut or that the tag is unknown.
uint16_t TShortCutKeyForm::GetShortCut(int32_t Tag) const {
    const int32_t i = GetTag_ShortCutIndex(Tag);
    return i >= 0 ? FTempShortCutList[size_t(i)].MenuShortCut : 0;
}

// Finds the first command holding the combination. Zero stands for no shortcut and is refused at
// once; otherwise it would match the first command that has none. Result is meaningful only when
// true is returned.
bool TShortCutKeyForm::GetTag_ShortCutFrom(uint16_t ShortCut, TTag_ShortCut& Result) const {
    if (ShortCut == 0) return false;
    Result = TTag_ShortCut();
    for (const TTag_ShortCut& t : FTempShortCutList)
        if (t.MenuShortCut == ShortCut) {
            Result = t;
            return true;
        }
    return false;
}

// Gives the first entry with the tag, or -1 when there is none, so callers must test before
// indexing.
int32_t TShortCutKeyForm::GetTag_ShortCutIndex(int32_t Tag) const {
    for (size_t i = 0; i < FTempShortCutList.size(); ++i)
        if (FTempShortCutList[i].MenuTag == Tag) return int32_t(i);
    return -1;
}

void TShortCutKeyForm::ClearTempShortCut() {
    for (TTag_ShortCut& t : FTempShortCutList)
        t.MenuShortCut = 0;
}

// Hands the working copy over to the menus. The host clears its shortcuts first, then each command
// in the copy receives its value, including 0 for those left without one. The copy is emptied
// afterwards, so SetTempShortCutList has to run again before it is used further.
void TShortCutKeyForm::Execute() {
    ReportErrors(kUnit, "SetMenuShortCut", this, [&] {
        TShortCutKeyHost* host = ShortCutKeyHost();
        if (!host) return;
        host->ClearMenuShortCut();
        for (const TTag_ShortCut& t : FTempShortCutList)
            host->SetItemShortCut(t.MenuItemP, t.MenuShortCut);
    });
    // The return above leaves just its own lambda, so the copy is emptied even when there is no
    // host.
    ReportErrors(kUnit, "Clear_TempShortCutList", this, [&] { FTempShortCutList.clear(); });
}

// ---- Texts and values

uint16_t TShortCutKeyForm::TextToShortCut(const QString& Text) const {
    const TShortCutKeyHost* host = ShortCutKeyHost();
    if (!host || Text.isEmpty()) return 0;
    QStringView rest(Text);
    Qt::KeyboardModifiers mods;
    const std::pair<QStringView, Qt::KeyboardModifier> parts[] = {
        {u"Shift+", Qt::ShiftModifier}, {u"Ctrl+", Qt::ControlModifier}, {u"Alt+", Qt::AltModifier}};
    // Strips each modifier at most once and in this order. Shift+Ctrl+A loses Shift+ and Ctrl+ and
    // leaves A, whereas Ctrl+Shift+A would leave Shift+A, which matches no key and gives 0. The
    // size test keeps at least one character for the key itself.
    for (const auto& [word, mod] : parts)
        if (rest.size() > word.size() && rest.startsWith(word)) {
            mods |= mod;
            rest = rest.mid(word.size());
        }
    for (const TKeyRow& k : Keys())
        if (rest == k.Text) return host->ToShortCut(QKeySequence(QKeyCombination(mods, k.Key)));
    return 0;
}

// The reverse of TextToShortCut, spelling a table key exactly as ShortCutKeyRows does. That match
// lets FindShortCutByCommandListBox look the text up among the rows and ReservedMessage compare it
// with its lists.
QString TShortCutKeyForm::ShortCutToText(uint16_t ShortCut) const {
    const TShortCutKeyHost* host = ShortCutKeyHost();
    if (!host || ShortCut == 0) return {};
    const QKeySequence seq = host->ToKeySequence(ShortCut);
    if (seq.isEmpty()) return {};
    const QKeyCombination c = seq[0];
    QString text;
    if (c.keyboardModifiers() & Qt::ShiftModifier) text += QStringLiteral("Shift+");
    if (c.keyboardModifiers() & Qt::ControlModifier) text += QStringLiteral("Ctrl+");
    if (c.keyboardModifiers() & Qt::AltModifier) text += QStringLiteral("Alt+");
    for (const TKeyRow& k : Keys())
        if (k.Key == c.key()) return text + k.Text;
    // A key outside the table still gets a readable name from Qt, such as Ctrl+Space, but no row
    // bears that text, so the search for it finds nothing.
    return text + QKeySequence(c.key()).toString(QKeySequence::PortableText);
}

// Returns the reason a combination may not be changed, or an empty string if it may. The whole
// text is compared, so F1 is refused while Shift+F1 passes. Bare Home and End are not offered as
// rows, but a command may already hold one, and ChangeableCommand tests for that.
QString TShortCutKeyForm::ReservedMessage(const QString& Text) {
    static const QStringList windows{
        QStringLiteral("Ctrl+Alt+Del"), QStringLiteral("Ctrl+F4"),       QStringLiteral("Shift+Ctrl+F4"),
        QStringLiteral("Alt+F4"),       QStringLiteral("Home"),          QStringLiteral("End"),
        QStringLiteral("Ctrl+Home"),    QStringLiteral("Ctrl+End"),      QStringLiteral("Ctrl+F6"),
        QStringLiteral("Ctrl+Alt+F6"),  QStringLiteral("Shift+Ctrl+F6"), QStringLiteral("Shift+Ctrl+Alt+F6")};
    static const QStringList menu{QStringLiteral("Alt+F"), QStringLiteral("Alt+R"), QStringLiteral("Alt+E"),
                                  QStringLiteral("Alt+S"), QStringLiteral("Alt+O"), QStringLiteral("Alt+W"),
                                  QStringLiteral("Alt+D"), QStringLiteral("Alt+K"), QStringLiteral("Alt+H")};
    if (Text == QStringLiteral("F1")) return kHelpMessage;
    if (windows.contains(Text)) return kWindowsMessage;
    if (menu.contains(Text)) return kMenuMessage;
    return {};
}

void TShortCutKeyForm::DoNotSet(const QString& Message) {
    DoMessageBeep(0);
    MessageDlgCenterPos(Message, mtInformation, mbOKOnly, mbOK, this);
}

// ---- Rows and selections

int32_t TShortCutKeyForm::SelectedKey() const {
    return SelectedRow(KeyListBox);
}
// The eight placeholder rows made by the constructor have no text, so a selected one counts as no
// combination.
int32_t TShortCutKeyForm::SelectedCombination() const {
    const int32_t row = SelectedRow(ShortCutKeyListBox);
    return row >= 0 && !ShortCutKeyListBox->item(row)->text().isEmpty() ? row : -1;
}
int32_t TShortCutKeyForm::SelectedCommand() const {
    return SelectedRow(CommandListBox);
}

// FCommandMenuList runs parallel to the rows of CommandListBox and is rebuilt with them. A row of
// -1 gives null, which callers treat as no command.
TMenuItem* TShortCutKeyForm::CommandOfRow(int32_t Row) const {
    return Row >= 0 && size_t(Row) < FCommandMenuList.size() ? FCommandMenuList[size_t(Row)] : nullptr;
}

// Asks the working copy, not the menus, so the mark shows assignments that have not been applied
// yet. A placeholder row has empty text, which becomes 0 and is reported as free.
bool TShortCutKeyForm::CombinationInUse(int32_t Row) const {
    if (Row < 0 || Row >= ShortCutKeyListBox->count()) return false;
    TTag_ShortCut t;
    return GetTag_ShortCutFrom(TextToShortCut(ShortCutKeyListBox->item(Row)->text()), t);
}

bool TShortCutKeyForm::CommandInUse(int32_t Row) const {
    const TMenuItem* item = CommandOfRow(Row);
    for (const TTag_ShortCut& t : FTempShortCutList)
        if (item && t.MenuItemP == item) return t.MenuShortCut != 0;
    return false;
}

// Recomputes the marks on both sides from the working copy. Nothing watches the copy, so code that
// changes a shortcut while the lists are shown has to call this afterwards, as SetCombination and
// LoadShortCutKey do.
void TShortCutKeyForm::RedrawLists() {
    const QIcon blank(FBitmap);
    const QIcon mark(UsingShortCutBmp);
    for (int32_t r = 0; r < ShortCutKeyListBox->count(); ++r) {
        QListWidgetItem* it = ShortCutKeyListBox->item(r);
        it->setIcon(CombinationInUse(r) ? mark : blank);
        it->setSizeHint(QSize(0, kRowHeight));
    }
    const TShortCutKeyHost* host = ShortCutKeyHost();
    for (int32_t r = 0; r < CommandListBox->count(); ++r) {
        // One icon holds two cells of 16 pixels: the in-use mark at x = 0 and the command's own
        // image at x = 16. Each cell stays transparent if it has nothing to show, which keeps the
        // texts aligned. The width matches the icon size set in the constructor.
        QPixmap both(32, 16);
        both.fill(Qt::transparent);
        QPainter g(&both);
        if (CommandInUse(r)) g.drawPixmap(0, 0, UsingShortCutBmp);
        const int32_t image = CommandListBox->item(r)->data(Qt::UserRole).toInt();
        if (host && image >= 0) {
            const QIcon icon = host->CommandImage(image);
            if (!icon.isNull()) g.drawPixmap(16, 0, icon.pixmap(16, 16));
        }
        // The painter must be finished before the pixmap it draws on is copied into an icon.
        g.end();
        CommandListBox->item(r)->setIcon(QIcon(both));
        CommandListBox->item(r)->setSizeHint(QSize(0, kRowHeight));
    }
}

void TShortCutKeyForm::SetCommandListBox() {
    ReportErrors(kUnit, "SetCommandListBox", this, [&] {
        // Rebuilding sends no selection signal, so CommandListBoxClick does not run for
        // half-filled rows. The caller decides whether to search for the partner afterwards.
        const QSignalBlocker block(CommandListBox);
        CommandListBox->clear();
        FCommandMenuList.clear();
        const TShortCutKeyHost* host = ShortCutKeyHost();
        const int32_t top = KindComboBox->currentIndex() + kFirstKind;
        // Both lists are already empty here, so an unusable kind leaves no rows and no stale
        // pointers. With ten top-level items, for example, kind 7 maps to 10 and is refused.
        if (!host || KindComboBox->currentIndex() < 0 || top >= host->TopMenuCount()) return;
        for (const TShortCutCommandItem& c : host->Commands(top)) {
            auto* row = new QListWidgetItem(c.Hint.isEmpty() ? QStringLiteral("空白") : c.Hint);
            row->setData(Qt::UserRole, c.ImageIndex);
            CommandListBox->addItem(row);
            // Exactly one pointer for each row added, in the same order; CommandOfRow depends on
            // it.
            FCommandMenuList.push_back(c.Item);
        }
        RedrawLists();
        SelectRow(CommandListBox, 0);
    });
}

void TShortCutKeyForm::SetShortCutKeyListBox() {
    SetShortCutKeyListBoxA(SelectedKey());
}

// Takes the key index explicitly so that FindShortCutByCommandListBox can show the key it has just
// found. The first row becomes selected, and with -1 the list ends up empty.
void TShortCutKeyForm::SetShortCutKeyListBoxA(int32_t KeyIndex) {
    ReportErrors(kUnit, "SetShortCutKeyListBoxA", this, [&] {
        const QSignalBlocker block(ShortCutKeyListBox);
        ShortCutKeyListBox->clear();
        ShortCutKeyListBox->addItems(ShortCutKeyRows(KeyIndex));
        RedrawLists();
        SelectRow(ShortCutKeyListBox, 0);
    });
}

void TShortCutKeyForm::ShowKeyLabel() {
    ReportErrors(kUnit, "ShowKeyLabel", this, [&] {
        const int32_t key = SelectedKey();
        if (key < 0) {
            KeyLabel->clear();
            KeyLabelName->clear();
            return;
        }
        const QString text = KeyListBox->item(key)->text();
        const QString name = SymbolName(text);
        // A symbol shows large with its name beside it, as for @, while F5 leaves the large label
        // empty and appears in the name label instead.
        KeyLabel->setText(name.isEmpty() ? QString() : text);
        KeyLabelName->setText(name.isEmpty() ? text : name);
    });
}

// ---- Synchronising the two sides

void TShortCutKeyForm::KeyListBoxClick() {
    ReportErrors(kUnit, "KeyListBoxClick", this, [&] {
        // The combinations are rebuilt before the search, because the search reads the selected
        // one, now the first row of the new key.
        ShowKeyLabel();
        SetShortCutKeyListBox();
        // In setting mode the two sides do not follow each other; otherwise choosing a key would
        // move the command selection and the two could not be paired freely. The flag stops the
        // search when the change itself came from the command side.
        if (!StartedSetting && !ClickCommandListBox) FindCommandByShortCutKeyListBox();
    });
}

void TShortCutKeyForm::ShortCutKeyListBoxClick() {
    if (!StartedSetting && !ClickCommandListBox) FindCommandByShortCutKeyListBox();
}

void TShortCutKeyForm::KindComboBoxChange() {
    ReportErrors(kUnit, "KindComboBoxChange", this, [&] {
        SetCommandListBox();
        // The new kind has its first command selected by now, so this search shows the combination
        // of that command.
        if (!StartedSetting && !ClickShortCutKeyListBox) FindShortCutByCommandListBox();
    });
}

void TShortCutKeyForm::CommandListBoxClick() {
    if (!StartedSetting && !ClickShortCutKeyListBox) FindShortCutByCommandListBox();
}

void TShortCutKeyForm::FindCommandByShortCutKeyListBox() {
    // Raised for the whole search so that the command-side handlers do not start one back to the
    // keys.
    ClickShortCutKeyListBox = true;
    ReportErrors(kUnit, "FindCommandByShortCutKeyListBox", this, [&] {
        const int32_t row = SelectedCombination();
        TTag_ShortCut t;
        // A free combination clears the command selection but leaves the kind as it was.
        if (row < 0 || !GetTag_ShortCutFrom(TextToShortCut(ShortCutKeyListBox->item(row)->text()), t)) {
            SelectRow(CommandListBox, -1);
            return;
        }
        {
            const QSignalBlocker block(KindComboBox);
            // The signal is blocked because the rows are rebuilt explicitly just below. The stored
            // menu index turns back into a row here: 5 - 3 gives kind 2.
            KindComboBox->setCurrentIndex(t.MenuIndexA - kFirstKind);
        }
        SetCommandListBox();
        // The stored position is a valid row once the list shows that command's menu, so the
        // rebuild has to come first.
        SelectRow(CommandListBox, t.MenuIndexB);
        if (QListWidgetItem* it = CommandListBox->item(t.MenuIndexB)) CommandListBox->scrollToItem(it);
    });
    // Lowered outside the lambda, so its early return cannot leave the flag raised and the
    // synchronisation switched off.
    ClickShortCutKeyListBox = false;
}

// Selects the key and combination held by the current command in the working copy. With no command
// selected, as in an empty kind, it beeps and leaves the key side alone.
void TShortCutKeyForm::FindShortCutByCommandListBox() {
    ClickCommandListBox = true;
    ReportErrors(kUnit, "FindShortCutByCommandListBox", this, [&] {
        const int32_t row = SelectedCommand();
        if (row < 0) {
            DoBeep();
            return;
        }
        const TMenuItem* item = CommandOfRow(row);
        uint16_t sc = 0;
        for (const TTag_ShortCut& t : FTempShortCutList)
            if (t.MenuItemP == item) {
                sc = t.MenuShortCut;
                break;
            }
        const QString text = ShortCutToText(sc);
        if (!text.isEmpty())
            for (int32_t k = 0; k < int32_t(Keys().size()); ++k) {
                // Searches the rows of each key for the text. Shift+Ctrl+F5 is found at k = 4, the
                // key F5, with at = 5, its sixth combination.
                const int32_t at = int32_t(ShortCutKeyRows(k).indexOf(text));
                if (at < 0) continue;
                SelectRow(KeyListBox, k);
                KeyListBox->scrollToItem(KeyListBox->item(k));
                // SelectRow blocks the signal that would normally rebuild the combinations, so
                // that is done here, and it must precede the selection of row at.
                SetShortCutKeyListBoxA(k);
                SelectRow(ShortCutKeyListBox, at);
                ShowKeyLabel();
                return;
            }
        // Reached when the command has no shortcut or holds one that no row offers, such as bare
        // Home. The combinations of the previous key stay listed, but none is selected.
        SelectRow(KeyListBox, -1);
        SelectRow(ShortCutKeyListBox, -1);
        ShowKeyLabel();
    });
    ClickCommandListBox = false;
}

// ---- Setting mode, assigning and releasing

void TShortCutKeyForm::SetCaption() {
    setWindowTitle(GetCaption(TempCaption) +
                   (StartedSetting ? QStringLiteral(" : 設定できます") : QString()));
}

// Toggles setting mode; the button text, SetBtn and the caption must change together with the
// flag.
void TShortCutKeyForm::OpeSetBtnClick() {
    ReportErrors(kUnit, "OpeSetBtnClick", this, [&] {
        StartedSetting = !StartedSetting;
        OpeSetBtn->setText(StartedSetting ? QStringLiteral("設定終了(&P)") : QStringLiteral("設定開始(&P)"));
        SetBtn->setEnabled(StartedSetting);
        SetCaption();
    });
}

// Returns the selected combination's text, or an empty string once the user has been told by a
// beep or a message why it cannot be used. Callers just stop on an empty result.
QString TShortCutKeyForm::ChangeableCombination() {
    const int32_t row = SelectedCombination();
    if (row < 0) {
        DoBeep();
        return {};
    }
    const QString text = ShortCutKeyListBox->item(row)->text();
    if (const QString m = ReservedMessage(text); !m.isEmpty()) {
        DoNotSet(m);
        return {};
    }
    return text;
}

TMenuItem* TShortCutKeyForm::ChangeableCommand() {
    TMenuItem* item = CommandOfRow(SelectedCommand());
    if (!item) {
        DoBeep();
        return nullptr;
    }
    // A command that bears a reserved combination keeps it.
    const TShortCutKeyHost* host = ShortCutKeyHost();
    // Tests the shortcut the host reports for the item, not the one in the working copy. A release
    // or a loaded file that altered the copy therefore does not lift the protection. Without a
    // host the value is 0, which counts as not reserved.
    if (const QString m = ReservedMessage(ShortCutToText(host ? host->ItemShortCut(item) : 0));
        !m.isEmpty()) {
        DoNotSet(m);
        return nullptr;
    }
    return item;
}

// One pass serves assigning and both kinds of release. Each entry is cleared before it is
// assigned, so a command that already holds the combination gets it back when From equals To; the
// reverse order would wipe it. A From of 0 clears nobody, and a null Item assigns to nobody.
void TShortCutKeyForm::SetCombination(uint16_t From, TMenuItem* Item, uint16_t To) {
    for (TTag_ShortCut& t : FTempShortCutList) {
        if (From != 0 && t.MenuShortCut == From) t.MenuShortCut = 0;
        if (Item && t.MenuItemP == Item) t.MenuShortCut = To;
    }
    RedrawLists();
}

void TShortCutKeyForm::SetBtnClick() {
    ReportErrors(kUnit, "SetBtnClick", this, [&] {
        if (!StartedSetting) return;
        const QString text = ChangeableCombination();
        if (text.isEmpty()) return;
        TMenuItem* item = ChangeableCommand();
        if (!item) return;
        const uint16_t sc = TextToShortCut(text);
        // The same value as From and To moves the combination: its former command loses it, and
        // the chosen command gives up whatever it held before.
        SetCombination(sc, item, sc);
    });
}

void TShortCutKeyForm::ReleaseBtnClick() {
    ReportErrors(kUnit, "ReleaseBtnClick", this, [&] {
        // The button may hold the focus by now, so FocusHandle, the list last focused, decides
        // which side is meant. Coming from the key lists in setting mode, it frees the
        // combination; in other cases it strips the selected command of its shortcut.
        if (StartedSetting && (FocusHandle == KeyListBox || FocusHandle == ShortCutKeyListBox)) {
            const QString text = ChangeableCombination();
            if (!text.isEmpty()) SetCombination(TextToShortCut(text), nullptr, 0);
        } else if (TMenuItem* item = ChangeableCommand()) {
            SetCombination(0, item, 0);
        }
    });
}

// ---- Files

bool TShortCutKeyForm::SaveShortCutKey(const QString& FileName) {
    bool saved = false;
    ReportErrors(kUnit, "SaveShortCutKey", this, [&] {
        if (!CanSaveFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        QDir().mkpath(QFileInfo(FileName).absolutePath());
        QByteArray bytes;
        plat::BinaryWriter w(bytes);
        w.I32(0); // Count, written again below
        int32_t count = 0;
        for (const TTag_ShortCut& t : FTempShortCutList) {
            // Commands without a shortcut are left out, since loading clears all of them first.
            // Three assigned commands make a file of 4 + 3 * 6 = 22 bytes.
            if (t.MenuShortCut == 0) continue;
            w.I32(t.MenuTag);
            w.U16(t.MenuShortCut);
            ++count;
        }
        QByteArray head;
        plat::BinaryWriter(head).I32(count);
        // The count is known only after the loop. It replaces the same four bytes, so the records
        // behind it keep their places.
        bytes.replace(0, head.size(), head);
        WriteFileReplacing(FileName, bytes);
        // Reached only once the write has returned, so a refusal further up leaves the result
        // false.
        saved = true;
    });
    return saved;
}

bool TShortCutKeyForm::LoadShortCutKey(const QString& FileName) {
    bool loaded = false;
    ReportErrors(kUnit, "LoadShortCutKey", this, [&] {
        if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        QByteArray bytes;
        FileToAnsiStr(FileName, bytes);
        plat::BinaryReader r(bytes, FileName);
        // Every record the file names must be there: a cut file changes nothing.
        const int32_t count = r.Remaining() >= 4 ? r.I32() : -1;
        // Position 0 means the file was too short to hold even the count. For the rest, 22 bytes
        // with a count of 3 leave 18 / 6 = 3 records and pass, while 20 bytes leave room for 2 and
        // are refused. Dividing the remainder avoids multiplying a count that comes from the file.
        // A count of 0 is accepted and clears all shortcuts.
        if (r.Pos() == 0 || (count > 0 && int64_t(count) > r.Remaining() / kRecordSize)) {
            MessageDlgCenterPos(QStringLiteral("ショートカットキーファイル\r\n") + FileName +
                                    QStringLiteral("\r\nは壊れているため、読み込めません。"),
                                mtError, mbOKOnly, mbOK, this);
            return;
        }
        // Done after the check, so a refused file leaves the copy intact. Commands the file does
        // not mention end up without a shortcut.
        ClearTempShortCut();
        for (int32_t i = 0; i < count; ++i) {
            const int32_t tag = r.I32();
            const uint16_t sc = r.U16();
            // Both fields are read before the lookup, so a record with an unknown tag is skipped
            // without losing step with the next one. If a tag occurs twice, the later record wins.
            const int32_t at = GetTag_ShortCutIndex(tag);
            if (at >= 0) FTempShortCutList[size_t(at)].MenuShortCut = sc;
        }
        RedrawLists();
        loaded = true;
    });
    return loaded;
}

void TShortCutKeyForm::LoadBtnClick() {
    ReportErrors(kUnit, "LoadBtnClick", this, [&] {
        QString dir, ext;
        FileDialogStart(dir, ext);
        QFileDialog dlg(this, GetCaption(QStringLiteral("[ショートカットキー]ファイルの読み込み")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(FileFilters(ext));
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // The folder is remembered before loading, so it is kept even if the file proves damaged.
        // A name without a suffix keeps the extension that was in use.
        WriteReg_Dir_Ext(kDialogName, info.absolutePath(),
                         info.suffix().isEmpty() ? ext : QStringLiteral(".") + info.suffix());
        LoadShortCutKey(chosen);
    });
}

void TShortCutKeyForm::SaveBtnClick() {
    ReportErrors(kUnit, "SaveBtnClick", this, [&] {
        QString dir, ext;
        FileDialogStart(dir, ext);
        const QString chosen =
            AskSettingsFileSaveName(this, GetCaption(QStringLiteral("[ショートカットキー]ファイルの保存")),
                                    dir, ext, [](const QString& E) { return FileFilters(E); });
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        // Drops the typed suffix and its dot so that ext is not added to it: with ext ".sck",
        // keys.txt becomes keys.sck and my.keys.sck loses just its last part before getting it
        // back.
        const QString base =
            info.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - info.suffix().size() - 1);
        WriteReg_Dir_Ext(kDialogName, info.absolutePath(), ext);
        SaveShortCutKey(base + ext);
    });
}

void TShortCutKeyForm::InitBtnClick() {
    ReportErrors(kUnit, "InitBtnClick", this, [&] {
        if (MessageDlgCenterPos(QStringLiteral("ショートカットキーを初期設定に戻しますか？"), mtConfirmation,
                                mbYesNo, mbYes, this) != mrYes)
            return;
        // The initial assignments come from a file and go through LoadShortCutKey like any other,
        // so they replace the working copy and can still be discarded by not applying it.
        const QString file = GetAppDataDir() + QStringLiteral("/Init/MZ_Init.sck");
        if (CanOpenFile(file)) {
            LoadShortCutKey(file);
            return;
        }
        MessageDlgCenterPos(QStringLiteral("ショートカットキーの初期化ファイル\r\n") + file +
                                QStringLiteral("\r\nを開くことができません。"),
                            mtError, mbOKOnly, mbOK, this);
    });
}

// ---- Showing and closing

void TShortCutKeyForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    reg->OpenKey(SelfRegPath_Common, true);
    reg->CloseKey();
}

// Deletes the key and opens it again empty. In done it has to run before the calls that store
// values, since a deletion after them could remove what they wrote.
void TShortCutKeyForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    reg->DeleteKey(SelfRegPath_Common);
    reg->OpenKey(SelfRegPath_Common, true);
    reg->CloseKey();
}

void TShortCutKeyForm::setVisible(bool Visible) {
    // Placed before the window maps: a move made once it shows would place its client area where
    // the frame belongs, and the dialog would creep by its title bar with every showing.
    if (Visible && !Shown_) FormShow();
    TDlgForm::setVisible(Visible);
    // Asked for after the base class has shown the window, and only while an opening prepared by
    // FormShow is in progress.
    if (Visible && Opened) CommandListBox->setFocus();
}

// Prepares the first showing; Shown_ keeps later calls of setVisible from repeating it.
// CommandType and CommandMenu, set beforehand, choose the kind and the command to start with.
void TShortCutKeyForm::FormShow() {
    Shown_ = true;
    ShortCutKeyResult = false;
    RegisWrite_Handle(kSlot, OwnAppHandle());
    ReportErrors(kUnit, "FormShow", this, [&] {
        {
            const QSignalBlocker block(KindComboBox);
            // A CommandType beyond the last kind falls back to the first one.
            KindComboBox->setCurrentIndex(CommandType < KindComboBox->count() ? CommandType : 0);
        }
        SetCommandListBox();
        SelectRow(CommandListBox, CommandMenu);
        if (QListWidgetItem* it = CommandListBox->item(CommandMenu))
            CommandListBox->scrollToItem(it, QAbstractItemView::PositionAtTop);
        // Called directly, because SelectRow sends no signal that would start the search.
        FindShortCutByCommandListBox();
        ShowKeyLabel();
        StandardForm = ReferenceWindow ? ReferenceWindow.data() : MirezaDatas().MainForm.data();
        ReadPosSize(QStringLiteral("Main"), 600, 400, true, true);
    });
    // Lets done know that there is an opening to wind up.
    Opened = true;
}

void TShortCutKeyForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    // The caption is set again on each activation and so carries the current setting mode.
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) SetCaption();
}

void TShortCutKeyForm::OkBtnClick() {
    ShortCutKeyResult = true;
    accept();
}

void TShortCutKeyForm::CancelBtnClick() {
    ShortCutKeyResult = false;
    reject();
}

// Both accept and reject arrive here. Opened makes the storing happen once for an opening, even if
// done is called again, and the handle registered in FormShow is replaced by 0.
void TShortCutKeyForm::done(int Result) {
    if (Opened) {
        ReportErrors(kUnit, "FormClose", this, [&] {
            RegisWrite();
            RegisWrite_Handle(kSlot, 0);
            if (StandardForm) WritePosSize(QStringLiteral("Main"));
        });
        Opened = false;
    }
    TDlgForm::done(Result);
}

void TShortCutKeyForm::keyPressEvent(QKeyEvent* Event) {
    // F1 with a modifier goes on to the base class, since those combinations can be assigned to
    // commands.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(kHelpContext);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}

// Merely notes which of the four widgets received the focus and passes the event on. Buttons are
// not watched, so pressing one leaves FocusHandle at the last list used.
bool TShortCutKeyForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusIn) {
        if (auto* w = qobject_cast<QWidget*>(Watched))
            if (w == KeyListBox || w == ShortCutKeyListBox || w == KindComboBox || w == CommandListBox)
                FocusHandle = w;
    }
    return TDlgForm::eventFilter(Watched, Event);
}
