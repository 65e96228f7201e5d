// The question "ファイルを開く" asked before a tag jump opens a file that is already open in an
// instance or already has work files: open the work file (or activate the open file), replace it by
// the file on disk, or do nothing. The chosen method is remembered and preselected next time; the
// dialog's place is kept separately for each kind of tag jump.
// Invariant: the stored method changes only on OK; the result is true only after OK.
#pragma once

#include <cstdint>

#include "foundation/AppWinFix.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class QString;

// Who started the tag jump; names the place the dialog's position is kept under.
enum TOpenSameSearchFileShowType : uint8_t {
    ossfsDSL = 0,           // the result window itself
    ossfsTagJump = 1,       // the main window's tag-jump command
    ossfsFileSearchList = 2 // Enter in the result list, through the main window's keys
};

class TOpenSameSearchFileForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TOpenSameSearchFileForm(QWidget* Owner = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QGroupBox* MethodRadio = nullptr;
    QButtonGroup* MethodButtons = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    QString OpenFileName;                 // the file asked about
    uint8_t OpenType = 0;                 // 1 open in an instance, 2 its work folder exists
    bool OpenSameSearchFileResult = false; // OK closed the dialog
    uint8_t OpenSameSearchFileType = 0;    // the chosen method
    TOpenSameSearchFileShowType OpenSameSearchFileShowType = ossfsDSL;

    // Fills the labels from OpenFileName and OpenType and widens the dialog to show them.
    void SetCaption_Width();
    void Exec();
    void RegisRead();
    void RegisWrite();
    // The PosSize sub-key of a show type: "DSL", "TagJump" or "FileSearchList".
    static QString PosSizeName(uint8_t ShowType);

  protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// The show type and reference window of the next question (none: the main window).
struct TOpenSameSearchFileDatas {
    uint8_t TempOpenSameSearchFileShowType = ossfsDSL;
    QPointer<QWidget> TempStandardForm_OSSF;
};
TOpenSameSearchFileDatas& OpenSameSearchFileDatas();

// Asks how to open OpenFileName (OpenType 1: open in an instance, 2: work files exist), modally over
// Owner. True when the user confirmed; then OpenSameSearchFileType holds the chosen method (0 open the
// work file or activate the open file, 1 replace by the file on disk, 2 nothing).
bool AskOpenSameSearchFile(QWidget* Owner, const QString& OpenFileName, uint8_t OpenType, uint8_t ShowType,
                           uint8_t& OpenSameSearchFileType);
