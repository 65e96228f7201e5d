/*
 * Shows and edits the colours, font styles and tick of the rows of the colour list, and moves
 * whole sets between the page, ini files and the registry. A list row r counts the two separators,
 * while the value vectors use the class number from ColorRowClass, so methods convert before they
 * index. Selecting a row makes SetFontColorStyles fill the controls, and the controls' handlers
 * write back to the working vectors and to Temp. The words of added groups live in registry keys
 * named by AccentGroupKey. The vectors run parallel, so adding, deleting or loading groups has to
 * change them together.
 */
#include "OptionF_Colors.h"

#include "AccentWordF.h"
#include "OptionF.h"
#include "OptionF_Pages.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_StrUtils.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Beep.h"
#include "platform/ProgramIdentity.h"
#include "platform/Registry.h"
#include "foundation/DataFolderNames.h"

namespace {

const QString kSection = QStringLiteral("OptionColor");

QString Key(const char* Prefix, int32_t N) {
    return QString::fromLatin1(Prefix) + QString::number(N);
}

// Names one word of a group in the ini section: row 31, group "abc", first word gives "31_abc_0".
// The row part is the list row with separators counted, as in the "Items" keys, and not the class
// number that the colour keys carry.
QString WordKey(int32_t Row, const QString& Name, int32_t K) {
    return QString::number(Row) + u'_' + Name + u'_' + QString::number(K);
}

} // namespace

// Gives the fixed caption of a built-in row or separator. The order of the array is the order of
// the list, and ColorRowClass relies on the separators at places 11 and 30, so a moved or inserted
// line would pair captions with other rows' colours. A row past the fixed ones gives an empty
// text; ShowFontsCheckList takes a group's name from FontCheckList instead.
QString ColorRowCaption(int32_t R) {
    static const char* const captions[kColorListRows] = {
        "テキスト",
        "制御コード C0集合",
        "制御コード C1集合",
        "しおり位置の文字",
        "行番号",
        "カーソル行番号",
        "編集済みの行番号",
        "編集済みのカーソル行番号",
        "選択範囲",
        "検索文字列",
        "検索一致文字列",
        "------- 強調文字 --------",
        "半角文字",
        "半角英大文字",
        "半角英小文字",
        "半角数字",
        "半角シンボル",
        "半角カタカナ",
        "全角文字",
        "全角英大文字",
        "全角英小文字",
        "全角数字",
        "全角シンボル",
        "漢字",
        "ひらがな",
        "全角カタカナ",
        "ギリシャ大文字",
        "ギリシャ小文字",
        "ローマ数字大文字",
        "ローマ数字小文字",
        "----- 追加強調文字 ------",
    };
    return R >= 0 && R < kColorListRows ? QString::fromUtf8(captions[R]) : QString();
}

// Turns a list row into the index of its values, leaving out the separators at rows 11 and 30. Row
// 10 gives 10, row 12 gives 11, row 29 gives 28, and the first group at row 31 gives 29. A
// separator or a negative row gives -1, which callers test before they index a vector.
int32_t ColorRowClass(int32_t R) {
    if (R < 0 || R == kColorSeparatorA || R == kColorSeparatorB) return -1;
    return R < kColorSeparatorA ? R : R < kColorSeparatorB ? R - 1 : R - 2;
}

// Steps over a separator in the direction the selection came from. From row 10 onto 11 the answer
// is 12, and from 12 onto 11 it is 10. With 31 rows the second separator is the last row, so
// coming from 29 the answer is 29 with Stay set; with 33 rows it would be 31.
TColorRowMove ColorRowMove(int32_t Row, int32_t PreIndex, int32_t RowCount) {
    if (Row != kColorSeparatorA && Row != kColorSeparatorB) return {Row};
    if (PreIndex < Row) {
        if (Row == RowCount - 1) return {Row - 1, true};
        return {Row + 1};
    }
    return {Row - 1};
}

namespace {

// The values of the colour section by name (case-insensitive, the first of a name as the ini class
// finds it): a set of many groups is read in one pass instead of a search per key.
class TColorSection {
  public:
    explicit TColorSection(const TM_MemIniFile& Ini) {
        const QStringList lines = Ini.ReadSectionValues(kSection);
        values_.reserve(lines.size());
        for (const QString& line : lines) {
            const qsizetype eq = line.indexOf(u'=');
            const QString name = line.left(eq).toLower();
            if (!values_.contains(name)) values_.insert(name, line.mid(eq + 1));
        }
    }
    bool Has(const QString& Name) const { return values_.contains(Name.toLower()); }
    // A missing name and a text that is no whole number both give Default, so a damaged value is
    // read like an absent one. Blanks around the number are allowed.
    int32_t Int(const QString& Name, int32_t Default) const {
        const auto it = values_.constFind(Name.toLower());
        if (it == values_.cend()) return Default;
        bool ok = false;
        const int32_t v = it->trimmed().toInt(&ok);
        return ok ? v : Default;
    }
    // A braced text without its braces.
    QString Text(const QString& Name) const {
        const QString s = values_.value(Name.toLower());
        return s.size() >= 2 && s.startsWith(u'{') && s.endsWith(u'}') ? s.mid(1, s.size() - 2) : s;
    }

  private:
    QHash<QString, QString> values_;
};

} // namespace

// Reads a colour set and returns an empty text on success or the reason for refusal. The rows are
// collected in a local vector, so a refused file leaves the caller's Rows as they were. Two
// numberings run side by side: r is the list row used by the "Items" and word keys, j the class
// number used by the colour keys. Row 31 therefore pairs "Items31" with "FontColors29".
QString ReadColorSetRows(const TM_MemIniFile& Ini, std::vector<TColorSetRow>& Rows) {
    const TColorSection sec(Ini);
    const int32_t n = sec.Int(QStringLiteral("FontCheckListCount"), 0);
    // The stored count includes both separators, so a set without any group already has
    // kColorListRows rows.
    if (n < kColorListRows) return QStringLiteral("色分けの項目数が足りません。");
    // Every group row takes at least its name line.
    if (int64_t(n - kColorListRows) > int64_t(Ini.GetStrings().size()))
        return QStringLiteral("色分けの項目数が正しくありません。");
    std::vector<TColorSetRow> rows;
    rows.reserve(size_t(n - 2));
    QSet<QString> names;
    int32_t j = 0;
    for (int32_t r = 0; r < n; ++r) {
        // The separators have no keys of their own. Skipping them before j is raised keeps j equal
        // to ColorRowClass(r).
        if (r == kColorSeparatorA || r == kColorSeparatorB) continue;
        TColorSetRow row;
        row.FontColor = sec.Int(Key("FontColors", j), 0);
        row.BackColor = sec.Int(Key("BackColors", j), 0);
        row.SearchStyle = uint16_t(sec.Int(Key("SearchStyles", j), 0));
        row.Checked = sec.Int(Key("FontsChecked", j), 1) != 0;
        if (r < kColorSeparatorB) {
            row.ChangedFontColor = sec.Int(Key("ChangedFontColors", j), 0);
            row.ChangedBackColor = sec.Int(Key("ChangedBackColors", j), 0);
            row.ChangedSearchStyle = uint16_t(sec.Int(Key("ChangedSearchStyles", j), 0));
            // Three marks are kept: bit 0 for the text colour, bit 1 for the background and bit 2
            // for the font style. Other bits in the file are dropped.
            row.DefaultState = uint8_t(sec.Int(Key("DefaultStates", j), 0) & 7);
        } else {
            if (!sec.Has(Key("Items", r)))
                return QStringLiteral("追加強調文字の") + QString::number(r) +
                       QStringLiteral("行目がありません。");
            row.Name = sec.Text(Key("Items", r));
            // The name becomes the last part of a registry path in AccentGroupKey. An empty one
            // would mean the parent key of the groups, and a backslash would open a further level.
            if (row.Name.isEmpty() || row.Name.contains(u'\\'))
                return QStringLiteral("追加強調文字のグループ名が正しくありません。");
            // Groups of one name would share one registry key, and the words of the later one
            // would replace those of the earlier.
            if (names.contains(row.Name))
                return QStringLiteral("追加強調文字のグループ名 ") + row.Name +
                       QStringLiteral(" が重複しています。");
            names.insert(row.Name);
            const QString count = Key("Items", r) + QStringLiteral("Count");
            // Tells a group without a word count from one whose count is 0. WriteColorSetRows
            // writes the words and the count just for a group that has this flag, so the
            // difference survives a read and a write.
            row.HasWords = sec.Has(count);
            const int32_t words = std::max(0, sec.Int(count, 0));
            row.Words.reserve(words);
            for (int32_t k = 0; k < words; ++k)
                row.Words << sec.Text(WordKey(r, row.Name, k));
        }
        rows.push_back(std::move(row));
        ++j;
    }
    Rows = std::move(rows);
    return {};
}

