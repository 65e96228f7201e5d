// TOpenDividedFilesForm: the dialog that reads a range of numbered pieces ("name#N.ext") back into
// one document or inserts them at the caret, and the naming rules of the pieces.
// Invariant: the pieces of a range are found by listing their folder once, in number order, and a
// piece that does not exist is left out; the number is decimal without leading zeros.
#pragma once

#include "AppWinFix.h"
#include "editor/store/Editors_Datas.h"
#include "foundation/M_Types.h"
#include "platform/LineEnds.h"

#include <QPointer>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Piece K of FileName: the name without its extension (from the last "." of the file name), "#",
// K in decimal, then the extension.
QString DividedPieceName(const QString& FileName, int64_t K);
// The existing pieces Stem + k + Ext for k from First to Last, in number order (one folder listing).
QStringList ExistingDividedPieces(const QString& Stem, const QString& Ext, int64_t First, int64_t Last);

// Who opens the dialog; each keeps its own placement under "PosSize".
enum TFileDividedOpenShowType : uint8_t {
    fdosMain = 0,
    fdosDSL = 1,
    fdosChild_Open = 2,
    fdosChild_Insert = 3,
    fdosChild_InsertBox = 4
};

// Set by the opener immediately before the call; read at the first showing (none: the main window).
inline uint8_t TempFileDividedOpenShowType = fdosMain;
inline QPointer<QWidget> TempStandardForm_DividedOpen;

class TOpenDividedFilesForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TOpenDividedFilesForm(QWidget* Owner = nullptr);

    // The piece number of FileName and Stem (its text up to and including "#"); -1 when it is no
    // piece name. A number too long for 32 bits is reported and counts as none.
    static int32_t GetOrder(const QString& FileName, QString& Stem, QWidget* Owner = nullptr);
    // Whether two names name the same set: ASCII letters folded, the "#" and number removed.
    static bool IsSameDividedFileName(const QString& Name1, const QString& Name2);

    bool OpenDividedFilesResult = false;
    bool SearchFileResult = false;
    bool IsReadOnly = false;
    bool IsOpened = false;
    bool IsInvalidLineEndCode = plat::kDefaultIsInvalidLineEndCode;
    int32_t UseLineEndCodeSet = -1;
    int32_t InitItemIndex = 0;  // the stored encoding item, preferred to the detected one
    TCharacterCodeType AutoCharCode = ccNone;
    TCharacterCodeType UseCharCode = ccNone;
    TCharacterCodeType ResultCharCode = ccNone;
    uint8_t ResultCtrlCodeSet = 3;
    int32_t ResultWF_CharNum = 2048;
    bool ResultWF_CharNumDefine = false;

    QComboBox *OpenFileNameComboBox = nullptr, *StartFileNameComboBox = nullptr, *StopFileNameComboBox = nullptr;
    QComboBox* CharCodeComboBox = nullptr;
    QCheckBox* LineEndCode_InvalidCheck = nullptr;
    QCheckBox *CtrlCode_0_Check = nullptr, *CtrlCode_1_Check = nullptr;
    QComboBox* WF_CharCodeComboBox = nullptr;
    QCheckBox* EncodeUTF8Check = nullptr;
    QComboBox* WF_CharNumComboBox = nullptr;
    QCheckBox *WF_CharNumDefineCheck = nullptr, *CompressCheck = nullptr, *ReadOnlyCheck = nullptr;
    QCheckBox* SaveWhenClosingCheck = nullptr;
    QLabel* OptionStaticText = nullptr;
    QPushButton* OptionBtn = nullptr;
    QPushButton *OkBtn = nullptr, *CloseBtn = nullptr;
    QPushButton *OpenFileNameReferBtn = nullptr, *StartFileNameReferBtn = nullptr, *StopFileNameReferBtn = nullptr;
    QPushButton *OpenFileNameListEditBtn = nullptr, *StartFileNameListEditBtn = nullptr,
                *StopFileNameListEditBtn = nullptr, *WF_CharNumListEditBtn = nullptr;
    // A history box, its list-edit button, its list kind and its file in the combo-box folder.
    struct THistory {
        QComboBox* Box;
        QPushButton* Button;
        uint8_t Type;
        QString File;
    };
    std::vector<THistory> Histories() const;
    QCheckBox* RefFolderCheck = nullptr;
    QPushButton* LineEndCodeBtn = nullptr;
    // " 改行コード " and " 制御コード ".
    QGroupBox *LineEndCodeGroupBox = nullptr, *CtrlCodeGroup = nullptr;
    QLabel *LineEndCodeCRLF_Label = nullptr, *LineEndCodeCR_Label = nullptr, *LineEndCodeLF_Label = nullptr;
    // Who shows the dialog, taken from the pending show type at the first showing: the sub-key under
    // "PosSize" that keeps its place; another value centres it and keeps no place.
    uint8_t FileDividedOpenShowType = fdosMain;

    // The sub-key of a show type ("Main" …); empty outside 0 to 4.
    static QString GetShowTypeName(uint8_t ShowType);
    // The system open dialog for the representative (0), first (1) or last (2) name.
    void SetFileNameComboBox(int Which);
    // The line-end set of every piece through the line-end dialog.
    void LineEndCodeBtnClick();
    // The three line-end labels from the encoding in use, UseLineEndCodeSet and "無効".
    void SetLineEndLabels();

    // The request's checks in order (Search: for the search button); a refusal tells the user,
    // focuses the box at fault and answers false.
    bool Check(bool Search);
    // "開く(&/)": the checks, then the results; the dialog closes.
    void Exec();
    // Fills List with one record per existing piece of the range.
    void Execute(std::vector<TSerialFilesListInfo>& List);
    // The code of the encoding item, or AutoCharCode for item 0.
    TCharacterCodeType GetUseCharCode() const;
    // The first piece's encoding detected into item 0, then the labels and the work-file encoding;
    // an unreadable or binary first piece is told once the dialog has been shown.
    void SetCharCode();
    // The encoding box at a showing: the first piece detected, the stored item preferred unless it
    // names the detected encoding, then the work-file encoding.
    void SetCharCodeComboBox();
    // A change of the encoding or work-file box: AutoCharCode from the item, the labels, the work-file encoding.
    void CharCodeComboBoxChange();
    // WorkFileCharCode from the work-file box, AutoCharCode and "UTF-8" (the first piece detected
    // first while AutoCharCode is automatic).
    void SetWorkFileCharCode();
    // True, after telling the user, when another instance holds any piece name of the range.
    bool CheckFileName(const QString& Stem, const QString& Ext, int32_t First, int32_t Last);
    TCharacterCodeType WorkFileCharCode = ccUTF16LE_BOM;
    // The block-length box and its list button follow "指定"; unticked, the box takes the common length.
    void WF_CharNumDefineCheckClick();
    void RegisRead();
    void RegisWrite();
    // Stores what every closing keeps: "フォルダ指定く" and "保存".
    void RegisWriteA();
    // Moves each history box's text to the top of its list and writes the four history files.
    void SaveTextComboBoxes();

protected:
    void showEvent(QShowEvent* Event) override;
public:
    // Closing every way: the settings are kept when "保存" is checked.
    void done(int Result) override;

private:
    bool refuse(const QString& Msg, QWidget* Focus);

public:
    // Search button
    QPushButton* SearchBtn = nullptr;
    // "検索・置換(&B)" and F3: hands every existing piece of the range with the encoding in use to a
    // search started from this dialog (SearchFileResult) and closes.
    void SearchBtnClick();
    // "文字コード判別(&A)", "ファイルを見る(&Y)", "ヘルプ".
    QPushButton *GetCharCodeBtn = nullptr, *ViewFileBtn = nullptr, *HelpBtn = nullptr;
    // "ファイルを見る" and F8: the first or the last piece, whichever name box had the focus last, in
    // the read-only viewer.
    void ViewFileBtnClick();

protected:
    // F2 open, F3 search, F4 to F6 the three "参 照", F8 the viewer, F1 help; Enter in the name,
    // encoding and work-file boxes opens, and presses no other button elsewhere.
    void keyPressEvent(QKeyEvent* Event) override;
    // Which of the first and last piece boxes had the focus last.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QComboBox* LastFocusedPieceBox = nullptr;
    // The dialog's keys for a key pressed in Target; true when taken.
    bool HandleKey(QKeyEvent* Event, QObject* Target);
};
