// TFile_PartOpenForm: the partial open dialog. It chooses a window of whole megabytes of a large
// file and opens it as a document of its own (use 0), records the choice of a file to view (use 2)
// or makes a viewer show it (uses 1 and 3).
// Invariant: after SetReadInfos the part lies inside the file (offset + size <= file size when the
// file is at least one MB) and the three boxes show it in MB; the file-use locks Exec takes are
// always released when it returns.
#pragma once

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"
#include "platform/LineEnds.h"

#include <QPointer>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TFileViewerForm;
class TIncDec;
class TM_Edit_MB;

// Who opens the dialog; each keeps its own placement under "PosSize".
enum TFilePartOpenShowType : uint8_t {
    fposMain = 0,
    fposDSL = 1,
    fposChild = 2,
    fposChild_HScale = 3,
    fposChild_HScale_Ruler = 4,
    fposMain_View = 5,
    fposDSL_View = 6,
    fposChild_View = 7,
    fposViewer = 8
};

// Set by the opener immediately before the call; read at the first showing.
inline uint8_t TempFilePartOpenShowType = fposMain;
inline QPointer<QWidget> TempStandardForm_FilePartOpen;

// The placement key of a show type; empty outside 0 to 8.
QString FilePartOpenShowTypeName(uint8_t ShowType);

