// TWindowNameForm ("ファイル名の設定"): edits one window-name setting (which parts make a file's window
// name, two shortening lengths and four decoration strings) and shows the name a sample path gets. The
// caller puts its setting in with SetInit, shows the dialog modally and takes the seven results when
// WindowNameResult is set; the dialog keeps no setting of its own.
// Invariant: the result never holds wnReadOnly; Cancel leaves WindowNameResult false.
#pragma once

#include <QPointer>

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Who asked for the dialog; names the stored position.
enum TWindowNameShowType : uint8_t {
    wnsWorkFiler,
    wnsWindowList,
    wnsOption_WindowName,
    wnsCommonOption_SetAllSame,
    wnsCommonOption_SetTabName,
    wnsCommonOption_SetOption,
    wnsCommonOption_SetEditProgress,
    wnsBookMark_FileName,
};
// The position sub-key of a show type ("WorkFiler", ...).
QString WindowNameShowTypeName(TWindowNameShowType Type);
// Whether the number and the read-only mark can be chosen for a show type.
bool WindowNumberAvailable(TWindowNameShowType Type);

// Set by the caller before the dialog is shown: its show type and the window it is placed against.
struct TWindowNameDatas {
    TWindowNameShowType ShowType = wnsOption_WindowName;
    QPointer<QWidget> Opener;
};
TWindowNameDatas& WindowNameDatas();

class TWindowNameForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TWindowNameForm(QWidget* Owner = nullptr);

    QCheckBox *WindowNumberCheck = nullptr, *FullPathCheck = nullptr, *ExtCheck = nullptr,
              *ShortFolderNameCheck = nullptr, *ShortFileNameCheck = nullptr, *DriveCheck = nullptr,
              *TopFolderCheck = nullptr, *LastFolderCheck = nullptr, *ReadOnlyMarkCheck = nullptr;
    QButtonGroup* PathTypeGroup = nullptr; // 0 "正パス", 1 "逆パス", 2 "逆ファイル名"
    QLineEdit *NumberForwardEdit = nullptr, *NumberBackwardEdit = nullptr, *ReadOnlyForwardEdit = nullptr,
              *ReadOnlyBackwardEdit = nullptr;
    QSpinBox *ShortFolderNameLenUpDown = nullptr, *ShortFileNameLenUpDown = nullptr;
    QLabel *PreTestLabel = nullptr, *AfterTestLabel = nullptr;
    QPushButton *TestBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    bool WindowNameResult = false;
    TWindowNames ResultWindowNames;
    int32_t ResultWindowShortFolderNameLen = 20, ResultWindowShortFileNameLen = 20;
    QString ResultWindowNameNumberForwardStr, ResultWindowNameNumberBackwardStr,
        ResultWindowNameReadOnlyForwardStr, ResultWindowNameReadOnlyBackwardStr;
    TWindowNameShowType WindowNameShowType = wnsOption_WindowName;

    // Puts a setting into the controls and applies the enabling rules.
    void SetInit(TWindowNames AWindowNames, int32_t AShortFolderNameLen, int32_t AShortFileNameLen,
                 const QString& ANumberForward, const QString& ANumberBackward,
                 const QString& AReadOnlyForward, const QString& AReadOnlyBackward);
    // The set the controls show (without wnReadOnly).
    TWindowNames ControlNames() const;
    void SetEnabled();
    // The example: the sample path's name with the number 3, as a read-only file.
    void ShowPath();
    void SetResult();

  protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};