// Writes the rows in the key layout ReadColorSetRows expects. Rows is indexed by class number and
// has to hold the built-in classes first, then the groups in list order.
void WriteColorSetRows(TM_MemIniFile& Ini, const std::vector<TColorSetRow>& Rows) {
    // The section is written anew, so every key is appended without a search.
    Ini.EraseSection(kSection);
    auto put = [&](const QString& Name, const QString& Value) { Ini.AppendString(kSection, Name, Value); };
    auto braced = [](const QString& Value) { return u'{' + Value + u'}'; };
    put(QStringLiteral("Version"), braced(ProgramIdentity().VersionText));
    // The two separators are added back to get list rows: 29 built-in classes give 31, and one
    // group more gives 32, stored as row 31 with class number 29.
    const int32_t n = int32_t(Rows.size()) + 2;
    put(QStringLiteral("FontCheckListCount"), QString::number(std::max(n, kColorListRows)));
    int32_t j = 0;
    for (int32_t r = 0; r < n; ++r) {
        if (r == kColorSeparatorA || r == kColorSeparatorB) continue;
        const TColorSetRow& row = Rows[size_t(j)];
        put(Key("FontColors", j), QString::number(row.FontColor));
        put(Key("BackColors", j), QString::number(row.BackColor));
        put(Key("SearchStyles", j), QString::number(row.SearchStyle));
        put(Key("FontsChecked", j), row.Checked ? QStringLiteral("1") : QStringLiteral("0"));
        if (r < kColorSeparatorB) {
            put(Key("ChangedFontColors", j), QString::number(row.ChangedFontColor));
            put(Key("ChangedBackColors", j), QString::number(row.ChangedBackColor));
            put(Key("ChangedSearchStyles", j), QString::number(row.ChangedSearchStyle));
            put(Key("DefaultStates", j), QString::number(row.DefaultState));
        } else {
            put(Key("Items", r), braced(row.Name));
            if (row.HasWords) {
                for (qsizetype k = 0; k < row.Words.size(); ++k)
                    put(WordKey(r, row.Name, int32_t(k)), braced(row.Words[k]));
                // The count is stored under the row's "Items" key with "Count" added, for example
                // "Items31Count". The reader asks for this many words, so it has to match the
                // number written just above.
                put(Key("Items", r) + QStringLiteral("Count"), QString::number(row.Words.size()));
            }
        }
        ++j;
    }
}

// Collects a group's words from registry values named "0", "1", "2" and so on. An empty or missing
// key gives an empty list.
QStringList AccentGroupWords(const QString& Key) {
    QStringList words;
    if (Key.isEmpty() || !plat::Registry::KeyExists(Key)) return words;
    QHash<QString, QString> texts;
    for (auto& [name, value] : plat::Registry::ReadValues(Key)) {
        const QString* s = std::get_if<QString>(&value);
        // A value that is not a text still takes its place as an empty word. Left out, it would
        // look like the end of the list and cut off the words after it.
        texts.insert(name, s ? *s : QString());
    }
    // The words are fetched by number, so the order in which the registry lists its values does
    // not matter. The first missing number ends the list: with "0", "1" and "3" present, two words
    // come back.
    for (int32_t k = 0;; ++k) {
        const auto it = texts.constFind(QString::number(k));
        if (it == texts.cend()) break;
        words << *it;
    }
    return words;
}

// Guards the registry calls made with a group's name. For an empty name AccentGroupKey gives the
// parent of all groups, so deleting that tree would take the words of each group with it.
bool IsAccentGroupName(const QString& Name) {
    return !Name.isEmpty() && !Name.contains(u'\\');
}

// ---------------------------------------------------------------- the page

namespace {

// These three bits of a style word give a group's kind; with none of them set it is a word group.
// AddAccentWordsGroup builds the same bits as 10 + kind, so the order line, short range, long
// range has to agree in both places.
constexpr uint16_t kLineBit = 1u << 11, kShortRangeBit = 1u << 12, kRangeBit = 1u << 13;
// The place in this array is the bit number in the style word, 0 for bold to 3 for strikeout.
// Reordering the names would change the meaning of stored styles.
const char* const kStyleBoxes[4] = {"BoldCheck", "ItalicCheck", "UnderlineCheck", "StrikeoutCheck"};
const char* const kOptionBoxes[4] = {"CharacterCheck", "EnglishWordCheck", "WordCheck",
                                     "Regular_ExpressionCheck"};
// The bit of the style word for each box of kOptionBoxes, by the same index. The numbers are not
// consecutive, so code that loops over the options has to go through this table.
const int kOptionBits[4] = {4, 5, 6, 9};
// The index is the bit in DefaultStates: 0 text colour, 1 background, 2 font style.
const char* const kDefaultBoxes[3] = {"DefaultColorCheck", "DefaultBackCheck", "DefaultStyleCheck"};
const QString kColorDialog = QStringLiteral("Color\\");

// Gives a writable element and first lengthens the vector with Fill when J lies past its end. J
// must not be negative. The reference ends with the next growth of the same vector, so it should
// not be kept across another Slot call on that vector.
template <class T> T& Slot(std::vector<T>& A, int32_t J, T Fill) {
    if (size_t(J) >= A.size()) A.resize(size_t(J) + 1, Fill);
    return A[size_t(J)];
}
// The reading counterpart of Slot: an index out of range, -1 included, gives Default and the
// vector keeps its length.
template <class T> T ValueAt(const std::vector<T>& A, int32_t J, T Default) {
    return J >= 0 && size_t(J) < A.size() ? A[size_t(J)] : Default;
}
// The shift and the bit operations work on a wider integer, so the result is cast back to T. With
// Set 5, bit 1 switched on gives 7, and bit 0 switched off gives 4.
template <class T> void SetBit(T& Set, int Bit, bool On) {
    Set = On ? T(Set | (1u << Bit)) : T(Set & ~(1u << Bit));
}

QStringList ColorFilters(const QString& Title, const QString& Ext) {
    return {Title + QStringLiteral("ファイル(*") + Ext + u')', QStringLiteral("すべてのファイル(*)")};
}

// Reads the folder and extension last used by the colour-set dialogs. A folder that is empty or no
// longer exists is replaced by the Option folder of the application data, and the extension always
// ends up with a leading dot, as ColorFilters puts it straight after the asterisk.
void ColorDialogStart(QString& Dir, QString& Ext) {
    ReadReg_Dir_Ext(kColorDialog, Dir, Ext);
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) Dir = GetAppDataDir() + QStringLiteral("/Option");
    if (Ext.isEmpty()) Ext = QStringLiteral(".col");
    if (!Ext.startsWith(u'.')) Ext.prepend(u'.');
}

} // namespace

// Finds a check box by the object name given in BuildColorPage. The answer is null when no such
// box exists, so the names in the tables above and those set on the widgets have to stay the same.
QCheckBox* TOptionForm::ColorBox(const char* Name) const {
    return findChild<QCheckBox*>(QString::fromLatin1(Name));
}