class TFile_PartOpenForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TFile_PartOpenForm(QWidget* Owner = nullptr);
    ~TFile_PartOpenForm() override;

    // ---- controls
    QComboBox *FileNameComboBox = nullptr, *CharCodeComboBox = nullptr, *WF_CharCodeComboBox = nullptr,
              *WF_CharNumComboBox = nullptr, *OtherNameComboBox = nullptr;
    QLabel *FileSize_MBLabel = nullptr, *FileSize_GBLabel = nullptr, *FileCharCodeLabel = nullptr,
           *FileWriteTimeLabel = nullptr, *TopPosGBLabel = nullptr, *ReadSizeGBLabel = nullptr,
           *LastPosGBLabel = nullptr;
    QCheckBox *EncodeUTF8Check = nullptr, *WF_CharNumDefineCheck = nullptr, *InvalidLineEndCodeCheck = nullptr,
              *CtrlCode_0Check = nullptr, *CtrlCode_1Check = nullptr, *OtherEnableCheck = nullptr,
              *ReadOnlyCheck = nullptr, *OptionUpdateCheck = nullptr, *CloseWhenOKCheck = nullptr;
    TM_Edit_MB *TopPosEdit_MB = nullptr, *ReadSizeEdit_MB = nullptr, *LastPosEdit_MB = nullptr;
    TIncDec *TopPosIncDec = nullptr, *ReadSizeIncDec = nullptr, *LastPosIncDec = nullptr;
    QPushButton *OriginPosBtn = nullptr, *FileTopBtn = nullptr, *PriorBtn = nullptr, *NextBtn = nullptr,
                *FileEndBtn = nullptr, *ViewFileBtn = nullptr, *GetCharCodeBtn = nullptr, *OkBtn = nullptr,
                *CloseBtn = nullptr, *HelpBtn = nullptr;
    QPushButton *FileNameListEditBtn = nullptr, *ReferBtn = nullptr, *OtherNameListEditBtn = nullptr,
                *OtherReferBtn = nullptr, *OtherFileNameOptBtn = nullptr, *WF_CharNumListEditBtn = nullptr;
    QLabel* OtherNameStaticText = nullptr;
    QCheckBox* RefFolderCheck = nullptr;
    QLabel* OptionStaticText = nullptr;
    QPushButton* OptionBtn = nullptr;
    QPushButton* LineEndCodeBtn = nullptr;
    QLabel *LineEndCode_CRLF_Label = nullptr, *LineEndCode_CR_Label = nullptr,
           *LineEndCode_LF_Label = nullptr;

    // ---- state
    bool IsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    TCharacterCodeType AutoCharCode = ccNone;
    QPointer<TFileViewerForm> UseFileViewerForm;
    bool File_PartOpenResult = false;
    int64_t CurrentReadSize = 0, CurrentReadSize_MB = 0;
    TCharacterCodeType CurrentCharCode = ccNone;
    uint8_t FocusType = 0;
    int32_t UseLineEndCodeSet = -1, ResultLineEndCodeSet = -1;
    uint8_t ResultCtrlCodeSet = 3;
    int64_t UseOffSet = 0, UseReadSize = 0, OriginalOffSet = 0, OriginalReadSize = 0;
    uint8_t OpenPartDlgType = 0;
    uint8_t FilePartOpenShowType = fposMain;
    // The rules that make the other name from the file name.
    TOtherFileName_Infos OtherFileName_Info;
    // The other name kept while its box is disabled.
    QString TempComboBoxText;

    // The size display of the named file (CurrentReadSize, CurrentReadSize_MB and the labels).
    void SetFileInfos();
    // Fits UseOffSet and UseReadSize to the file and fills the three boxes and spin buttons.
    void SetReadInfos();
    // Everything after a new file name: encoding, size display, offset 0, fitting, "元" reference.
    void SetDlgInfo();
    // "文字コード判別": detects the named file's encoding into the first item and selects it; without
    // the file (AllowMsg) says so. True when an encoding was found.
    bool CalcCharCode(bool AllowMsg);
    // The boxes into UseOffSet and UseReadSize (bytes) and CurrentCharCode; false when a box holds
    // no number.
    bool SetPartOpenDatas();
    // The encoding the part is read in: item i > 0 its code, item 0 the file's detected one.
    TCharacterCodeType GetCharCodeFromComboBox();
    // The largest size in MB the size box takes (100 in the viewer uses).
    void SetMaxReadSize_MB(int64_t V);
    // The box rules: a change while typing or spinning (Leaving false) or on leaving the box.
    void TopPosChanged(bool Leaving);
    void ReadSizeChanged(bool Leaving);
    void LastPosChanged(bool Leaving);
    // The navigation buttons.
    void OriginPosBtnClick();
    void FileTopBtnClick();
    void PriorBtnClick();
    void NextBtnClick();
    void FileEndBtnClick();
    // OK: by OpenPartDlgType open the part, record the choice or make the viewer show it.
    void OkBtnClick();
    // Opens the part as a document of its own, or re-reads it into the window that has its name.
    void Exec();
    // Makes AViewer (a new viewer when nil) show the chosen part.
    void Exec_ViewFile(TFileViewerForm* AViewer);
    // "ファイルを見る": the file in the viewer from its start.
    void ViewFileBtnClick();
    // The other-name box, its list and "設定(&H)" follow "↑有効く"; the box hides its text while off.
    void SetOtherControl();
    // The block-length box and its list button follow "指定"; unticked, the box takes the common length.
    void WF_CharNumDefineCheckClick();
    // A list-edit button: the history of list kind AType in the list editor, saved at once.
    void ListEditBtnClick(uint8_t AType);
    // "設定(&H)": the other name made by the rules, or chosen in the system dialog when the rules make none.
    void OtherReferBtnClick();
    // The system open dialog for the file name or (ForOtherName) the other name.
    void ShowOpenDialog(bool ForOtherName);
    // "設定(&K)": the line-end code set of the part, asked for a readable named file.
    void LineEndCodeBtnClick();
    // The three line-end labels from the encoding, UseLineEndCodeSet and "無効".
    void RefreshLineEndLabels();

    // Stored settings and histories
    // The histories and, when the file-name box is still empty, the part and the encoding last
    // confirmed; then the options kept at closing. A stored value out of its range gives the default.
    void RegisRead();
    // The values of the confirmed choice (the key emptied first).
    void RegisWrite();
    // The options kept at closing.
    void RegisWriteA();
    void LoadTextComboBoxes();
    void SaveTextComboBoxes();
    // Each history box's text moves to the top of its list.
    void SetTextComboBoxes();

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    int64_t maxReadSize_MB_ = 2097152;
    bool filling_ = false;
    // The three boxes read as the dialog's rules read them (MB).
    int64_t ReadSizeMB() const;
    int64_t TopPosMB() const;
    int64_t LastPosMB() const;
    void SetBox(TM_Edit_MB* Edit, TIncDec* Spin, int64_t MB);
    uint8_t CtrlCodeSet() const;
};

struct TFile_PartOpenDatas {
    // The modeless partial open dialog while it is open.
    QPointer<TFile_PartOpenForm> File_PartOpenForm;
    // True from the showing of a partial open dialog to its closing.
    bool FilePartOpenShowing = false;
    // "ファイルを見る" showed an existing file, and no viewer closed since.
    bool FilePartViewerOpened = false;
};
TFile_PartOpenDatas& File_PartOpenDatas();
