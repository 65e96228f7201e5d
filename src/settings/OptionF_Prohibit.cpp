/*
 * Runs the part of the options dialog that edits two families of character lists, line top and
 * line end. Each family is a combo box of names and a string list of characters that share one
 * index, with the built-in lists first and the user's lists after them. The lists are filled from
 * the registry or from a binary file, and selecting one copies its name and characters into Temp
 * through the edit field. While the flag Setting is true the change handlers return at once, so
 * code that refills the controls raises it first and puts the old value back afterwards.
 */
#include "OptionF_Prohibit.h"

#include "OptionF.h"
#include "ProhibitSetF.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtEndian>

#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_FormCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdCtrls.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "platform/Registry.h"

namespace {

QString CodesOf(std::initializer_list<char16_t> Codes) {
    QString s;
    for (char16_t c : Codes)
        s.append(QChar(c));
    return s;
}

// Low byte first, whatever the byte order of the machine: 0x3001 becomes 01 30. TReader::U16 reads
// the same order back.
void PutU16(QByteArray& Out, quint16 V) {
    Out.append(char(V & 0xFF));
    Out.append(char(V >> 8));
}

void PutString(QByteArray& Out, const QString& S) {
    for (QChar c : S)
        PutU16(Out, c.unicode());
}

// The count written includes the built-in lists, although their names and characters are not. With
// three user lists and BuiltIn 2 the count is 5, and TReader::Family then reads entries 2, 3 and
// 4. Lengths are in UTF-16 units, not bytes.
void PutFamily(QByteArray& Out, const std::vector<TProhibitList>& User, int BuiltIn) {
    PutU16(Out, quint16(User.size() + size_t(BuiltIn)));
    for (const TProhibitList& l : User) {
        PutU16(Out, quint16(l.Name.size()));
        PutString(Out, l.Name);
        PutU16(Out, quint16(l.Chars.size()));
        PutString(Out, l.Chars);
    }
}

// Reads from Bytes at Pos; false when the bytes end first.
struct TReader {
    // Held by reference, so the byte array must outlive the reader.
    const QByteArray& Bytes;
    qsizetype Pos = 0;
    bool U16(quint16& V) {
        // Pos moves only after a successful read, so a failed read of a number leaves it where it
        // was.
        if (Pos + 2 > Bytes.size()) return false;
        V = qFromLittleEndian<quint16>(Bytes.constData() + Pos);
        Pos += 2;
        return true;
    }
    // Reads a length in UTF-16 units, then twice that many bytes. The size is checked before S is
    // resized, so a false length in a damaged file neither allocates nor reads past the end. After
    // a failure Pos may already stand behind the length, so the reader should not be used further.
    bool String(QString& S) {
        quint16 n = 0;
        if (!U16(n) || Pos + 2 * qsizetype(n) > Bytes.size()) return false;
        S.resize(n);
        for (quint16 i = 0; i < n; ++i)
            S[i] = QChar(qFromLittleEndian<quint16>(Bytes.constData() + Pos + 2 * i));
        Pos += 2 * qsizetype(n);
        return true;
    }
    // Starts counting at BuiltIn because the stored count includes the built-in lists; a count
    // equal to or below BuiltIn gives no user list and still succeeds. On failure User may already
    // hold the entries read so far, which is why ReadProhibitFileBytes passes local vectors.
    bool Family(std::vector<TProhibitList>& User, int BuiltIn) {
        quint16 count = 0;
        if (!U16(count)) return false;
        for (int i = BuiltIn; i < int(count); ++i) {
            TProhibitList l;
            if (!String(l.Name) || !String(l.Chars)) return false;
            User.push_back(std::move(l));
        }
        return true;
    }
};

} // namespace

// The order of the codes matters as well as the set: SetProhibitItems finds the list of a window
// by comparing whole strings, so a stored value with the same characters in another order would no
// longer be recognised as this list.
QString LevelTwoLineTopProhibit() {
    return CodesOf({0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0xFFE0,
                    0x00B0, 0x2019, 0x201D, 0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009,
                    0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063,
                    0x3083, 0x3085, 0x3087, 0x308E, 0x309B, 0x309C, 0x309D, 0x309E, 0x30A1, 0x30A3, 0x30A5,
                    0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC,
                    0x30FD, 0x30FE, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D,
                    0xFF5D, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF67, 0xFF68, 0xFF69, 0xFF6A, 0xFF6B, 0xFF6C,
                    0xFF6D, 0xFF6E, 0xFF6F, 0xFF70, 0xFF9E, 0xFF9F, 0xFFE0});
}

