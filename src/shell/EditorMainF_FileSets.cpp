/*
 * Saves lists of open documents to the registry and opens them again, once for the file set and
 * once for the documents left at the last exit. Menu commands run inside RunCommand, which holds
 * the busy flag while the body works on a list and talks to the user. NamedDocuments supplies the
 * names, WriteFileList stores them, and ReadFileList with ReopenableFiles decides what
 * OpenFileList passes to OpenFile. ShellDatas().ExistsFileSet mirrors the stored set: saving and
 * releasing update it together with the menu checks, and CheckExistsFileSet derives it afresh from
 * the registry.
 */
#include "EditorMainF_FileSets.h"

#include "EditorMainF.h"
#include "Mireza_AppDirs.h"
#include "Mireza_Datas.h"
#include "documents/ChildEditorF.h"
#include "editor/store/Editors_Types.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "workfolders/WorkFilerF.h"

#include <QAction>
#include <QMenuBar>

namespace {

// KeyName is appended with no separator added, so DataPath has to end in one.
QString KeyPath(const QString& KeyName) { return MirezaRegis().DataPath + KeyName; }

// Runs a file-set command: the main window repainted, nothing while the instance is busy, the busy
// mark held meanwhile, a failure reported under Routine.
template <class Body> void RunCommand(TEditorMainForm* Main, const char* Routine, Body&& body) {
    Main->repaint();
    // The test has to come before the flag is raised and before the guard exists: a command turned
    // away here must not lower the mark of the one still running.
    if (IsAppWorking()) return;
    bool& working = MirezaDatas().AppWorking;
    working = true;
    // The destructor lowers the flag however the body ends, so an early return in a command cannot
    // leave the instance marked as busy.
    struct TReset {
        bool& flag;
        ~TReset() { flag = false; }
    } reset{working};
    ReportErrors("EditorMainF", Routine, Main, std::forward<Body>(body));
}

// The names of the named documents with an editor control, in window order.
QStringList NamedDocuments(const TEditorMainForm* Main) {
    QStringList names;
    for (const QString& name : Main->FWindowTabStr) {
        const TChildEditorForm* f = Main->GetChildFormFrom(name);
        // The tab string serves only to find the window; the name stored is the form's own
        // ChildName. A tab is skipped when its window is not found, or when the document has no
        // control, no common data or C_FileNamed unset.
        if (f && f->ChildEditor && f->Common() && f->Common()->C_FileNamed) names.append(f->ChildName);
    }
    return names;
}

// Checks or unchecks the save items of every menu that shows one.
void CheckSaveItems(TEditorMainForm* Main, bool Checked) {
    for (const char* name : {"SaveCurrentFileSetItem", "CHI_SaveCurrentFileSetItem", "DSL_SaveCurrentFileSetItem",
                             "SaveCurrentFileSetPopItem"}) {
        for (QAction* a : Main->findChildren<QAction*>(QString::fromLatin1(name))) {
            // An action has to be checkable before it can show a check mark, so this comes first.
            a->setCheckable(true);
            a->setChecked(Checked);
        }
    }
}

// Clears the "FS" marks of the work-file panel.
void ClearFileSetMarks() {
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm)
        for (size_t i = 0; i < panel->WorkFileListView.size(); ++i)
            panel->SetCell(int32_t(i), TWorkFilerForm::kFileSetColumn, QString());
}

} // namespace

void WriteFileList(const QString& KeyName, const QString& ActiveFile, const QStringList& Names) {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    const QString path = KeyPath(KeyName);
    // Deleting the key first removes the numbered values of a longer, earlier list: after five
    // names, writing two would otherwise leave "2" to "4" behind.
    if (reg->KeyExists(path)) reg->DeleteKey(path);
    if (!reg->OpenKey(path, true)) return;
    reg->WriteString(QStringLiteral("ActiveFile"), ActiveFile);
    for (qsizetype i = 0; i < Names.size(); ++i) reg->WriteString(QString::number(i), Names[i]);
    // Two names give "0", "1" and Count 2. An empty list still writes ActiveFile and Count 0,
    // which ReadFileList turns down.
    reg->WriteInteger(QStringLiteral("Count"), int32_t(Names.size()));
    reg->CloseKey();
}

bool ReadFileList(const QString& KeyName, QStringList& Names, QString& ActiveFile) {
    // Both results are emptied before the first test, so a caller that gets false does not see
    // names from an earlier call.
    Names.clear();
    ActiveFile.clear();
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->KeyExists(KeyPath(KeyName)) || !reg->OpenKey(KeyPath(KeyName), false)) return false;
    // From here on the key is open, and the guard closes it on the early returns as well as at the
    // end.
    struct TClose {
        TRegistry* reg;
        ~TClose() { reg->CloseKey(); }
    } close{reg};
    if (!reg->ValueExists(QStringLiteral("Count"))) return false;
    const int32_t count = reg->ReadInteger(QStringLiteral("Count"));
    if (count <= 0) return false;
    if (reg->ValueExists(QStringLiteral("ActiveFile"))) ActiveFile = reg->ReadString(QStringLiteral("ActiveFile"));
    // The count is checked against the values present: a damaged count reads what is there.
    const QStringList values = reg->GetValueNames();
    // With Count 1000 but four values in the key, k runs from 0 to 4 and stops. A number without a
    // value becomes an empty name, which keeps the later names at their positions and is dropped
    // by ReopenableFiles.
    for (int32_t k = 0; k < count && k <= values.size(); ++k) {
        const QString name = QString::number(k);
        Names.append(reg->ValueExists(name) ? reg->ReadString(name) : QString());
    }
    return true;
}