// Builds the list and the controls for its current row. The object names matter beyond looks,
// because the other methods find most of these widgets again by name. The list is filled and its
// first row selected at the very end, as selecting a row runs SetFontColorStyles, which needs the
// colour buttons.
void TOptionForm::BuildColorPage(QWidget* Page) {
    auto* panel = new QWidget(Page);
    panel->setObjectName(QStringLiteral("FontColorStyleGroup"));
    // The list and its row's controls come first on the page, above the switches.
    if (auto* columns = Page->layout(); columns && columns->itemAt(0) && columns->itemAt(0)->layout())
        static_cast<QBoxLayout*>(columns->itemAt(0)->layout())->insertWidget(0, panel);
    auto* h = new QHBoxLayout(panel);
    auto* left = new QVBoxLayout;
    h->addLayout(left);
    auto* listLabel = new QLabel(QStringLiteral("項目(&Q) :"), panel);
    listLabel->setObjectName(QStringLiteral("FontsCheckListLabel"));
    FontsCheckListBox = new QListWidget(panel);
    FontsCheckListBox->setObjectName(QStringLiteral("FontsCheckListBox"));
    FontsCheckListBox->setMinimumWidth(200);
    // A right click on the list opens the reset pop-up, which resets nothing of the list itself.
    const QString listCaption = QStringLiteral("文字と背景の色分けリスト");
    RegisterPlace(FontsCheckListBox, FontsCheckListBox, listCaption);
    // Qt delivers mouse events over the rows to the viewport and not to the list itself, so the
    // viewport is registered too, with the list as its control.
    RegisterPlace(FontsCheckListBox->viewport(), FontsCheckListBox, listCaption);
    listLabel->setBuddy(FontsCheckListBox);
    left->addWidget(listLabel);
    left->addWidget(FontsCheckListBox, 1);
    auto* right = new QVBoxLayout;
    h->addLayout(right);
    auto group = [&](const char* Name, const QString& Caption) {
        auto* g = new QGroupBox(Caption, panel);
        g->setObjectName(QString::fromLatin1(Name));
        // A layout created with the group box as parent installs itself there; the code below
        // reaches it through layout().
        new QHBoxLayout(g);
        right->addWidget(g);
        RegisterPlace(g, g, Caption.trimmed());
        return g;
    };
    auto check = [&](QGroupBox* G, const char* Name, const QString& Caption) {
        auto* c = new QCheckBox(Caption, G);
        c->setObjectName(QString::fromLatin1(Name));
        G->layout()->addWidget(c);
        RegisterPlace(c, c, Caption);
        return c;
    };
    // The row's colours.
    QGroupBox* colors = group("ColorGroup", QStringLiteral(" 色 "));
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(i == 0 ? QStringLiteral("文字(&S) ") : QStringLiteral("背景(&Z)"), colors);
        l->setObjectName(QString::fromLatin1(i == 0 ? "FontColorLabel" : "BackColorLabel"));
        auto* b = new TOptionColorBtn(colors);
        b->setObjectName(QString::fromLatin1(i == 0 ? "FontColorBtn" : "BackColorBtn"));
        b->setFixedSize(40, 20);
        l->setBuddy(b);
        colors->layout()->addWidget(l);
        colors->layout()->addWidget(b);
        RegisterPlace(b, b, i == 0 ? QStringLiteral("文字色") : QStringLiteral("背景色"));
        (i == 0 ? FontColorBtn : BackColorBtn) = b;
        connect(b, &QPushButton::clicked, this,
                [this, i] { i == 0 ? SetFontColorBtn() : SetBackColorBtn(); });
    }
    QGroupBox* defaults = group("DefaultGroup", QStringLiteral(" デフォルト "));
    const QString defaultCaptions[3] = {QStringLiteral("文字(&F)"), QStringLiteral("背景(&C)"),
                                        QStringLiteral("文字属性(&T)")};
    for (int i = 0; i < 3; ++i) {
        QCheckBox* c = check(defaults, kDefaultBoxes[i], defaultCaptions[i]);
        // The signal clicked comes from the user's action and not from setChecked.
        // SetFontColorStyles can therefore fill the boxes for another row without the handlers
        // writing those values back.
        connect(c, &QCheckBox::clicked, this, [this, c, i] { SetDefaultStateCheck(c, i); });
    }
    QGroupBox* styles = group("FontStyleGroup", QStringLiteral(" 文字属性 "));
    const QString styleCaptions[4] = {QStringLiteral("太字(&E)"), QStringLiteral("斜体(&D)"),
                                      QStringLiteral("下線(&X)"), QStringLiteral("打ち消し線(&R)")};
    for (int i = 0; i < 4; ++i) {
        QCheckBox* c = check(styles, kStyleBoxes[i], styleCaptions[i]);
        connect(c, &QCheckBox::clicked, this, [this, c, i] { SetSearchStylesCheck(c, i); });
    }
    QGroupBox* kinds = group("KindRadioGroup", QStringLiteral(" 種類 "));
    const char* const kindNames[4] = {"WordRadioBtn", "LineRadioBtn", "ShortRangeRadioBtn", "RangeRadioBtn"};
    const QString kindCaptions[4] = {QStringLiteral("単語"), QStringLiteral("行"), QStringLiteral("短範囲"),
                                     QStringLiteral("長範囲")};
    for (int i = 0; i < 4; ++i) {
        auto* rb = new QRadioButton(kindCaptions[i], kinds);
        rb->setObjectName(QString::fromLatin1(kindNames[i]));
        kinds->layout()->addWidget(rb);
    }
    // The kind is just displayed here; a group's kind is chosen in the word form and arrives
    // through AddAccentWordsGroup.
    kinds->setEnabled(false);
    QGroupBox* options = group("AccentOptionGroup", QStringLiteral(" オプション "));
    const QString optionCaptions[4] = {QStringLiteral("大/小文字の区別(&J)"),
                                       QStringLiteral("英単語検索(&N)"), QStringLiteral("ワード検索(&K)"),
                                       QStringLiteral("正規表現検索(&M)")};
    for (int i = 0; i < 4; ++i) {
        QCheckBox* c = check(options, kOptionBoxes[i], optionCaptions[i]);
        connect(c, &QCheckBox::clicked, this, [this, c, i] { SetSearchStylesCheck(c, kOptionBits[i]); });
    }
    auto* files = new QHBoxLayout;
    right->addLayout(files);
    for (int i = 0; i < 2; ++i) {
        auto* b =
            new QPushButton(i == 0 ? QStringLiteral("保　存(&V)") : QStringLiteral("読込み(&G)"), panel);
        b->setObjectName(QString::fromLatin1(i == 0 ? "SaveColorsBtn" : "LoadColorsBtn"));
        files->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [this, i] { i == 0 ? SaveColorsBtnClick() : LoadColorsBtnClick(); });
    }
    right->addStretch();
    // This signal comes for mouse, keyboard and program changes alike. FillingColorList is what
    // lets the code rebuild the list or move the selection without running the handler.
    connect(FontsCheckListBox, &QListWidget::currentRowChanged, this, [this] {
        if (!FillingColorList) FontsCheckListBoxClick();
    });
    connect(FontsCheckListBox, &QListWidget::itemChanged, this, [this](QListWidgetItem* Item) {
        if (!FillingColorList) FontsCheckListBoxClickCheck(FontsCheckListBox->row(Item));
    });
    ShowFontsCheckList();
    // The handler is connected and the flag is down here, so this selection goes through
    // FontsCheckListBoxClick, which fills the controls for row 0 and sets PreIndex.
    FontsCheckListBox->setCurrentRow(0);
}