// The number of entries here, 2, and in BuiltInLineEndLists, 1, is repeated as a plain number in
// the file format, the registry numbering, UserLists' callers, the button rule and the delete
// rule. Adding a built-in list means changing all of them, and it also shifts the meaning of
// counts and key numbers already stored.
std::vector<TProhibitList> BuiltInLineTopLists() {
    return {{QStringLiteral("レベル1"), DefaultLineTopProhibit()},
            {QStringLiteral("レベル2"), LevelTwoLineTopProhibit()}};
}

std::vector<TProhibitList> BuiltInLineEndLists() {
    return {{QStringLiteral("レベル1"), DefaultLineEndProhibit()}};
}

// The format has no header: the line-top family is followed directly by the line-end family. One
// line-top user list "A" with the characters U+3001 U+3002 and no line-end user list gives 03 00,
// 01 00, 41 00, 02 00, 01 30 02 30, 01 00, which is 14 bytes.
QByteArray ProhibitFileBytes(const std::vector<TProhibitList>& LineTopUser,
                             const std::vector<TProhibitList>& LineEndUser) {
    QByteArray out;
    PutFamily(out, LineTopUser, 2);
    PutFamily(out, LineEndUser, 1);
    return out;
}

// Both families are read into local vectors and handed over only when both succeed, so the
// caller's vectors stay unchanged on failure. An empty array fails at the first count. Bytes left
// after the second family are ignored.
bool ReadProhibitFileBytes(const QByteArray& Bytes, std::vector<TProhibitList>& LineTopUser,
                           std::vector<TProhibitList>& LineEndUser) {
    std::vector<TProhibitList> top, end;
    TReader r{Bytes};
    if (!r.Family(top, 2) || !r.Family(end, 1)) return false;
    LineTopUser = std::move(top);
    LineEndUser = std::move(end);
    return true;
}

// Keeps the first occurrence of each character and the order of the rest: "abcab" becomes "abc".
// It compares single UTF-16 units, so the halves of a surrogate pair count as separate characters.
QString RemoveSameChars(const QString& Text) {
    QString kept;
    for (QChar c : Text)
        if (!kept.contains(c)) kept.append(c);
    return kept;
}

// ---------------------------------------------------------------- the page

namespace {

// Nothing is put between SelfRegPath and "Prohibit", so SelfRegPath has to end with a backslash.
// Leading backslashes are stripped: "\A\" gives "A\Prohibit\LineTop" for the line-top family.
QString FamilyKey(const QString& SelfRegPath, bool Top) {
    QString path =
        SelfRegPath + (Top ? QStringLiteral("Prohibit\\LineTop") : QStringLiteral("Prohibit\\LineEnd"));
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    return path;
}

} // namespace

