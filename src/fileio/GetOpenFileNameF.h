// TGetOpenFileNameForm "ファイル名の取得": a small modal dialog naming one disk file and its encoding
// for the search dialog's word-file buttons and the list editor. Its caller sets the two pending
// values, shows it modally, takes ResultFileName when GetOpenFileNameResult is set, and frees it.
// Invariant: GetOpenFileNameResult is true only after OK ("実在" checked: after Check passed);
// Cancel and the close box leave it false with ResultCharCode ccNone.
#pragma once

#include <QPointer>
#include <cstdint>

#include "AppWinFix.h"
#include "M_Types.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// Who shows the dialog; each keeps its own place and size.
enum TGetOpenFileNameShowType : uint8_t { gofnsSearchWord = 0, gofnsReplaceWord = 1, gofnsListEdit = 2 };

// The registry sub-key of a show type: "SearchWord", "ReplaceWord", "ListEdit".
QString GetOpenFileNameShowTypeName(TGetOpenFileNameShowType ShowType);

// Set by the caller before the dialog is made; read when it shows.
inline TGetOpenFileNameShowType TempGetOpenFileNameShowType = gofnsSearchWord;
// The reference window of the stored place; none: the main window.
inline QPointer<QWidget> TempStandardForm_GetOpenFileName;

class TGetOpenFileNameForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the controls, loads the name history and reads the common settings.
    explicit TGetOpenFileNameForm(QWidget* Owner = nullptr);

    // Validates the named file (it must be readable) and stores it; true when OK may go on.
    bool Check();
    // OK: fills the results (after Check while "実在" is checked) and closes.
    void Exec();
    // The encoding of the selected item; the automatic item gives the detected one.
    TCharacterCodeType GetUseCharCode();
    // Detects the named file's encoding, preferring the remembered item at the first detection;
    // AllowMsg tells about a missing file once the dialog has shown. False when nothing was detected.
    bool CalcCharCode(bool AllowMsg);
    // Detects the encoding of a name just taken and selects the automatic item.
    void SetCharCodeInfo();
    // The system open dialog; the chosen file goes through TakeChosenFile.
    void ShowOpenDialog();
    // Takes a file the open dialog returned (folder, extension, filter index and description
    // included): checks or confirms it by "実在", remembers the values and fills the name box.
    void TakeChosenFile(const QString& FileName, int32_t FilterIndex, const QString& FilterText);
    // Shows the named file in the read-only viewer.
    void ViewFileBtnClick();
    // The name history's list editor; the history file is saved at once and a changed name detected.
    void FileNameListEditBtnClick();
    void ShowHelp();

    void RegisRead();
    void RegisWrite();
    void RegisWriteA();
    void RegisRead_Pos_Size(const QString& Key);
    void RegisWrite_Pos_Size(const QString& Key);
    void LoadTextComboBoxes();
    void SaveTextComboBoxes();
    void SetTextComboBoxes();

    // Cancel and the close box: no result, ResultCharCode ccNone.
    void reject() override;
    // Every way of closing stores the history, the checks and the place.
    void done(int r) override;

    TCharacterCodeType AutoCharCode = ccNone;
    int32_t InitItemIndex = 0;
    TGetOpenFileNameShowType GetOpenFileNameShowType = gofnsSearchWord;
    bool GetOpenFileNameResult = false;
    QString ResultFileName;
    TCharacterCodeType ResultCharCode = ccAuto;

    QLabel* FileNameStaticText = nullptr;
    QCheckBox* FileExistsCheck = nullptr;
    QCheckBox* SameDirCheck = nullptr;
    QCheckBox* SameExtCheck = nullptr;
    QComboBox* FileNameComboBox = nullptr;
    QPushButton* FileNameListEditBtn = nullptr;
    QPushButton* ReferBtn = nullptr;
    QLabel* ChaCodeStaticText = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QPushButton* GetCharCodeBtn = nullptr;
    QPushButton* ViewFileBtn = nullptr;
    QCheckBox* RefFolderCheck = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The name box's text with the blanks around it removed.
    QString Name() const;
    // Tells that no file name is set and focuses the name box.
    void MsgNoFileName();
    // The history was navigated or its list closed: the next change of the box takes an entry.
    bool FListNavigated = false;
    bool FShowing = false;
};
