/*
 * Turns three constant tables (top-level menus, sub-menus, commands) into a tree of owned
 * TMenuItem nodes and keeps one shared tree. BuildTempMenu makes a tree, TempMenu hands out the
 * shared one and builds it when first asked, and ResetTempMenu swaps in a fresh one and empties
 * the toolbar lists that pointed into the old. The Find functions walk a tree by image number,
 * command number or name and return pointers that live only as long as that tree. Separately, a
 * key table and a few range mappings convert between stored 16-bit shortcuts and Qt key sequences,
 * without touching the tree.
 */
#include "Mireza_Commands.h"

#include "Mireza_ToolBtns.h"

#include <QKeyCombination>

namespace {

// A sub-menu inside a command menu; Key names it in the command rows.
struct TSubMenuRow {
    // In kTopMenus this is the row's own number, in kSubMenus the top-level menu that holds the
    // sub-menu.
    TTempMenuIndex Menu;
    // Null in the top-level rows. In the sub-menu rows it is looked up together with Menu, so it
    // has to be unique only within one menu.
    const char* Key;
    const char* Name;
    const char* Caption;
    // Taken from a range of its own starting at 9001, while command numbers start at 101, so a
    // menu and a command do not share a Tag.
    int32_t Tag;
    // Read for sub-menus only; BuildTempMenu works out the visibility of the top-level items from
    // their Menu. Hiding a sub-menu does not hide its commands from the lookups: "KeyBind" is
    // false here, yet its MoveUpItem is still found by command number 285.
    bool Visible = true;
};

// One command: its menu (and sub-menu key, or none), item name, caption, command and image numbers,
// designed shortcut, and whether the item shows.
struct TCommandRow {
    TTempMenuIndex Menu;
    // Null puts the command straight into Menu. Otherwise the text must equal a Key of kSubMenus
    // with the same Menu.
    const char* Sub;
    const char* Name;
    const char* Caption;
    int32_t Tag;
    // ReadToolBtnBlock finds a toolbar button by this number. Separator rows carry -1, which
    // FindItemByImageIndex refuses to look for.
    int32_t Image;
    // The low byte is the key code, the high bits are the modifiers: C | S | 0x09 is 0x4000 +
    // 0x2000 + 0x09 = 0x6009, Ctrl+Shift+Tab. 0 means no designed key.
    uint16_t ShortCut;
    // False makes IsCommandItem fail, so the lookups by command number and by name pass over the
    // item, while the lookup by image number still returns it. Expl_ComputerItem is such a row:
    // command number 207 finds nothing, image number 106 finds it.
    bool Visible = true;
};

// Top-level items of the template menu, in order; numbers fixed.
const TSubMenuRow kTopMenus[] = {
    {tmSearchDirection, nullptr, "SearchDirectionItem", "↓下方検索", 9001},
    {tmSearchWord, nullptr, "SearchWordItem", "検索文字列", 9002},
    {tmReplaceWord, nullptr, "ReplaceWordItem", "置換文字列", 9003},
    {tmFile, nullptr, "FileItem", "ファイル(&F)", 9004},
    {tmWorkFile, nullptr, "WorkFileItem", "ワークファイル(&R)", 9005},
    {tmEdit, nullptr, "EditItem", "編集(&E)", 9006},
    {tmSearch, nullptr, "SearchItem", "検索(&S)", 9007},
    {tmOption, nullptr, "OptionItem", "オプション(&O)", 9008},
    {tmWindow, nullptr, "WindowItem", "ウィンドウ(&W)", 9009},
    {tmDivide, nullptr, "DivideItem", "分割(&D)", 9010},
    {tmApp, nullptr, "AppItem", "ミレザエディタ(&K)", 9011},
    {tmHelp, nullptr, "HelpItem", "ヘルプ(&H)", 9012},
};

// Sub-menus of the command menus; numbers fixed (9105 is given to none again).
const TSubMenuRow kSubMenus[] = {
    {tmFile, "ActiveDir", "OpenFileActiveDirItem", "アクティブフォルダで開く(&U)", 9101},
    {tmFile, "FileSet", "FileSetItem", "ファイルセット(&F)", 9102},
    {tmOption, "WindowOpt", "WindowOptionPageItem", "個別オプションのページ(&P)", 9103},
    {tmOption, "ToolBarBtn", "ToolBarBtnItem", "ツールバーボタン(&T)", 9104},
    {tmHelp, "Expl", "ExplItem", "フォルダを開く(&F)", 9106},
    {tmFile, "InsertSerial", "InsertFileSerialItem", "カーソル位置に読み込む(&I)", 9107},
    {tmFile, "InsertBox", "InsertFileBoxItem", "カーソル位置に読み込む-箱型(&B)", 9108},
    {tmEdit, "Other", "EditOtherItem", "その他", 9109},
    {tmEdit, "KeyBind", "N50", "キーバインド", 9110, false},
    {tmSearch, "FindNext", "FindNextMenuItem", "次を検索(&N)", 9111},
    {tmHelp, "CSV", "CSVItem", "CSV(&V)", 9112},
};

// These have to stay constant expressions: C | 'N' is computed as int, and brace initialization
// accepts an int for the uint16_t field only when the compiler can see that the value, here
// 0x404E, fits.
constexpr uint16_t C = scCtrl, S = scShift;

// Every command; command numbers from 101 and image numbers from 0, fixed once given. A row with the
// caption "-" is a separator between two groups of its menu (no name, no numbers).
const TCommandRow kCommands[] = {
    {tmFile, nullptr, "FileNewItem", "新規作成(&N)", 101, 0, C | 'N'},
    {tmFile, nullptr, "FileOpenItem", "ファイルを開く(&O)", 102, 1, C | 'O'},
    {tmFile, nullptr, "FileOpenPartItem", "部分的にファイルを開く(&T)", 103, 2, 0},
    {tmFile, nullptr, "OpenSerialFilesItem", "複数ファイルをつなげて開く(&P)", 104, 3, 0},
    {tmFile, nullptr, "OpenDividedFilesItem", "分割ファイルを開く(&D)", 105, 4, 0},
    {tmFile, "ActiveDir", "OpenFileActiveDir_AllItem", "すべてのファイル（&A)", 106, 5, 0},
    {tmFile, "ActiveDir", "OpenFileActiveDir_ExtItem", "同じ拡張子のファイル(&E)", 107, 6, 0},
    {tmFile, "ActiveDir", "OpenFileActiveDir_SameItem", "同じファイル(&S)", 108, 7, 0},
    {tmFile, nullptr, "RecentOpenFileItem", "最近開いたファイル(&R)", 109, 8, 0},
    {tmFile, nullptr, "FileViewItem", "ファイルを見る(&V)", 110, 9, 0},
    {tmFile, nullptr, "OpenFiles_FinishItem", "終了時ファイルを開く(&M)", 111, 10, 0},
    {tmFile, "FileSet", "OpenSavedFileSetItem", "ファイルセットを開く(&O)", 112, 11, 0},
    {tmFile, "FileSet", "CloseFileSetItem", "ファイルセットを閉じる(&C)", 113, 12, 0},
    {tmFile, "FileSet", "SaveCurrentFileSetItem", "ファイルセットを保存(&S)", 114, 13, 0},
    {tmFile, "FileSet", "ReleaseFileSetItem", "ファイルセットを解除(&R)", 115, 14, 0},
    {tmFile, nullptr, "SaveFilesItem", "複数保存(&W)", 116, 15, 0},
    {tmFile, nullptr, "CloseAllWindowItem", "すべて閉じる(&Z)", 117, 16, 0},
    {tmFile, nullptr, "ExitItem", "終了(&X)", 118, 17, 0},
    {tmWorkFile, nullptr, "WorkFilerItem", "ベルダファイラー(&W)", 119, 18, 0},
    {tmEdit, nullptr, "SelectAllItem", "すべて選択(&A)", 120, 19, C | 'A'},
    {tmEdit, nullptr, "MoveCursorLineToWindowTopItem", "カーソル行をウィンドウ最上部に移動(&1)", 121, 20, 0},
    {tmEdit, nullptr, "MoveCursorLineToWindowBottomItem", "カーソル行をウィンドウ最下部に移動(&J)", 122, 21,
     0},
    {tmEdit, nullptr, "MoveCursorToWindowTopItem", "カーソルをウィンドウ最上部に移動(&2)", 123, 22, 0},
    {tmEdit, nullptr, "MoveCursorToWindowBottomItem", "カーソルをウィンドウ最下部に移動(&3)", 124, 23, 0},
    {tmEdit, nullptr, "MoveCursorSelectTopItem", "選択部分の先頭に移動(&4)", 125, 24, 0},
    {tmEdit, nullptr, "MoveCursorSelectBottomItem", "選択部分の最後に移動(&5)", 126, 25, 0},
    {tmEdit, nullptr, "SaveCurrentPosItem", "現在位置を保存(&6)", 127, 26, 0},
    {tmEdit, nullptr, "JumpSavePosItem", "現在位置にジャンプ(&7)", 128, 27, 0},
    {tmEdit, nullptr, "TagJumpItem", "タグジャンプ(&K)", 129, 28, 0},
    {tmEdit, nullptr, "EraseClipboardTextItem", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞﾃｷｽﾄ消去(&X)", 130, 29, 0},
    {tmSearch, nullptr, "HideDiskSearchListItem", "ファイル検索リストを隠す(&I)", 131, 30, 0},
    {tmOption, nullptr, "CommonOptionItem", "共通オプション(&M)", 132, 31, 0},
    {tmOption, nullptr, "IndividualOptionItem", "個別オプション(&O)", 133, 32, 0},
    {tmOption, nullptr, "UseOptionItem", "今後使うオプション(&N)", 134, 33, 0},
    {tmOption, nullptr, "Ext_OptionItem", "拡張子とオプション(&E)", 135, 34, 0},
    {tmOption, "WindowOpt", "ScrollBarOptItem", "スクロールバー(&S)", 136, 35, 0},
    {tmOption, "WindowOpt", "WindowOptItem", "ウィンドウ(&W)", 137, 36, 0},
    {tmOption, "WindowOpt", "ShowOptItem", "表示(&V)", 138, 37, 0},
    {tmOption, "WindowOpt", "FontOptItem", "文字(&M)", 139, 38, 0},
    {tmOption, "WindowOpt", "ColorOptItem", "色分け(&C)", 140, 39, 0},
    {tmOption, "WindowOpt", "FileOptItem", "ファイル(&F)", 141, 40, 0},
    {tmOption, "WindowOpt", "EditOptItem", "編集(&E)", 142, 41, 0},
    {tmOption, "WindowOpt", "CursorOptItem", "カーソル(&U)", 143, 42, 0},
    {tmOption, "WindowOpt", "ProhibitOptItem", "禁則処理(&P)", 144, 43, 0},
    {tmOption, nullptr, "ToolBar_DoShowItem", "ツールバー表示(&H)", 145, 44, 0},
    {tmOption, "ToolBarBtn", "ToolBarBtn_All_Item", "全部(&All)", 146, 45, 0},
    {tmOption, "ToolBarBtn", "ToolBarBtn_Top_Item", "上部(&Top)", 147, 46, 0},
    {tmOption, "ToolBarBtn", "ToolBarBtn_Left_Item", "左部(&Left)", 148, 47, 0},
    {tmOption, "ToolBarBtn", "ToolBarBtn_Right_Item", "右部(&Right)", 149, 48, 0},
    {tmOption, "ToolBarBtn", "ToolBarBtn_Bottom_Item", "下部(&Bottom)", 150, 49, 0},
    {tmOption, nullptr, "SetShortCutKeyItem", "ショートカットキー(&K)", 151, 50, 0},
    {tmWindow, nullptr, "WindowsListItem", "ウィンドウ一覧表(&U)", 152, 51, 0},
    {tmWindow, nullptr, "NextWindowItem", "次のウィンドウ(&X)", 153, 52, C | 0x09},
    {tmWindow, nullptr, "PriorWindowItem", "前のウィンドウ(&Y)", 154, 53, C | S | 0x09},
    {tmWindow, nullptr, "MoveTW_DSL_Item", "FSLとの往来(&T)", 155, 54, 0},
    {tmWindow, nullptr, "ArrangeCascadeItem", "重ねて表示(&C)", 156, 55, 0},
    {tmWindow, nullptr, "ArrangeVertItem", "上下に並べて表示(&H)", 157, 56, 0},
    {tmWindow, nullptr, "ArrangeHorzItem", "左右に並べて表示(&V)", 158, 57, 0},
    {tmWindow, nullptr, "ArrangeTileHItem", "横長格子状に並べて表示(&B)", 159, 58, 0},
    {tmWindow, nullptr, "ArrangeTileVItem", "縦長格子状に並べて表示(&E)", 160, 59, 0},
    {tmWindow, nullptr, "WindowMinimizeItem", "すべてを最小化(&M)", 161, 60, 0},
    {tmWindow, nullptr, "RestoreMinWinItem", "すべての最小化ｳｨﾝﾄﾞｳを元に戻す(&O)", 162, 61, 0},
    {tmWindow, nullptr, "AllWindowMaxSizeItem", "すべてのウィンドウ最大サイズ(&S)", 163, 62, 0},
    {tmWindow, nullptr, "CurrentWindowMaxSizeItem", "アクティブウィンドウ最大サイズ(&A)", 164, 63, 0},
    {tmDivide, nullptr, "SingleWindowItem", "一つのｳｨﾝﾄﾞｳ(&S)", 165, 64, 0},
    {tmDivide, nullptr, "VDoubleWindowItem", "上下に2分割(&U)", 166, 65, 0},
    {tmDivide, nullptr, "HDoubleWindowItem", "左右に2分割(&L)", 167, 66, 0},
    {tmDivide, nullptr, "LeftDoubleWindowItem", "左側を上下に分割 - 3分割(&A)", 168, 67, 0},
    {tmDivide, nullptr, "RightDoubleWindowItem", "右側を上下に分割 - 3分割(&R)", 169, 68, 0},
    {tmDivide, nullptr, "UpDoubleWindowItem", "上部を左右に分割 - 3分割(&T)", 170, 69, 0},
    {tmDivide, nullptr, "DownDoubleWindowItem", "下部を左右に分割 - 3分割(&D)", 171, 70, 0},
    {tmDivide, nullptr, "HTripleWindowItem", "横方向に三つに分割(&H)", 172, 71, 0},
    {tmDivide, nullptr, "VTripleWindowItem", "縦方向に三つに分割(&V)", 173, 72, 0},
    {tmDivide, nullptr, "CrossWindowItem", "四つに分割(&F)", 174, 73, 0},
    {tmDivide, nullptr, "DivideVertItem", "上下に分割(&O)", 175, 74, 0},
    {tmDivide, nullptr, "DivideLeftVertItem", "左部を上下に分割(&E)", 176, 75, 0},
    {tmDivide, nullptr, "DivideRightVertItem", "右部を上下に分割(&G)", 177, 76, 0},
    {tmDivide, nullptr, "DivideHorzItem", "左右に分割(&M)", 178, 77, 0},
    {tmDivide, nullptr, "DivideUpHorzItem", "上部を左右に分割(&W)", 179, 78, 0},
    {tmDivide, nullptr, "DivideDownHorzItem", "下部を左右に分割(&I)", 180, 79, 0},
    {tmDivide, nullptr, "CombineWindowItem", "分割解除(&X)", 181, 80, 0},
    {tmDivide, nullptr, "RestoreWindowItem", "ひとつ前に戻す(&B)", 182, 81, 0},
    {tmDivide, nullptr, "NextDividedWindowItem", "次の分割ウィンドウ(&N)", 183, 82, 0},
    {tmDivide, nullptr, "PriorDividedWindowItem", "前の分割ウィンドウ(&P)", 184, 83, 0},
    {tmApp, nullptr, "AppExecItem", "もう一つ起動(&A)", 185, 84, 0},
    {tmApp, nullptr, "AppQuitItem", "終了(&B)", 186, 85, 0},
    {tmApp, nullptr, "", "-", 0, -1, 0},
    {tmApp, nullptr, "AppNextItem", "次のミレザエディタ(&C)", 187, 86, 0},
    {tmApp, nullptr, "AppPrevItem", "前のミレザエディタ(&D)", 188, 87, 0},
    {tmApp, nullptr, "", "-", 0, -1, 0},
    {tmApp, nullptr, "AppMaximizeItem", "最大化(&E)", 189, 88, 0},
    {tmApp, nullptr, "AppMinimizeItem", "最小化(&F)", 190, 89, 0},
    {tmApp, nullptr, "AppRestoreItem", "元に戻す(&G)", 191, 90, 0},
    {tmApp, nullptr, "", "-", 0, -1, 0},
    {tmApp, nullptr, "AppArrangeCascadeItem", "重ねて並べる(&H)", 192, 91, 0},
    {tmApp, nullptr, "AppArrangeVertItem", "上下に並べる(&I)", 193, 92, 0},
    {tmApp, nullptr, "AppArrangeHorzItem", "左右に並べる(&J)", 194, 93, 0},
    {tmApp, nullptr, "AppArrangeTileHItem", "横長格子状に並べる(&K)", 195, 94, 0},
    {tmApp, nullptr, "AppArrangeTileVItem", "縦長格子状に並べる(&L)", 196, 95, 0},
    {tmApp, nullptr, "AppArrangeTile_HNItem", "横の数を指定して並べる(&M)", 197, 96, 0},
    {tmApp, nullptr, "AppArrangeTile_VNItem", "縦の数を指定して並べる(&N)", 198, 97, 0},
    {tmApp, nullptr, "AppSameSizePosItem", "同じサイズで重ねる(&O)", 199, 98, 0},
    {tmApp, nullptr, "", "-", 0, -1, 0},
    {tmApp, nullptr, "WindowPlaceItem", "位置合わせ(&P)", 200, 99, 0},
    {tmApp, nullptr, "", "-", 0, -1, 0},
    {tmApp, nullptr, "SetUseTempMaxWindowItem", "一時的な最大化の設定(&Q)", 201, 100, 0},
    {tmApp, nullptr, "DoUseTempMaxWindowItem", "一時的な最大化を使う(&R)", 202, 101, 0},
    {tmHelp, nullptr, "HelpAboutItem", "バージョン情報(&A)", 203, 102, 0},
    {tmHelp, nullptr, "HaltItem", "強制終了(&Q)", 204, 103, 0},
    {tmHelp, "Expl", "Expl_DeskTopItem", "デスクトップ(&T)", 205, 104, 0},
    {tmHelp, "Expl", "Expl_DocumentItem", "ドキュメント(&D)", 206, 105, 0},
    {tmHelp, "Expl", "Expl_ComputerItem", "コンピュータ(&C)", 207, 106, 0, false},
    {tmHelp, "Expl", "Expl_FavoriteItem", "お気に入り(&F)", 208, 107, 0},
    {tmHelp, "Expl", "Expl_RecentItem", "最近使った項目(&R)", 209, 108, 0},
    {tmHelp, "Expl", "Expl_ActiveItem", "アクティブ(&C)", 210, 109, 0},
    {tmHelp, "Expl", "Expl_PrevItem", "最近(&P)", 211, 110, 0},
    {tmHelp, "Expl", "Expl_SelectItem", "選択(&S)", 212, 111, 0},
    {tmHelp, "Expl", "Expl_HistoryItem", "履歴(&H)", 213, 112, 0},
    {tmHelp, nullptr, "DoDropToViewFileItem", "ドロップファイルでファイルを見る(&D)", 214, 113, 0},
    {tmHelp, nullptr, "InternetItem", "インターネット(&I)", 215, 114, 0},
    {tmHelp, nullptr, "ShowHTMLItem", "WebPage → HTML(&M)", 216, 115, 0},
    {tmHelp, nullptr, "ShowWebPageItem", "HTML → WebPage(&W)", 312, 211, 0},
    {tmHelp, nullptr, "CopyFileNameItem", "ファイル名コピー(&Y)", 313, 212, 0},
    {tmHelp, nullptr, "App_FileItem", "アクティブファイル関連ソフト(&K)", 217, 116, 0},
    {tmHelp, nullptr, "TextProcessingItem", "テキスト処理(&P)", 218, 117, 0},
    {tmHelp, nullptr, "CSV_EditItem", "CSVファイル編集(&E)", 219, 118, 0},
    {tmHelp, "CSV", "CSV_ArrangeItem", "CSVファイル整列(&A)", 317, 216, 0},
    {tmHelp, "CSV", "CSV_FieldOperateItem", "CSV項目操作(&O)", 318, 217, 0},
    {tmHelp, nullptr, "CompareFilesItem", "ファイル比較(&C)", 220, 119, 0},
    {tmHelp, nullptr, "ExecuteCompareFileWithItem", "ファイル比較実行(&X)", 221, 120, 0},
    {tmFile, "InsertSerial", "InsertFileSerial_SingleItem", "単独ファイル(&S)", 222, 121, 0},
    {tmFile, "InsertSerial", "InsertFileSerial_PluralItem", "複数ファイル(&P)", 223, 122, 0},
    {tmFile, "InsertSerial", "InsertFileSerial_DividedItem", "分割ファイル(&D)", 224, 123, 0},
    {tmFile, "InsertBox", "InsertFileBox_SingleItem", "単独ファイル-箱型(&S)", 225, 124, 0},
    {tmFile, "InsertBox", "InsertFileBox_PluralItem", "複数ファイル-箱型(&P)", 226, 125, 0},
    {tmFile, "InsertBox", "InsertFileBox_DividedItem", "分割ファイル-箱型(&D)", 227, 126, 0},
    {tmFile, nullptr, "FileSaveItem", "上書き保存(&S)", 228, 127, C | 'S'},
    {tmFile, nullptr, "SaveCloneItem", "クローン保存(&Q)", 229, 128, 0},
    {tmFile, nullptr, "FileSaveAsItem", "名前をつけて保存(&A)", 230, 129, 0},
    {tmFile, nullptr, "SaveDividedFileItem", "分割して保存(&E)", 231, 130, 0},
    {tmFile, nullptr, "SaveAsLinesItem", "行を指定して保存(&L)", 232, 131, 0},
    {tmFile, nullptr, "SaveAsFileSelItem", "選択部分を保存(&G)", 233, 132, 0},
    {tmFile, nullptr, "SaveAsFileSelMoreItem", "選択部分を追加保存(&H)", 234, 133, 0},
    {tmFile, nullptr, "CloseWindowItem", "閉じる(&C)", 235, 134, 0},
    {tmWorkFile, nullptr, "CopyCommonWorkFileSelItem", "選択部分を共用ワークファイルにコピー(&A)", 236, 135, 0},
    {tmWorkFile, nullptr, "CopyCommonWorkFileSelMoreItem", "選択部分を共用ワークファイルに追加コピー(&B)", 237, 136, 0},
    {tmWorkFile, nullptr, "CutCommonWorkFileSelItem", "選択部分を共用ワークファイルに切り取り(&C)", 238, 137, 0},
    {tmWorkFile, nullptr, "CutCommonWorkFileSelMoreItem", "選択部分を共用ワークファイルに追加切り取り(&D)", 239, 138, 0},
    {tmWorkFile, nullptr, "PasteSerialFromCommonWorkFileItem", "共用ワークファイルから貼り付け(&E)", 240, 139, 0},
    {tmWorkFile, nullptr, "PasteBoxFromCommonWorkFileItem", "共用ワークファイルから箱型貼り付け(&F)", 241, 140, 0},
    {tmWorkFile, nullptr, "CopyWorkFileSelItem", "選択部分を個別ワークファイルにコピー(&P)", 242, 141, 0},
    {tmWorkFile, nullptr, "CopyWorkFileSelMoreItem", "選択部分を個別ワークファイルに追加コピー(&Q)", 243, 142, 0},
    {tmWorkFile, nullptr, "CutWorkFileSelItem", "選択部分を個別ワークファイルに切り取り(&R)", 244, 143, 0},
    {tmWorkFile, nullptr, "CutWorkFileSelMoreItem", "選択部分を個別ワークファイルに追加切り取り(&S)", 245, 144, 0},
    {tmWorkFile, nullptr, "PasteSerialFromWorkFileItem", "個別ワークファイルから貼り付け(&T)", 246, 145, 0},
    {tmWorkFile, nullptr, "PasteBoxFromWorkFileItem", "個別ワークファイルから箱型貼り付け(&U)", 247, 146, 0},
    {tmWorkFile, nullptr, "MemoFileSetItem", "メモファイル設定(&J)", 248, 147, 0},
    {tmWorkFile, nullptr, "CopyMemoFileSelItem", "選択部分をメモファイルにコピー(&K)", 249, 148, 0},
    {tmWorkFile, nullptr, "PasteSerialFromMemoFileItem", "メモファイルから貼り付け(&L)", 250, 149, 0},
    {tmWorkFile, nullptr, "PasteBoxFromMemoFileItem", "メモファイルから箱型貼り付け(&M)", 251, 150, 0},
    {tmEdit, nullptr, "UndoItem", "元に戻す(&U)", 252, 151, C | 'Z'},
    {tmEdit, nullptr, "RedoItem", "やり直し(&R)", 253, 152, C | 'Y'},
    {tmEdit, nullptr, "CutItem", "切り取り(&T)", 254, 153, C | 'X'},
    {tmEdit, nullptr, "CopyItem", "コピー(&C)", 255, 154, C | 'C'},
    {tmEdit, nullptr, "SerialPasteItem", "貼り付け(&P)", 256, 155, C | 'V'},
    {tmEdit, nullptr, "BoxPasteItem", "箱型貼り付け(&B)", 257, 156, 0},
    {tmEdit, nullptr, "DeleteItem", "削除(&D)", 258, 157, 0},
    {tmEdit, nullptr, "DeleteCanNotUndoItem", "削除A(&W)", 259, 158, 0},
    {tmEdit, nullptr, "CutMoreItem", "追加切り取り(&G)", 260, 159, 0},
    {tmEdit, nullptr, "CopyMoreItem", "追加コピー(&I)", 261, 160, 0},
    {tmEdit, "Other", "DoubleLineItem", "カレント行二重化", 262, 161, 0},
    {tmEdit, "Other", "DeleteLineItem", "カレント行削除", 263, 162, 0},
    {tmEdit, "Other", "InsertTabToLineTopItem", "行頭にタブを挿入", 264, 163, 0},
    {tmEdit, "Other", "InsertSpaceToLineTopItem", "行頭にスペースを挿入", 265, 164, 0},
    {tmEdit, "Other", "DeleteTabFromLineTopItem", "行頭のタブを削除", 266, 165, 0},
    {tmEdit, "Other", "DeleteSpaceFromLineTopItem", "行頭のスペースを削除", 267, 166, 0},
    {tmEdit, nullptr, "ResetUndoItem", "リセットアンドュ(&Y)", 268, 167, 0},
    {tmEdit, nullptr, "SelectTextItem", "テキスト選択(&S)", 269, 168, 0},
    {tmEdit, nullptr, "FreezeSelectionItem", "選択凍結(&E)", 270, 169, 0},
    {tmEdit, nullptr, "ChangeCharItem", "文字変換(&H)", 271, 170, 0},
    {tmEdit, nullptr, "ReadOnlyItem", "書き込み禁止(&Z)", 272, 171, 0},
    {tmEdit, nullptr, "LineEndCodeItem", "改行コード(&L)", 273, 172, 0},
    {tmEdit, nullptr, "LineEndCodeSetMethodItem", "改行コード変換方法(&M)", 274, 173, 0},
    {tmEdit, nullptr, "CR_LF_MethodItem", "[CR - LF] 変換方法(&F)", 275, 174, 0},
    {tmEdit, nullptr, "CtrlCodeItem", "制御コード(&N)", 276, 175, 0},
    {tmEdit, nullptr, "CtrlCodeEditMethodItem", "制御コード編集方法(&O)", 277, 176, 0},
    {tmEdit, nullptr, "JumpPosItem", "指定位置へジャンプ(&8)", 278, 177, 0},
    {tmEdit, nullptr, "FileTopItem", "ファイル先頭(&9)", 279, 178, 0},
    {tmEdit, nullptr, "FileEndItem", "ファイル最後(&V)", 280, 179, 0},
    {tmEdit, nullptr, "MoveLastEditPosItem", "最後に編集した位置", 281, 180, 0},
    {tmEdit, nullptr, "BookMarkItem", "しおり(&Q)", 282, 181, 0},
    {tmEdit, nullptr, "DeleteBookMarkItem", "しおりを削除", 283, 182, 0},
    {tmEdit, nullptr, "DeleteSelectBookMarkItem", "選択部分のしおりを削除", 284, 183, 0},
    {tmEdit, "KeyBind", "MoveUpItem", "↑(&P)", 285, 184, 0},
    {tmEdit, "KeyBind", "MoveDownItem", "↓(&N)", 286, 185, 0},
    {tmEdit, "KeyBind", "MoveLeftItem", "←(&B)", 287, 186, 0},
    {tmEdit, "KeyBind", "MoveRightItem", "→(&F)", 288, 187, 0},
    {tmEdit, "KeyBind", "MoveHomeItem", "Home(&A)", 289, 188, 0},
    {tmEdit, "KeyBind", "MoveEndItem", "End(&E)", 290, 189, 0},
    {tmEdit, "KeyBind", "MovePageUpItem", "PageUp(&V)", 291, 190, 0},
    {tmEdit, "KeyBind", "MovePageDownItem", "PageDown(&W)", 292, 191, 0},
    {tmEdit, "KeyBind", "MoveFileTopItem", "FileTop(&T)", 293, 192, 0},
    {tmEdit, "KeyBind", "MoveFileEndItem", "FileEnd(&L)", 294, 193, 0},
    {tmEdit, "KeyBind", "EnterItem", "Enter(&R)", 295, 194, 0},
    {tmEdit, "KeyBind", "SelectItem", "Select(&S)", 296, 195, 0},
    {tmSearch, nullptr, "FindItem", "検索(&F)", 297, 196, C | 'F'},
    {tmSearch, nullptr, "ReplaceItem", "置換(&R)", 298, 197, C | 'R'},
    {tmSearch, nullptr, "DiskFindItem", "内部ファイル検索・置換(&G)", 314, 213, 0},
    {tmSearch, nullptr, "DefinedSearchFileItem", "外部ファイル検索・置換 - 指定ファイル(&H)", 315, 214, 0},
    {tmSearch, nullptr, "SearchFolderItem", "外部ファイル検索・置換 - 指定フォルダ(&T)", 316, 215, 0},
    {tmSearch, "FindNext", "FindNextItem", "次を検索(&N)", 299, 198, 0x72},
    {tmSearch, "FindNext", "Replace_StayItem", "置換(&R)", 300, 199, 0},
    {tmSearch, "FindNext", "Replace_FindNextItem", "置換して検索(&S)", 301, 200, 0},
    {tmSearch, "FindNext", "ReplaceAllItem", "連続置換(&A)", 302, 201, 0},
    {tmSearch, nullptr, "ChangeFindDirItem", "検索方向切替(&C)", 303, 202, 0},
    {tmSearch, nullptr, "DoAccentSearchedWordItem", "検索文字列を強調する(&S)", 304, 203, 0},
    {tmSearch, nullptr, "SearchInfoListItem", "検索情報リスト(&L)", 305, 204, 0},
    {tmSearch, nullptr, "RackSearchInfoApplyItem", "ラック検索情報適用(&A)", 306, 205, 0},
    {tmSearch, nullptr, "RackSearchInfoSaveItem", "ラック検索情報保存(&B)", 307, 206, 0},
    {tmSearch, nullptr, "ViewSearchWordFileItem", "検索文字列：ファイルを見る(&W)", 308, 207, 0},
    {tmSearch, nullptr, "ViewReplaceWordFileItem", "置換文字列：ファイルを見る(&P)", 309, 208, 0},
    {tmSearch, nullptr, "DoShowSearchMenuItem", "検索情報表示(&V)", 310, 209, 0},
    {tmWindow, nullptr, "IncludeMinWinsItem", "最小化ｳｨﾝﾄﾞｳもすべて含んで整列(&L)", 311, 210, 0},
};

// The hint of a caption: without its "(&X)" or "&".
QString HintOf(const QString& Caption) {
    QString s = Caption;
    // The last "(&" is taken and the caption must also end in ")", so an earlier bracket without
    // "&" stays part of the hint. "新規作成(&N)" is cut at index 4 and leaves "新規作成"; "全部(&All)"
    // leaves "全部", although its bracket holds more than one letter.
    const qsizetype open = s.lastIndexOf(QStringLiteral("(&"));
    if (open >= 0 && s.endsWith(u')')) s.truncate(open);
    // The same cut for a caption whose opening bracket is full-width while the closing one is not:
    // "すべてのファイル（&A)" gives "すべてのファイル".
    const qsizetype wideOpen = s.lastIndexOf(QStringLiteral("（&"));
    if (wideOpen >= 0 && s.endsWith(u')')) s.truncate(wideOpen);
    // Matters for an accelerator that is a letter of the text itself, outside any bracket. A
    // caption without "&" passes through, so a separator's hint is "-" as well.
    s.remove(u'&');
    return s.trimmed();
}

// The stored key codes and their Qt keys.
struct TKeyRow {
    // A Windows virtual-key code, the low byte of a stored shortcut. Digits, letters, function
    // keys and the number pad's digits have no row because KeyOfVk computes them.
    uint8_t Vk;
    Qt::Key Key;
};
// Row order matters where a Qt key stands twice: Minus at 0x6D and 0xBD, Period at 0x6E and 0xBE,
// Slash at 0x6F and 0xBF. VkOfKey takes the last match, so the main keyboard's rows have to stay
// below the number pad's. The codes from 0xBA on follow the Japanese layout, with 0xC0 as @, 0xDE
// as ^ and 0xDC as the yen key.
const TKeyRow kKeys[] = {
    {0x08, Qt::Key_Backspace},    {0x09, Qt::Key_Tab},         {0x0D, Qt::Key_Return},
    {0x13, Qt::Key_Pause},        {0x1B, Qt::Key_Escape},      {0x20, Qt::Key_Space},
    {0x21, Qt::Key_PageUp},       {0x22, Qt::Key_PageDown},    {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},         {0x25, Qt::Key_Left},        {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},        {0x28, Qt::Key_Down},        {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},       {0x6A, Qt::Key_Asterisk},    {0x6B, Qt::Key_Plus},
    {0x6D, Qt::Key_Minus},        {0x6E, Qt::Key_Period},      {0x6F, Qt::Key_Slash},
    {0xBA, Qt::Key_Colon},        {0xBB, Qt::Key_Semicolon},   {0xBC, Qt::Key_Comma},
    {0xBD, Qt::Key_Minus},        {0xBE, Qt::Key_Period},      {0xBF, Qt::Key_Slash},
    {0xC0, Qt::Key_At},           {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_yen},
    {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_AsciiCircum}, {0xE2, Qt::Key_Backslash},
};

// Tries the ranges first and the table last. Two codes can give the same Qt key, so the mapping
// cannot always be undone: the number pad's 3 (0x63) becomes Key_3, which VkOfKey turns into 0x33.
Qt::Key KeyOfVk(uint8_t Vk) {
    // Qt numbers digits and capital letters by their ASCII codes, which are also their key codes,
    // so a cast is enough.
    if ((Vk >= '0' && Vk <= '9') || (Vk >= 'A' && Vk <= 'Z')) return Qt::Key(Vk);
    if (Vk >= 0x60 && Vk <= 0x69) return Qt::Key(Qt::Key_0 + (Vk - 0x60));
    // 0x70 to 0x87 are 24 codes for F1 to F24: 0x72, the designed key of FindNextItem, is Key_F1 +
    // 2 = Key_F3.
    if (Vk >= 0x70 && Vk <= 0x87) return Qt::Key(Qt::Key_F1 + (Vk - 0x70));
    for (const TKeyRow& r : kKeys)
        if (r.Vk == Vk) return r.Key;
    // Also the answer for 0, so a stored value with modifiers but no key, such as 0x4000, ends as
    // an empty sequence.
    return Qt::Key_unknown;
}

// The reverse of KeyOfVk. 0 says that the key has no stored form; this works because no row of
// kKeys uses 0 as a code.
uint8_t VkOfKey(Qt::Key Key) {
    if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z)) return uint8_t(Key);
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return uint8_t(0x70 + (Key - Qt::Key_F1));
    // Qt has a separate key for the number pad's Enter and reports Shift+Tab as Backtab. Neither
    // is in kKeys, so without these two lines such shortcuts would give 0 and be lost.
    if (Key == Qt::Key_Enter) return 0x0D;
    if (Key == Qt::Key_Backtab) return 0x09;
    // The main keyboard's keys win over the number pad's of the same character (the later rows).
    uint8_t vk = 0;
    // There is no early return: stopping at the first match would give 0x6D for Key_Minus instead
    // of 0xBD.
    for (const TKeyRow& r : kKeys)
        if (r.Key == Key) vk = r.Vk;
    return vk;
}