// Both families are built by the same loop body, which differs only in names, captions and
// targets. The object names set here are the ones that findChild looks up later, so a renamed
// label, radio button or push button would silently no longer be found.
void TOptionForm::BuildProhibitPage(const std::function<QHBoxLayout*(const char*, bool)>& LineOf,
                                    const std::function<QWidget*(const char*)>& BoxOf) {
    QWidget* g = BoxOf("ProhibitGroup");
    for (bool top : {true, false}) {
        const char* parent = "ProhibitGroup";
        auto* l =
            new QLabel(top ? QStringLiteral("行頭禁則文字(&A) :") : QStringLiteral("行末禁則文字(&E) :"), g);
        l->setObjectName(top ? QStringLiteral("LineTopProhibitStaticText")
                             : QStringLiteral("LineEndProhibitStaticText"));
        auto* c = new QComboBox(g);
        c->setObjectName(top ? QStringLiteral("LineTopProhibitComboBox")
                             : QStringLiteral("LineEndProhibitComboBox"));
        c->setMinimumWidth(120);
        auto* pos = new QLabel(g);
        pos->setObjectName(top ? QStringLiteral("LineTopCurrentPosLabel")
                               : QStringLiteral("LineEndCurrentPosLabel"));
        auto* ch = new QLabel(g);
        ch->setObjectName(top ? QStringLiteral("LineTopCurrentWCharLabel")
                              : QStringLiteral("LineEndCurrentWCharLabel"));
        QHBoxLayout* line = LineOf(parent, false);
        line->addWidget(l);
        line->addWidget(c);
        line->addWidget(pos);
        line->addWidget(ch);
        auto* e = new QLineEdit(g);
        e->setObjectName(top ? QStringLiteral("LineTopProhibitEdit") : QStringLiteral("LineEndProhibitEdit"));
        e->setMinimumWidth(420);
        // The mnemonic in the label's caption moves the focus to the combo box.
        l->setBuddy(c);
        LineOf(parent, false)->addWidget(e);
        RegisterPlace(l, l, l->text());
        RegisterPlace(c, l, l->text());
        (top ? LineTopProhibitComboBox : LineEndProhibitComboBox) = c;
        (top ? LineTopProhibitEdit : LineEndProhibitEdit) = e;
        // This signal also comes when code changes the index, which is why the handlers test
        // Setting.
        connect(c, &QComboBox::currentIndexChanged, this,
                [this, top] { top ? LineTopProhibitComboBoxChangeA() : LineEndProhibitComboBoxChangeA(); });
        // textEdited comes only from typing, not from setText, so code that fills the field has to
        // bring Temp up to date itself. Typing changes Temp alone; the stored list under the
        // selected name keeps its characters.
        connect(e, &QLineEdit::textEdited, this, [this, top](const QString& T) {
            if (Setting) return;
            (top ? Temp.LineTopProhibit : Temp.LineEndProhibit) = T;
        });
        connect(e, &QLineEdit::cursorPositionChanged, this,
                [this, top] { top ? ShowLineTopProhibit() : ShowLineEndProhibit(); });
    }
    auto* kind = new QGroupBox(QStringLiteral(" 種類(&T) "), g);
    kind->setObjectName(QStringLiteral("Prohibit_LineTypeGroup"));
    auto* kh = new QHBoxLayout(kind);
    auto* kinds = new QButtonGroup(kind);
    int i = 0;
    for (const char* c : {"行頭", "行末"}) {
        auto* rb = new QRadioButton(QString::fromUtf8(c), kind);
        // The item number is part of the object name; ProhibitLineType finds the second button as
        // "Prohibit_LineTypeGroup1".
        rb->setObjectName(QStringLiteral("Prohibit_LineTypeGroup") + QString::number(i));
        kinds->addButton(rb, i++);
        kh->addWidget(rb);
    }
    kinds->button(0)->setChecked(true);
    // idClicked is sent for the user's clicks only, so checking the first button above does not
    // reach SetProhibitBtnEnabled. Changing the kind needs the call because the Change and Delete
    // buttons follow the selected list of the chosen family.
    connect(kinds, &QButtonGroup::idClicked, this, [this] { SetProhibitBtnEnabled(); });
    QHBoxLayout* line = LineOf("ProhibitGroup", false);
    line->addWidget(kind);
    // Adds each button to the line as it is made, so the order of the calls below is the order on
    // screen.
    auto button = [&](const char* Name, const char* Caption) {
        auto* b = new QPushButton(QString::fromUtf8(Caption), g);
        b->setObjectName(QString::fromLatin1(Name));
        line->addWidget(b);
        return b;
    };
    connect(button("Prohibit_AddBtn", "追加(&Y)"), &QPushButton::clicked, this,
            [this] { ShowProhibitSetForm(true); });
    connect(button("Prohibit_ChangeBtn", "変更(&U)"), &QPushButton::clicked, this,
            [this] { ShowProhibitSetForm(false); });
    connect(button("Prohibit_DeleteBtn", "削除(&I)"), &QPushButton::clicked, this,
            [this] { Prohibit_DeleteBtnClick(); });
    connect(button("Prohibit_LoadBtn", "読み込み(&G)"), &QPushButton::clicked, this,
            [this] { Prohibit_LoadBtnClick(); });
    connect(button("Prohibit_SaveBtn", "保存(&H)"), &QPushButton::clicked, this,
            [this] { Prohibit_SaveBtnClick(); });
}