QStringList ReopenableFiles(const QStringList& Names) {
    QStringList names;
    // The tests run from left to right, so an empty name is dropped before the work files are
    // looked up. The order of Names is kept.
    for (const QString& name : Names)
        if (!name.isEmpty() && ExistsWorkFile(name) && !IsOpening(name)) names.append(name);
    return names;
}

// Opens the documents of list KeyName that still have work files and no instance holds open; the
// number opened.
static int32_t OpenFileList(TEditorMainForm* Main, const QString& KeyName) {
    QStringList names;
    QString active;
    // -1 stands for a list that cannot be read, which includes one with Count 0; a result of 0
    // means that the list was there but none of its names could be reopened. OpenFiles_Finish
    // chooses its message by this difference.
    if (!ReadFileList(KeyName, names, active)) return -1;
    int32_t opened = 0;
    // The filter is evaluated once, before the first document opens, so the opens in this loop do
    // not change which names it covers.
    for (const QString& name : ReopenableFiles(names)) {
        Main->OpenFile(name, name);
        ++opened;
        Main->repaint();
        Delay(50);
    }
    // The active document is passed to OpenFile after the others, so the last request is for it.
    // This needs at least one document opened by this call, and a name that is a row of the
    // work-file panel or an open window.
    if (opened > 0 && !active.isEmpty()) {
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if ((panel && panel->GetWorkFileListIndex(active) >= 0) || Main->GetChildFormFrom(active))
            Main->OpenFile(active, active);
    }
    return opened;
}

void TEditorMainForm::OpenSavedFileSetItemClick() {
    RunCommand(this, "OpenSavedFileSetItemClick", [this] {
        // -1 and 0 take the same path here: the user is told, the stored key is deleted, and the
        // checks and the flag are set back so that the menus agree with the registry.
        if (OpenFileList(this, QString::fromLatin1(kFileSetKey)) > 0) return;
        MessageDlgCenterPos(QStringLiteral("ファイルセットのベルダファイルが一つもありません。"), mtInformation, mbOKOnly,
                            mbOK, this);
        if (TRegistry* reg = AppRegistry()) reg->DeleteKey(KeyPath(QString::fromLatin1(kFileSetKey)));
        CheckSaveItems(this, false);
        ShellDatas().ExistsFileSet = false;
    });
}

void TEditorMainForm::OpenFiles_Finish() {
    RunCommand(this, "OpenFiles_Finish", [this] {
        const int32_t opened = OpenFileList(this, QString::fromLatin1(kFilesFinishKey));
        if (opened > 0) return;
        // No list: the last run did not end through the quit command.
        MessageDlgCenterPos(opened < 0 ? QStringLiteral("前回終了時のファイルの一覧がありません。")
                                       : QStringLiteral("前回終了時のファイルは一つもありません。"),
                            mtInformation, mbOKOnly, mbOK, this);
    });
}

void TEditorMainForm::OpenFiles_FinishItemClick() {
    repaint();
    OpenFiles_Finish();
}

void TEditorMainForm::SaveCurrentFileSetItemClick() {
    RunCommand(this, "SaveCurrentFileSetItemClick", [this] {
        TShellDatas& s = ShellDatas();
        // The question is put before any mark or value changes, so a refusal leaves the stored set
        // as it was.
        if (s.ExistsFileSet &&
            MessageDlgCenterPos(QStringLiteral("ファイルセットが保存されています。") + QStringLiteral("\r\n") +
                                    QStringLiteral("新しいファイルセットに置き換えますか？"),
                                mtConfirmation, mbYesNo, mbYes, this) != mrYes)
            return;
        // The old marks go first, since a document of the previous set may be missing from the new
        // one.
        ClearFileSetMarks();
        const QStringList names = NamedDocuments(this);
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm)
            for (const QString& name : names)
                panel->SetCell(panel->GetWorkFileListIndex(name), TWorkFilerForm::kFileSetColumn, QStringLiteral("FS"));
        WriteFileList(QString::fromLatin1(kFileSetKey), MirezaDatas().CurrentChildName, names);
        s.ExistsFileSet = !names.isEmpty();
        CheckSaveItems(this, s.ExistsFileSet);
    });
}

