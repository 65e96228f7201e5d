/*
 * Saves the state of the search dialog's pages to an option file and puts it back, driven by one
 * table of keys instead of code for single controls. A write or a read looks up the controls
 * through TControls, walks the table in order, asks Participating for the control that takes part
 * at that moment, and passes it to WriteKey or ReadKey, which act by the key's kind. TSroWriter
 * and TSroReader stand between these two and the ini object, and a reset runs ReadKey without a
 * reader, which yields the defaults. The control lookup stays on the form as a property and is
 * shared by later runs. Order matters: the section is erased before the writer appends to it, and
 * a visibility key comes before the keys that depend on it. The last functions build and test
 * option file names and decode the file's text.
 */
#include "search/SearchReplaceOption.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "foundation/M_FileUtils.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"

namespace {

using K = TSroKeyKind;

// The memo of extensions keeps its lines under this name and an index.
constexpr const char* kMemoLines = "DoNotSearchFileExtMemo_Lines";
// The check list keeps its ten items under this name, "_" and an index.
constexpr int kCheckListItems = 10;
// A line count above this is a damaged file.
constexpr int32_t kMaxMemoLines = 100000;

QString Section() { return QString::fromLatin1(kSearchReplaceOptionSection); }

// The named controls of a form, found in one walk of its children. The form keeps the names of the
// option keys' controls between runs; a control that has gone since brings a new walk.
using TControlNames = QHash<QString, QPointer<QWidget>>;
// Name of the dynamic property that carries the lookup table, so the table lives and dies with its
// form.
constexpr const char* kControlNames = "SroControlNames";

// Short-lived view of the table: made at the start of a write, read or reset, it holds its own
// copy of the hash. The QPointers turn null by themselves when a widget is destroyed, which is how
// a stale table is recognised.
class TControls {
  public:
    // Takes the kept table if it is whole, otherwise walks the form and keeps the result. A name
    // without a widget is simply not recorded, so the pages should be built before the first run:
    // a control added later is not noticed while the recorded ones live.
    explicit TControls(QWidget* Form) {
        const QVariant kept = Form->property(kControlNames);
        if (kept.isValid()) {
            byName_ = kept.value<TControlNames>();
            bool whole = true;
            // One dead pointer discards the whole table, because a new widget may have been made
            // under the same name and only a walk can find it.
            for (auto it = byName_.cbegin(); it != byName_.cend() && whole; ++it) whole = !it.value().isNull();
            if (whole) return;
            byName_.clear();
        }
        // Names worth keeping: the seven pages and the controls and groups of the key table.
        // sroAll is left out of the list because it has no page name.
        QSet<QString> wanted;
        for (const TSearchReplaceOption page :
             {sroBase, sroOpt1, sroOpt2, sroFSL, sroFileReplace, sroFileOpt1, sroFileOpt2})
            wanted.insert(QString::fromLatin1(SearchReplaceOptionPageName(page)));
        for (const TSroKey& k : SearchReplaceOptionKeys()) {
            if (k.Control) wanted.insert(QString::fromLatin1(k.Control));
            if (k.Group) wanted.insert(QString::fromLatin1(k.Group));
        }
        // The walk covers all descendants, not just direct children, since the controls sit inside
        // pages and groups. If two widgets share a name, the first one met is kept.
        for (QWidget* w : Form->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (wanted.contains(name) && !byName_.contains(name)) byName_.insert(name, w);
        }
        Form->setProperty(kControlNames, QVariant::fromValue(byName_));
    }
    // Null both for a null name and for a name that was not found, so callers can pass the
    // optional Group of a key without a test of their own.
    QWidget* Find(const char* Name) const { return Name ? byName_.value(QLatin1String(Name)).data() : nullptr; }

