// Opening files again: the recent-files window (its list and the open of a row), the same file
// through the open dialog, and the open dialog on the active document's folder.
// Invariant: the busy mark and the window's slot among the instances are released on every way out;
// a row whose file cannot be read opens nothing.
#include "EditorMainF.h"
#include "Mireza_Datas.h"
#include "Mireza_AppDirs.h"
#include "Regis_Dlgs.h"

#include "documents/ChildEditorF.h"
#include "fileio/File_OpenF.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "tools/RecentFilesF.h"
#include "workfolders/WorkFilerF.h"

#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Logical columns of the recent-files rows.
constexpr int32_t kAppColumn = 1, kCharCodeColumn = 5, kFullNameColumn = 9;

// Clears a busy flag of the window or the instance on every way out.
template <class T> struct TResetOnExit {
    T& Flag;
    T Value;
    ~TResetOnExit() { Flag = Value; }
};

// The recent-files window in its least form; Enter or a double click opens the current row.
class TRecentFilesWindow : public QDialog {
  public:
    TRecentFilesWindow(TRecentFilesForm& Form, QWidget* Parent) : QDialog(Parent), form_(Form) {
        setObjectName(QStringLiteral("RecentFilesForm"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(GetCaption(QStringLiteral("最近開いたファイル")));
        List = new QTreeWidget(this);
        List->setObjectName(QStringLiteral("RecentFilesListView"));
        List->setRootIsDecorated(false);
        List->setHeaderLabels({QStringLiteral("No"), QStringLiteral("ファイル名"), QStringLiteral("フォルダ"),
                               QStringLiteral("文字コード"), QStringLiteral("フルパス名")});
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(List);
        connect(List, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* Item) { form_.OpenBtnClick(List->indexOfTopLevelItem(Item)); });
        resize(700, 400);
    }
    ~TRecentFilesWindow() override { RegisWrite_Handle(QStringLiteral("RecentFiles"), 0); }
    QTreeWidget* List = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* Event) override {
        if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
            form_.OpenBtnClick(List->indexOfTopLevelItem(List->currentItem()));
            return;
        }
        QDialog::keyPressEvent(Event);
    }

  private:
    TRecentFilesForm& form_;
};

} // namespace

void TRecentFilesForm::ShowRows() {
    auto* window = dynamic_cast<TRecentFilesWindow*>(Window.data());
    if (!window) return;
    window->List->clear();
    for (const TListRow& row : RecentFilesListView) {
        const QString full = Column(row, kFullNameColumn);
        const QFileInfo info(full);
        new QTreeWidgetItem(window->List, {row.Caption, info.fileName(), info.path() + u'/',
                                           Column(row, kCharCodeColumn), full});
    }
    if (window->List->topLevelItemCount() > 0 && !window->List->currentItem())
        window->List->setCurrentItem(window->List->topLevelItem(0));
}

void TRecentFilesForm::OpenBtnClick(int32_t Row) {
    TEditorMainForm* main = EditorMainForm();
    if (!main || IsAppWorking()) return;
    QWidget* owner = Window ? Window.data() : static_cast<QWidget*>(main);
    TResetOnExit<uint8_t> type{From_RFF_Type, 0};
    From_RFF_Type = 1;
    ReportErrors("RecentFilesF", "OpenBtnClick", owner, [&] {
        if (Row < 0 || size_t(Row) >= RecentFilesListView.size()) {
            MessageDlgCenterPos(QStringLiteral("ファイル（行）を選択してください。"), mtInformation, mbOKOnly, mbOK, owner);
            return;
        }
        const TListRow& row = RecentFilesListView[size_t(Row)];
        const QString file = Column(row, kFullNameColumn);
        const TCharacterCodeType code = GetCharCodeFrom(Column(row, kCharCodeColumn));
        const TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm;
        const int32_t w = panel ? panel->GetWorkFileListIndex(file) : -1;
        if (!QFileInfo(file).isFile() && w == -1) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(file) + QStringLiteral("\r\nは外部ファイルもワークファイルフォルダもありません。"),
                                mtInformation, mbOKOnly, mbOK, owner);
            return;
        }
        if (IsFileUsing(file, false) || main->IsOpeningByOtherApp_Msg_Open(file, false)) return;
        if (!CanOpenFile_Msg(file, IsDoBeep(), owner)) return;
        if (w == -1 && MessageDlgCenterPos(GetMsg_Dir_FileName(file) + QStringLiteral("\r\nを外部ファイルから読み込みますか？"),
                                           mtConfirmation, mbYesNo, mbYes, owner) != mrYes)
            return;
        TShellDatas& s = ShellDatas();
        TResetOnExit<bool> opening{s.OpenByRecentFilesForm, false};
        s.OpenByRecentFilesForm = true;
        TempFileOpenShowType = fosRecentFiles_Same;
        main->OpenFile_Same(file, code, 0, false, -1);
        if (IsOpening(file) && size_t(Row) < RecentFilesListView.size()) {
            TListRow& r = RecentFilesListView[size_t(Row)];
            const int32_t at = RO_ItemOrders[kAppColumn] - 1;
            while (r.SubItems.size() <= at) r.SubItems.append(QString());
            r.SubItems[at] = QString::number(MirezaDatas().AppNumber);
        }
    });
}

