// Text-processing projects: the list of projects in the application data folder, each project's
// settings file and work folder, and the controls that create, choose, rename, move and delete them.
#include "TextProcessingF.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>

#include "foundation/M_ComboBoxes.h"
#include "foundation/M_DateTimes.h"
#include "foundation/M_Files.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"
#include "shell/Mireza_SmallDialogs.h"
#include "foundation/DataFolderNames.h"

namespace {

// Keeps the projects in ProjectInfoList, whose order is mirrored row by row in ProjectComboBox; an
// index found in one is used in the other, so every change must be made to both. The list is
// stored as UTF-16 text with three lines per project, while each project's settings sit in an
// ".spi" file named after its work folder. Choosing a project looks its title up in the list,
// loads that file and then sets the work folder. Creating writes the settings file before the list
// entry, and deleting drops the entry before the files. Moves by keyboard change only memory until
// the key is released, when the list is saved.
constexpr const char* kUnit = "TextProcessingF";
// The leading slash is part of the name because it is appended directly to GetAppDataDir().
const QString& ListFileName() {
    static const QString name = u'/' + DataFolderNames::SortProjectData;
    return name;
}

// A folder name read from the list file that stays inside the projects' folders.
bool IsPlainFolderName(const QString& Name) {
    // Both kinds of separator are refused, as are "." and "..", so a name joined to a folder adds
    // exactly one level below it. The saving, loading and deleting code tests names again before
    // building a path, and an empty name fails as well, which covers the case of no current
    // project.
    return !Name.isEmpty() && !Name.contains(u'/') && !Name.contains(u'\\') && Name != QLatin1String(".") &&
           Name != QLatin1String("..");
}

// Joining a name relies on exactly one slash: "C:/w" becomes "C:/w/", and "C:/w/" is returned
// unchanged.
QString WithSlash(const QString& Dir) {
    return Dir.endsWith(u'/') ? Dir : Dir + u'/';
}

// Runs Body with the hourglass cursor.
template <class Body> void Hourglass(Body&& body) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors are stacked, so each one set must be taken off again. The destructor does
    // that even when body throws.
    struct TRestore {
        ~TRestore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    body();
}

} // namespace

// Splits the text into lines and takes them in threes: work folder path, folder name, title. Empty
// lines are kept while splitting, because dropping one would shift all the records behind it.
QList<TTP_ProjectInfo> ParseProjectList(QStringView Text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // A line ends at CR, with a following LF swallowed as part of the same break. An LF on its
        // own stays inside the line.
        if (Text[i] != u'\r') continue;
        lines << Text.mid(start, i - start).toString();
        if (i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // The last line usually has no break behind it, since ComposeProjectList puts breaks only
    // between lines.
    if (start < Text.size()) lines << Text.mid(start).toString();
    QList<TTP_ProjectInfo> list;
    // An incomplete record at the end is ignored: with 7 lines, i takes 0 and 3, and the seventh
    // line is left over.
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3) {
        const TTP_ProjectInfo info{lines[i], lines[i + 1], lines[i + 2]};
        // Only this record is skipped; the next still starts three lines on.
        if (info.piProjectTitle.isEmpty() || !IsPlainFolderName(info.piWorkFolderName)) continue;
        list << info;
    }
    return list;
}

// The order of the three parts must match ParseProjectList, which tells them apart by position
// alone. None of them may contain a CR, as that would shift the records that follow.
QString ComposeProjectList(const QList<TTP_ProjectInfo>& List) {
    QStringList lines;
    for (const TTP_ProjectInfo& p : List)
        lines << p.piWorkFolderPath << p.piWorkFolderName << p.piProjectTitle;
    return lines.join(QStringLiteral("\r\n"));
}