  private:
    TControlNames byName_;
};

// The buttons of a radio group in the order they were made.
QList<QAbstractButton*> GroupButtons(QWidget* Group) {
    // Direct children only: a button nested in a further container would shift the positions, and
    // the position is the number stored in the file.
    return Group->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
}

// Drops one final empty line, so text that ends in a line break does not count an extra line:
// "a\nb\n" gives a and b, while "a\n\n" gives a and one empty line.
QStringList MemoLinesOf(QWidget* W) {
    QString text;
    if (auto* p = qobject_cast<QPlainTextEdit*>(W)) text = p->toPlainText();
    else if (auto* t = qobject_cast<QTextEdit*>(W)) text = t->toPlainText();
    // Splitting an empty text would give one empty line, and the memo would be written with a
    // count of 1 instead of 0.
    if (text.isEmpty()) return {};
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// A memo that already holds exactly these lines is left as it is: laying its text out again is
// the dearest part of reading an option file.
void SetMemoLines(QWidget* W, const QStringList& Lines) {
    // Joined the same way as the widget returns its plain text, so the comparison below is exact;
    // a final line break in the widget counts as a difference.
    const QString text = Lines.join(u'\n');
    if (auto* p = qobject_cast<QPlainTextEdit*>(W)) {
        if (p->toPlainText() != text) p->setPlainText(text);
    } else if (auto* t = qobject_cast<QTextEdit*>(W)) {
        if (t->toPlainText() != text) t->setPlainText(text);
    }
}

// Covers the two kinds of text control; another widget reads as an empty text.
QString TextOf(QWidget* W) {
    if (auto* c = qobject_cast<QComboBox*>(W)) return c->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(W)) return e->text();
    return {};
}

void SetText(QWidget* W, const QString& Text) {
    if (auto* c = qobject_cast<QComboBox*>(W)) {
        // An editable box takes any text. A fixed list can only select an entry it has; for an
        // unknown text findText gives -1, which leaves the box with nothing selected.
        if (c->isEditable()) c->setEditText(Text);
        else c->setCurrentIndex(c->findText(Text));
    } else if (auto* e = qobject_cast<QLineEdit*>(W)) {
        e->setText(Text);
    }
}

// The item index the control shows; -1 when none.
int32_t IndexOf(QWidget* W) {
    if (auto* c = qobject_cast<QComboBox*>(W)) return c->currentIndex();
    const QList<QAbstractButton*> buttons = GroupButtons(W);
    // Buttons count from 0, so with the third one checked the answer is 2.
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    return -1;
}

// Number of choices the control offers; ReadKey accepts a stored index only below it.
int32_t IndexCount(QWidget* W) {
    if (auto* c = qobject_cast<QComboBox*>(W)) return c->count();
    return int32_t(GroupButtons(W).size());
}

void SetIndex(QWidget* W, int32_t Index) {
    if (auto* c = qobject_cast<QComboBox*>(W)) {
        c->setCurrentIndex(Index);
        return;
    }
    const QList<QAbstractButton*> buttons = GroupButtons(W);
    // An index outside the group leaves the checked button as it is, whereas a combo box given -1
    // above loses its selection.
    if (Index >= 0 && Index < buttons.size()) buttons[Index]->setChecked(true);
}

void SetChecked(QWidget* W, bool V) {
    // Qt refuses to uncheck the checked button of an exclusive group. When radio keys are read one
    // after another, the "0" of the old choice therefore has no effect, and the change comes with
    // the "1" of the new one, which unchecks the old.
    if (auto* b = qobject_cast<QAbstractButton*>(W)) b->setChecked(V);
}

bool IsChecked(QWidget* W) {
    auto* b = qobject_cast<QAbstractButton*>(W);
    return b && b->isChecked();
}

// Null unless the list has exactly ten items, so callers can use item(0) to item(9) without a null
// test. A list of another length is neither written nor read.
QListWidget* TenItemList(QWidget* W) {
    auto* l = qobject_cast<QListWidget*>(W);
    return l && l->count() == kCheckListItems ? l : nullptr;
}

// The key in the table already ends in "_", so item 3 is kept under
// "NoSearchCharCodeCheckListBox_3".
QString CheckListKey(const TSroKey& k, int I) {
    return QString::fromLatin1(k.Key) + QString::number(I);
}

// Whether the key takes part: its control exists, its page shows and is selected, its group (when
// the dialog has it) shows, and the control shows where the key asks for it.
QWidget* Participating(const TControls& Controls, const TSroShownFunc& Shown, TSearchReplaceOptionSet Options,
                       const TSroKey& k) {
    if (!Options.Contains(sroAll) && !Options.Contains(k.Page)) return nullptr;
    QWidget* page = Controls.Find(SearchReplaceOptionPageName(k.Page));
    // A page that is missing or does not show drops its keys, even when sroAll is selected.
    if (!page || !Shown(page)) return nullptr;
    QWidget* control = Controls.Find(k.Control);
    if (!control) return nullptr;
    // A group named in the table but absent from the form does not hold the key back; only a group
    // that exists and is hidden does.
    if (QWidget* group = Controls.Find(k.Group); group && !Shown(group)) return nullptr;
    // Asked anew for each key, so a Visible key handled earlier in the same run can already have
    // changed the answer.
    if (k.OnlyWhileVisible && !Shown(control)) return nullptr;
    return control;
}

// The section's names as they are written: each name is added after the last one without a
// search, as the section was erased before; a name written twice in one run (case ignored) is set
// again where it stands, as the ini class does.
class TSroWriter {
  public:
    // Keeps a reference to the ini object, which must outlive the writer. The section must be
    // empty at this point, because Write appends without looking for names that are already there.
    explicit TSroWriter(TM_MemIniFile& Ini) : ini_(Ini), section_(Section()) {}
    void Write(const QString& Key, const QString& Value) {
        // Names are compared case-folded: "Abc" followed by "ABC" goes to WriteString, which finds
        // the entry and replaces its value, instead of appending a second line.
        if (written_.contains(Key.toCaseFolded())) {
            ini_.WriteString(section_, Key, Value);
            return;
        }
        written_.insert(Key.toCaseFolded());
        ini_.AppendString(section_, Key, Value);
    }
    void WriteBool(const QString& Key, bool V) { Write(Key, V ? QStringLiteral("1") : QStringLiteral("0")); }
    void WriteNumber(const QString& Key, qlonglong V) { Write(Key, QString::number(V)); }
    // The braces mark where a text begins and ends. ReadStringEx takes off one pair, so a text
    // that has braces of its own survives: {a} is stored as {{a}} and comes back as {a}.
    void WriteStringEx(const QString& Key, const QString& V) { Write(Key, u'{' + V + u'}'); }