// Gives 0 for line top and 1 for line end. Only the second button is asked, so the answer is 0
// also while the group does not exist.
int TOptionForm::ProhibitLineType() const {
    auto* b = findChild<QRadioButton*>(QStringLiteral("Prohibit_LineTypeGroup1"));
    return b && b->isChecked() ? 1 : 0;
}

// Brings both families back to the built-in lists alone and selects the first of each; the user's
// lists are dropped from the controls. Temp is not touched, because the index changes happen while
// Setting is true. A caller that needs Temp to follow has to call the change handlers afterwards,
// as LoadProhibitStr does.
void TOptionForm::SetInit_Prohibit() {
    // The old value is kept rather than assuming false, so that this also works inside a caller
    // that has raised Setting already.
    const bool was = std::exchange(Setting, true);
    LineTopProhibitComboBox->clear();
    LineEndProhibitComboBox->clear();
    ProhibitLineTopStringList.clear();
    ProhibitLineEndStringList.clear();
    for (const TProhibitList& l : BuiltInLineTopLists()) {
        LineTopProhibitComboBox->addItem(l.Name);
        ProhibitLineTopStringList << l.Chars;
    }
    for (const TProhibitList& l : BuiltInLineEndLists()) {
        LineEndProhibitComboBox->addItem(l.Name);
        ProhibitLineEndStringList << l.Chars;
    }
    LineTopProhibitComboBox->setCurrentIndex(0);
    LineEndProhibitComboBox->setCurrentIndex(0);
    Setting = was;
}

// Starts from the built-in lists, so without the registry or without a family key these are what
// remains. Nothing is selected beyond the first entries; SetProhibitItems later picks the lists
// that match the window.
void TOptionForm::RegisRead_Prohibit() {
    ReportErrors("OptionF", "RegisRead_Prohibit", this, [&] {
        SetInit_Prohibit();
        if (!AppRegistry()) return;
        const bool was = std::exchange(Setting, true);
        // A guard instead of a plain assignment, so that Setting is put back even when reading
        // throws.
        const auto restore = qScopeGuard([&] { Setting = was; });
        for (bool top : {true, false}) {
            const QString key = FamilyKey(SelfRegPath, top);
            if (!plat::Registry::KeyExists(key)) continue;
            // The subkeys are numbered by combo box index, so the user's lists begin at 2 for line
            // top and at 1 for line end. The first missing number, or a subkey without both
            // values, ends the family: with 2, 3 and 5 present, 5 is not read.
            for (int n = top ? 2 : 1;; ++n) {
                const QString sub = key + u'\\' + QString::number(n);
                if (!plat::Registry::KeyExists(sub)) break;
                const std::optional<QString> name = plat::Registry::ReadString(sub, u"0");
                const std::optional<QString> chars = plat::Registry::ReadString(sub, u"1");
                if (!name || !chars) break;
                (top ? LineTopProhibitComboBox : LineEndProhibitComboBox)->addItem(*name);
                (top ? ProhibitLineTopStringList : ProhibitLineEndStringList) << *chars;
            }
        }
    });
}

// Does nothing before the page has been built, as there are no combo boxes to read from then.
void TOptionForm::RegisWrite_Prohibit() {
    if (!AppRegistry() || !LineTopProhibitComboBox || !LineEndProhibitComboBox) return;
    plat::Registry::Batch([&] {
        for (bool top : {true, false}) {
            const QString key = FamilyKey(SelfRegPath, top);
            // The whole family is removed before it is written. If it went from the numbers 2 to 4
            // down to 2 and 3, an old subkey 4 would otherwise stay and return as a list at the
            // next read.
            plat::Registry::DeleteTree(key);
            plat::Registry::CreateKey(key);
            QComboBox* c = top ? LineTopProhibitComboBox : LineEndProhibitComboBox;
            const QStringList& chars = top ? ProhibitLineTopStringList : ProhibitLineEndStringList;
            // The loop stops at the shorter of the two containers, so a name is not written
            // without its characters. The numbers run without a gap, as RegisRead_Prohibit needs.
            for (int n = top ? 2 : 1; n < c->count() && n < chars.size(); ++n) {
                const QString sub = key + u'\\' + QString::number(n);
                plat::Registry::WriteString(sub, u"0", c->itemText(n));
                plat::Registry::WriteString(sub, u"1", chars[n]);
            }
        }
    });
}

