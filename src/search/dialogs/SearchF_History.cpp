// The search dialog's drop-down histories (one file per box in the history folder), the
// result-list and word folders with their buttons, the list-editor buttons, and the analysis
// range count box with its spin control.
#include "SearchF.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <memory>

#include "foundation/M_ComboBoxCtrls.h"
#include "foundation/M_ComboBoxes.h"
#include "foundation/M_Files.h"
#include "foundation/M_IncDecs.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_FolderPicks.h"
#include "tools/ListEditF.h"
#include "workfolders/WorkFolderListEditF.h"
#include "foundation/DataFolderNames.h"

namespace {

// Fills the dialog's history boxes from their files, writes them back and keeps the folder boxes
// and the count box in a usable state. LoadTextComboBoxes and SaveTextComboBoxes walk one table,
// kHistories, and a stamp kept on the box lets both pass over a box whose entries and file are as
// they were. BuildHistoryControls has to run once before the buttons work: it creates the small
// buttons and connects them to the list editor, the folder pickers and the folder list editor. The
// chosen folders also go to shared data, CurrentFSLDir in MirezaDatas and CurrentSearchWordDir in
// SearchFormDatas, so a change to a folder box has to go through the methods that update both.
constexpr const char* kUnit = "SearchF";
// Upper limit for the count handed to the spin control: a typed 600000000 reaches the spin as
// 536870000.
constexpr int64_t kMaxAnalysisCount = 536870000;

// The place is taken from Beside's geometry at the time of the call, so Beside must be a child of
// the same Parent and must already have its final size. The button does not follow if Beside is
// moved or resized later.
QPushButton* SmallButton(QWidget* Parent, const char* Name, const QString& Caption, QWidget* Beside) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    const QRect r = Beside->geometry();
    // QRect::right() is the last column inside the box, so a box at x 10 and 100 wide has right()
    // 109, the button starts at 112 and two columns stay free. A one-character caption such as "…"
    // gives a width of 22, a longer one such as "参照(&U)" gives 56.
    b->setGeometry(r.right() + 3, r.top(), Caption.size() > 2 ? 56 : 22, 22);
    return b;
}

QString WithSlash(const QString& Dir) {
    return DirWithSlash(Dir);
}

}  // namespace