// Holds the shared tree, empty until TempMenu or ResetTempMenu fills it. The pointer is returned
// by reference so that both can put a new tree in its place.
std::unique_ptr<TMenuItem>& TempMenuStore() {
    static std::unique_ptr<TMenuItem> menu;
    return menu;
}

} // namespace

// The child is owned by this item and lies on the heap by itself, so the returned pointer stays
// valid when later calls make the vector grow. The child keeps the bare address of its parent, so
// an item that has children must not be moved, or their Parent() would point to the old place.
TMenuItem* TMenuItem::Add() {
    items_.push_back(std::make_unique<TMenuItem>());
    items_.back()->parent_ = this;
    return items_.back().get();
}

// Looks at the item's own flag and not at its parents', so a command inside a hidden sub-menu
// counts. The Count() test sorts out menus with entries; the three search menus have none as built
// and fail here by being hidden.
bool IsCommandItem(const TMenuItem& Item) {
    return Item.Visible && Item.Caption != QStringLiteral("-") && Item.Count() == 0;
}

// Works in two passes: first the top-level items, then the commands in table order, creating a
// sub-menu at the moment its first command needs it. The result belongs to the caller and shares
// nothing with a tree built earlier, so ResetTempMenu can build the new one while the old one
// still exists.
std::unique_ptr<TMenuItem> BuildTempMenu() {
    auto root = std::make_unique<TMenuItem>();
    root->Name = QStringLiteral("TempMenu");
    std::vector<TMenuItem*> tops;
    for (const TSubMenuRow& m : kTopMenus) {
        TMenuItem* top = root->Add();
        // The table texts are plain char literals, so they have to be compiled as UTF-8; with
        // another execution character set the names and captions would come out garbled.
        top->Name = QString::fromUtf8(m.Name);
        top->Caption = QString::fromUtf8(m.Caption);
        top->Hint = HintOf(top->Caption);
        top->Tag = m.Tag;
        // The three search menus show only when the search information is shown.
        top->Visible = m.Menu > tmReplaceWord;
        // The position in tops is later taken as the TTempMenuIndex value, so kTopMenus needs one
        // row for each value of the enum, in the same order. With a row moved or left out,
        // commands would land in the wrong menu or the index would run past the end.
        tops.push_back(top);
    }
    // The sub-menus made so far, each with the row it came from. Both pointers stay good while
    // this vector grows, since neither the constant table nor the heap items move.
    std::vector<std::pair<const TSubMenuRow*, TMenuItem*>> subs;
    // Finds or makes the sub-menu for a menu and key. Making it on demand also decides its place:
    // "ActiveDir" is first named after the commands 101 to 105, so it becomes the sixth entry of
    // the file menu, just before RecentOpenFileItem, whatever its position in kSubMenus.
    const auto subMenu = [&](TTempMenuIndex menu, const char* key) -> TMenuItem* {
        // Without this search the three "ActiveDir" rows would make three sub-menus of one command
        // each.
        for (auto& [row, item] : subs)
            if (row->Menu == menu && qstrcmp(row->Key, key) == 0) return item;
        for (const TSubMenuRow& s : kSubMenus) {
            // The keys are compared as text, since equal literals in two tables need not have the
            // same address.
            if (s.Menu != menu || qstrcmp(s.Key, key) != 0) continue;
            TMenuItem* item = tops[size_t(menu)]->Add();
            item->Name = QString::fromUtf8(s.Name);
            item->Caption = QString::fromUtf8(s.Caption);
            item->Hint = HintOf(item->Caption);
            item->Tag = s.Tag;
            item->Visible = s.Visible;
            subs.emplace_back(&s, item);
            return item;
        }
        // Reached when kSubMenus has no row for the key; the command then goes straight into the
        // top-level menu.
        return tops[size_t(menu)];
    };
    // Items are appended, so row order is menu order within one parent, even when the rows of a
    // menu lie apart: FileSaveItem (228) stands far below ExitItem (118) in the table and follows
    // it in the file menu.
    for (const TCommandRow& c : kCommands) {
        TMenuItem* parent = c.Sub ? subMenu(c.Menu, c.Sub) : tops[size_t(c.Menu)];
        // A separator takes the same path and becomes an item with Tag 0 and ImageIndex -1;
        // IsCommandItem tells it from a command by its caption.
        TMenuItem* item = parent->Add();
        item->Name = QString::fromUtf8(c.Name);
        item->Caption = QString::fromUtf8(c.Caption);
        item->Hint = HintOf(item->Caption);
        item->Tag = c.Tag;
        item->ImageIndex = c.Image;
        // Only the starting value: the field holds the current key from here on, and a rebuilt
        // tree carries the designed one again.
        item->ShortCut = c.ShortCut;
        item->Visible = c.Visible;
    }
    return root;
}