namespace {

// Pairs names and characters by index and leaves out the first BuiltIn entries, which the file
// only counts.
std::vector<TProhibitList> UserLists(QComboBox* Combo, const QStringList& Chars, int BuiltIn) {
    std::vector<TProhibitList> lists;
    for (int i = BuiltIn; i < Combo->count() && i < Chars.size(); ++i)
        lists.push_back({Combo->itemText(i), Chars[i]});
    return lists;
}

} // namespace

// Writes the user's lists of both families; the built-in ones are not in the file beyond the
// count.
void TOptionForm::SaveProhibitStr(const QString& FileName) {
    ReportErrors("OptionF", "SaveProhibitStr", this, [&] {
        if (!CanSaveFile_Msg(FileName, IsDoBeep(), this)) return;
        const QByteArray bytes =
            ProhibitFileBytes(UserLists(LineTopProhibitComboBox, ProhibitLineTopStringList, 2),
                              UserLists(LineEndProhibitComboBox, ProhibitLineEndStringList, 1));
        // QSaveFile writes to a temporary file and replaces the target only in commit, so an
        // existing file keeps its old content when opening, writing or committing fails. The tests
        // must stay in this order, since commit is what makes the new content appear.
        QSaveFile f(FileName);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            throw EFileError(QStringLiteral("[禁則文字]ファイル\r\n") + FileName +
                                 QStringLiteral("\r\nに書き込めません。"),
                             0);
    });
}

// The lists in the file replace the user's present ones rather than being added to them.
// Afterwards the first built-in list of each family is selected and copied into Temp.
void TOptionForm::LoadProhibitStr(const QString& FileName) {
    ReportErrors("OptionF", "LoadProhibitStr", this, [&] {
        if (!CanOpenFile_Msg(FileName, IsDoBeep(), this)) return;
        QFile f(FileName);
        if (!f.open(QIODevice::ReadOnly)) return;
        std::vector<TProhibitList> top, end;
        // A damaged file changes no list.
        if (!ReadProhibitFileBytes(f.readAll(), top, end)) {
            DoMessageBeep(0x30);
            MessageDlgCenterPos(QStringLiteral("[禁則文字]ファイル\r\n") + FileName +
                                    QStringLiteral("\r\nは壊れているため読み込めません。"),
                                mtWarning, mbOKOnly, mbOK, this);
            return;
        }
        // Called only after the file has been read in full, because it throws the present user
        // lists away.
        SetInit_Prohibit();
        const bool was = std::exchange(Setting, true);
        for (const TProhibitList& l : top) {
            LineTopProhibitComboBox->addItem(l.Name);
            ProhibitLineTopStringList << l.Chars;
        }
        for (const TProhibitList& l : end) {
            LineEndProhibitComboBox->addItem(l.Name);
            ProhibitLineEndStringList << l.Chars;
        }
        LineTopProhibitComboBox->setCurrentIndex(0);
        LineEndProhibitComboBox->setCurrentIndex(0);
        // Setting has to be back before the two calls below: the handlers return at once while it
        // is true, and Temp would keep the names and characters from before the load.
        Setting = was;
        LineTopProhibitComboBoxChangeA();
        LineEndProhibitComboBoxChangeA();
    });
}

namespace {

// Selects Name in the family (case-sensitive), adding it with Chars when it is not there.
void SelectList(QComboBox* Combo, QStringList& Chars, const QString& Name, const QString& Value) {
    int i = -1;
    // The first entry with the name wins, and its stored characters stay as they are; Value is
    // used only for a new entry.
    for (int k = 0; k < Combo->count(); ++k)
        if (Combo->itemText(k) == Name) {
            i = k;
            break;
        }
    if (i < 0) {
        // Name and characters are appended together to keep the common index. The new entry is
        // then the last one, in both containers.
        Combo->addItem(Name);
        Chars << Value;
        i = Combo->count() - 1;
    }
    Combo->setCurrentIndex(i);
}

} // namespace