namespace {
// The boxes whose history is kept, their files and whether their matching is case-sensitive.
QComboBox* BoxOf(TSearchForm* F, const char* Name) {
    // Searches by object name through the whole form, so a table row takes effect only if a box
    // carries exactly that name. The result is null otherwise, and the loops over the table pass
    // over it.
    return F->findChild<QComboBox*>(QString::fromLatin1(Name));
}
// The file name does not follow from the box name: FSLDirComboBox keeps its entries in
// DSL_WorkDirComboBox.cbl. Changing a File string therefore cuts the box off from the entries
// saved so far, and changing a Box string has to go with the object name of the box.
const struct {
    const char* Box;
    const char* File;
    // Used by SetTextComboBoxes only; loading and saving treat the entries alike whatever it says.
    bool CaseSensitive;
} kHistories[] = {
    {"SearchComboBox", "Search_SearchComboBox.cbl", true},
    {"ReplaceComboBox", "Search_ReplaceComboBox.cbl", true},
    {"FileComboBox", "Search_FileComboBox.cbl", false},
    {"FSLDirComboBox", "DSL_WorkDirComboBox.cbl", false},
    {"SearchWordDirComboBox", "SearchWordDirComboBox.cbl", false},
    {"SkipCharsComboBox", "Search_SkipCharsComboBox.cbl", true},
    {"CRLF_SubStrComboBox", "CRLF_SubStrComboBox.cbl", true},
    {"CR_SubStrComboBox", "CR_SubStrComboBox.cbl", true},
    {"LF_SubStrComboBox", "LF_SubStrComboBox.cbl", true},
    {"FRBO_ChangeFolderComboBox", "FRBO_ChangeFolderComboBox.cbl", false},
    {"FRBO_FileTopAddStrComboBox", "FRBO_FileTopAddStrComboBox.cbl", false},
    {"FRBO_FileEndAddStrComboBox", "FRBO_FileEndAddStrComboBox.cbl", false},
    {"FRBO_ChangeExtComboBox", "FRBO_ChangeExtComboBox.cbl", false},
    {"DefinedAnalysisCharCountComboBox", "Search_AnalysisCountComboBox.cbl", false},
};
// What a history box last read from or wrote to its file: the file's size and change time then, and
// how many changes the box's entries had seen. A box whose entries have not changed since, over an
// unchanged file, needs no new read or write; any change of the file, by this instance or another,
// moves its time or size and brings a full read.
struct THistoryStamp {
    // No existing file has size -1, so a stamp that was never filled cannot match one. Time and
    // Change are in milliseconds; Change is the time of the last metadata change and can reveal a
    // rewrite that left size and modification time the same.
    qint64 Size = -1, Time = 0, Change = 0;
    // Comes from the box's THistoryWatch, so it means something only for that box and only while
    // the box lives.
    quint64 Revision = 0;
};
// Name of the dynamic property that holds the stamp on the box. The stamp does not record which
// file it belongs to, so a box must be used with the same file each time.
constexpr const char* kHistoryStamp = "HistoryStamp";

// Counts the changes of a box's entries: every insertion, removal, move or change of an item, and
// a new model, moves the count on.
class THistoryWatch : public QObject {
public:
    using QObject::QObject;
    // Becomes null when the model is destroyed, so Revision() neither disconnects a dead model nor
    // takes a new one at the same address for the old one.
    QPointer<QAbstractItemModel> Model;
    quint64 Revision = 0;
};

// Creates the watch at the first call, which returns 1 because the model counts as new. Changes
// made before that call are not counted, so a value has meaning only in comparison with one taken
// later from the same box. The callers test for equality, so it does not matter by how much one
// change raises the count.
quint64 Revision(QComboBox* Box) {
    // THistoryWatch has no meta-object of its own, so the name alone tells it from other children
    // of the box. It must equal the name set below, or each call would add another watch and start
    // counting again.
    auto* watch = Box->findChild<THistoryWatch*>(QStringLiteral("HistoryWatch"), Qt::FindDirectChildrenOnly);
    if (!watch) {
        watch = new THistoryWatch(Box);
        watch->setObjectName(QStringLiteral("HistoryWatch"));
    }
    QAbstractItemModel* model = Box->model();
    if (watch->Model != model) {
        // The old model may live on and be used elsewhere; without the disconnect its changes
        // would still raise the count for this box.
        if (watch->Model) watch->Model->disconnect(watch);
        watch->Model = model;
        // The entries under another model may differ, so a stamp taken with the old model must not
        // match any more.
        ++watch->Revision;
        const auto bump = [watch] { ++watch->Revision; };
        // The watch is the context object of these connections, so they end with the box even if
        // the model outlives it, and the captured pointer is not used after that.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, watch, bump);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, watch, bump);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, watch, bump);
        QObject::connect(model, &QAbstractItemModel::dataChanged, watch, bump);
        // Sorting changes the order without adding or removing rows. The order counts too, because
        // the entries are written to the file in the order of the box.
        QObject::connect(model, &QAbstractItemModel::layoutChanged, watch, bump);
        QObject::connect(model, &QAbstractItemModel::modelReset, watch, bump);
    }
    return watch->Revision;
}

// Fills in the file's half of the stamp and leaves Revision to the caller. For a missing file it
// returns false and leaves Stamp untouched.
bool FileStamp(const QString& File, THistoryStamp& Stamp) {
    const QFileInfo info(File);
    if (!info.exists()) return false;
    Stamp.Size = info.size();
    Stamp.Time = info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    Stamp.Change = info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch();
    return true;
}

// Takes the list entries alone; text that stands in the edit field without being an entry does not
// reach the file.
QStringList BoxLines(const QComboBox* Box) {
    QStringList lines;
    lines.reserve(Box->count());
    for (int i = 0; i < Box->count(); ++i) lines << Box->itemText(i);
    return lines;
}

// Must be called after the read or write, since loading entries itself moves the revision on.
// Without a file no stamp is set, so the box is handled in full the next time.
void RememberHistory(QComboBox* Box, const QString& File) {
    THistoryStamp stamp;
    if (!FileStamp(File, stamp)) return;
    stamp.Revision = Revision(Box);
    Box->setProperty(kHistoryStamp, QVariant::fromValue(stamp));
}

// Whether Box still holds what File held when Box last read or wrote it, and File is unchanged.
bool HistoryUnchanged(QComboBox* Box, const QString& File) {
    // A box without a stamp has not been read or written yet and counts as changed.
    const QVariant v = Box->property(kHistoryStamp);
    if (!v.isValid()) return false;
    const THistoryStamp stamp = v.value<THistoryStamp>();
    THistoryStamp now;
    // FileStamp comes first, so a file that has been deleted since ends the test at once and the
    // box is read or written in full.
    return FileStamp(File, now) && now.Size == stamp.Size && now.Time == stamp.Time && now.Change == stamp.Change &&
           Revision(Box) == stamp.Revision;
}

// Gives the same path that LoadTextComboBoxes and SaveTextComboBoxes build, so a list saved alone
// by ListEditBtnClick lands in the file they use.
QString HistoryFileOf(const char* File) {
    return GetComboBoxListDir() + QString::fromLatin1(File);
}
}  // namespace