  private:
    TM_MemIniFile& ini_;
    const QString section_;
    QSet<QString> written_;
};

// Counterpart of ReadKey: a change to how a kind is written here needs the matching change there.
// A control of an unexpected class writes nothing for Count and CheckList, and an unchecked or
// empty value for Bool and Text.
void WriteKey(TSroWriter& Ini, const TSroKey& k, QWidget* W) {
    const QString key = QString::fromLatin1(k.Key);
    switch (k.Kind) {
    case K::Bool: Ini.WriteBool(key, IsChecked(W)); break;
    case K::Text: Ini.WriteStringEx(key, TextOf(W)); break;
    // With nothing selected this writes -1, which ReadKey later treats as out of range and
    // replaces by the default.
    case K::Index: Ini.WriteNumber(key, IndexOf(W)); break;
    case K::Count:
        if (auto* spin = qobject_cast<TIncDec*>(W)) Ini.WriteNumber(key, spin->Count());
        break;
    // isHidden tells whether the control itself was hidden; isVisible would also be false whenever
    // a parent is not on screen.
    case K::Visible: Ini.WriteBool(key, !W->isHidden()); break;
    case K::MemoLines: {
        // The count includes empty lines, but only the others get a key, under their own index.
        // The lines exe, empty, dll give a count of 3 and keys ending in Lines0 and Lines2; the
        // reader skips the gap and returns exe and dll.
        const QStringList lines = MemoLinesOf(W);
        Ini.WriteNumber(key, int32_t(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            if (!lines[i].isEmpty()) Ini.WriteStringEx(QString::fromLatin1(kMemoLines) + QString::number(i), lines[i]);
        break;
    }
    case K::CheckList:
        if (QListWidget* l = TenItemList(W))
            for (int i = 0; i < kCheckListItems; ++i)
                Ini.WriteBool(CheckListKey(k, i), l->item(i)->checkState() == Qt::Checked);
        break;
    }
}

// The section's values looked up by name in one table made from one walk of the section; the
// first of a name written twice wins, as in the ini class. A number other than plain decimal
// digits is read by the ini class itself.
class TSroReader {
  public:
    // Reads the section once, so a lookup costs one hash access instead of a search through the
    // section. Changes made to the ini object afterwards are not seen by Find.
    explicit TSroReader(const TM_MemIniFile& Ini) : ini_(Ini), section_(Section()) {
        for (const QString& line : Ini.ReadSectionValues(section_)) {
            // Split at the first equals sign only, so a value may contain further ones:
            // "SearchWord={a=b}" gives the value {a=b}.
            const qsizetype eq = line.indexOf(u'=');
            const QString name = line.left(eq).toCaseFolded();
            if (!values_.contains(name)) values_.insert(name, line.mid(eq + 1));
        }
    }
    // The pointer leads into the table, which does not change after the constructor, so it stays
    // valid as long as the reader does. Null means the key is missing, which differs from an empty
    // value.
    const QString* Find(const QString& Key) const {
        const auto it = values_.constFind(Key.toCaseFolded());
        return it == values_.cend() ? nullptr : &it.value();
    }
    QString ReadString(const QString& Key, const QString& Default) const {
        const QString* v = Find(Key);
        return v ? *v : Default;
    }
    int32_t ReadInteger(const QString& Key, int32_t Default) const {
        const QString* v = Find(Key);
        if (!v) return Default;
        const qsizetype sign = v->startsWith(u'-') ? 1 : 0;
        // At most nine digits after an optional minus, because 999999999 still fits into 32 bits
        // and ten digits might not. An empty value, a lone "-" or a longer number goes to the ini
        // class.
        bool plain = v->size() > sign && v->size() <= sign + 9;
        for (qsizetype i = sign; plain && i < v->size(); ++i) plain = v->at(i) >= u'0' && v->at(i) <= u'9';
        return plain ? v->toInt() : ini_.ReadInteger(section_, Key, Default);
    }
    // Not only "1" counts as true: any number other than 0 does.
    bool ReadBool(const QString& Key, bool Default) const { return ReadInteger(Key, Default ? 1 : 0) != 0; }
    void ReadStringEx(const QString& Key, const QString& Default, QString& Value) const {
        const QString* v = Find(Key);
        // The default is put in braces first, so that a default and a stored text lose one pair in
        // the same way below.
        const QString s = v ? *v : u'{' + Default + u'}';
        // The size test keeps a single brace from being taken for a pair. A text without braces is
        // used as it stands.
        if (s.size() >= 2 && s.startsWith(u'{') && s.endsWith(u'}')) Value = s.mid(1, s.size() - 2);
        else Value = s;
    }

  private:
    const TM_MemIniFile& ini_;
    const QString section_;
    QHash<QString, QString> values_;
};

// Sets W from the key (Ini null: the default).
void ReadKey(const TSroReader* Ini, const TSroKey& k, QWidget* W) {
    // The defaults hold characters such as "■", so they are decoded as UTF-8, while the key names
    // are plain Latin-1.
    const QString key = QString::fromLatin1(k.Key), def = QString::fromUtf8(k.Default);
    const bool defBool = def == QStringLiteral("1");
    switch (k.Kind) {
    case K::Bool: SetChecked(W, Ini ? Ini->ReadBool(key, defBool) : defBool); break;
    case K::Visible: W->setVisible(Ini ? Ini->ReadBool(key, defBool) : defBool); break;
    case K::Text: {
        // Without a reader the default goes straight to the control; with one, ReadStringEx
        // replaces v in either case.
        QString v = def;
        if (Ini) Ini->ReadStringEx(key, def, v);
        SetText(W, v);
        break;
    }
    case K::Index: {
        const int32_t d = def.toInt();
        int32_t v = Ini ? Ini->ReadInteger(key, d) : d;
        // Checked against the choices the control has now. For SizeUnitComboBox, whose default is
        // 2, a stored -1 or an index past the last item selects item 2.
        if (v < 0 || v >= IndexCount(W)) v = d;
        SetIndex(W, v);
        break;
    }
    case K::Count: {
        auto* spin = qobject_cast<TIncDec*>(W);
        if (!spin) break;
        const int64_t d = def.toLongLong();
        int64_t v = d;
        if (Ini) {
            bool ok = false;
            // A missing key reads as an empty string, fails the conversion and leaves the default.
            // Parsing in 64 bits lets a large number be compared with the limits without being cut
            // off first.
            const int64_t r = Ini->ReadString(key, QString()).trimmed().toLongLong(&ok);
            // A number beyond the control's limits is dropped in favour of the default, not moved
            // to the nearest limit.
            if (ok && r >= spin->Min() && r <= spin->Max()) v = r;
        }
        spin->SetCount(v);
        break;
    }
    case K::MemoLines: {
        if (!Ini) {
            // The reset takes the built-in list; the empty default in the key table plays no part
            // for this kind.
            SetMemoLines(W, BuiltInDoNotSearchFileExts());
            break;
        }
        // Stands in for a count that is missing, negative or above the limit. It only decides how
        // many indexes are tried; the text itself comes from the file's keys.
        const int32_t present = int32_t(MemoLinesOf(W).size());
        int32_t count = Ini->ReadInteger(key, present);
        if (count < 0 || count > kMaxMemoLines) count = present;
        QStringList lines;
        for (int32_t i = 0; i < count; ++i) {
            QString v;
            // An absent index gives an empty text and is skipped, so gaps in the numbering close
            // up and the memo receives no empty lines.
            Ini->ReadStringEx(QString::fromLatin1(kMemoLines) + QString::number(i), QString(), v);
            if (!v.isEmpty()) lines << v;
        }
        SetMemoLines(W, lines);
        break;
    }
    case K::CheckList:
        // Without a reader, or where an item's key is missing, the item becomes unchecked.
        if (QListWidget* l = TenItemList(W))
            for (int i = 0; i < kCheckListItems; ++i)
                l->item(i)->setCheckState(Ini && Ini->ReadBool(CheckListKey(k, i), false) ? Qt::Checked
                                                                                              : Qt::Unchecked);
        break;
    }
}

// Tests the folder that would hold the file, not the file itself; a relative name is resolved
// against the current directory.
bool FolderExists(const QString& FileName) {
    return QFileInfo(QFileInfo(FileName).absolutePath()).isDir();
}

}  // namespace

// Built once, on the first call. The key strings are the file format: after a rename, older files
// fall back to the default for that key. Key and control may differ, as with "Skip_CR_Check" held
// by "CR_Check". A Visible row must stay ahead of the rows of the same control that are marked
// OnlyWhileVisible, as with StopFileSizeEdit, because reading goes from top to bottom.
const std::vector<TSroKey>& SearchReplaceOptionKeys() {
    static const std::vector<TSroKey> keys = {
        // 基本
        {sroBase, "SearchWordGroup", "SearchWord", K::Text, "SearchComboBox", false, ""},
        {sroBase, "SearchWordGroup", "SearchFileCheck", K::Bool, "SearchFileCheck", false, "0"},
        {sroBase, "ReplaceWordGroup", "ReplaceWord", K::Text, "ReplaceComboBox", false, ""},
        {sroBase, "ReplaceWordGroup", "ReplaceFileCheck", K::Bool, "ReplaceFileCheck", false, "0"},
        {sroBase, "SearchOptionGroup", "CharacterCheck", K::Bool, "CharacterCheck", false, "0"},
        {sroBase, "SearchOptionGroup", "EnglishCheck", K::Bool, "EnglishCheck", false, "0"},
        {sroBase, "SearchOptionGroup", "WordCheck", K::Bool, "WordCheck", false, "0"},
        {sroBase, "SearchOptionGroup", "Regular_ExpressionCheck", K::Bool, "Regular_ExpressionCheck", false, "0"},
        {sroBase, "SearchOptionGroup", "Replace_SearchCodeCheck", K::Bool, "Replace_SearchCodeCheck", false, "0"},
        {sroBase, "SearchOptionGroup", "CanDrawSearchedWordCheck", K::Bool, "CanDrawSearchedWordCheck", false, "0"},
        {sroBase, "ReplaceOptionGroup", "ReplaceRegExpCheck", K::Bool, "ReplaceRegExpCheck", false, "0"},
        {sroBase, "ReplaceOptionGroup", "Replace_ReplaceCodeCheck", K::Bool, "Replace_ReplaceCodeCheck", false, "0"},
        {sroBase, "ReplaceOptionGroup", "ReplaceConfirmCheck", K::Bool, "ReplaceConfirmCheck", true, "0"},
        {sroBase, "ReplaceOptionGroup", "ReplaceAllCheck", K::Bool, "ReplaceAllCheck", true, "0"},
        {sroBase, "ReplaceOptionGroup", "ReplaceUndoableCheck", K::Bool, "ReplaceUndoableCheck", true, "0"},
        {sroBase, "SearchPosGroup", "StartCursorRadio", K::Bool, "StartCursorRadio", false, "1"},
        {sroBase, "SearchPosGroup", "StartTopRadio", K::Bool, "StartTopRadio", false, "0"},
        {sroBase, "SearchPosGroup", "StartBottomRadio", K::Bool, "StartBottomRadio", false, "0"},
        {sroBase, "SearchDirGroup", "BackwardRadio", K::Bool, "BackwardRadio", false, "0"},
        {sroBase, "SearchDirGroup", "ForwardRadio", K::Bool, "ForwardRadio", false, "1"},
        {sroBase, "SearchObjectGroup", "SearchObjectComboBox", K::Index, "SearchObjectComboBox", false, "0"},
        {sroBase, nullptr, "DiskSearchAllCheck", K::Bool, "DiskSearchAllCheck", true, "1"},
        {sroBase, "FileNameGroup", "SearchFileMask", K::Text, "FileComboBox", false, "*.*"},
        // オプション1
        {sroOpt1, nullptr, "SearchWordDirComboBox", K::Text, "SearchWordDirComboBox", false, ""},
        {sroOpt1, nullptr, "DefinedAnalysisCharCount", K::Count, "DefinedAnalysisCharCountIncDec", false, "10000"},
        {sroOpt1, nullptr, "roNoneCheck", K::Bool, "roNoneCheck", false, "0"},
        {sroOpt1, nullptr, "roIgnoreCaseCheck", K::Bool, "roIgnoreCaseCheck", false, "0"},
        {sroOpt1, nullptr, "roMultiLineCheck", K::Bool, "roMultiLineCheck", false, "0"},
        {sroOpt1, nullptr, "roExplicitCaptureCheck", K::Bool, "roExplicitCaptureCheck", false, "0"},
        {sroOpt1, nullptr, "roCompiledCheck", K::Bool, "roCompiledCheck", false, "0"},
        {sroOpt1, nullptr, "roSingleLineCheck", K::Bool, "roSingleLineCheck", false, "0"},
        {sroOpt1, nullptr, "roIgnorePatternSpaceCheck", K::Bool, "roIgnorePatternSpaceCheck", false, "0"},
        {sroOpt1, "SearchWordDeleteGroup", "SWD_CRLF_Check", K::Bool, "SWD_CRLF_Check", false, "0"},
        {sroOpt1, "SearchWordDeleteGroup", "SWD_CR_Check", K::Bool, "SWD_CR_Check", false, "0"},
        {sroOpt1, "SearchWordDeleteGroup", "SWD_LF_Check", K::Bool, "SWD_LF_Check", false, "0"},
        {sroOpt1, "ReplaceWordDeleteGroup", "RWD_CRLF_Check", K::Bool, "RWD_CRLF_Check", false, "0"},
        {sroOpt1, "ReplaceWordDeleteGroup", "RWD_CR_Check", K::Bool, "RWD_CR_Check", false, "0"},
        {sroOpt1, "ReplaceWordDeleteGroup", "RWD_LF_Check", K::Bool, "RWD_LF_Check", false, "0"},
        // オプション2
        {sroOpt2, "SkipGroup", "Skip_CRLF_Check", K::Bool, "CRLF_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_CRLF_Multi_Check", K::Bool, "CRLF_Multi_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_CR_Check", K::Bool, "CR_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_CR_Multi_Check", K::Bool, "CR_Multi_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_LF_Check", K::Bool, "LF_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_LF_Multi_Check", K::Bool, "LF_Multi_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_Space_Check", K::Bool, "Space_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_Space2_Check", K::Bool, "Space2_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_Tab_Check", K::Bool, "Tab_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_C0_Check", K::Bool, "C0_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_C1_Check", K::Bool, "C1_Check", false, "0"},
        {sroOpt2, "SkipGroup", "Skip_Hyphen_Check", K::Bool, "Hyphen_Check", false, "0"},
        {sroOpt2, "SkipGroup", "MultiLineOnly_Check", K::Bool, "MultiLineOnly_Check", false, "0"},
        {sroOpt2, "SkipGroup", "SkipCharsUsable_Check", K::Bool, "SkipCharsUsable_Check", false, "0"},
        {sroOpt2, "SkipGroup", "SkipCharsComboBox", K::Text, "SkipCharsComboBox", false, ""},
        {sroOpt2, "SkipGroup", "DoSkipCheck", K::Bool, "DoSkipCheck", false, "0"},
        // ファイル検索
        {sroFSL, "FSLDirGroup", "FSLDirComboBox", K::Text, "FSLDirComboBox", false, ""},
        {sroFSL, "CharCodeGroup", "CharCodeComboBox_ItemIndex", K::Index, "CharCodeComboBox", false, "1"},
        {sroFSL, "FSL_ReplaceListShowTypeGroup", "FSL_ReplaceListShowTypeGroup", K::Index,
         "FSL_ReplaceListShowTypeGroup", false, "2"},
        {sroFSL, "LEC_SubstituteGroup", "CRLF_SubStrComboBox", K::Text, "CRLF_SubStrComboBox", false, "■"},
        {sroFSL, "LEC_SubstituteGroup", "CR_SubStrComboBox", K::Text, "CR_SubStrComboBox", false, "▲"},
        {sroFSL, "LEC_SubstituteGroup", "LF_SubStrComboBox", K::Text, "LF_SubStrComboBox", false, "▼"},
        // ファイル置換
        {sroFileReplace, "FileReplaceBackupOption_Group", "FRBO_MakeBackupFileCheck", K::Bool,
         "FRBO_MakeBackupFileCheck", false, "1"},
        {sroFileReplace, "FRBO_FolderGroup", "FRBO_FolderChangeCheck", K::Bool, "FRBO_FolderChangeCheck", false, "0"},
        {sroFileReplace, "FRBO_FolderGroup", "FRBO_ChangeFolderComboBox", K::Text, "FRBO_ChangeFolderComboBox", false,
         ""},
        {sroFileReplace, "FRBO_FileGroup", "FRBO_FileTopAddStrCheck", K::Bool, "FRBO_FileTopAddStrCheck", false, "0"},
        {sroFileReplace, "FRBO_FileGroup", "FRBO_FileTopAddStrComboBox", K::Text, "FRBO_FileTopAddStrComboBox", false,
         ""},
        {sroFileReplace, "FRBO_FileGroup", "FRBO_FileEndAddStrCheck", K::Bool, "FRBO_FileEndAddStrCheck", false, "0"},
        {sroFileReplace, "FRBO_FileGroup", "FRBO_FileEndAddStrComboBox", K::Text, "FRBO_FileEndAddStrComboBox", false,
         ""},
        {sroFileReplace, "FRBO_ExtGroup", "FRBO_ExtChangeCheck", K::Bool, "FRBO_ExtChangeCheck", false, "1"},
        {sroFileReplace, "FRBO_ExtGroup", "FRBO_ChangeExtComboBox", K::Text, "FRBO_ChangeExtComboBox", false, "bak"},
        // ファイル条件1
        {sroFileOpt1, "FileSizeGroup", "FileSizeCheck", K::Bool, "FileSizeCheck", false, "1"},
        {sroFileOpt1, "FileSizeGroup", "SizeUnitComboBox_ItemIndex", K::Index, "SizeUnitComboBox", false, "2"},
        {sroFileOpt1, "FileSizeGroup", "StartFileSizeEdit_Text", K::Text, "StartFileSizeEdit", false, ""},
        {sroFileOpt1, "FileSizeGroup", "FileSizeRangeComboBox_Visible", K::Visible, "FileSizeRangeComboBox", false,
         "1"},
        {sroFileOpt1, "FileSizeGroup", "FileSizeRangeComboBox_ItemIndex", K::Index, "FileSizeRangeComboBox", true,
         "0"},
        {sroFileOpt1, "FileSizeGroup", "StopFileSizeEdit_Visible", K::Visible, "StopFileSizeEdit", false, "1"},
        {sroFileOpt1, "FileSizeGroup", "StopFileSizeEdit_Text", K::Text, "StopFileSizeEdit", true, ""},
        {sroFileOpt1, "DateGroup", "FileTime_CreateCheck", K::Bool, "FileTime_CreateCheck", false, "0"},
        {sroFileOpt1, "DateGroup", "FileTime_AccessCheck", K::Bool, "FileTime_AccessCheck", false, "0"},
        {sroFileOpt1, "DateGroup", "FileTime_WriteCheck", K::Bool, "FileTime_WriteCheck", false, "0"},
        {sroFileOpt1, nullptr, "ReadOnlyCheck", K::Bool, "ReadOnlyCheck", false, "0"},
        {sroFileOpt1, nullptr, "HiddenCheck", K::Bool, "HiddenCheck", false, "0"},
        {sroFileOpt1, nullptr, "ArchiveCheck", K::Bool, "ArchiveCheck", false, "0"},
        {sroFileOpt1, nullptr, "SystemCheck", K::Bool, "SystemCheck", false, "1"},
        // ファイル条件2
        {sroFileOpt2, "DoNotSearchFileExtGroup", "DoNotSearchFileExtCheck", K::Bool, "DoNotSearchFileExtCheck", false,
         "1"},
        {sroFileOpt2, "DoNotSearchFileExtGroup", "DoNotSearchFileExtMemo_Lines_Count", K::MemoLines,
         "DoNotSearchFileExtMemo", false, ""},
        {sroFileOpt2, "NoSearchCharCodeGroup", "NoSearchCharCodeCheck", K::Bool, "NoSearchCharCodeCheck", false, "0"},
        {sroFileOpt2, "NoSearchCharCodeGroup", "NoSearchCharCodeCheckListBox_", K::CheckList,
         "NoSearchCharCodeCheckListBox", true, "0"},
    };
    return keys;
}

// These strings must match the object names of the page widgets. sroAll gives null, for which
// TControls::Find finds nothing.
const char* SearchReplaceOptionPageName(TSearchReplaceOption Page) {
    switch (Page) {
    case sroBase: return "Base_TabSheet";
    case sroOpt1: return "Opt1_TabSheet";
    case sroOpt2: return "Opt2_TabSheet";
    case sroFSL: return "FSL_TabSheet";
    case sroFileReplace: return "FileReplace_TabSheet";
    case sroFileOpt1: return "FileOpt1_TabSheet";
    case sroFileOpt2: return "FileOpt2_TabSheet";
    case sroAll: break;
    }
    return nullptr;
}

bool WriteSearchReplaceOptionFile(QWidget* Form, const TSroShownFunc& Shown, const QString& AFileName,
                                  TSearchReplaceOptionSet AOptions, bool Durable) {
    // Nothing selected: an existing file keeps what it holds.
    if (AOptions.Empty()) return false;
    // Both checks come before the ini object is made, so a refused write leaves the file as it
    // was.
    if (!CanSaveFile_Msg(AFileName, IsDoBeep(), Form)) return false;
    if (!FolderExists(AFileName)) return false;
    TM_MemIniFile ini(AFileName);
    // Clears the keys of all pages, not just the selected ones: writing only sroBase to a file
    // that also held sroOpt1 keys leaves the sroBase keys alone in the section. The writer below
    // relies on the section being empty.
    ini.EraseSection(Section());
    const TControls controls(Form);
    TSroWriter writer(ini);
    for (const TSroKey& k : SearchReplaceOptionKeys())
        if (QWidget* w = Participating(controls, Shown, AOptions, k)) WriteKey(writer, k, w);
    ini.UpdateFile(Durable);
    return true;
}

bool ReadSearchReplaceOptionFile(QWidget* Form, const TSroShownFunc& Shown, const QString& AFileName,
                                 TSearchReplaceOptionSet AOptions) {
    // One read answers the usual case: a readable file that begins with the UTF-16LE mark. Anything
    // else goes through the checks that say what is wrong.
    TM_MemIniFile ini{QString()};
    if (!ReadMarkedOptionFile(AFileName, ini)) {
        // The checks finish before a control is touched, so a refused file leaves the dialog
        // unchanged.
        if (!CanOpenFile_Msg(AFileName, IsDoBeep(), Form)) return false;
        if (!FolderExists(AFileName)) return false;
        if (!IsUTF16LE_BOM(AFileName, Form)) return false;
        ini.Rename(AFileName, true);
    }
    const TControls controls(Form);
    const TSroReader reader(ini);
    // Participating runs right before its key is read, not for the whole table beforehand. When
    // FileSizeRangeComboBox_Visible shows or hides the box, the next key, its item index, is
    // already judged by the new state.
    for (const TSroKey& k : SearchReplaceOptionKeys())
        if (QWidget* w = Participating(controls, Shown, AOptions, k)) ReadKey(&reader, k, w);
    return true;
}

// Follows the same rules of participation as a read, so pages and groups that do not show keep
// their present values.
void InitSearchReplaceOptionPages(QWidget* Form, const TSroShownFunc& Shown, TSearchReplaceOptionSet AOptions) {
    const TControls controls(Form);
    for (const TSroKey& k : SearchReplaceOptionKeys())
        if (QWidget* w = Participating(controls, Shown, AOptions, k)) ReadKey(nullptr, k, w);
}

QString SearchReplaceOptionTopStr(uint8_t SearchMenuKind, bool SearchReplacing) {
    // Kinds 1 and 2 have fixed answers and ignore SearchReplacing. For the others the second
    // letter depends on it: kind 5 gives "DS" or "DR". Kinds 3 and 9 share the letter B, and an
    // unknown kind gives an empty string.
    if (SearchMenuKind == 1) return QStringLiteral("AS");
    if (SearchMenuKind == 2) return QStringLiteral("AR");
    QChar letter;
    switch (SearchMenuKind) {
    case 3:
    case 9: letter = u'B'; break;
    case 4: letter = u'C'; break;
    case 5: letter = u'D'; break;
    case 6: letter = u'E'; break;
    case 7: letter = u'F'; break;
    case 8: letter = u'G'; break;
    default: return QString();
    }
    return QString(letter) + (SearchReplacing ? u'R' : u'S');
}

// FileName is changed only when the prefix is missing and Add is set: "opt/test.sro" with "AS"
// becomes "opt/AStest.sro", while "opt/astest.sro" is accepted as it is.
bool CheckSearchReplaceOptionTopStr(QString& FileName, const QString& TopStr, bool Add) {
    const QFileInfo info(FileName);
    const QString name = info.completeBaseName();
    // A path that ends in a slash names a folder and has no file name, so it is refused before a
    // prefix could be added.
    if (FileName.isEmpty() || info.fileName().isEmpty()) return false;
    // Exactly two letters are compared, so TopStr has to be two letters long to match. An empty
    // TopStr never counts as a match.
    if (name.left(2).compare(TopStr, Qt::CaseInsensitive) == 0 && !TopStr.isEmpty()) return true;
    if (!Add) return false;
    // For a bare file name the search gives -1, and the prefix goes to position 0. Folders must be
    // separated by "/", the one separator looked for here.
    const int slash = FileName.lastIndexOf(u'/');
    FileName.insert(slash + 1, TopStr);
    return true;
}

QString AutoSaveSearchOptionFileName(const QString& Dir, const QString& TopStr, const QDateTime& Time) {
    // Two digits each for year, month, day, hour in 24-hour form, minute and second; in the
    // pattern MM is the month and mm the minute. Two calls within the same second give the same
    // name.
    return DirWithSlash(Dir) + TopStr + Time.toString(QStringLiteral("yyMMddHHmmss")) + QStringLiteral(".sro");
}

// The name has no time in it, so the same folder and prefix lead to the same file each time.
QString TempSearchOptionFileName(const QString& Dir, const QString& TopStr) {
    return DirWithSlash(Dir) + TopStr + QStringLiteral("temporary.sro");
}

QStringList BuiltInDoNotSearchFileExts() {
    // The two literals join into one string. The space after "ttf" is needed, or it would merge
    // with "ttc" into a single entry. The entries carry no dot.
    return QStringLiteral("exe dll hlp chm chq chk gid bmp ico cur ani acs gif jpg png wmf wmv zip lzh wav fon ttf "
                          "ttc dic sys imd pnf pf dmp query clb bin drv cat tlb sav evt ocx mmf icm doc wrk tmp")
        .split(u' ');
}

bool ReadMarkedOptionFile(const QString& FileName, TM_MemIniFile& Ini) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    // The size is tested first, since an empty or one-byte file has no second byte to look at.
    if (bytes.size() < 2 || p[0] != 0xFF || p[1] != 0xFE) return false;
    // Two bytes make one character after the mark; a leftover odd byte is dropped, so a file of 7
    // bytes gives 2 characters.
    QString text((bytes.size() - 2) / 2, Qt::Uninitialized);
    // Puts the low byte first by hand, so the result does not depend on the byte order of the
    // machine: the bytes 41 00 become "A".
    for (qsizetype i = 0; i < text.size(); ++i) text[i] = QChar(char16_t(p[2 + 2 * i] | (p[3 + 2 * i] << 8)));
    // The pair has to come first among the alternatives; otherwise "a\r\nb" would split at both
    // characters and gain an empty line in the middle.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // Only sets the name, without loading the file again, as the content follows from the text
    // already read.
    Ini.Rename(FileName, false);
    Ini.SetStrings(text.split(lineEnd));
    return true;
}