// CurrentControlValue chooses the source: cvInitial takes the first built-in list, cvCurrent takes
// Cur, and anything else takes Temp. Setting is raised so that selecting the list does not run the
// change handler, which would put the stored characters of the list into Temp in place of
// characters the user has typed.
void TOptionForm::SetLineTopProhibit() {
    const bool was = std::exchange(Setting, true);
    const TControlValue a = CurrentControlValue;
    const QString name = a == cvInitial   ? QStringLiteral("レベル1")
                         : a == cvCurrent ? Cur.LineTopName
                                          : Temp.LineTopName;
    const QString chars = a == cvInitial   ? DefaultLineTopProhibit()
                          : a == cvCurrent ? Cur.LineTopProhibit
                                           : Temp.LineTopProhibit;
    // A name from Cur or Temp may be missing from the combo box, for example after its list was
    // deleted; it is then added again with its characters.
    SelectList(LineTopProhibitComboBox, ProhibitLineTopStringList, name, chars);
    SetEdit(LineTopProhibitEdit, Temp.LineTopProhibit, DefaultLineTopProhibit(), Cur.LineTopProhibit);
    Setting = was;
    ShowLineTopProhibit();
}

// The same steps as SetLineTopProhibit for the line-end family, with its own default characters.
void TOptionForm::SetLineEndProhibit() {
    const bool was = std::exchange(Setting, true);
    const TControlValue a = CurrentControlValue;
    const QString name = a == cvInitial   ? QStringLiteral("レベル1")
                         : a == cvCurrent ? Cur.LineEndName
                                          : Temp.LineEndName;
    const QString chars = a == cvInitial   ? DefaultLineEndProhibit()
                          : a == cvCurrent ? Cur.LineEndProhibit
                                           : Temp.LineEndProhibit;
    SelectList(LineEndProhibitComboBox, ProhibitLineEndStringList, name, chars);
    SetEdit(LineEndProhibitEdit, Temp.LineEndProhibit, DefaultLineEndProhibit(), Cur.LineEndProhibit);
    Setting = was;
    ShowLineEndProhibit();
}

// Matches by characters, not by name: when a list with the same characters exists, its name
// replaces the one in Temp. Name and Value are references to the fields of Temp, so this call
// changes the dialog copy as well as the controls.
void TOptionForm::SetProhibitItems() {
    ReportErrors("OptionF", "SetProhibitItems", this, [&] {
        // Each family shows the list holding the window's characters, or gets them under its name.
        auto family = [&](QComboBox* Combo, QStringList& Chars, QLineEdit* Edit, QString& Name,
                          QString& Value) {
            // An empty value means the first built-in list, whose characters are then written into
            // Temp.
            if (Value.isEmpty()) Value = Chars.value(0);
            const int i = int(Chars.indexOf(Value));
            const bool was = std::exchange(Setting, true);
            if (i >= 0) {
                Name = Combo->itemText(i);
                Combo->setCurrentIndex(i);
            } else {
                bool used = false;
                for (int k = 0; k < Combo->count(); ++k)
                    used = used || Combo->itemText(k) == Name;
                // The name belongs to a list with other characters here, so the new entry gets a
                // different one. A window holding "レベル1" with altered characters appears as
                // "レベル1A", and Temp takes that name too.
                if (used) Name += u'A';
                Combo->addItem(Name);
                Chars << Value;
                Combo->setCurrentIndex(Combo->count() - 1);
            }
            Edit->setText(Value);
            Setting = was;
        };
        family(LineTopProhibitComboBox, ProhibitLineTopStringList, LineTopProhibitEdit, Temp.LineTopName,
               Temp.LineTopProhibit);
        family(LineEndProhibitComboBox, ProhibitLineEndStringList, LineEndProhibitEdit, Temp.LineEndName,
               Temp.LineEndProhibit);
        SetProhibitBtnEnabled();
        ShowLineTopProhibit();
        ShowLineEndProhibit();
    });
}