// No slash is added at the end here; SetSearchWordDirComboBox does that with WithSlash when the
// path becomes an entry.
QString DefaultSearchWordDir() {
    return DirWithSlash(GetAppDataDir()) + DataFolderNames::SearchWordDir;
}

// Meant for one call per form, because a second one would create the buttons again and double the
// connections. The boxes and groups must exist by then, and the buttons made here must come before
// the table below, which copies their pointers.
void TSearchForm::BuildHistoryControls() {
    CRLF_SubStrListEditBtn = SmallButton(LEC_SubstituteGroup, "CRLF_SubStrListEditBtn", QStringLiteral("…"),
                                         CRLF_SubStrComboBox);
    CR_SubStrListEditBtn = SmallButton(LEC_SubstituteGroup, "CR_SubStrListEditBtn", QStringLiteral("…"),
                                       CR_SubStrComboBox);
    LF_SubStrListEditBtn = SmallButton(LEC_SubstituteGroup, "LF_SubStrListEditBtn", QStringLiteral("…"),
                                       LF_SubStrComboBox);
    // The box is resized before its button is made, since SmallButton reads the geometry at once.
    // With the box at x 10, its right edge is 289, the folder button takes 292 to 347 and the edit
    // button, placed beside that one, starts at 350.
    FRBO_ChangeFolderComboBox->resize(280, FRBO_ChangeFolderComboBox->height());
    FRBO_ChangeFolderReferBtn = SmallButton(FileReplaceBackupOption_Group, "FRBO_ChangeFolderReferBtn",
                                            QStringLiteral("参照(&U)"), FRBO_ChangeFolderComboBox);
    FRBO_ChangeFolderEditBtn = SmallButton(FileReplaceBackupOption_Group, "FRBO_ChangeFolderEditBtn",
                                           QStringLiteral("…"), FRBO_ChangeFolderReferBtn);
    FRBO_FileTopAddStrComboBox->resize(100, FRBO_FileTopAddStrComboBox->height());
    FRBO_FileTopAddStrEditBtn = SmallButton(FileReplaceBackupOption_Group, "FRBO_FileTopAddStrEditBtn",
                                            QStringLiteral("…"), FRBO_FileTopAddStrComboBox);
    FRBO_FileEndAddStrComboBox->resize(100, FRBO_FileEndAddStrComboBox->height());
    FRBO_FileEndAddStrEditBtn = SmallButton(FileReplaceBackupOption_Group, "FRBO_FileEndAddStrEditBtn",
                                            QStringLiteral("…"), FRBO_FileEndAddStrComboBox);
    FRBO_ChangeExtEditBtn = SmallButton(FileReplaceBackupOption_Group, "FRBO_ChangeExtEditBtn",
                                        QStringLiteral("…"), FRBO_ChangeExtComboBox);

    // Ties each button to the list type the editor is opened with and to the box that is saved
    // afterwards.
    const struct {
        QPushButton* Button;
        uint8_t Type;
        QComboBox* Box;
    } lists[] = {{SearchListEditBtn, ltSearch, SearchComboBox},
                 {ReplaceListEditBtn, ltReplace, ReplaceComboBox},
                 {FileListEditBtn, ltFile, FileComboBox},
                 {DefinedAnalysisCharCountEditListBtn, ltDefinedAnalysisCharCount, DefinedAnalysisCharCountComboBox},
                 {CRLF_SubStrListEditBtn, ltSearch_CRLF_SubStr, CRLF_SubStrComboBox},
                 {CR_SubStrListEditBtn, ltSearch_CR_SubStr, CR_SubStrComboBox},
                 {LF_SubStrListEditBtn, ltSearch_LF_SubStr, LF_SubStrComboBox},
                 {SkipCharsListEditBtn, ltSearch_SkipChars, SkipCharsComboBox},
                 {FRBO_ChangeFolderEditBtn, ltFRBO_ChangeFolder, FRBO_ChangeFolderComboBox},
                 {FRBO_FileTopAddStrEditBtn, ltFRBO_FileTopAddStr, FRBO_FileTopAddStrComboBox},
                 {FRBO_FileEndAddStrEditBtn, ltFRBO_FileEndAddStr, FRBO_FileEndAddStrComboBox},
                 {FRBO_ChangeExtEditBtn, ltFRBO_ChangeExt, FRBO_ChangeExtComboBox}};
    for (const auto& l : lists) {
        if (!l.Button) continue;
        // The values are copied into the handler because the table is local and is gone when a
        // button is clicked.
        connect(l.Button, &QPushButton::clicked, this,
                [this, b = l.Button, t = l.Type, box = l.Box] { ListEditBtnClick(t, b, box); });
    }
    connect(FSLDirRefBtn, &QPushButton::clicked, this, [this] {
        update();
        AddFSLDir();
    });
    connect(SearchWordDirReferBtn, &QPushButton::clicked, this, [this] { AddSearchWordDir(); });
    connect(FSLDirEditBtn, &QPushButton::clicked, this, [this] {
        update();
        EditDirComboBox(wdSearch_DSL);
    });
    connect(SearchWordDirEditListBtn, &QPushButton::clicked, this, [this] {
        update();
        EditDirComboBox(wdSearch_SearchWord);
    });
    connect(FRBO_ChangeFolderReferBtn, &QPushButton::clicked, this, [this] { FRBO_ChangeFolderReferBtnClick(); });
    // lineEdit() is null on a box that is not editable, so SearchWordDirComboBox must be editable
    // by now.
    SearchWordDirComboBox->lineEdit()->installEventFilter(this);

    // The count box and its spin mirror each other.
    DefinedAnalysisCharCountComboBox->OnChange = [this](TM_IntComboBox*) { DefinedAnalysisCharCountComboBoxChangeA(); };
    // The same handler is set for OnChange and for the signal. It works from the box's current
    // text, so being called twice for one change leads to the same count.
    connect(DefinedAnalysisCharCountComboBox, &QComboBox::editTextChanged, this,
            [this](const QString&) { DefinedAnalysisCharCountComboBoxChangeA(); });
    DefinedAnalysisCharCountIncDec->OnCountChange = [this](TIncDec*, int64_t) {
        DefinedAnalysisCharCountIncDecCountChangeA();
    };
    // Pressing the mouse moves the focus to the spin and releasing it moves the focus to the count
    // box, so the user can go on typing there after a click.
    DefinedAnalysisCharCountIncDec->OnMouseDown = [](TIncDec* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                                         int) {
        if (!Sender->hasFocus()) Sender->setFocus();
    };
    DefinedAnalysisCharCountIncDec->OnMouseUp = [this](TIncDec*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        DefinedAnalysisCharCountComboBox->setFocus();
    };
}

