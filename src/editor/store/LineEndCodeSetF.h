// The line-end code dialog (caption "改行コード"): the user says what each kind of line end found in
// a text (CR LF, CR, LF) becomes, and the dialog answers with a line-end code set. It keeps its place
// per calling dialog under the data key "LineEndCodeSet".
// Invariant: ResultLineEndCodeSet changes only on OK, and then every digit is 1, 2 or 3.
#pragma once

#include <QPointer>
#include <functional>

#include "AppWinFix.h"
#include "M_Types.h"

class QComboBox;
class QLabel;
class QPushButton;

// Who shows the line-end code dialog; each keeps the dialog's place under its own sub-key.
enum TLineEndCodeSetShowType : uint8_t {
    lecssOpenFile, lecssOpenFilePart, lecssOpenFileSerial, lecssOpenFileDivided, lecssFileSave, lecssSaveSel,
    lecssSaveSelAdd, lecssLines_FileName, lecssSaveDividedFile, lecssChildEditor
};

// The three remembered list positions (CR LF, CR, LF) of the active document window.
struct TLineEndCodeIndexRefs {
    uint8_t* CRLF = nullptr;
    uint8_t* CR = nullptr;
    uint8_t* LF = nullptr;
};

// What the calling dialog sets before GetLineEndCodeTypes, and how the dialog finds the active
// document window (filled in by the main window; unset or all null: none is active).
struct TLineEndCodeSetDatas {
    uint8_t TempLineEndCodeSetShowType = lecssOpenFile;
    QPointer<QWidget> TempStandardForm_LineEndCodeSet;  // none: the main window
    std::function<TLineEndCodeIndexRefs()> ActiveLineEndCodeIndexes;
};
TLineEndCodeSetDatas& LineEndCodeSetDatas();

// The sub-key of a show type ("OpenFile" ...); empty outside 0 to 9.
QString GetLineEndCodeSetShowTypeName(uint8_t ShowType);

class TLineEndCodeSetForm : public TDlgForm {
    Q_OBJECT
public:
    // Builds the dialog with its labels, the three lists and the buttons.
    explicit TLineEndCodeSetForm(QWidget* Owner = nullptr);

    // Rewrites item 0 of the three lists as "自動 → " + the default line end's name.
    void SetAutoItem_LineEndCodeComboBox();
    // Selects the starting items: the active window's when asked from its line-end method, else
    // the digits of ResultLineEndCodeSet (-10 read as 111, -1 as 123).
    void SetLineEndCode_ComboBox();
    // Stores the three selected item numbers in the active document window, when there is one.
    void SetLineEndCode_ActiveFile();
    // OK: computes the three line-end kinds and ResultLineEndCodeSet and closes the dialog.
    void Exec();
    // Selects item Index in all three lists.
    void SetLineEndCodeItems(int Index);
    // Places the dialog from the show type's stored place (or beside the reference window).
    void RegisRead_Pos_Size();
    // Stores the place under the show type's sub-key.
    void RegisWrite_Pos_Size();
    // Closes the dialog however it was asked to and stores its place.
    void done(int r) override;

    QLabel* CharCode_Item_Label = nullptr;
    QLabel* CharCode_Label = nullptr;
    QLabel* LineEndCode_Item_Label = nullptr;
    QLabel* LineEndCode_Label = nullptr;
    QLabel* CRLF_StaticText = nullptr;
    QLabel* CR_StaticText = nullptr;
    QLabel* LF_StaticText = nullptr;
    QComboBox* CRLF_ComboBox = nullptr;
    QComboBox* CR_ComboBox = nullptr;
    QComboBox* LF_ComboBox = nullptr;
    QPushButton* DoNotChangeAllBtn = nullptr;
    QPushButton* AutoSelectAllBtn = nullptr;
    QPushButton* CRLF_AllBtn = nullptr;
    QPushButton* CR_AllBtn = nullptr;
    QPushButton* LF_AllBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    bool LineEndCodeSetResult = false;
    bool FromLineEndCodeSetMethod = false;
    TCharacterCodeType OriginalCharCode = ccNone;
    TLineEndCodeType OriginalLineEndCodeType = leCRLF;
    TLineEndCodeType CRLF_LineEndCodeType = leCRLF;
    TLineEndCodeType CR_LineEndCodeType = leCR;
    TLineEndCodeType LF_LineEndCodeType = leLF;
    int32_t ResultLineEndCodeSet = -1;
    uint8_t LineEndCodeSetShowType = lecssOpenFile;

protected:
    void showEvent(QShowEvent* event) override;
};