// Passes the selected list on to the edit field and then reads Temp's characters back from the
// field. When the index has no stored characters the field keeps its text, and that text goes into
// Temp.
void TOptionForm::LineTopProhibitComboBoxChangeA() {
    if (Setting) return;
    ReportErrors("OptionF", "LineTopProhibitComboBoxChangeA", this, [&] {
        const int i = LineTopProhibitComboBox->currentIndex();
        Temp.LineTopName = LineTopProhibitComboBox->currentText();
        if (i >= 0 && i < ProhibitLineTopStringList.size())
            LineTopProhibitEdit->setText(ProhibitLineTopStringList[i]);
        Temp.LineTopProhibit = LineTopProhibitEdit->text();
        SetProhibitBtnEnabled();
        // Called directly, since setText sends no cursor signal when the caret ends at the same
        // position, as with two lists of equal length, although the character there may differ.
        ShowLineTopProhibit();
    });
}

// Does for the line-end family what LineTopProhibitComboBoxChangeA does for line top, including
// keeping the field's text for an index out of range.
void TOptionForm::LineEndProhibitComboBoxChangeA() {
    if (Setting) return;
    ReportErrors("OptionF", "LineEndProhibitComboBoxChangeA", this, [&] {
        const int i = LineEndProhibitComboBox->currentIndex();
        Temp.LineEndName = LineEndProhibitComboBox->currentText();
        if (i >= 0 && i < ProhibitLineEndStringList.size())
            LineEndProhibitEdit->setText(ProhibitLineEndStringList[i]);
        Temp.LineEndProhibit = LineEndProhibitEdit->text();
        SetProhibitBtnEnabled();
        ShowLineEndProhibit();
    });
}

// Also repairs an empty selection by choosing the first entry. That happens under Setting, so Temp
// is not rewritten by it.
void TOptionForm::SetProhibitBtnEnabled() {
    for (QComboBox* c : {LineTopProhibitComboBox, LineEndProhibitComboBox})
        if (c->currentIndex() < 0 && c->count() > 0) {
            const bool was = std::exchange(Setting, true);
            c->setCurrentIndex(0);
            Setting = was;
        }
    const bool top = ProhibitLineType() == 0;
    const int i = (top ? LineTopProhibitComboBox : LineEndProhibitComboBox)->currentIndex();
    // Built-in lists can be neither changed nor deleted. Line top has two of them, so index 2 is
    // the first that enables the buttons; for line end it is index 1.
    const bool user = top ? i > 1 : i > 0;
    for (const char* n : {"Prohibit_ChangeBtn", "Prohibit_DeleteBtn"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(n))) b->setEnabled(user);
    if (auto* b = findChild<QPushButton*>(QStringLiteral("Prohibit_AddBtn"))) b->setEnabled(true);
}

void TOptionForm::ShowProhibitSetForm(bool Adding) {
    ReportErrors("OptionF", "ShowProhibitSetForm", this, [&] {
        auto* form = new TProhibitSetForm(this);
        // Releases the form on every way out, also when exec throws. The fields below are set
        // before exec, so they are in place while the form runs.
        const auto release = qScopeGuard([form] { FormRelease(form); });
        form->Adding = Adding;
        form->DialogParent = this;
        form->OptionForm = this;
        form->exec();
    });
}

// Deletes the selected list of the family chosen by the radio buttons, without asking first.
void TOptionForm::Prohibit_DeleteBtnClick() {
    ReportErrors("OptionF", "Prohibit_DeleteBtnClick", this, [&] {
        const bool top = ProhibitLineType() == 0;
        QComboBox* c = top ? LineTopProhibitComboBox : LineEndProhibitComboBox;
        QStringList& chars = top ? ProhibitLineTopStringList : ProhibitLineEndStringList;
        const int i = c->currentIndex();
        // Repeats the rule of the button state here, so a built-in list survives even if this is
        // called while the button should be disabled.
        if (i < (top ? 2 : 1) || i >= chars.size()) return;
        {
            // Between the two removals the names and the characters are out of step, and
            // removeItem may already change the index. Setting keeps the handler from reading the
            // wrong characters in that moment.
            const bool was = std::exchange(Setting, true);
            c->removeItem(i);
            chars.removeAt(i);
            // The entry that moves up takes the place of the deleted one; after deleting the last
            // entry the one before it is selected. With five entries and index 4, count is 4
            // afterwards and min(4, 3) gives 3.
            c->setCurrentIndex(std::min(i, c->count() - 1));
            (top ? LineTopProhibitEdit : LineEndProhibitEdit)->setText(chars.value(c->currentIndex()));
            Setting = was;
        }
        // Runs after the block has restored Setting, so that Temp takes the name and characters of
        // the list now selected.
        top ? LineTopProhibitComboBoxChangeA() : LineEndProhibitComboBoxChangeA();
        SetProhibitBtnEnabled();
    });
}