void TEditorMainForm::ReleaseFileSetItemClick() {
    RunCommand(this, "ReleaseFileSetItemClick", [this] {
        TShellDatas& s = ShellDatas();
        if (!s.ExistsFileSet) {
            MessageDlgCenterPos(QStringLiteral("ファイルセットは保存されていません。"), mtInformation, mbOKOnly, mbOK,
                                this);
            return;
        }
        if (MessageDlgCenterPos(QStringLiteral("ファイルセットを解除しますか？"), mtConfirmation, mbYesNo, mbYes, this) !=
            mrYes)
            return;
        ClearFileSetMarks();
        if (TRegistry* reg = AppRegistry()) reg->DeleteKey(KeyPath(QString::fromLatin1(kFileSetKey)));
        CheckSaveItems(this, false);
        s.ExistsFileSet = false;
    });
}

void TEditorMainForm::CloseFileSetItemClick() {
    RunCommand(this, "CloseFileSetItemClick", [this] {
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        if (MirezaDatas().UseMDIChildCount <= 0 || !panel) return;
        QStringList names;
        // Members are taken from the panel's "FS" marks, not from the registry, and a row counts
        // only with something in its open column. The names are collected before the first close,
        // so this loop does not depend on what closing does to the rows.
        for (size_t i = 0; i < panel->WorkFileListView.size(); ++i)
            if (panel->Cell(int32_t(i), TWorkFilerForm::kFileSetColumn) == QStringLiteral("FS") &&
                !panel->Cell(int32_t(i), TWorkFilerForm::kOpenColumn).isEmpty())
                names.append(panel->Cell(int32_t(i), TWorkFilerForm::kFullNameColumn));
        if (names.isEmpty()) {
            MessageDlgCenterPos(QStringLiteral("ファイルセットのファイルは開かれていません。"), mtInformation, mbOKOnly,
                                mbOK, this);
            return;
        }
        for (const QString& name : names) CloseChildForm_Serial(name, false);
    });
}

void TEditorMainForm::SaveFiles_Finish() {
    // This does not go through RunCommand: it neither repaints nor raises the busy flag. While the
    // instance is busy nothing is written and the earlier list stays.
    if (IsAppWorking()) return;
    ReportErrors("EditorMainF", "SaveFiles_Finish", this, [this] {
        WriteFileList(QString::fromLatin1(kFilesFinishKey), MirezaDatas().CurrentChildName, NamedDocuments(this));
    });
}

void TEditorMainForm::CheckExistsFileSet() {
    TShellDatas& s = ShellDatas();
    s.ExistsFileSet = false;
    if (TRegistry* reg = AppRegistry(); reg && reg->KeyExists(KeyPath(QString::fromLatin1(kFileSetKey))) &&
                                        reg->OpenKey(KeyPath(QString::fromLatin1(kFileSetKey)), false)) {
        // The presence of both values is what counts; neither the names nor the number is read.
        s.ExistsFileSet = reg->ValueExists(QStringLiteral("ActiveFile")) && reg->ValueExists(QStringLiteral("Count"));
        reg->CloseKey();
    }
    // e tells whether a set is stored, d whether a document is open. With e true and d false the
    // CHI_ close item is enabled, while the close items of DSL_ and of the panel are disabled.
    const bool e = s.ExistsFileSet, d = MirezaDatas().UseMDIChildCount > 0;
    // Items: open, close, release enabled; save checked. The main window's own menu never closes.
    const auto apply = [&](const QString& Prefix, bool CloseEnabled) {
        // findChildren compares whole object names, so an empty Prefix does not reach the CHI_ or
        // DSL_ items.
        for (QAction* a : findChildren<QAction*>(Prefix + QStringLiteral("OpenSavedFileSetItem"))) a->setEnabled(e);
        for (QAction* a : findChildren<QAction*>(Prefix + QStringLiteral("CloseFileSetItem"))) a->setEnabled(CloseEnabled);
        for (QAction* a : findChildren<QAction*>(Prefix + QStringLiteral("ReleaseFileSetItem"))) a->setEnabled(e);
        for (QAction* a : findChildren<QAction*>(Prefix + QStringLiteral("SaveCurrentFileSetItem"))) {
            a->setCheckable(true);
            a->setChecked(e);
        }
    };
    apply(QString(), false);
    apply(QStringLiteral("CHI_"), e);
    apply(QStringLiteral("DSL_"), e && d);
    // Beside the result list and in the panel, a save needs an open document to save.
    for (QAction* a : findChildren<QAction*>(QStringLiteral("DSL_SaveCurrentFileSetItem"))) a->setEnabled(d);
    if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm) {
        const auto item = [panel](const char* Name) {
            return panel->findChild<QAction*>(QString::fromLatin1(Name));
        };
        if (QAction* a = item("OpenSavedFileSetPopItem")) a->setEnabled(e);
        if (QAction* a = item("CloseFileSetPopItem")) a->setEnabled(e && d);
        if (QAction* a = item("ReleaseFileSetPopItem")) a->setEnabled(e);
        if (QAction* a = item("SaveCurrentFileSetPopItem")) {
            a->setEnabled(d);
            a->setCheckable(true);
            a->setChecked(e);
        }
    }
}
