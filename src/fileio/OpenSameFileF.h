// TOpenSameFileForm: the modal question (caption "ファイルを開く") asked when a file to open is
// already open in a window of this instance or its work files already exist. It only returns the
// choice; the caller acts on it. The method chosen last is remembered under "Method".
// Invariant: OpenSameFileResult is true only after OK; answers 1 and 2 need the file on disk
// unless the caller opens under a virtual name.
#pragma once

#include <QPointer>

#include "AppWinFix.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Who asks the same-file question; each keeps the dialog's place under its own sub-key.
enum TOpenSameFileShowType : uint8_t {
    osfsFileOpen, osfsFileOpenDivided, osfsFileOpenSerial, osfsDropFile, osfsSearchWord, osfsReplaceWord
};

// What the caller sets before showing the question.
struct TOpenSameFileDatas {
    uint8_t TempOpenSameFileShowType = osfsFileOpen;
    QPointer<QWidget> TempStandardForm_OpenSameFile;  // the calling dialog; none: the main window
    bool UseVirtualFileName = false;                  // the document is opened under a name of its own
};
TOpenSameFileDatas& OpenSameFileDatas();

// The sub-key of a show type ("FileOpen" ...); empty outside 0 to 5.
QString GetOpenSameFileShowTypeName(uint8_t ShowType);

class TOpenSameFileForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the question with the method chosen last selected.
    explicit TOpenSameFileForm(QWidget* Owner = nullptr);

    // Fills the three labels from OpenFileName and OpenType and widens the dialog to them.
    void SetCaption_Width();
    // OK: takes the selected answer, unless it needs the file on disk and that file is missing.
    void Exec();
    // Stop: after confirmation, no answer and the remaining dropped files are not opened.
    void StopBtnClick();
    // Closes however asked, remembering the method and the place.
    void done(int r) override;

    QLabel* Label1 = nullptr;  // folder of OpenFileName
    QLabel* Label2 = nullptr;  // file name of OpenFileName
    QLabel* Label3 = nullptr;  // the reason
    QGroupBox* MethodRadio = nullptr;
    QButtonGroup* MethodGroup = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* StopBtn = nullptr;

    QString OpenFileName;          // the document name that clashes
    QString OriginalOpenFileName;  // the file on disk
    uint8_t OpenType = 1;          // 1 open in a window of this instance, 2 its work files exist
    bool OpenSameFileResult = false;
    uint8_t OpenSameFileType = 0;  // 0 open/activate, 1 another name, 2 replace, 3 nothing
    uint8_t OpenSameFileShowType = osfsFileOpen;

protected:
    void showEvent(QShowEvent* event) override;
};