// Works in two steps: first the table loop reads the files, then the numbered steps give certain
// boxes a value if their list came out empty. An entry added by such a step comes after the stamp
// and moves the revision on, so a later save sees the box as changed.
void TSearchForm::LoadTextComboBoxes() {
    ReportErrors(kUnit, "LoadTextComboBoxes", this, [&] {
        const QString dir = GetComboBoxListDir();
        for (const auto& h : kHistories) {
            QComboBox* box = BoxOf(this, h.Box);
            if (!box) continue;
            const QString file = dir + QString::fromLatin1(h.File);
            if (HistoryUnchanged(box, file)) {
                // The box shows its first entry, as after a read.
                box->setCurrentIndex(0);
                // itemText(0) is empty on a box without entries, so the edit field is emptied
                // then. Text that was typed but never became an entry is replaced here.
                if (box->isEditable()) box->setEditText(box->itemText(0));
                continue;
            }
            LoadTextComboBox(box, file);
            RememberHistory(box, file);
        }
        // 1.
        if (FileComboBox->count() == 0) FileComboBox->addItem(QStringLiteral("*.*"));
        // The line above has made sure of at least one entry, so index 0 exists.
        FileComboBox->setCurrentIndex(0);
        // 2.
        if (FSLDirComboBox->count() == 0 && !MirezaDatas().CurrentFSLDir.isEmpty())
            FSLDirComboBox->addItem(WithSlash(MirezaDatas().CurrentFSLDir));
        // The list can still be empty here, when neither the file nor CurrentFSLDir supplied a
        // folder.
        if (FSLDirComboBox->count() > 0) FSLDirComboBox->setCurrentIndex(0);
        // 3.
        SetSearchWordDirComboBox();
        // 4.
        if (DefinedAnalysisCharCountComboBox->count() == 0) {
            QString s;
            ThousandFormat(10000, s);
            DefinedAnalysisCharCountComboBox->addItem(s);
            DefinedAnalysisCharCountComboBox->setCurrentIndex(0);
        }
        // Brings the spin in line with the text just loaded. Thousands separators do no harm,
        // since the handler keeps only the digits: "10,000" is read as 10000.
        DefinedAnalysisCharCountComboBoxChangeA();
    });
}