void TEditorMainForm::RecentOpenFileItemClick() { OpenRecentFiles(); }

void TEditorMainForm::OpenRecentFiles() {
    ReportErrors("EditorMainF", "OpenRecentFiles", this, [&] {
        if (IsAppWorking()) return;
        TRecentFilesForm*& form = ToolFormsDatas().RecentFilesForm;
        if (!form) form = new TRecentFilesForm();
        if (form->Window) {
            if (form->Window->isMinimized()) form->Window->showNormal();
            form->Window->raise();
            form->Window->activateWindow();
            return;
        }
        if (IsDialogBoxOpening(QStringLiteral("RecentFiles"), QStringLiteral("[最近開いたファイル]"), true)) return;
        form->ShowFromMenu = true;
        form->Window = new TRecentFilesWindow(*form, this);
        RegisRead_RecentFiles();
        form->ShowRows();
        if (form->ShowFromMenu && form->RecentFilesListView.size() > 1024)
            MessageDlgCenterPos(QStringLiteral("「最近開いたファイルリスト」の項目数が 1,024 個を超えています。\r\n"
                                               "項目数が多くなると、メモリ使用量が増えて動作も悪くなります。\r\n"
                                               "不要な項目を削除して整理してください。"),
                                mtInformation, mbOKOnly, mbOK, form->Window);
        form->ShowFromMenu = false;
        form->Window->show();
    });
}

bool TEditorMainForm::OpenFile_Same(const QString& AFileName, TCharacterCodeType ACharCode,
                                    uint8_t AWorkFileCharCodeType, bool AEncodeUTF8, int32_t ALineEndCodeSet) {
    bool result = false;
    ReportErrors("EditorMainF", "OpenFile_Same", this, [&] {
        if (IsAppWorking()) return;
        TMirezaDatas& m = MirezaDatas();
        TResetOnExit<bool> working{m.AppWorking, false};
        m.AppWorking = true;
        if (!CanOpenFile_Msg(AFileName, IsDoBeep(), this)) return;
        OpenFileA(ftPlane, AFileName, ACharCode, AWorkFileCharCodeType, AEncodeUTF8, ALineEndCodeSet, true);
        result = true;
    });
    return result;
}

void TEditorMainForm::OpenFileActiveDir_SameItemClick() {
    TChildEditorForm* child = ActiveChildForm();
    if (!child || !child->ChildEditor) return;
    TempFileOpenShowType = fosActiveDir_Same;
    OpenFile_Same(child->ChildName, child->ChildCharCode, child->ChildWorkFileCharCodeType, child->ChildEncodeUTF8,
                  child->ChildLineEndCodeSet);
}

void TEditorMainForm::OpenFileActiveDir_AllItemClick() { OpenFileActiveDir_Ext(false); }

void TEditorMainForm::OpenFileActiveDir_ExtItemClick() { OpenFileActiveDir_Ext(true); }

void TEditorMainForm::OpenFileActiveDir_Ext(bool SameExt) {
    repaint();
    if (IsAppWorking()) return;
    TChildEditorForm* child = ActiveChildForm();
    if (!child || !child->ChildEditor || child->CHI_Working) return;
    TResetOnExit<bool> working{child->CHI_Working, false};
    child->CHI_Working = true;
    ReportErrors("EditorMainF", "OpenFileActiveDir_Ext", this, [&] {
        const QFileInfo info(child->ChildName);
        const QString ext = SameExt ? QStringLiteral(".") + info.suffix() : QStringLiteral(".*");
        OpenFile_Dlg(ftPlane, info.path() + u'/', ext);
    });
}