// The reference and the item pointers taken from it hold until the next ResetTempMenu, which
// destroys the tree behind them, so they have to be fetched again after a reset.
TMenuItem& TempMenu() {
    auto& menu = TempMenuStore();
    if (!menu) menu = BuildTempMenu();
    return *menu;
}

// The new tree is built in full before the assignment frees the old one. The toolbar lists are
// emptied because their entries would otherwise refer to freed items; they stay empty until button
// blocks are read again.
void ResetTempMenu() {
    TempMenuStore() = BuildTempMenu();
    // The shown-button lists point into the old menu.
    for (int32_t pos = 0; pos < 4; ++pos)
        if (TToolBtnList* list = GetShowToolBtnList(pos)) list->clear();
}

// Tests an item before going into its children and stops at the first hit. Unlike the lookups by
// command number and name it does not ask IsCommandItem, so hidden commands are found as well.
TMenuItem* FindItemByImageIndex(const TMenuItem& Root, int32_t Image) {
    // Sub-menus keep the default ImageIndex of -1 and separators are given it, so without this
    // line a search for -1 would return one of those.
    if (Image < 0) return nullptr;
    for (int32_t i = 0; i < Root.Count(); ++i) {
        TMenuItem* item = Root.Item(i);
        if (item->ImageIndex == Image) return item;
        if (TMenuItem* found = FindItemByImageIndex(*item, Image)) return found;
    }
    return nullptr;
}