// If this changes a box's entries, the box's revision moves on and SaveTextComboBoxes looks at it
// again, so it belongs before the save.
void TSearchForm::SetTextComboBoxes() {
    for (const auto& h : kHistories)
        if (QComboBox* box = BoxOf(this, h.Box)) SetTextComboBox(box, h.CaseSensitive);
}

// Tests from cheap to costly before it writes: the stamp first, then a byte comparison with the
// file, and only then the replacement.
void TSearchForm::SaveTextComboBoxes() {
    ReportErrors(kUnit, "SaveTextComboBoxes", this, [&] {
        const QString dir = GetComboBoxListDir();
        for (const auto& h : kHistories) {
            // This box is written only after SetTopItem_FSLDirComboBox or EditDirComboBox has set
            // the flag; code that changes its list in another way must set it too. The fallback
            // entry from LoadTextComboBoxes alone does not cause a write.
            if (qstrcmp(h.Box, "FSLDirComboBox") == 0 && !SearchFormDatas().FSLDirListChanged) continue;
            QComboBox* box = BoxOf(this, h.Box);
            if (!box) continue;
            const QString file = dir + QString::fromLatin1(h.File);
            // A history file that already holds exactly these entries is not written again.
            if (HistoryUnchanged(box, file)) continue;
            const QByteArray bytes = HistoryBytesFromLines(BoxLines(box));
            QFile old(file);
            // Comparing the sizes first spares reading a file that cannot match. On a match only
            // the stamp is renewed, so the next save already stops at HistoryUnchanged.
            if (old.open(QIODevice::ReadOnly) && old.size() == bytes.size() && old.readAll() == bytes) {
                RememberHistory(box, file);
                continue;
            }
            // Closed before the replacement, because Windows can refuse to replace a file that is
            // still open.
            old.close();
            // A setting, not the user's text: replaced whole, without waiting for the disk.
            WriteFileReplacing(file, bytes, false);
            RememberHistory(box, file);
        }
    });
}

// Puts the first entry into the edit field of the three text boxes without touching their lists,
// then renews the shared folders and the spin from the boxes. An empty box keeps the text it
// shows.
void TSearchForm::SetComboBoxText() {
    for (QComboBox* box : {static_cast<QComboBox*>(SearchComboBox), static_cast<QComboBox*>(ReplaceComboBox),
                           static_cast<QComboBox*>(FileComboBox)})
        if (box->count() > 0) box->setEditText(box->itemText(0));
    if (FSLDirComboBox->count() > 0) MirezaDatas().CurrentFSLDir = WithSlash(FSLDirComboBox->itemText(0));
    SetSearchWordDirComboBox();
    DefinedAnalysisCharCountComboBoxChangeA();
}