void TTextProcessingForm::BuildProjectControls() {
    const auto button = [this](const char* Name, const QString& Caption, int X) {
        auto* b = new QPushButton(Caption, this);
        b->setObjectName(QString::fromLatin1(Name));
        b->setAutoDefault(false);
        b->setGeometry(X, 38, 70, 24);
        return b;
    };
    ProjectNewBtn = button("ProjectNewBtn", QStringLiteral("新規(&1)"), 384);
    ProjectDeleteBtn = button("ProjectDeleteBtn", QStringLiteral("削除(&2)"), 458);
    ProjectMenuBtn = button("ProjectMenuBtn", QStringLiteral("Menu(&3)"), 532);
    ProjectPopupMenu = new QMenu(this);
    ProjectPopupMenu->setObjectName(QStringLiteral("ProjectPopupMenu"));
    // The object name given here is what ProjectMenu searches for when it enables items, so a name
    // must be changed in both places.
    const auto item = [this](const char* Name, const QString& Caption, auto Slot) {
        QAction* a = ProjectPopupMenu->addAction(Caption);
        a->setObjectName(QString::fromLatin1(Name));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    // Has nothing to do: choosing the item simply closes the menu.
    item("CancelProjectPopItem", QStringLiteral("プロジェクトメニュー：キャンセル(&T)"), [] {});
    ProjectPopupMenu->addSeparator();
    item("ChangeProjectNamePopItem", QStringLiteral("プロジェクト名変更(&C)"),
         [this] { ProjectNameChange(); });
    item("SaveProjectInfoPopItem", QStringLiteral("プロジェクト情報保存(&S)"), [this] { ProjectInfoSave(); });
    item("DeleteAllProjectNamePopItem", QStringLiteral("プロジェクト名すべて削除(&D)"),
         [this] { DeleteAll_ProjectName(); });
    ProjectPopupMenu->addSeparator();
    item("ProjectWorkDirPopItem", QStringLiteral("カレントワークフォルダを確認(&W)"),
         [this] { ConfirmCurrentProjectWorkDirPopItemClick(); });
    ProjectPopupMenu->addSeparator();
    item("HelpProjectPopItem", QStringLiteral("ヘルプ(&H)"), [] { DoShowHelp(60909030); });
    connect(ProjectNewBtn, &QPushButton::clicked, this, [this] { ProjectNew(); });
    connect(ProjectDeleteBtn, &QPushButton::clicked, this, [this] { ProjectDelete(); });
    connect(ProjectMenuBtn, &QPushButton::clicked, this, [this] { ProjectMenu(); });
    // activated is not emitted by setCurrentIndex, so code that selects a project itself must call
    // ProjectSet when its settings are to be loaded.
    connect(ProjectComboBox, &QComboBox::activated, this, [this] { ProjectSet(); });
    ProjectComboBox->installEventFilter(this);
}

// ---------------------------------------------------------------- the list file

void TTextProcessingForm::LoadProjectInfoList() {
    ReportErrors(kUnit, "LoadProjectInfoList", this, [&] {
        ProjectInfoList.clear();
        QFile file(GetAppDataDir() + ListFileName());
        if (!file.open(QIODevice::ReadOnly)) return;
        const QByteArray bytes = file.readAll();
        // Two bytes make one character; an odd byte at the end is dropped by the division.
        QString text(bytes.size() / 2, Qt::Uninitialized);
        // The low byte comes first: 0x42, 0x30 gives 0x3042. The casts to uint8_t matter because a
        // signed char of 0x80 or above would be extended with one bits and spoil the other half.
        // No byte order mark is skipped, and SaveProjectInfoList writes none.
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                                  (static_cast<uint8_t>(bytes[2 * i + 1]) << 8)));
        ProjectInfoList = ParseProjectList(text);
    });
}