// Goes down through hidden items too, since IsCommandItem judges the candidate alone. The number
// of a sub-menu with entries, such as 9101, gives nil.
TMenuItem* FindCommandByTag(const TMenuItem& Root, int32_t Tag) {
    for (int32_t i = 0; i < Root.Count(); ++i) {
        TMenuItem* item = Root.Item(i);
        if (IsCommandItem(*item) && item->Tag == Tag) return item;
        if (TMenuItem* found = FindCommandByTag(*item, Tag)) return found;
    }
    return nullptr;
}

// The same walk with an exact, case-sensitive comparison. The name of a sub-menu, such as
// "FileSetItem", finds nothing, because an item with children is not a command.
TMenuItem* FindCommandByName(const TMenuItem& Root, const QString& Name) {
    for (int32_t i = 0; i < Root.Count(); ++i) {
        TMenuItem* item = Root.Item(i);
        if (IsCommandItem(*item) && item->Name == Name) return item;
        if (TMenuItem* found = FindCommandByName(*item, Name)) return found;
    }
    return nullptr;
}

// Splits the value into key byte and modifier bits: 0x404E gives 0x4E, which is Key_N, and the bit
// 0x4000, so Ctrl+N. Bits between the low byte and scShift are ignored.
QKeySequence ShortCutToKeySequence(uint16_t ShortCut) {
    const Qt::Key key = KeyOfVk(uint8_t(ShortCut & 0xFF));
    // An unknown key code drops the modifiers with it, so a sequence made of modifiers alone
    // cannot result.
    if (ShortCut == 0 || key == Qt::Key_unknown) return {};
    Qt::KeyboardModifiers mods;
    if (ShortCut & scShift) mods |= Qt::ShiftModifier;
    if (ShortCut & scCtrl) mods |= Qt::ControlModifier;
    if (ShortCut & scAlt) mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, key));
}

// Ctrl+N becomes 0x4E | 0x4000 = 0x404E, the value ShortCutToKeySequence would read back. A number
// pad shortcut can change on the way through both functions: 0x406D becomes Ctrl+Minus and then
// 0x40BD.
uint16_t KeySequenceToShortCut(const QKeySequence& Sequence) {
    if (Sequence.isEmpty()) return 0;
    // Further key presses of a longer sequence are dropped, since the stored form has room for one
    // key.
    const QKeyCombination combination = Sequence[0];
    const uint8_t vk = VkOfKey(combination.key());
    // Leaving before the modifiers are added keeps a code with modifier bits but no key from being
    // returned.
    if (vk == 0) return 0;
    uint16_t code = vk;
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    // Three modifiers have a bit in the stored form; others, such as Meta or Qt's keypad flag, are
    // dropped without notice.
    if (mods & Qt::ShiftModifier) code |= scShift;
    if (mods & Qt::ControlModifier) code |= scCtrl;
    if (mods & Qt::AltModifier) code |= scAlt;
    return code;
}
