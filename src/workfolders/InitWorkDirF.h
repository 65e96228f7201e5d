// The five data folders every start needs: the common work folder, the work folder (the first
// individual work folder), the memo-file folder, the file-search-list folder and the application
// data folder. Their names live in the registry under the data key's "InitialWorkDir".
// Invariant: after CheckWorkDir the four work folders end in "/" and the data folder does not, and
// none of them is empty, so no document's work files fall into the current folder.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/AppWinFix.h"
#include "platform/Volumes.h"

class QLineEdit;
class QPushButton;

// The folders a first start proposes: the user's data folder + "/" + program name + "/" + the
// folder's own name, and the default application data folder.
struct TInitWorkDirs {
    QString CommonWorkDir;
    QString WorkDir;
    QString MemoFileDir;
    QString FSLDir;
    QString AppDataDir;
};
TInitWorkDirs DefaultInitWorkDirs();

// A mounted volume as a first start weighs it for the work folders.
struct TInitVolume {
    QString MountPoint;
    plat::DriveKind Kind = plat::DriveKind::Unknown;
    int64_t FreeBytes = 0;
    bool CanMakeFolder = false; // this user can make a folder at its mount point
};
// The folder the four work folders go under: the fixed volume other than the system one (the one
// holding the home folder, SystemMount) with the most free bytes where a folder can be made (a tie
// keeps the earlier one); it is kept when it has 20 GiB free or the system volume has no more;
// otherwise, and without such a volume, Documents. No trailing "/".
QString ChooseInitBase(const std::vector<TInitVolume>& Volumes, const QString& SystemMount,
                       int64_t SystemFreeBytes, const QString& Documents);

// Reads the five folders into InitialCommonWorkDir, InitialIndWorkDir, InitialMemoFileDir,
// InitialFSLDir and AppDataDir. When one is missing the first-start dialog proposes all five; CanOpen
// then says whether it was confirmed, and the key is written anew with the five (the old values
// after Cancel). When the start may go on, creates every folder that does not exist (a failure is
// left to the folder's later users) and normalises the names. A failure is reported and the start
// goes on.
void CheckWorkDir();

class TInitWorkDirForm;
// What shows the first-start dialog instead of a modal run (tests drive it here); empty for the
// modal run, or, in unattended runs (MRZA_UNATTENDED), for taking the proposed folders unasked.
std::function<void(TInitWorkDirForm&)>& InitWorkDirFormRunner();
// True once this run showed the first-start dialog to the user.
bool InitWorkDirDialogShown();

// The refusal of the drive check for a folder on a volume of kind Kind: "" for a fixed disk, else
// the reason ("未知のドライブです", "存在しません", "外部記憶装置を指定してください").
QString InitDriveRefusal(plat::DriveKind Kind);

// The first-start dialog "五つのフォルダ" (TInitWorkDirForm): the five folders proposed, chosen
// with reference buttons or typed, and accepted only when each is named, lies on a fixed disk and
// exists (made on request). Closing without OK asks whether the program should end.
class TInitWorkDirForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TInitWorkDirForm(QWidget* Owner = nullptr);

    QString InitFolder;             // the folder last picked with a reference button
    bool InitWorkDirResult = false; // true once OK was confirmed

    QLineEdit *CommonWorkDirEdit = nullptr, *WorkDirEdit = nullptr, *MemoFileDirEdit = nullptr,
              *FSLDirEdit = nullptr, *AppDataDirEdit = nullptr;
    QPushButton *ExplorerBtn = nullptr, *OKBtn = nullptr, *HelpBtn = nullptr, *CancelBtn = nullptr;
    QPushButton* RefBtns[5] = {};

    // The edit boxes in the order of the stored values "0" to "4".
    QLineEdit* Edit(int I) const;
    // Fills the edit boxes with the proposed folders.
    void SetInitWorkDir();
    void SetWorkDir(int I);
    void OKBtnClick();

  protected:
    void closeEvent(QCloseEvent* Event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* Event) override;
    // The note wraps, so the height the dialog needs follows its width: the height is fixed to it
    // whenever the width changes.
    void resizeEvent(QResizeEvent* Event) override;

  private:
    void FitHeightToWidth();
};
