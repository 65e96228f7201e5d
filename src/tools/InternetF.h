// The favourite web sites (TInternetForm "インターネット"): a numbered list of sites, each a name and
// an address, opened in the web browser chosen from the browser list and exchanged with other users
// as favourite-site files (".fws"). The window is modeless, one per instance, and stores its list in
// the registry when it closes.
// Invariant: every row read from a file has a name and an address, and the rows' numbers are
// distinct positive numbers.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include <QStringList>

#include "foundation/AppWinFix.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TM_ListView;

// One site: its number text, name and address.
struct TWebSiteRow {
    QString No, Name, Address;
    bool operator==(const TWebSiteRow&) const = default;
};

// The bytes of a favourite-site file: the byte-order mark, then per row its number text, name and
// address, each line ending in CR LF (UTF-16LE).
QByteArray WebSiteFileBytes(const std::vector<TWebSiteRow>& Rows);
// The rows of a favourite-site file; none (the list stays as it is) for a file of 2 bytes or fewer
// or one that is not UTF-16LE with its mark. The last address may lack its CR LF; rows without a
// name or an address are dropped; a number text that is no positive number or repeats an earlier
// one gets the next free number.
std::optional<std::vector<TWebSiteRow>> ParseWebSiteFile(const QByteArray& Bytes);

// The first row whose name is AWebName (exact comparison); -1 when none.
int32_t GetWebNameIndex(const std::vector<TWebSiteRow>& Rows, const QString& AWebName);
// The first row whose address is AWebAddress, letter case ignored; -1 when none.
int32_t GetWebAddressIndex(const std::vector<TWebSiteRow>& Rows, const QString& AWebAddress);

// The registry slots of the stored list under the controls key ("Internet\ListItem\").
QString WebSiteListKey();
// The stored sites: from k = "Count" down to 1, each only when its number, name and address are all
// present and not empty; numbered 1, 2, ... in that order.
std::vector<TWebSiteRow> ReadWebSiteList(const QString& ItemsKey);
// Rewrites the stored list: "Count" = the row count, each row under its slot in the order of the
// rows' numbers, "_No" holding the row's number text.
void WriteWebSiteList(const QString& ItemsKey, const std::vector<TWebSiteRow>& Rows);

class TInternetForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TInternetForm(QWidget* Owner = nullptr);

    QString SelfRegPath_ListInfo, SelfRegPath_ListItem;
    bool FFirstSort = false;
    bool ListDoubleClicked = false;
    QStringList BrowserList; // program file of each entry of BrowserComboBox

    TM_ListView* WebListView = nullptr;
    QComboBox* BrowserComboBox = nullptr;
    QPushButton *AddBtn = nullptr, *ChangeBtn = nullptr, *DeleteBtn = nullptr, *UpBtn = nullptr,
                *DownBtn = nullptr, *HomePageBtn = nullptr, *WebSiteBtn = nullptr, *LoadBtn = nullptr,
                *SaveBtn = nullptr, *BrowserEditBtn = nullptr, *HelpBtn = nullptr;
    QLabel* SortLabel = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *DoClosePopItem = nullptr, *ConfirmDeletePopItem = nullptr;

    // The rows in screen order.
    std::vector<TWebSiteRow> Rows() const;
    // Replaces the rows.
    void SetRows(const std::vector<TWebSiteRow>& Rows);
    // Look-ups over the rows on screen.
    int32_t GetWebNameIndex(const QString& AWebName) const;
    int32_t GetWebAddressIndex(const QString& AWebAddress) const;

    // Fills the browser box from the stored browser list and selects the chosen browser.
    void SetBrowserComboBox();
    // Stores the browsers installed here as the browser list and chooses the first.
    void SetInitBrowserNames();
    // Whether the chosen browser is set and exists; tells the user otherwise.
    bool BrowserExists();
    // Opens the selected site in the chosen browser.
    void SetResultWebsite();
    // Starts the chosen browser without an address.
    void ShowHomePage();
    // Adds (0) or changes the selected (1) site through the site dialog.
    void SetWebInfo(uint8_t SetType);
    // Removes the current row after the question when it is asked.
    void Delete();
    // Whether a row is selected; tells the user otherwise.
    bool IsItemSelected();
    // Moves the selected row one place up or down.
    void UpDown(bool Up);
    // Opens the browser list; a confirmed list fills the browser box again.
    void SetWebBrowser();
    // Saves the list to a file chosen in the save dialog / to FileName.
    void SaveWebsiteList();
    void SaveWebsiteListB(const QString& FileName);
    // Reads the list from a file chosen in the open dialog / from FileName.
    void LoadWebsiteList();
    void LoadWebsiteListA(const QString& FileName);

  protected:
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    void listKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void finish();
    int dragScroll_ = -1;
    bool finished_ = false;
};

// The favourite-sites window of this instance; none while it is closed.
TInternetForm* InternetForm();
// Shows the favourite-sites window over Main: the one already shown is raised (a minimised one
// restored); refused while another instance shows it.
void ShowInternetForm(QWidget* Main);
// Closes the window when it shows, so that it stores its list before the program ends.
void CloseInternetForm();