void TTextProcessingForm::SaveProjectInfoList() {
    ReportErrors(kUnit, "SaveProjectInfoList", this, [&] {
        const QString name = GetAppDataDir() + ListFileName();
        // A read-only list is rewritten; the new text replaces the old one only once it is complete.
        const QFileDevice::Permissions old = QFile::permissions(name);
        if (QFile::exists(name)) QFile::setPermissions(name, old | QFileDevice::WriteOwner);
        const QString text = ComposeProjectList(ProjectInfoList);
        QByteArray bytes;
        bytes.reserve(text.size() * 2);
        // Mirrors the reading loop: U+3042 is written as 0x42, 0x30.
        for (QChar c : text) {
            bytes.append(static_cast<char>(c.unicode() & 0xFF));
            bytes.append(static_cast<char>(c.unicode() >> 8));
        }
        QSaveFile out(name);
        // The tests stop at the first failure. Without a successful commit the previous list file
        // stays in place, and the failure is raised as an error.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw EFileError(name + QStringLiteral("\r\nプロジェクトリストを書き込めませんでした。"), 0);
    });
}

// ---------------------------------------------------------------- choosing a project

void TTextProcessingForm::InitSetProjectComboBox() {
    // Rows are added in list order, which is what makes a row number valid as a list index.
    ProjectComboBox->clear();
    for (const TTP_ProjectInfo& p : ProjectInfoList)
        ProjectComboBox->addItem(p.piProjectTitle);
    if (ProjectInfoList.isEmpty()) return;
    const int32_t at = GetProjectNumber(InitProjectTitle);
    // A remembered title that is no longer listed falls back to the first project.
    ProjectComboBox->setCurrentIndex(at >= 0 ? at : 0);
    ProjectSet();
}

// Returns true only when a listed project was chosen, its settings file loaded and the steps after
// it were carried out.
bool TTextProcessingForm::ProjectSet() {
    bool loaded = false;
    ReportErrors(kUnit, "ProjectSet", this, [&] {
        const int32_t at = GetProjectNumber(ProjectComboBox->currentText());
        if (at < 0) return;
        // Taken as a copy, so it does not depend on the list staying unchanged during the calls
        // below.
        const TTP_ProjectInfo p = ProjectInfoList[at];
        if (!LoadProjectInfoFile(p.piWorkFolderName)) return;
        // Done after the load, so the folder from the project list has the last word over whatever
        // the settings brought in.
        SetTopItem_ComboBox(WorkDirComboBox, p.piWorkFolderPath, false);
        Show_FileSize_Method(CalcTotalFileSize, CalcTotalLineCount);
        loaded = true;
    });
    return loaded;
}

