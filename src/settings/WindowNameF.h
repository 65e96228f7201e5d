// TWindowNameForm "ファイル名の設定": edits one owner's window-name setting (which parts of a file
// name its captions, tabs or list cells show) and shows the name a fixed sample path gets. The
// dialog keeps no setting of its own: the caller puts its setting in with SetInit and, after OK,
// takes the result fields back. EditWindowNameSetting runs the whole calling sequence for an owner.
// Invariant: wnReadOnly is never part of a result; it is set by a caller for one name only.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Which owner asked for the dialog; names its stored position.
enum TWindowNameShowType : uint8_t {
    wnsWorkFiler,
    wnsWindowList,
    wnsOption_WindowName,
    wnsCommonOption_SetAllSame,
    wnsCommonOption_SetTabName,
    wnsCommonOption_SetOption,
    wnsCommonOption_SetEditProgress,
    wnsBookMark_FileName
};
// The position key of a show type.
QString WindowNameShowTypeName(TWindowNameShowType Type);
// Whether the number and the read-only mark can be chosen for the owner of a show type.
bool WindowNameNumberAvailable(TWindowNameShowType Type);

// One owner's window-name setting.
struct TWindowNameSetting {
    TWindowNames Names;
    int32_t ShortFolderNameLen = 20, ShortFileNameLen = 20;
    QString NumberForward, NumberBackward = QStringLiteral(" "), ReadOnlyForward = QStringLiteral("★"),
                           ReadOnlyBackward;
};

class TWindowNameForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TWindowNameForm(QWidget* Owner = nullptr);

    // The sample path the dialog names.
    static QString SamplePath();

    bool WindowNameResult = false; // closed with OK
    TWindowNames ResultWindowNames;
    int32_t ResultWindowShortFolderNameLen = 20, ResultWindowShortFileNameLen = 20;
    QString ResultWindowNameNumberForwardStr, ResultWindowNameNumberBackwardStr,
        ResultWindowNameReadOnlyForwardStr, ResultWindowNameReadOnlyBackwardStr;
    TWindowNameShowType WindowNameShowType = wnsWorkFiler;

    // Puts a setting into the controls and applies the enabling rules (the number and read-only
    // boxes keep whether they are enabled).
    void SetInit(TWindowNames AWindowNames, int32_t AShortFolderNameLen, int32_t AShortFileNameLen,
                 const QString& ANumberForward, const QString& ANumberBackward,
                 const QString& AReadOnlyForward, const QString& AReadOnlyBackward);
    // OK: the result fields from the controls; closes.
    void SetResult();
    // Shows in " テスト後 " the name of the sample (number 3, read-only) by the controls' setting.
    void ShowPath();
    // The set the controls describe (without wnReadOnly).
    TWindowNames ControlNames() const;
    // Unchecks and disables the number and read-only mark boxes.
    void DisableNumberAndReadOnly();

    QGroupBox *FileNameGroup = nullptr, *PartPathGroup = nullptr, *TypeRadioGroup = nullptr,
              *PreTestGroup = nullptr, *AfterTestGroup = nullptr;
    QCheckBox *NumberCheck = nullptr, *FullPathCheck = nullptr, *ExtCheck = nullptr,
              *ShortFolderNameCheck = nullptr, *ShortFileNameCheck = nullptr, *DriveCheck = nullptr,
              *TopFolderCheck = nullptr, *LastFolderCheck = nullptr, *ReadOnlyMarkCheck = nullptr;
    QButtonGroup* TypeButtons = nullptr; // 0 正パス, 1 逆パス, 2 逆ファイル名
    QLabel *NumberForwardLabel = nullptr, *NumberBackwardLabel = nullptr, *ShortFolderNameLenLabel = nullptr,
           *ShortFileNameLenLabel = nullptr, *ReadOnlyForwardLabel = nullptr,
           *ReadOnlyBackwardLabel = nullptr, *PreTestLabel = nullptr, *AfterTestLabel = nullptr;
    QLineEdit *NumberForwardEdit = nullptr, *NumberBackwardEdit = nullptr, *ReadOnlyForwardEdit = nullptr,
              *ReadOnlyBackwardEdit = nullptr;
    QSpinBox *ShortFolderNameLenEdit = nullptr, *ShortFileNameLenEdit = nullptr; // 6 to 128
    QPushButton *TestBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    void ApplyEnabling();
};

struct TWindowNameDatas {
    QPointer<TWindowNameForm> WindowNameForm; // the one dialog while a caller uses it
    TWindowNameShowType TempWindowNameShowType = wnsWorkFiler;
    QPointer<QWidget> TempStandardForm_WinNam; // the reference window; none: the main window
};
// The window-name dialog's program-wide values.
inline TWindowNameDatas& WindowNameDatas() {
    static TWindowNameDatas datas;
    return datas;
}

// The calling sequence of an owner: shows the dialog with Setting for Caller (show type Type) and,
// after OK, puts the result into Setting and returns true. For owners without the number and the
// read-only mark both are taken out of Setting first. A dialog that cannot be made raises
// Error_CreateObject(Unit, Routine, "TWindowNameForm"); the dialog is released on every way out.
bool EditWindowNameSetting(QWidget* Caller, TWindowNameShowType Type, const QString& Unit,
                           const QString& Routine, TWindowNameSetting& Setting);