// Creates the buttons that add, edit and delete a group, in that order. The index decides the
// action: 0 opens the word form for adding, 1 opens it for editing, and 2 deletes.
// SetFontColorStyles finds the last two by name and enables them for group rows.
void TOptionForm::BuildAccentGroupButtons(QHBoxLayout* Line) {
    const char* const names[3] = {"AccentWordsAddBtn", "AccentWordsEditBtn", "AccentWordsDeleteBtn"};
    const QString captions[3] = {QStringLiteral("追加(&Y)"), QStringLiteral("編集(&U)"),
                                 QStringLiteral("削除(&I)")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i]);
        b->setObjectName(QString::fromLatin1(names[i]));
        Line->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i == 2)
                AccentWordsDeleteBtnClick();
            else
                ShowAccentWordForm(i == 0);
        });
    }
}

// Rebuilds the visible list from FontCheckList, which is the source of the ticks and of the group
// names. The earlier current row is selected again if it still exists. The controls are not
// refreshed here, so callers that changed a row's values call SetFontColorStyles afterwards.
void TOptionForm::ShowFontsCheckList() {
    if (!FontsCheckListBox) return;
    // Clearing and filling the list sends selection and item signals that would otherwise change
    // PreIndex and Temp. The former value is put back at the end instead of false, so a caller
    // that had already raised the flag stays silent.
    const bool was = std::exchange(FillingColorList, true);
    const int current = FontsCheckListBox->currentRow();
    FontsCheckListBox->clear();
    for (int32_t r = 0; r < int32_t(FontCheckList.size()); ++r) {
        auto* item =
            new QListWidgetItem(r < kColorListRows ? ColorRowCaption(r) : FontCheckList[size_t(r)].Text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(FontCheckList[size_t(r)].Checked ? Qt::Checked : Qt::Unchecked);
        FontsCheckListBox->addItem(item);
    }
    if (current >= 0 && current < FontsCheckListBox->count()) FontsCheckListBox->setCurrentRow(current);
    FillingColorList = was;
}

int32_t TOptionForm::GetFontsListIndex() const {
    return FontsCheckListBox ? FontsCheckListBox->currentRow() : -1;
}

// Takes the separators out of the row number like ColorRowClass, but does not mark them: row 11
// gives 11 and row 30 gives 29, the numbers of the rows after them. No selection gives -1.
int32_t TOptionForm::GetUseFontsListIndex() const {
    const int32_t r = GetFontsListIndex();
    return r > kColorSeparatorB ? r - 2 : r > kColorSeparatorA ? r - 1 : r;
}

// Moves the selection without running the click handler. The caller has to fill the controls and
// set PreIndex itself where the new row calls for it.
void TOptionForm::SelectColorRow(int32_t Row) {
    const bool was = std::exchange(FillingColorList, true);
    FontsCheckListBox->setCurrentRow(Row);
    FillingColorList = was;
}

// Runs whenever the current row changes, also by keyboard. PreIndex holds the row shown before,
// from which ColorRowMove knows the direction, so it is updated last. A row corrected by
// ColorRowMove is selected silently, as a second run of this handler would still see the old
// PreIndex.
void TOptionForm::FontsCheckListBoxClick() {
    ReportErrors("OptionF", "FontsCheckListBoxClick", this, [&] {
        const int32_t r = GetFontsListIndex();
        if (r < 0) return;
        const TColorRowMove m = ColorRowMove(r, PreIndex, FontsCheckListBox->count());
        if (m.Row != r) SelectColorRow(m.Row);
        if (m.Stay) return;
        SetFontColorStyles(m.Row);
        PreIndex = m.Row;
    });
}

// Answers whether Down was pressed on the last usable row while just the closing separator
// follows. It changes nothing itself.
bool TOptionForm::FontsCheckListBoxKeyDown(int Key) {
    // Row 29 is the last one the keyboard reaches when there are no groups.
    return Key == Qt::Key_Down && FontsCheckListBox->count() == kColorListRows &&
           GetFontsListIndex() == kColorSeparatorB - 1;
}

// Takes over a tick the user changed. It is stored twice: by list row in FontCheckList, from which
// the list is rebuilt and colour sets are saved, and by class number in Temp.FontsChecked.
void TOptionForm::FontsCheckListBoxClickCheck(int32_t Row) {
    ReportErrors("OptionF", "FontsCheckListBoxClickCheck", this, [&] {
        QListWidgetItem* item = FontsCheckListBox->item(Row);
        if (!item) return;
        const int32_t j = ColorRowClass(Row);
        if (j < 0) {
            // A separator has a tick box like other rows, so its tick is taken back at once. That
            // change sends itemChanged again, which the flag keeps away from this method.
            const bool was = std::exchange(FillingColorList, true);
            item->setCheckState(Qt::Unchecked);
            FillingColorList = was;
            return;
        }
        const bool on = item->checkState() == Qt::Checked;
        if (size_t(Row) < FontCheckList.size()) FontCheckList[size_t(Row)].Checked = on;
        Slot<uint8_t>(Temp.FontsChecked, j, 1) = on ? 1 : 0;
    });
}

void TOptionForm::SetFontStylesFrom(uint16_t Styles) {
    for (int i = 0; i < 4; ++i)
        if (QCheckBox* c = ColorBox(kStyleBoxes[i])) c->setChecked(Styles & (1u << i));
}

// Clears and disables the search options for rows that have none: built-in classes and groups of a
// kind other than word.
void TOptionForm::SetAccentOptionGroup_False() {
    auto* g = findChild<QGroupBox*>(QStringLiteral("AccentOptionGroup"));
    for (const char* n : kOptionBoxes)
        if (QCheckBox* c = ColorBox(n)) {
            c->setChecked(false);
            c->setEnabled(false);
        }
    if (g) g->setEnabled(false);
}

// Fills the controls with the values of one row and writes nothing to the vectors. A group shows
// its own colours and style word. A built-in class chooses for each mark between its default and
// the user's own value. A separator leaves the controls as they are.
void TOptionForm::SetFontColorStyles(int32_t Row) {
    const int32_t j = ColorRowClass(Row);
    if (j < 0) return;
    const bool group = Row > kColorSeparatorB;
    // Groups have no defaults to return to, so the marks are usable for built-in classes alone.
    for (const char* n : kDefaultBoxes)
        if (QCheckBox* c = ColorBox(n)) c->setEnabled(!group);
    auto radio = [this](const char* Name) { return findChild<QRadioButton*>(QString::fromLatin1(Name)); };
    if (group) {
        const uint16_t s = ValueAt<uint16_t>(SearchStyles, j, 0);
        // The kind bits are tested in turn, so if several are set the first one wins: line, then
        // short range, then long range.
        const char* kind = s & kLineBit         ? "LineRadioBtn"
                           : s & kShortRangeBit ? "ShortRangeRadioBtn"
                           : s & kRangeBit      ? "RangeRadioBtn"
                                                : "WordRadioBtn";
        if (QRadioButton* rb = radio(kind)) rb->setChecked(true);
        FontColorBtn->SetBtnFaceColor(uint32_t(ValueAt<int32_t>(FontColors, j, 0)));
        BackColorBtn->SetBtnFaceColor(uint32_t(ValueAt<int32_t>(BackColors, j, 0)));
        SetFontStylesFrom(s);
        if (!(s & (kLineBit | kShortRangeBit | kRangeBit))) {
            // A word group's search options, shown only.
            for (int i = 0; i < 4; ++i)
                if (QCheckBox* c = ColorBox(kOptionBoxes[i])) c->setChecked(s & (1u << kOptionBits[i]));
            if (auto* g = findChild<QGroupBox*>(QStringLiteral("AccentOptionGroup"))) g->setEnabled(false);
        } else {
            SetAccentOptionGroup_False();
        }
    } else {
        const TAccentDefault d = AccentClassDefault(j);
        // Each mark decides by itself. With states 5, binary 101, the text colour and the style
        // come from the class default, while the background comes from ChangedBackColors.
        const uint8_t states = ValueAt<uint8_t>(DefaultStates, j, 0);
        for (int i = 0; i < 3; ++i)
            if (QCheckBox* c = ColorBox(kDefaultBoxes[i])) c->setChecked(states & (1u << i));
        FontColorBtn->SetBtnFaceColor(states & 1 ? d.FontColor
                                                 : uint32_t(ValueAt<int32_t>(Cur.ChangedFontColors, j, 0)));
        BackColorBtn->SetBtnFaceColor(states & 2 ? d.BackColor
                                                 : uint32_t(ValueAt<int32_t>(Cur.ChangedBackColors, j, 0)));
        SetFontStylesFrom(states & 4 ? d.Style : ValueAt<uint16_t>(Cur.ChangedSearchStyles, j, 0));
        if (QRadioButton* rb = radio("WordRadioBtn")) rb->setChecked(true);
        SetAccentOptionGroup_False();
    }
    FontColorBtn->update();
    BackColorBtn->update();
    for (const char* n : {"AccentWordsEditBtn", "AccentWordsDeleteBtn"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(n))) b->setEnabled(group);
}

// Common work of the two colour buttons: lets SetColorBtnB handle the button, then stores the
// colour for the current row in the working vector. For a built-in class it also brings the
// default mark and the user's own colour in line.
void TOptionForm::SetColorOfRow(bool Back) {
    const int32_t r = GetFontsListIndex();
    const int32_t j = ColorRowClass(r);
    if (j < 0) return;
    TOptionColorBtn* button = Back ? BackColorBtn : FontColorBtn;
    std::vector<int32_t>& temp = Back ? Temp.BackColors : Temp.FontColors;
    // The vector is read with ValueAt, so a row without a stored value starts from 0 and the
    // vector is not lengthened unless SetColorBtnB reports success.
    uint32_t v = uint32_t(ValueAt<int32_t>(temp, j, 0));
    if (SetColorBtnB(button, v)) Slot<int32_t>(temp, j, 0) = int32_t(v);
    const int32_t shown = int32_t(button->BtnFaceColor());
    Slot<int32_t>(Back ? BackColors : FontColors, j, 0) = shown;
    // A group is finished here: DefaultStates and the Changed vectors cover the built-in classes
    // alone.
    if (r > kColorSeparatorB) return;
    const TAccentDefault d = AccentClassDefault(j);
    // The mark follows from the colour itself: picking exactly the default colour ticks it, and
    // any other colour clears it. The box, DefaultStates and Temp are set together so that the
    // page and the stored state agree.
    const bool isDefault = uint32_t(shown) == (Back ? d.BackColor : d.FontColor);
    const int bit = Back ? 1 : 0;
    ColorBox(kDefaultBoxes[bit])->setChecked(isDefault);
    SetBit(Slot<uint8_t>(DefaultStates, j, 0), bit, isDefault);
    SetBit(Slot<uint8_t>(Temp.DefaultStates, j, 0), bit, isDefault);
    Slot<int32_t>(Back ? Cur.ChangedBackColors : Cur.ChangedFontColors, j, 0) = shown;
}

void TOptionForm::SetFontColorBtn() {
    ReportErrors("OptionF", "SetFontColorBtn", this, [&] { SetColorOfRow(false); });
}

void TOptionForm::SetBackColorBtn() {
    ReportErrors("OptionF", "SetBackColorBtn", this, [&] { SetColorOfRow(true); });
}

// Stores one bit of the style word, for a font style (bits 0 to 3) or a search option (the numbers
// in kOptionBits). A group needs no more; for a built-in class the word is also kept as the user's
// own style and compared with the default.
void TOptionForm::SetSearchStylesCheck(QCheckBox* Box, int Bit) {
    ReportErrors("OptionF", "SetSearchStylesCheck", this, [&] {
        const int32_t r = GetFontsListIndex();
        const int32_t j = ColorRowClass(r);
        if (j < 0 || !Box) return;
        const bool on = Box->isChecked();
        SetBit(Slot<uint16_t>(Temp.SearchStyles, j, 0), Bit, on);
        // The reference stays valid through the Slot calls below, because they lengthen other
        // vectors and not SearchStyles.
        uint16_t& styles = Slot<uint16_t>(SearchStyles, j, 0);
        SetBit(styles, Bit, on);
        if (r > kColorSeparatorB) return;
        Slot<uint16_t>(Cur.ChangedSearchStyles, j, 0) = styles;
        const bool isDefault = styles == AccentClassDefault(j).Style;
        ColorBox(kDefaultBoxes[2])->setChecked(isDefault);
        SetBit(Slot<uint8_t>(DefaultStates, j, 0), 2, isDefault);
        SetBit(Slot<uint8_t>(Temp.DefaultStates, j, 0), 2, isDefault);
    });
}

// Puts the value in use for one aspect of a built-in class in step with its mark: Bit 0 is the
// text colour, 1 the background, anything else the font style. A set mark brings the class
// default, a cleared one the user's value from the Changed vectors, which is why that value is
// kept while the default is in use.
void TOptionForm::FollowDefaultStates(int32_t J, int Bit) {
    const TAccentDefault d = AccentClassDefault(J);
    const uint8_t states = ValueAt<uint8_t>(DefaultStates, J, 0);
    if (Bit == 0) {
        const int32_t c = states & 1 ? int32_t(d.FontColor) : ValueAt<int32_t>(Cur.ChangedFontColors, J, 0);
        Slot<int32_t>(FontColors, J, 0) = c;
        FontColorBtn->SetBtnFaceColor(uint32_t(c));
        FontColorBtn->update();
    } else if (Bit == 1) {
        const int32_t c = states & 2 ? int32_t(d.BackColor) : ValueAt<int32_t>(Cur.ChangedBackColors, J, 0);
        Slot<int32_t>(BackColors, J, 0) = c;
        BackColorBtn->SetBtnFaceColor(uint32_t(c));
        BackColorBtn->update();
    } else {
        const uint16_t s = states & 4 ? d.Style : ValueAt<uint16_t>(Cur.ChangedSearchStyles, J, 0);
        Slot<uint16_t>(SearchStyles, J, 0) = s;
        SetFontStylesFrom(s);
    }
}

// Handles a click on a default mark. The mark goes into DefaultStates first, because
// FollowDefaultStates reads it there to choose between the default and the user's own value.
void TOptionForm::SetDefaultStateCheck(QCheckBox* Box, int Bit) {
    ReportErrors("OptionF", "SetDefaultStateCheck", this, [&] {
        const int32_t r = GetFontsListIndex();
        const int32_t j = ColorRowClass(r);
        if (j < 0 || r > kColorSeparatorB || !Box) return;
        SetBit(Slot<uint8_t>(Temp.DefaultStates, j, 0), Bit, Box->isChecked());
        SetBit(Slot<uint8_t>(DefaultStates, j, 0), Bit, Box->isChecked());
        FollowDefaultStates(j, Bit);
    });
}

// Resets controls of the page for the current row alone; other rows keep their values. InScope
// says which controls the reset covers, and CurrentControlValue where the values come from. The
// results go to the page's working vectors, and Temp and Cur serve only as sources.
void TOptionForm::ResetColorPage(const std::function<bool(const QWidget*)>& InScope) {
    const int32_t r = GetFontsListIndex();
    const int32_t j = ColorRowClass(r);
    if (j < 0 || !FontColorBtn) return;
    const bool group = r > kColorSeparatorB;
    const TControlValue a = CurrentControlValue;
    // A group has no class default, so its initial state is black text on a white background with
    // no style bits.
    const TAccentDefault d = group ? TAccentDefault{0x000000, 0xFFFFFF, 0} : AccentClassDefault(j);
    // Chooses the source of a value: the default for cvInitial, the one in Cur for cvCurrent, and
    // the one in Temp otherwise. The arguments are cast to one type where they differ, so that the
    // result keeps that type.
    auto pick = [&](auto Temp_, auto Init, auto Cur_) {
        return a == cvInitial ? Init : a == cvCurrent ? Cur_ : Temp_;
    };
    // Colours.
    for (int bit = 0; bit < 2; ++bit) {
        TOptionColorBtn* b = bit ? BackColorBtn : FontColorBtn;
        if (!InScope(b)) continue;
        const int32_t c = bit ? pick(ValueAt<int32_t>(Temp.BackColors, j, 0), int32_t(d.BackColor),
                                     ValueAt<int32_t>(Cur.BackColors, j, 0))
                              : pick(ValueAt<int32_t>(Temp.FontColors, j, 0), int32_t(d.FontColor),
                                     ValueAt<int32_t>(Cur.FontColors, j, 0));
        b->SetBtnFaceColor(uint32_t(c));
        b->update();
        Slot<int32_t>(bit ? BackColors : FontColors, j, 0) = c;
        // A reset colour can equal the default whatever its source, so the mark is worked out
        // again from the colour instead of being reset on its own.
        if (!group) {
            const bool isDefault = uint32_t(c) == (bit ? d.BackColor : d.FontColor);
            ColorBox(kDefaultBoxes[bit])->setChecked(isDefault);
            SetBit(Slot<uint8_t>(DefaultStates, j, 0), bit, isDefault);
        }
    }
    // Styles and, for a word group, its search options.
    const uint16_t styles =
        pick(ValueAt<uint16_t>(Temp.SearchStyles, j, 0), d.Style, ValueAt<uint16_t>(Cur.SearchStyles, j, 0));
    bool stylesReset = false;
    for (int i = 0; i < 4; ++i) {
        QCheckBox* c = ColorBox(kStyleBoxes[i]);
        if (!InScope(c)) continue;
        c->setChecked(styles & (1u << i));
        SetBit(Slot<uint16_t>(SearchStyles, j, 0), i, c->isChecked());
        stylesReset = true;
    }
    if (stylesReset && !group) {
        // Indexing directly is possible because stylesReset means that Slot has already made the
        // vector long enough for j. The mask limits the comparison to the four font styles.
        const bool isDefault = (SearchStyles[size_t(j)] & 0x0F) == (d.Style & 0x0F);
        ColorBox(kDefaultBoxes[2])->setChecked(isDefault);
        SetBit(Slot<uint8_t>(DefaultStates, j, 0), 2, isDefault);
    }
    // The default marks of a built-in class: with the colours or styles reset too they follow them;
    // reset alone, a mark brings its default or the user's own colour.
    const bool followed = InScope(FontColorBtn) || InScope(BackColorBtn) || stylesReset;
    if (!group && !followed) {
        // The initial state has no marks, so cvInitial leads FollowDefaultStates to the user's own
        // colours and style, not to the class defaults.
        const uint8_t states = pick(ValueAt<uint8_t>(Temp.DefaultStates, j, 0), uint8_t(0),
                                    ValueAt<uint8_t>(Cur.DefaultStates, j, 0));
        bool marks = false;
        for (int bit = 0; bit < 3; ++bit) {
            QCheckBox* c = ColorBox(kDefaultBoxes[bit]);
            if (!InScope(c)) continue;
            c->setChecked(states & (1u << bit));
            // The mark is stored before FollowDefaultStates is called, since that method takes its
            // decision from DefaultStates.
            SetBit(Slot<uint8_t>(DefaultStates, j, 0), bit, c->isChecked());
            FollowDefaultStates(j, bit);
            marks = true;
        }
        if (marks) {
            SetFontColorStyles(r);
            PreIndex = r;
        }
    }
}

// ---------------------------------------------------------------- colour-set files

std::vector<TColorSetRow> TOptionForm::ColorSetRowsNow() const {
    // Collects the present state in the form WriteColorSetRows needs. Separators are left out, so
    // the place of a row in the result equals its class number. Ticks come from FontCheckList,
    // colours from the working vectors and a group's words from the registry. A missing vector
    // element counts as 0.
    std::vector<TColorSetRow> rows;
    for (int32_t r = 0; r < int32_t(FontCheckList.size()); ++r) {
        const int32_t j = ColorRowClass(r);
        if (j < 0) continue;
        TColorSetRow row;
        row.Checked = FontCheckList[size_t(r)].Checked;
        row.FontColor = ValueAt<int32_t>(FontColors, j, 0);
        row.BackColor = ValueAt<int32_t>(BackColors, j, 0);
        row.SearchStyle = ValueAt<uint16_t>(SearchStyles, j, 0);
        if (r < kColorSeparatorB) {
            row.ChangedFontColor = ValueAt<int32_t>(Cur.ChangedFontColors, j, 0);
            row.ChangedBackColor = ValueAt<int32_t>(Cur.ChangedBackColors, j, 0);
            row.ChangedSearchStyle = ValueAt<uint16_t>(Cur.ChangedSearchStyles, j, 0);
            row.DefaultState = ValueAt<uint8_t>(DefaultStates, j, 0);
        } else {
            row.Name = FontCheckList[size_t(r)].Text;
            const QString key = AccentGroupKey(row.Name);
            // The name is checked before the registry is asked. A group without a key is still
            // saved with its colours, but without words or a count.
            row.HasWords = IsAccentGroupName(row.Name) && plat::Registry::KeyExists(key);
            if (row.HasWords) row.Words = AccentGroupWords(key);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Gives the registry key that holds a group's words while the dialog works on them. An empty name
// gives the key above all groups, which LoadColorSet uses to clear them in one go; code that means
// a single group tests the name with IsAccentGroupName first.
QString TOptionForm::AccentGroupKey(const QString& Name) const {
    return KeyPath(QStringLiteral("FontColorSet\\Temp") + (Name.isEmpty() ? QString() : u'\\' + Name));
}

// Writes the present set to a file. A folder that does not exist ends the call without a message;
// SaveColorsBtnClick tests the folder beforehand to tell the user.
void TOptionForm::SaveColorSetAs(const QString& FileName) {
    ReportErrors("OptionF", "SaveColorSetAs", this, [&] {
        if (!CanSaveFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        if (!QFileInfo(QFileInfo(FileName).absolutePath()).isDir()) return;
        TM_MemIniFile ini(FileName);
        WriteColorSetRows(ini, ColorSetRowsNow());
        ini.UpdateFile();
    });
}

// Replaces the whole set with the one in a file and returns true when that is done. The file is
// parsed and checked completely before the registry, vectors or list are touched, so a refused
// file changes nothing. The returns inside leave just the inner function, and read then stays
// false.
bool TOptionForm::LoadColorSet(const QString& FileName) {
    bool read = false;
    ReportErrors("OptionF", "LoadColorSet", this, [&] {
        if (!CanOpenFile_Msg(FileName, MirezaDatas().DoBeeping, this)) return;
        // A read-only or hidden file is read as it is: its attributes are neither cleared nor restored.
        if (!IsUTF16LE_BOM(FileName, this)) return;
        const TM_MemIniFile ini(FileName);
        std::vector<TColorSetRow> rows;
        const QString refused = ReadColorSetRows(ini, rows);
        if (!refused.isEmpty()) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(FileName) + QStringLiteral("\r\n\r\n") + refused +
                                    QStringLiteral("\r\nこの色分けファイルは読み込むことができません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        // The groups' words, all or none.
        const QString temp = AccentGroupKey(QString());
        plat::Registry::Batch([&] {
            // The old tree goes first, otherwise words of groups that the new set does not contain
            // would remain in the registry.
            if (!temp.isEmpty()) plat::Registry::DeleteTree(temp);
            for (const TColorSetRow& row : rows) {
                // Built-in classes have no name and no words. ReadColorSetRows has already refused
                // groups without a name, so nothing else is skipped here.
                if (row.Name.isEmpty()) continue;
                std::vector<std::pair<QString, plat::RegValue>> values;
                values.reserve(size_t(row.Words.size()));
                for (qsizetype k = 0; k < row.Words.size(); ++k)
                    values.emplace_back(QString::number(k), row.Words[k]);
                if (!temp.isEmpty()) plat::Registry::ReplaceValues(AccentGroupKey(row.Name), values);
            }
        });
        const size_t n = rows.size();
        // Cuts the list back to the built-in rows and separators; the loop below appends the new
        // groups in file order.
        FontCheckList.resize(size_t(kColorListRows));
        // All vectors that share the class number get the same length n, because adding or
        // deleting a group later works at one index in each of them. Cur and F keep their values
        // where they had any; new places get 0, or 1 for the ticks.
        for (auto* v : {&FontColors, &BackColors, &Temp.FontColors, &Temp.BackColors, &Cur.FontColors,
                        &Cur.BackColors, &F.FontColors, &F.BackColors})
            v->resize(n, 0);
        for (auto* v : {&SearchStyles, &Temp.SearchStyles, &Cur.SearchStyles, &F.SearchStyles})
            v->resize(n, 0);
        for (auto* v : {&Temp.FontsChecked, &Cur.FontsChecked, &F.FontsChecked})
            v->resize(n, 1);
        // These vectors hold defaults and user values of built-in classes, so their length does
        // not depend on the number of groups.
        for (auto* v : {&Cur.ChangedFontColors, &Cur.ChangedBackColors})
            v->resize(size_t(kAccentClassCount), 0);
        Cur.ChangedSearchStyles.resize(size_t(kAccentClassCount), 0);
        DefaultStates.resize(size_t(kAccentClassCount), 0);
        Temp.DefaultStates.resize(size_t(kAccentClassCount), 0);
        for (size_t j = 0; j < n; ++j) {
            const TColorSetRow& row = rows[j];
            FontColors[j] = Temp.FontColors[j] = row.FontColor;
            BackColors[j] = Temp.BackColors[j] = row.BackColor;
            SearchStyles[j] = Temp.SearchStyles[j] = row.SearchStyle;
            Temp.FontsChecked[j] = row.Checked ? 1 : 0;
            if (j < size_t(kAccentClassCount)) {
                Cur.ChangedFontColors[j] = row.ChangedFontColor;
                Cur.ChangedBackColors[j] = row.ChangedBackColor;
                Cur.ChangedSearchStyles[j] = row.ChangedSearchStyle;
                DefaultStates[j] = Temp.DefaultStates[j] = row.DefaultState;
                // For a built-in class ClassRow leads back to its list row, for example class 11
                // to row 12. Groups are appended instead: they start at class 29, which becomes
                // row 31, so their order matches the vectors.
                FontCheckList[size_t(ClassRow(int32_t(j)))].Checked = row.Checked;
            } else {
                FontCheckList.push_back({row.Name, row.Checked});
            }
        }
        ShowFontsCheckList();
        // The new set can have fewer groups, so the row shown before is selected again only if it
        // still exists, and otherwise row 0.
        const int32_t r = PreIndex >= 0 && PreIndex < FontsCheckListBox->count() ? PreIndex : 0;
        SelectColorRow(r);
        SetFontColorStyles(r);
        read = true;
    });
    return read;
}

void TOptionForm::SaveColorsBtnClick() {
    ReportErrors("OptionF", "SaveColorsBtnClick", this, [&] {
        QString dir, ext;
        ColorDialogStart(dir, ext);
        const QString chosen = AskSettingsFileSaveName(
            this, GetCaption(QStringLiteral("[色分け]ファイルの保存")), dir, ext,
            [](const QString& E) { return ColorFilters(QStringLiteral("[色わけ]"), E); });
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        // The suffix typed or chosen is cut off and replaced by ext. With ext ".col", "a.txt"
        // becomes "a.col" and "my.set.col" stays "my.set.col", as suffix() takes just the part
        // after the last dot.
        const QString base =
            info.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - info.suffix().size() - 1);
        WriteReg_Dir_Ext(kColorDialog, info.absolutePath(), ext);
        // The folder has already been remembered at this point. That does no harm if it does not
        // exist, because ColorDialogStart falls back to the Option folder in that case.
        if (!QFileInfo(info.absolutePath()).isDir()) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(base + ext) +
                                    QStringLiteral("\r\n\r\nフォルダが存在しないため、保存しませんでした。"),
                                mtInformation, mbOKOnly, mbOK, this);
            return;
        }
        SaveColorSetAs(base + ext);
    });
}

void TOptionForm::LoadColorsBtnClick() {
    ReportErrors("OptionF", "LoadColorsBtnClick", this, [&] {
        QString dir, ext;
        ColorDialogStart(dir, ext);
        QFileDialog dlg(this, GetCaption(QStringLiteral("[色分け]ファイルの読み込み")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(ColorFilters(QStringLiteral("[色分け]"), ext));
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // QFileInfo gives the suffix without its dot, so the dot is put back before it is
        // remembered. A file without a suffix leaves the earlier extension in place.
        WriteReg_Dir_Ext(kColorDialog, info.absolutePath(),
                         info.suffix().isEmpty() ? ext : QStringLiteral(".") + info.suffix());
        QString target;
        FileName_CheckLink(chosen, target);
        // The chosen file may be a link; an empty target means the file itself is to be read.
        const QString file = target.isEmpty() ? chosen : target;
        // LoadColorSet tests this again, but testing it here keeps a refused file from causing the
        // backup that LoadColorSetKeepingFirst writes before it loads.
        if (!IsUTF16LE_BOM(file, this)) return;
        LoadColorSetKeepingFirst(file);
    });
}

void TOptionForm::LoadColorSetKeepingFirst(const QString& FileName) {
    // The set as it was before the first read of this showing comes back on Cancel.
    if (!ExistsColorSetTempFile) {
        // The backup has to come before the load, since it is made from the vectors and registry
        // words that LoadColorSet replaces. The flag keeps later loads from writing over it with a
        // set that was itself loaded.
        SaveColorSetAs(GetAppDataDir() + u'/' + DataFolderNames::ColorSetTemp);
        ExistsColorSetTempFile = true;
    }
    LoadColorSet(FileName);
}

// ---------------------------------------------------------------- groups

void TOptionForm::DeleteAccentWordsGroup(int32_t Row) {
    // Removes a group's words, its values and its list entry; Row is the list row, and anything
    // that is not a group is ignored. The visible list is left to the caller. The name has to be
    // read first, as the registry key is built from it.
    ReportErrors("OptionF", "DeleteAccentWordsGroup", this, [&] {
        if (Row <= kColorSeparatorB || size_t(Row) >= FontCheckList.size()) return;
        const QString name = FontCheckList[size_t(Row)].Text;
        const QString key = AccentGroupKey(name);
        if (IsAccentGroupName(name) && plat::Registry::KeyExists(key)) plat::Registry::DeleteTree(key);
        // Class number of the group, with the two separators taken out: row 32 has its values at
        // index 30.
        const size_t j = size_t(Row - 2);
        // A vector may be shorter than the list, in which case there is nothing to remove. Leaving
        // out one that does reach this index would shift the values of the groups behind by one
        // against their names.
        auto drop = [j](auto& V) {
            if (j < V.size()) V.erase(V.begin() + std::ptrdiff_t(j));
        };
        for (auto* v : {&FontColors, &BackColors, &Temp.FontColors, &Temp.BackColors, &Cur.FontColors,
                        &Cur.BackColors, &F.FontColors, &F.BackColors})
            drop(*v);
        for (auto* v : {&SearchStyles, &Temp.SearchStyles, &Cur.SearchStyles, &F.SearchStyles})
            drop(*v);
        for (auto* v : {&Temp.FontsChecked, &Cur.FontsChecked, &F.FontsChecked})
            drop(*v);
        FontCheckList.erase(FontCheckList.begin() + Row);
    });
}

void TOptionForm::AccentWordsDeleteBtnClick() {
    ReportErrors("OptionF", "AccentWordsDeleteBtnClick", this, [&] {
        const int32_t r = GetFontsListIndex();
        if (r <= kColorSeparatorB) return;
        if (MessageDlgCenterPos(QStringLiteral("削除しますか？"), mtConfirmation, mbYesNo, mbYes,
                                FontsCheckListBox) != mrYes)
            return;
        DeleteAccentWordsGroup(r);
        ShowFontsCheckList();
        // The group that moved up into the freed row is selected, or the last row if there is
        // none. After deleting the only group at row 31, 31 rows are left: min(31, 30) gives 30,
        // which is the separator, so row 29 is taken.
        int32_t next = std::min(r, FontsCheckListBox->count() - 1);
        if (next == kColorSeparatorB) next = kColorSeparatorB - 1;
        SelectColorRow(next);
        SetFontColorStyles(next);
        PreIndex = next;
    });
}

// Runs the word form for a new group or for the selected one. The form is reset first and then
// filled when editing, so the reset cannot wipe the loaded words. The form's AccentWordResult
// decides whether anything is stored, and it is read before the form is released.
void TOptionForm::ShowAccentWordForm(bool DoAdd) {
    ReportErrors("OptionF", "ShowAccentWordForm", this, [&] {
        auto* form = new TAccentWordForm(this, this);
        form->Adding = DoAdd;
        form->ResetData();
        if (!DoAdd) ReadAccentWordsFromRegis(form);
        form->FormShow();
        form->exec();
        form->FormClose();
        update();
        if (form->AccentWordResult) AddAccentWordsGroup(form, DoAdd);
        FormRelease(form);
    });
}

// Fills the word form for editing. Colours, styles, options and kind are taken from the page's
// controls, which have to show the selected row already; the words come from the registry. Without
// a usable name or key the form keeps the state ResetData gave it.
void TOptionForm::ReadAccentWordsFromRegis(TAccentWordForm* Form) {
    ReportErrors("OptionF", "ReadAccentWordsFromRegis", this, [&] {
        const int32_t r = GetFontsListIndex();
        if (r < 0) {
            DoBeep();
            return;
        }
        const QString name = r < int32_t(FontCheckList.size()) ? FontCheckList[size_t(r)].Text : QString();
        const QString key = AccentGroupKey(name);
        if (!IsAccentGroupName(name) || !plat::Registry::KeyExists(key)) return;
        Form->SetFontColorBtn->SetBtnFaceColor(FontColorBtn->BtnFaceColor());
        Form->SetBackColorBtn->SetBtnFaceColor(BackColorBtn->BtnFaceColor());
        for (int i = 0; i < 4; ++i) {
            Form->StyleCheck[i]->setChecked(ColorBox(kStyleBoxes[i])->isChecked());
            Form->OptionCheck[i]->setChecked(ColorBox(kOptionBoxes[i])->isChecked());
        }
        Form->AccentGroupEdit->setText(name);
        const char* const kinds[4] = {"WordRadioBtn", "LineRadioBtn", "ShortRangeRadioBtn", "RangeRadioBtn"};
        int kind = 0;
        for (int i = 0; i < 4; ++i)
            if (auto* rb = findChild<QRadioButton*>(QString::fromLatin1(kinds[i])); rb && rb->isChecked())
                kind = i;
        Form->SetKind(kind);
        const QStringList words = AccentGroupWords(key);
        // Only a word group has a list of words. The other kinds hold a single text in the edit
        // field, and value(0) gives an empty text when none is stored.
        if (kind == 0) {
            Form->AccentWordListBox->addItems(words);
            if (!words.isEmpty()) {
                Form->AccentWordListBox->setCurrentRow(0);
                Form->AccentWordEdit->setText(words.first());
            }
        } else {
            Form->AccentWordEdit->setText(words.value(0));
        }
    });
}

// Stores the result of the word form: the words in the registry, the rest in the vectors. When
// adding, the group is inserted into each parallel vector, Cur and F included, so that the indexes
// stay equal. When editing, it keeps its row even under a new name, and only the working vectors
// and Temp take the new values.
void TOptionForm::AddAccentWordsGroup(TAccentWordForm* Form, bool DoAdd) {
    ReportErrors("OptionF", "AddAccentWordsGroup", this, [&] {
        // 1.
        const int32_t selected = GetFontsListIndex();
        if (!DoAdd) {
            if (selected <= kColorSeparatorB) {
                DoBeep();
                return;
            }
            const QString old = FontCheckList[size_t(selected)].Text;
            // The old key goes before the new one is written, so a renamed group leaves no words
            // behind under its former name.
            if (IsAccentGroupName(old) && plat::Registry::KeyExists(AccentGroupKey(old)))
                plat::Registry::DeleteTree(AccentGroupKey(old));
        }
        // 2.
        const QString name = Form->AccentGroupEdit->text();
        const int kind = Form->Kind();
        const QStringList words = kind == 0 ? Form->Words() : QStringList{Form->AccentWordEdit->text()};
        std::vector<std::pair<QString, plat::RegValue>> values;
        for (qsizetype k = 0; k < words.size(); ++k)
            values.emplace_back(QString::number(k), words[k]);
        plat::Registry::ReplaceValues(AccentGroupKey(name), values);
        // 3.
        uint16_t set = 0;
        for (int i = 0; i < 4; ++i) {
            if (Form->StyleCheck[i]->isChecked()) set |= uint16_t(1u << i);
            if (Form->OptionCheck[i]->isChecked()) set |= uint16_t(1u << kOptionBits[i]);
        }
        // Kind 1 sets bit 11, kind 2 bit 12 and kind 3 bit 13, matching the constants
        // SetFontColorStyles tests; kind 0, words, has no bit. A bold line group thus gets 1 +
        // 2048 = 2049.
        if (kind > 0) set |= uint16_t(1u << (10 + kind));
        const int32_t font = int32_t(Form->SetFontColorBtn->BtnFaceColor());
        const int32_t back = int32_t(Form->SetBackColorBtn->BtnFaceColor());
        // 4.
        int32_t r = selected;
        if (DoAdd) {
            QStringList names;
            for (size_t k = size_t(kColorListRows); k < FontCheckList.size(); ++k)
                names << FontCheckList[k].Text;
            // GetSortOrder gives the place among the group names, and the offset skips the
            // built-in rows and separators. Place 2 becomes row 33, whose values go to index 31. A
            // new group starts without a tick.
            r = kColorListRows + GetSortOrder(names, name, 0);
            FontCheckList.insert(FontCheckList.begin() + r, {name, false});
            const size_t j = size_t(r - 2);
            auto place = [j](auto& V, auto Value) {
                using T = typename std::decay_t<decltype(V)>::value_type;
                // Inserting past the end of a vector is not allowed, so a shorter one is first
                // filled up to the place with zero values.
                if (V.size() < j) V.resize(j, T{});
                V.insert(V.begin() + std::ptrdiff_t(j), T(Value));
            };
            for (auto* v : {&FontColors, &Temp.FontColors, &Cur.FontColors, &F.FontColors})
                place(*v, font);
            for (auto* v : {&BackColors, &Temp.BackColors, &Cur.BackColors, &F.BackColors})
                place(*v, back);
            for (auto* v : {&SearchStyles, &Temp.SearchStyles, &Cur.SearchStyles, &F.SearchStyles})
                place(*v, set);
            for (auto* v : {&Temp.FontsChecked, &Cur.FontsChecked, &F.FontsChecked})
                place(*v, 0);
        } else {
            FontCheckList[size_t(r)].Text = name;
        }
        // 5.
        const int32_t j = r - 2;
        // For an added group this repeats the values just inserted; for an edited one it is the
        // step that stores them.
        Slot<int32_t>(FontColors, j, 0) = Slot<int32_t>(Temp.FontColors, j, 0) = font;
        Slot<int32_t>(BackColors, j, 0) = Slot<int32_t>(Temp.BackColors, j, 0) = back;
        Slot<uint16_t>(SearchStyles, j, 0) = Slot<uint16_t>(Temp.SearchStyles, j, 0) = set;
        // 6.
        ShowFontsCheckList();
        // The row is selected silently, so the controls and PreIndex are set by hand. They need
        // the name and values stored above, which is why this comes last.
        SelectColorRow(r);
        SetFontColorStyles(r);
        PreIndex = r;
    });
}