// Leaves the box with at least one entry and sets CurrentSearchWordDir. The default folder is
// created first, because the later steps fall back on it.
void TSearchForm::SetSearchWordDirComboBox() {
    const QString def = DefaultSearchWordDir();
    // 1.
    QDir().mkpath(def);
    TM_ComboBox* box = SearchWordDirComboBox;
    // 2.
    if (box->currentText().isEmpty()) {
        if (const int i = box->findText(QString()); i >= 0) box->removeItem(i);
    } else if (box->currentText() == QStringLiteral("/")) {
        // findText looks for an exact match by default, so only an entry that is just "/" goes;
        // "/data/" stays.
        if (const int i = box->findText(QStringLiteral("/")); i >= 0) box->removeItem(i);
    }
    // 3.
    if (box->count() == 0) {
        box->addItem(WithSlash(def));
        box->setCurrentIndex(0);
    }
    // 4.
    QString& current = SearchFormDatas().CurrentSearchWordDir;
    // Serves only for the folder test in the next line; the final value is set at the end from
    // what the box shows.
    current = box->itemText(0);
    // Changes the edit text and not the list, so a folder that cannot be reached at the moment
    // stays as the first entry and can be used again later.
    if (!QFileInfo(current).isDir()) box->setEditText(WithSlash(def));
    current = box->currentText();
}

// The flag is what makes SaveTextComboBoxes write this list at all.
void TSearchForm::SetTopItem_FSLDirComboBox(const QString& Dir) {
    SetTopItem_ComboBox(FSLDirComboBox, WithSlash(Dir), false);
    SearchFormDatas().FSLDirListChanged = true;
}

// The shared folder changes only if the new first entry exists on disk; otherwise the previous one
// stays in force.
void TSearchForm::SetTopItem_SearchWordDirComboBox(const QString& Dir) {
    SetTopItem_ComboBox(SearchWordDirComboBox, WithSlash(Dir), false);
    if (SearchWordDirComboBox->count() > 0 && QFileInfo(SearchWordDirComboBox->itemText(0)).isDir())
        SearchFormDatas().CurrentSearchWordDir = SearchWordDirComboBox->itemText(0);
}

// Starts from the first list entry, not from typed text, which counts only while the list is
// empty. A cancelled choice changes nothing.
void TSearchForm::AddFSLDir() {
    ReportErrors(kUnit, "AddFSLDir", this, [&] {
        QString dir = FSLDirComboBox->count() > 0 ? FSLDirComboBox->itemText(0) : FSLDirComboBox->currentText();
        if (GetFolder(dir, QStringLiteral("ファイル検索リストフォルダを選択してください"), QStringLiteral("Search_DSL"), this))
            SetTopItem_FSLDirComboBox(dir);
    });
}

// Starts from the text shown in the box, unlike AddFSLDir, which prefers the first entry.
void TSearchForm::AddSearchWordDir() {
    ReportErrors(kUnit, "AddSearchWordDir", this, [&] {
        QString dir = SearchWordDirComboBox->currentText();
        if (GetFolder(dir, QStringLiteral("検索・置換文字列フォルダを選択してください"), QStringLiteral("SearchWordFolder"),
                      this))
            SetTopItem_SearchWordDirComboBox(dir);
    });
}

// False tells the caller that the box must not be left. With an empty list any text passes, since
// there is no folder to insist on yet; otherwise the text must name an existing folder.
bool TSearchForm::SearchWordDirComboBoxExit() {
    const QString text = SearchWordDirComboBox->currentText();
    if (SearchWordDirComboBox->count() == 0 || QFileInfo(text).isDir()) return true;
    SearchWordDirComboBox->setFocus();
    MessageDlgCenterPos(QStringLiteral("[検索・置換文字列フォルダ]\r\n") + text +
                            QStringLiteral("\r\nこのフォルダは実在しません。\r\n実在するフォルダを指定してください。"),
                        mtInformation, mbOKOnly, mbOK, this);
    return false;
}

// Serves both folder boxes; WorkDirType decides which one is updated, and any type but
// wdSearch_DSL means the search word box.
void TSearchForm::EditDirComboBox(uint8_t WorkDirType) {
    ReportErrors(kUnit, "EditFSLDirComboBox", this, [&] {
        const bool fsl = WorkDirType == wdSearch_DSL;
        // Set before the editor is created, so that its construction already sees these shared
        // values.
        TempWorkDirType = TWorkDirType(WorkDirType);
        TempWorkFolderListEditType = wfleSearch;
        TempStandardForm_WorkFolderListEdit = this;
        // Released in every case, also on an exception.
        auto editor = std::make_unique<TWorkFolderListEditForm>(GetOwnerHandle(this));
        editor->DialogParent = this;
        editor->OwnerForm = this;
        editor->Title = QStringLiteral("ファイル検索リストフォルダ");
        editor->exec();
        // Without a confirmed result neither the box nor the shared data changes.
        if (!editor->WorkFolderListEditResult) return;
        editor->Execute();
        TM_ComboBox* box = fsl ? FSLDirComboBox : SearchWordDirComboBox;
        if (box->count() > 0) box->setCurrentIndex(0);
        // The editor does not go through SetTopItem_FSLDirComboBox, so the flag has to be set
        // here. The other box needs its shared folder worked out again instead.
        if (fsl)
            SearchFormDatas().FSLDirListChanged = true;
        else
            SetSearchWordDirComboBox();
    });
}