// Case is ignored, so "abc" finds "ABC", and -1 stands for an empty or unknown title. Titles
// identify projects throughout, which is why new and changed ones are first checked with
// ExistsProjectTitle.
int32_t TTextProcessingForm::GetProjectNumber(const QString& Title) const {
    if (Title.isEmpty()) return -1;
    for (int32_t i = 0; i < ProjectInfoList.size(); ++i)
        if (ProjectInfoList[i].piProjectTitle.compare(Title, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TTextProcessingForm::ExistsProjectTitle(const QString& Title) const {
    return GetProjectNumber(Title) >= 0;
}

// Goes by the text in the box, not by its row. An empty result is refused later by
// IsPlainFolderName, so callers may pass it on unchecked.
QString TTextProcessingForm::CurrentWorkFolderName() const {
    const int32_t at = GetProjectNumber(ProjectComboBox->currentText());
    return at < 0 ? QString() : ProjectInfoList[at].piWorkFolderName;
}

// Creates the folder when needed and returns it with a closing slash. A failure to create it is
// not reported here, hence the isDir tests in the methods that write.
QString TTextProcessingForm::GetProjectInfoDir() {
    const QString dir = GetAppDataDir() + u'/' + DataFolderNames::TP_ProjectDir + u'/';
    QDir().mkpath(dir);
    return dir;
}

// True means that the name and folder were acceptable and Write_AllInfo was called; it does not
// show that the file exists, so AddProjectInfoList looks for the file as well.
bool TTextProcessingForm::SaveProjectInfoFile(const QString& FolderName) {
    if (!IsPlainFolderName(FolderName)) return false;
    const QString dir = GetProjectInfoDir();
    if (!QFileInfo(dir).isDir()) return false;
    Write_AllInfo(dir + FolderName + QStringLiteral(".spi"));
    return true;
}

// Passes the current project's settings file to Write_CalcInfo alone, where
// SaveCurrentProjectInfoFile goes through Write_AllInfo.
void TTextProcessingForm::WriteCalcInfo() {
    ReportErrors(kUnit, "WriteCalcInfo", this, [&] {
        const QString folder = CurrentWorkFolderName();
        if (!IsPlainFolderName(folder)) return;
        const QString dir = GetProjectInfoDir();
        if (!QFileInfo(dir).isDir()) return;
        TM_MemIniFile ini(dir + folder + QStringLiteral(".spi"));
        Write_CalcInfo(ini);
    });
}

bool TTextProcessingForm::SaveCurrentProjectInfoFile() {
    return SaveProjectInfoFile(CurrentWorkFolderName());
}

bool TTextProcessingForm::LoadProjectInfoFile(const QString& FolderName) {
    if (!IsPlainFolderName(FolderName)) return false;
    const QString name = GetProjectInfoDir() + FolderName + QStringLiteral(".spi");
    // A project whose settings file is missing gives false before anything is read, and ProjectSet
    // then leaves the work folder alone.
    if (!QFileInfo(name).isFile()) return false;
    return Read_AllInfo(name);
}

// Tests only that the box has some text, not that the text is the title of a listed project.
bool TTextProcessingForm::CheckProjectName() {
    if (!ProjectComboBox->currentText().isEmpty()) return true;
    return Info(QStringLiteral("テキスト処理：プロジェクト名が設定されていません。"));
}

// ---------------------------------------------------------------- creating and renaming

namespace {
// A title not yet taken, or empty when the user gives none; a taken title is told and asked again,
// proposing the entered title, or the first proposal again when AgainWithFirst.
QString AskProjectTitle(TTextProcessingForm* Form, const QString& Caption, QString Proposal,
                        bool AgainWithFirst = false) {
    for (;;) {
        bool ok = false;
        QString title;
        GetText(Caption, Proposal, ok, 0, Form, title);
        if (!ok || title.isEmpty()) return {};
        // The lookup ignores case, so "abc" is refused while "ABC" is listed.
        if (!Form->ExistsProjectTitle(title)) return title;
        MessageDlgCenterPos(
            title + QStringLiteral("\r\n既に同じ名前のプロジェクト名が存在します。\r\n他の名前に変更して"
                                   "ください。"),
            mtInformation, mbOKOnly, mbOK, Form);
        if (!AgainWithFirst) Proposal = title;
    }
}
} // namespace

// The folder name comes from the current time and is independent of the title, so a later rename
// need not touch any file. The proposed title is built from the time too, down to the second,
// which makes a clash with an earlier proposal unlikely.
void TTextProcessingForm::ProjectNew() {
    ReportErrors(kUnit, "ProjectNew", this, [&] {
        QString folder;
        GetDateTimeNowStr36(folder);
        const QString proposal = QStringLiteral("TP-") +
                                 QDateTime::currentDateTime().toString(QStringLiteral("yy-MM-dd-hh-mm-ss"));
        const QString title = AskProjectTitle(
            this, QStringLiteral("テキスト処理：新規プロジェクト名を入力してください"), proposal);
        if (!title.isEmpty()) AddProjectInfoList(folder, title);
    });
}

void TTextProcessingForm::AddProjectInfoList(const QString& FolderName, const QString& Title) {
    ReportErrors(kUnit, "AddProjectInfoList", this, [&] {
        const QString dir = WorkDirComboBox->currentText();
        if (dir.isEmpty()) return void(Info(QStringLiteral("1次分割：ワークフォルダを指定してください。")));
        if (!QFileInfo(dir).isDir())
            return void(Info(dir + QStringLiteral("\r\n1次分割：ワークフォルダが存在しません。")));
        // The settings must be on disk before the project enters the list; otherwise the list
        // could name a project that cannot be loaded.
        if (!SaveProjectInfoFile(FolderName) ||
            !QFileInfo(GetProjectInfoDir() + FolderName + QStringLiteral(".spi")).isFile())
            return void(Info(QStringLiteral("テキスト処理：新規プロジェクトを追加できませんでした。")));
        // Put at the front here and inserted at row 0 below, so list and box stay in step.
        // ProjectSet is not needed afterwards, as the settings just saved are those already in the
        // dialog.
        ProjectInfoList.prepend({dir, FolderName, Title});
        QDir().mkpath(WithSlash(dir) + FolderName);
        SaveProjectInfoList();
        ProjectComboBox->insertItem(0, Title);
        ProjectComboBox->setCurrentIndex(0);
    });
}

void TTextProcessingForm::ProjectNameChange() {
    ReportErrors(kUnit, "ProjectNameChange", this, [&] {
        const QString old = ProjectComboBox->currentText();
        if (GetProjectNumber(old) < 0) return;
        // With true as the last argument, each refusal offers the old title again, not the refused
        // one.
        const QString title = AskProjectTitle(
            this, QStringLiteral("テキスト処理：新しいプロジェクト名を入力してください"), old, true);
        if (!title.isEmpty()) ChangeProjectName(old, title);
    });
}

// Only the title changes. The folder name stays, so the settings file and the work folder still
// belong to the project.
void TTextProcessingForm::ChangeProjectName(const QString& OldTitle, const QString& NewTitle) {
    const int32_t at = GetProjectNumber(OldTitle);
    if (at < 0 || at >= ProjectComboBox->count()) return;
    ProjectInfoList[at].piProjectTitle = NewTitle;
    ProjectComboBox->setItemText(at, NewTitle);
    ProjectComboBox->setCurrentIndex(at);
    SaveProjectInfoList();
}

void TTextProcessingForm::ProjectInfoSave() {
    if (MessageDlgCenterPos(QStringLiteral("現在のプロジェクト情報を保存しますか?"), mtConfirmation, mbYesNo,
                            mbYes, this) == mrYes)
        SaveCurrentProjectInfoFile();
}

// ---------------------------------------------------------------- deleting

void TTextProcessingForm::ProjectDelete() {
    ReportErrors(kUnit, "ProjectDelete", this, [&] {
        const int32_t at = GetProjectNumber(ProjectComboBox->currentText());
        if (at < 0) return;
        // Kept for the messages, as the entry is gone by the time the second one appears.
        const QString title = ProjectInfoList[at].piProjectTitle;
        if (MessageDlgCenterPos(QStringLiteral("テキスト処理：\r\n") + title +
                                    QStringLiteral("\r\nこのプロジェクトを削除しますか？"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        Hourglass([&] {
            DeleteProjectName(at);
            Delay(500);
        });
        // DeleteProjectName returns nothing and may decline to act, so success is judged by
        // whether the title is still listed.
        if (!ExistsProjectTitle(title)) Info(title + QStringLiteral("\r\nプロジェクトを削除しました。"));
    });
}

void TTextProcessingForm::DeleteProjectName(int32_t Index) {
    ReportErrors(kUnit, "DeleteProjectName", this, [&] {
        // When list and box differ in length, one index could mean two different projects, so
        // nothing is deleted.
        if (Index < 0 || Index >= ProjectInfoList.size() ||
            ProjectInfoList.size() != ProjectComboBox->count())
            return;
        // A copy is needed, because removeAt destroys the entry while its paths are still used
        // further down.
        const TTP_ProjectInfo p = ProjectInfoList[Index];
        // 1.
        ProjectComboBox->removeItem(Index);
        // Selects the project that moved into the gap, or the new last one: deleting row 2 of 3
        // leaves 2 rows, and min(2, 1) selects row 1.
        if (ProjectComboBox->count() > 0)
            ProjectComboBox->setCurrentIndex(std::min(Index, ProjectComboBox->count() - 1));
        // 2.
        ProjectInfoList.removeAt(Index);
        // The list is stored before any file goes. An interruption after this point leaves
        // unlisted files behind, not a listed project without settings.
        SaveProjectInfoList();
        // 3.
        if (IsPlainFolderName(p.piWorkFolderName)) {
            QFile::remove(GetProjectInfoDir() + p.piWorkFolderName + QStringLiteral(".spi"));
            // 4. The project's own work files go; the folder only when nothing else is left in it.
            if (!p.piWorkFolderPath.isEmpty()) {
                const QString work = WithSlash(p.piWorkFolderPath) + p.piWorkFolderName;
                // A symbolic link is left alone, so the deletion does not reach into the folder it
                // points to.
                if (QFileInfo(work).isDir() && !QFileInfo(work).isSymLink()) {
                    DeleteJobWorkFiles(work);
                    QDir().rmdir(work);
                }
            }
        }
    });
}

void TTextProcessingForm::DeleteAll_ProjectName() {
    ReportErrors(kUnit, "DeleteAll_ProjectName", this, [&] {
        if (ProjectComboBox->count() == 0) return;
        if (MessageDlgCenterPos(QStringLiteral("テキスト処理：\r\nプロジェクトをすべて削除しますか？"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        Hourglass([&] {
            // Runs from the last row to the first, so the rows still to come keep their numbers:
            // with 3 projects, 2, 1, 0. Each step also saves the shortened list.
            for (int32_t i = ProjectComboBox->count() - 1; i >= 0; --i)
                DeleteProjectName(i);
            Delay(2000);
        });
        if (ProjectComboBox->count() == 0) Info(QStringLiteral("プロジェクト名をすべて削除しました。"));
    });
}

// ---------------------------------------------------------------- menu, keys and moves

void TTextProcessingForm::ProjectMenu() {
    // Renaming needs a chosen project, deleting all of them any project, the work folder a project
    // whose folder is set.
    const bool chosen = GetProjectNumber(ProjectComboBox->currentText()) >= 0;
    // The items are found by the names set in BuildProjectControls, and the results are used
    // unchecked, so those names have to agree.
    ProjectPopupMenu->findChild<QAction*>(QStringLiteral("ChangeProjectNamePopItem"))->setEnabled(chosen);
    ProjectPopupMenu->findChild<QAction*>(QStringLiteral("DeleteAllProjectNamePopItem"))
        ->setEnabled(ProjectComboBox->count() > 0);
    ProjectPopupMenu->findChild<QAction*>(QStringLiteral("ProjectWorkDirPopItem"))
        ->setEnabled(!CurrentWorkFolderName().isEmpty() && !WorkDirComboBox->currentText().isEmpty());
    // Opens directly below the button, shifted 100 pixels to the left.
    const QPoint at = ProjectMenuBtn->mapToGlobal(QPoint(-100, ProjectMenuBtn->height()));
    ProjectPopupMenu->popup(at);
}

void TTextProcessingForm::ConfirmCurrentProjectWorkDirPopItemClick() {
    const QString folder = CurrentWorkFolderName();
    const QString dir = WorkDirComboBox->currentText();
    // The same condition that ProjectMenu uses to enable the item, repeated here for any other
    // caller.
    if (folder.isEmpty() || dir.isEmpty()) return;
    if (TEditorMainForm* main = EditorMainForm()) main->ViewFolder(WithSlash(dir) + folder);
}

// Steps through the projects and wraps at both ends. With 3 rows, forward from row 2 gives 3 % 3 =
// 0, and back from row 0 gives (0 + 3 - 1) % 3 = 2. Adding count keeps the left side from going
// negative, as % would then give a negative row. With nothing selected, either direction starts at
// row 0.
void TTextProcessingForm::ChangeProjectComboBox(bool Forward) {
    const int count = ProjectComboBox->count();
    if (count == 0) return;
    int at = ProjectComboBox->currentIndex();
    if (at < 0)
        at = 0;
    else
        at = Forward ? (at + 1) % count : (at + count - 1) % count;
    ProjectComboBox->setCurrentIndex(at);
    // Selecting the row from code does not emit activated, so the load is started here.
    ProjectSet();
}

// Out-of-range targets are simply ignored, so the four callers below can pass -1 or count without
// testing. Removing and then inserting at To gives the same order as QList::move: A, B, C with 0
// to 2 becomes B, C, A in both.
void TTextProcessingForm::MoveProject(int32_t From, int32_t To) {
    if (ProjectInfoList.size() != ProjectComboBox->count() || From < 0 || From >= ProjectInfoList.size() ||
        To < 0 || To >= ProjectInfoList.size() || From == To)
        return;
    ProjectInfoList.move(From, To);
    const QString title = ProjectComboBox->itemText(From);
    ProjectComboBox->removeItem(From);
    ProjectComboBox->insertItem(To, title);
    ProjectComboBox->setCurrentIndex(To);
    // The list file is not written here; ProjectComboBoxKeyUp does that when it finds this flag
    // set.
    ItemMoved = true;
}

void TTextProcessingForm::ProjectItemUp() {
    MoveProject(ProjectComboBox->currentIndex(), ProjectComboBox->currentIndex() - 1);
}

void TTextProcessingForm::ProjectItemDown() {
    MoveProject(ProjectComboBox->currentIndex(), ProjectComboBox->currentIndex() + 1);
}

void TTextProcessingForm::ProjectItemHome() {
    MoveProject(ProjectComboBox->currentIndex(), 0);
}

void TTextProcessingForm::ProjectItemEnd() {
    // With an empty box both arguments are -1, and MoveProject refuses them.
    MoveProject(ProjectComboBox->currentIndex(), ProjectComboBox->count() - 1);
}

bool TTextProcessingForm::ProjectComboBoxKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    // Other modifier bits, such as the one for the numeric keypad, are masked off, so arrow keys
    // there work the same way.
    const Qt::KeyboardModifiers mods = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::NoModifier) {
        switch (Key) {
        case Qt::Key_Space:
        case Qt::Key_N:
            ProjectNew();
            return true;
        case Qt::Key_Delete:
        case Qt::Key_D:
            ProjectDelete();
            return true;
        case Qt::Key_C:
            ProjectNameChange();
            return true;
        default:
            return false;
        }
    }
    // The move keys need Ctrl alone; Ctrl together with Shift or Alt is not handled. A move key
    // counts as handled even when the project is already at the end and nothing moves.
    if (mods != Qt::ControlModifier) return false;
    switch (Key) {
    case Qt::Key_Up:
        ProjectItemUp();
        return true;
    case Qt::Key_Down:
        ProjectItemDown();
        return true;
    case Qt::Key_Home:
        ProjectItemHome();
        return true;
    case Qt::Key_End:
        ProjectItemEnd();
        return true;
    default:
        return false;
    }
}

// Writes the list once for all the moves made since the last save. Ctrl is not tested, as it may
// have been released before the arrow key.
bool TTextProcessingForm::ProjectComboBoxKeyUp(int Key) {
    if (Key != Qt::Key_Up && Key != Qt::Key_Down && Key != Qt::Key_Home && Key != Qt::Key_End) return false;
    // Releasing one of these keys without a preceding move is not handled, so plain navigation
    // causes no write.
    if (!ItemMoved) return false;
    ItemMoved = false;
    SaveProjectInfoList();
    return true;
}
