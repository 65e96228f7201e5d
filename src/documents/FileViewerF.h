// TFileViewerForm: the window that shows a file read-only, one block of it at a time, in its editor
// control FileViewer, and moves through the file block by block; other windows read whether it
// shows, its caption and the file.
// Invariant: the viewer never holds more of the file than one block of at most ViewReadSize bytes;
// its work files live in a private folder of its own, so that two viewers never share blocks; a
// modeless viewer puts IsFileViewing and AppWorking back when it closes.
#pragma once

#include "foundation/AppWinFix.h"
#include "foundation/M_Types.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QAction;
class TEditors;
struct TCaretPosInfo;

// The registry sub-key of each show type (TViewFileType, in order); empty for vfNone.
extern const char* const ViewFileTypeNames[40];
constexpr uint8_t vfNone = 0, vfFileOpenPart = 1, vfDropFile = 26, vfViewer = 37;

// The encoding "文字コード変更(&M)" turns to after Code: Shift_JIS, JIS, EUC-JP, the four UTF-16,
// UTF-8, UTF-8 with mark, UTF-7, and back to Shift_JIS.
TCharacterCodeType NextViewCharCode(TCharacterCodeType Code);
// The text of the caret label for the caret info P.
QString ViewerCaretText(const TCaretPosInfo& P);
// The text of the character label for the character at the caret and the one after it.
QString ViewerCharacterText(uint16_t CurWChar, uint16_t NextWChar);

class TFileViewerForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TFileViewerForm(QWidget* Owner = nullptr);
    ~TFileViewerForm() override;

    bool Showing = false;            // the viewer is showing
    TEditors* FileViewer = nullptr;  // its editor control
    QString Caption;                 // its window caption
    QString ViewFileName;            // the viewed file's full path

    TFileViewerForm* UseFileViewerForm = nullptr;  // the viewer window the opener passed
    uint8_t OpenType = 0;                          // 0 modal, else modeless
    uint8_t GetType = 0;                           // 1: the opener wants the line the user chose
    QPointer<QWidget> ViewParentControl;           // the window that opened it
    bool UseAppWorking = false;                    // the busy state put back when a modeless viewer closes
    bool GetResult = false;                        // the user chose a line
    QString CurrentLineW;                          // that line's text

    // ---- the block shown
    int32_t CurrentFilePosNum = 0;  // the eighth Alt+Ctrl+PgUp/PgDn shows next (0..8)
    int64_t ViewFileSize = 0;       // the file's size at the last load
    bool IsWordWrap = false;
    uint8_t ViewWorkFileCharCodeType = 0;
    bool ViewEncodeUTF8 = false;
    TCharacterCodeType ViewCharCode = ccNone;
    int32_t ViewLineEndCodeSet = -1;
    bool ViewIsInvalidLineEndCode = true;
    uint8_t ViewCtrlCodeSet = 3;
    int64_t ViewOffSet = 0, ViewReadSize = 0x100000;
    int32_t ViewWF_CharNum = 2048;
    bool ViewWF_CharNumDefine = false;
    uint8_t ViewFileType = vfNone;
    // The viewer's own work folder (private, removed with the viewer).
    QString ViewWorkDir;

    // ---- controls
    QLabel *TextLabel = nullptr, *ShowBtnsLabel = nullptr, *CharCodeLabel = nullptr, *FilePosLabel = nullptr,
           *CaretLabel = nullptr, *CharacterLabel = nullptr;
    std::vector<QPushButton*> FileBtns;  // the twelve speed buttons
    QPushButton *GetBtn = nullptr, *CancelBtn = nullptr;
    QMenuBar* FileViewMenu = nullptr;
    QWidget* FileBtnsPanel = nullptr;
    bool ShowFileOpeBtn = true;  // "ファイル操作ボタン表示" is checked

    // Takes the file and the part from the program-wide values of a partial open and resets them.
    void SetViewFileInfo();
    // Loads the block the View* fields describe (nothing when the file does not exist).
    void ShowFile(const QString& AFileName, bool DoFocus);
    // Block navigation; each first checks that the file can be opened.
    void OpenFilePart(int64_t AOffSet);
    void OpenFilePartTop();
    void OpenFilePartEnd();
    void FilePart8_N(int32_t N);
    void FilePriorBtnMouseUp(Qt::KeyboardModifiers Shift);
    void FileNextBtnMouseUp(Qt::KeyboardModifiers Shift);
    // The block MB megabytes forward or back, at most one MiB before the end.
    void OpenFileBlock(int64_t MB, bool Forward);
    // 0 the first block, 1 to 7 the eighths, 8 the last block.
    void ViewFilePos(int32_t N);
    // The caret to display line N eighths into the block (N clamped to 0..8).
    void ViewFileLineA(int32_t N);
    // The caret one eighth of the block down or up.
    void ViewFileLine(bool Down);
    // The position label, the caret at the top of the block.
    void ShowIndicators();
    // The caret and character labels for P.
    void DrawCaretPos(const TCaretPosInfo& P);
    void SetWordWrap();
    // The speed buttons follow ShowFileOpeBtn.
    void SetFileBtns();
    // "文字コード変更(&M)" and "UTF-7に変更(&S)".
    void ChangeCharCodeItemClick();
    void ChangeUTF7ItemClick();
    // The keys of the editor's pre-key event; a handled key becomes 0.
    void FileViewerPreKeyDown(uint16_t& Key, uint8_t Shift);
    // Shows the first block of a dropped file.
    void DropFile(const QString& AFileName);
    // A strip button or label released with Shift.
    void ControlReleased(const QString& Name, Qt::KeyboardModifiers Shift);
    // "ファイルを見る(&V)" and "Set": the partial open dialog changes what the viewer shows.
    void FileViewItemClick();
    // The item of the viewer's menu named Name; nil when none.
    QAction* FileViewMenuItem(const QString& Name) const;

    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // The file can be opened (its message otherwise).
    bool CanOpen();
    void MakeControls();
    void MakeMenus();
    void RegisRead();
    void RegisWrite();
};

// The show type of the next viewer shown (its opener sets it).
uint8_t& TempViewFileType();

struct TFileViewerDatas {
    TFileViewerForm* FileViewerForm = nullptr; // the main viewer, once made
    TFileViewerForm* ActiveFileViewer = nullptr;
};

// The document windows' program-wide values.
inline TFileViewerDatas& FileViewerDatas() {
    static TFileViewerDatas datas;
    return datas;
}