namespace {

const QString kProhibitDialog = QStringLiteral("ProhibitStr\\");

QStringList ProhibitFilters(const QString& Ext) {
    return {QStringLiteral("[禁則文字]ファイル(*") + Ext + u')', QStringLiteral("すべてのファイル(*)")};
}

// Gives the file dialogs their folder and extension from the last use. A folder that is empty or
// no longer exists is replaced by the Option folder of the application data, and an extension
// stored without its dot gets one: "prs" becomes ".prs".
void ProhibitDialogStart(QString& Dir, QString& Ext) {
    ReadReg_Dir_Ext(kProhibitDialog, Dir, Ext);
    if (Dir.isEmpty() || !QFileInfo(Dir).isDir()) Dir = GetAppDataDir() + QStringLiteral("/Option");
    if (Ext.isEmpty()) Ext = QStringLiteral(".prs");
    if (!Ext.startsWith(u'.')) Ext.prepend(u'.');
}

} // namespace

void TOptionForm::Prohibit_LoadBtnClick() {
    ReportErrors("OptionF", "Prohibit_LoadBtnClick", this, [&] {
        QString dir, ext;
        ProhibitDialogStart(dir, ext);
        QFileDialog dlg(this, GetCaption(QStringLiteral("[禁則文字]ファイルの読み込み")), dir);
        dlg.setObjectName(QStringLiteral("OpenDialog"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setNameFilters(ProhibitFilters(ext));
        dlg.selectFile(QStringLiteral("*") + ext);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
        const QString chosen = dlg.selectedFiles().first();
        const QFileInfo info(chosen);
        // The folder and extension are remembered before the file is read, so they are kept even
        // when it turns out to be damaged. A name without a suffix leaves the extension as it was.
        WriteReg_Dir_Ext(kProhibitDialog, info.absolutePath(),
                         info.suffix().isEmpty() ? ext : QStringLiteral(".") + info.suffix());
        QString target;
        FileName_CheckLink(chosen, target);
        // When the link check gives no target, the chosen file itself is loaded.
        LoadProhibitStr(target.isEmpty() ? chosen : target);
    });
}

void TOptionForm::Prohibit_SaveBtnClick() {
    ReportErrors("OptionF", "Prohibit_SaveBtnClick", this, [&] {
        QString dir, ext;
        ProhibitDialogStart(dir, ext);
        const QString chosen =
            AskSettingsFileSaveName(this, GetCaption(QStringLiteral("[禁則文字]ファイルの保存")), dir, ext,
                                    [](const QString& E) { return ProhibitFilters(E); });
        if (chosen.isEmpty()) return;
        const QFileInfo info(chosen);
        // Cuts off the last suffix with its dot so that ext can take its place: "/d/a.b.txt" with
        // ".prs" is saved as "/d/a.b.prs". A name without a suffix just gets ext added.
        const QString base =
            info.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - info.suffix().size() - 1);
        WriteReg_Dir_Ext(kProhibitDialog, info.absolutePath(), ext);
        SaveProhibitStr(base + ext);
    });
}

// Shows the caret position and the character there. It runs on each caret move and after the field
// has been filled by code; a label that is not found is skipped.
void TOptionForm::ShowLineTopProhibit() {
    const int p = GetCaretPos_Edit(LineTopProhibitEdit);
    if (auto* l = findChild<QLabel*>(QStringLiteral("LineTopCurrentPosLabel")))
        l->setText(QString::number(p));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LineTopCurrentWCharLabel")))
        l->setText(GetCurChar_Edit(LineTopProhibitEdit, p));
}

void TOptionForm::ShowLineEndProhibit() {
    const int p = GetCaretPos_Edit(LineEndProhibitEdit);
    if (auto* l = findChild<QLabel*>(QStringLiteral("LineEndCurrentPosLabel")))
        l->setText(QString::number(p));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LineEndCurrentWCharLabel")))
        l->setText(GetCurChar_Edit(LineEndProhibitEdit, p));
}