void TSearchForm::FRBO_ChangeFolderReferBtnClick() {
    update();
    TSearch* s = Search();
    if (!s) return;
    const TSearchType t = s->SearchType;
    using enum TSearchType;
    // The save folder applies to these four kinds of replacement; with another search type the
    // button does nothing.
    if (t != stDiskReplace && t != stReplace_OpenDlg && t != stDefinedFileReplace && t != stFolderReplace) return;
    ReportErrors(kUnit, "FRBO_ChangeFolderReferBtnClick", this, [&] {
        QString dir = FRBO_ChangeFolderComboBox->currentText();
        if (!GetFolder(dir, QStringLiteral("ディスク置換：保存フォルダを選択してください"), QStringLiteral("Search_DSL"), this))
            return;
        // Only an existing folder becomes an entry. One that does not exist is reported and not
        // created.
        if (QFileInfo(dir).isDir())
            SetTopItem_ComboBox(FRBO_ChangeFolderComboBox, WithSlash(dir), false);
        else
            MessageDlgCenterPos(dir + QStringLiteral("\r\nこのフォルダは実在しません。\r\n"
                                                     "ここで指定する前に予めフォルダを作成してください。"),
                                mtInformation, mbOKOnly, mbOK, this);
    });
}

// Saves just the history of Box, found in the table by object name. No stamp is renewed here, so
// if the file was rewritten the next SaveTextComboBoxes goes on to compare the bytes.
void TSearchForm::ListEditBtnClick(uint8_t AType, QWidget* Button, QComboBox* Box) {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return;
    TempStandardForm_ListEdit = this;
    main->ShowListEditForm(AType, Button, this);
    ReportErrors(kUnit, "ListEditBtnClick", this, [&] {
        for (const auto& h : kHistories)
            if (QString::fromLatin1(h.Box) == Box->objectName()) SaveTextComboBox(Box, HistoryFileOf(h.File));
    });
}

// Carries the box's text over to the spin. "12,345" gives 12345, "-5" gives 0 and a text without
// digits gives 0.
void TSearchForm::DefinedAnalysisCharCountComboBoxChangeA() {
    TM_IntComboBox* box = DefinedAnalysisCharCountComboBox;
    TIncDec* spin = DefinedAnalysisCharCountIncDec;
    const QString text = box->currentText().trimmed();
    if (text.isEmpty()) {
        spin->SetCount(0);
        box->SetIntValue(0);
        return;
    }
    // A negative count counts as 0; the box keeps what the user typed.
    const bool negative = text.startsWith(u'-') || text.startsWith(QChar(0x2212));
    // Dropping everything but digits removes separators and also a decimal point, so "1.5" counts
    // as 15.
    QString digits;
    for (QChar c : text)
        if (c.isDigit()) digits += c;
    bool ok = false;
    int64_t v = digits.toLongLong(&ok);
    // A number too long for 64 bits fails to convert and becomes 0, not the maximum; the limit
    // below applies to numbers that did convert.
    if (!ok || negative) v = 0;
    spin->SetCount(std::min<int64_t>(v, kMaxAnalysisCount));
}

// The way back from the spin to the box. It is also called after an option file was read or the
// options were reset, when the spin's count is the one that holds.
void TSearchForm::DefinedAnalysisCharCountIncDecCountChangeA() {
    TIncDec* spin = DefinedAnalysisCharCountIncDec;
    // If SetCount calls this method again, the count is 0 by then and the call does not repeat
    // itself.
    if (spin->Count() < 0) spin->SetCount(0);
    // Without the block, setEditText would emit editTextChanged and run
    // DefinedAnalysisCharCountComboBoxChangeA, which sets the spin again in the middle of its own
    // change.
    const QSignalBlocker block(DefinedAnalysisCharCountComboBox);
    DefinedAnalysisCharCountComboBox->setEditText(QString::number(spin->Count()));
    DefinedAnalysisCharCountComboBox->SetNumberText();
}
