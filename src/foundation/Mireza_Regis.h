// The instance's one registry object (AppRegistry) on the user's registry, with its current key,
// and the typed reads that never fail on a missing value: they give the caller's default. Key
// paths use "\"; a path that begins with "\" is taken from the root, any other from the current key.
// Also the instances' shared blackboard, the key `Work`: their numbers and handles, the open-file
// records, the locks and slots, and the payloads of the requests they post to each other.
// Invariant: without a registry object every read gives its default and every write does nothing;
// a lock is taken only in one transaction that also tests it, and a holder that no longer runs
// never blocks anyone.
#pragma once

#include "M_Types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// A registry object positioned on one key at a time, as the program's routines expect it.
class TRegistry {
public:
    // Makes Key the current key; with CanCreate missing keys are created. False (current key kept)
    // when the key is missing and may not be created.
    bool OpenKey(const QString& Key, bool CanCreate);
    // Goes back to the root.
    void CloseKey();
    // The current key's path from the root, without leading or trailing "\".
    const QString& CurrentPath() const { return current_; }
    // Whether Key (absolute or below the current key) exists.
    bool KeyExists(const QString& Key) const;
    // Whether the current key holds the value.
    bool ValueExists(const QString& Name) const;
    // The integer value; raises ERegistryException when it is missing or of another type.
    int32_t ReadInteger(const QString& Name) const;
    // Non-zero integer is true; raises as ReadInteger.
    bool ReadBool(const QString& Name) const;
    // The 8-byte binary value as a double; raises when missing or of another type or size.
    double ReadFloat(const QString& Name) const;
    // The text value; empty when missing; raises when of another type.
    QString ReadString(const QString& Name) const;
    // Writes an integer value into the current key.
    void WriteInteger(const QString& Name, int32_t Value);
    // Writes 1 or 0.
    void WriteBool(const QString& Name, bool Value);
    // Writes the double as an 8-byte binary value.
    void WriteFloat(const QString& Name, double Value);
    // Writes a text value.
    void WriteString(const QString& Name, const QString& Value);
    // Deletes a value of the current key; false when it did not exist.
    bool DeleteValue(const QString& Name);
    // The value names of the current key in the order first written.
    QStringList GetValueNames() const;
    // The sub-key names of the current key.
    QStringList GetKeyNames() const;
    // Deletes Key (absolute or below the current key) with everything below it.
    bool DeleteKey(const QString& Key);

private:
    QString resolve(const QString& key) const;
    QString current_;
};

// The registry state of the instance: the object and the paths of its keys (each with a leading
// and a trailing "\").
struct TMirezaRegis {
    std::unique_ptr<TRegistry> AppRegistry;  // exists between RegisOpen and RegisClose
    QString AppPath;                         // "\Software\<program>\App\"
    QString DataPath;                        // "\Software\<program>\Data\": the lasting settings
    QString WorkPath;                        // "\Software\<program>\Work\": the instances' blackboard
    QString ControlsPath;                    // DataPath + "Controls\": the parent of every dialog's key
    QString CommonOptionPath;                // DataPath + "CommonOption\"
};

// The registry state of this instance.
TMirezaRegis& MirezaRegis();
// The instance's registry object, or none before RegisOpen and after RegisClose.
TRegistry* AppRegistry();

// Creates the registry object, sets the key paths and registers the instance with its number
// (AppNumber 0 before the call: the first instance, which clears `Work`; -1: a later one).
void RegisOpen();
// Unregisters the instance, or deletes `Work` when it is the last one; after a cancelled first-run
// set-up deletes the lasting `Data` key instead. Frees the registry object.
void RegisClose();

// The integer value of the current key, or Default when missing or without a registry object.
int32_t IntegerRead(const QString& Name, int32_t Default);
// The Boolean value (integer, non-zero true), or Default.
bool BoolRead(const QString& Name, bool Default);
// The colour value (0x00BBGGRR or a system colour), or Default.
uint32_t ColorRead(const QString& Name, uint32_t Default);
// The double value (8-byte binary), or Default.
double FloatRead(const QString& Name, double Default);
// Value := Default, then the stored text when the value exists.
void StringNameRead(const QString& Name, const QString& Default, QString& Value);
// Writes the colour as an integer value.
void ColorWrite(const QString& Name, uint32_t Color);
// The texts of the current key's values "0" to "Count" − 1, in number order; missing and empty ones
// are skipped, and "Count" missing counts as 0.
QStringList ReadNumberedList();
// Writes List into the current key as the values "0", "1", ... and then "Count" (only when List has items).
void WriteNumberedList(const QStringList& List);
// The window handle stored as unsigned decimal text; 0 when missing, empty or not a number.
uint64_t RegReadHandle(const QString& Name);
// Writes the handle as unsigned decimal text.
void RegWriteHandle(const QString& Name, uint64_t Handle);

// ---- Instances in `Work`: handles and numbers

// This instance's handle: its channel's handle, else the process's own.
quint64 OwnAppHandle();
// Whether the instance of that handle still runs (the own instance always does).
bool IsAppRunning(quint64 Handle);
// The number of registered instances that run; removes those that no longer run (and sets
// IsEditorError when it found one).
int32_t GetAppCount();
// `AppNumberMin` and `AppNumberMax`; 0 when absent.
int32_t GetAppNumberMin();
int32_t GetAppNumberMax();
// Renumbers this instance as 1 and writes `AppNumberMax` = 1.
void ResetAppNumber();
// Writes as `AppNumberMin` the smallest listed number when it is below `AppNumberMax`.
void ModifyAppNumberMin();
// Writes as `AppNumberMax` the largest listed number below Number and above 1, else 1.
void ModifyAppNumberMax(int32_t Number);
// Removes every entry of the instance Handle from the instance tables.
void RegisDeleteAppInfo(quint64 Handle);
// The number of the instance Handle; 0 when it is not registered.
int32_t RegisRead_AppNumber(quint64 Handle);
// The handle of instance Number; 0 when the number is not registered.
quint64 RegisRead_AppHandle(int32_t Number);
// The number of the instance that has FileName open; 0 when none.
int32_t RegisRead_AppNumberFrom(const QString& FileName);
// The handles of the registered instances (the value names of `App_Hnd_Num`, in their order).
QList<quint64> RegisRead_AppHandles();
// Records this instance's main window under its handle in `App_Hnd_Main`.
void RegisWrite_AppMainHandle(quint64 MainWindow);
// The main window recorded for the instance Handle; 0 when none.
quint64 RegisRead_AppMainHandle(quint64 Handle);
// Asks every running instance, this one included, to enable or disable its commands across
// instances (request 0x740F); nothing unless more than one instance is registered.
void SetAppMenuItem_Enabled(bool Enabled);
// Records Window as this instance's last active window; nothing while AppSetting.
void RegisWrite_Active(quint64 Window);
// The last active window recorded for the instance Handle; 0 when none.
quint64 GetActiveHandle(quint64 Handle);
// Asks the instance Handle to bring its recorded active window (else its main window) to the front.
void RegisForegroundWindow(quint64 Handle);

// ---- Handle slots: one holder each in the value "0" of a sub-key of `Work`

// The holder of the slot; 0 when none.
quint64 RegisRead_Handle(const QString& Slot);
// Makes Handle the holder of the slot; 0 clears it.
void RegisWrite_Handle(const QString& Slot, quint64 Handle);
quint64 RegisRead_AppFirst();
void RegisWrite_AppFirst(quint64 Handle);
quint64 RegisRead_AppChange();
void RegisWrite_AppChange(quint64 Handle);
quint64 RegisRead_AppClose();
void RegisWrite_AppClose(quint64 Handle);
quint64 RegisRead_AppActive();
void RegisWrite_AppActive(quint64 Handle);
quint64 RegisRead_AppDeactive();
void RegisWrite_AppDeactive(quint64 Handle);
quint64 RegisRead_ClpbrdUsing();
void RegisWrite_ClpbrdUsing(quint64 Handle);
quint64 RegisRead_WFFDialogUsing();
void RegisWrite_WFFDialogUsing(quint64 Handle);
void RegisWrite_CloseApps(quint64 Handle);
void RegisWrite_DiskSearchUsing(quint64 Handle);
void RegisWrite_DefinedSearchFileUsing(quint64 Handle);
void RegisWrite_SearchFolderUsing(quint64 Handle);

// ---- Tables keyed by a file or folder name (the exact name: names differing in case or in "@"
// and "*" are different files). A holder that no longer runs reads as none and is cleared.

// The holder of Name in the sub-key; 0 when none.
quint64 RegisRead_FileName_Handle(const QString& SubKey, const QString& Name);
// Makes Handle the holder of Name; 0 deletes the value.
void RegisWrite_FileName_Handle(const QString& SubKey, const QString& Name, quint64 Handle);
// Which instance has the file open.
quint64 RegisRead_OpenFile(const QString& FileName);
void RegisWrite_OpenFile(const QString& FileName, quint64 Handle);
// The lock of an instance reading or writing a file.
quint64 RegisRead_FileUsing(const QString& FileName);
void RegisWrite_FileUsing(const QString& FileName, quint64 Handle);
// The lock on a common work folder.
quint64 RegisRead_CommonWorkDirUsing(const QString& Dir);
void RegisWrite_CommonWorkDirUsing(const QString& Dir, quint64 Handle);
// The lock on one memo file.
quint64 RegisRead_MemoFileUsing(const QString& FileName);
void RegisWrite_MemoFileUsing(const QString& FileName, quint64 Handle);
// The lock on a memo-file folder.
quint64 RegisRead_MemoFileDirUsing(const QString& Dir);
void RegisWrite_MemoFileDirUsing(const QString& Dir, quint64 Handle);
// The lock on a folder-search result-list folder (the folder taken with a trailing "/").
quint64 RegisRead_FSLDirUsing(const QString& Dir);
void RegisWrite_FSLDirUsing(const QString& Dir, quint64 Handle);

// ---- Table keyed by instance: the value named by the handle holds a name

// Writes Name under the value named by Handle.
void RegisWrite_Handle_FileName(const QString& SubKey, quint64 Handle, const QString& Name);
// Deletes the value of Handle.
void RegisDelete_Handle_FileName(const QString& SubKey, quint64 Handle, const QString& Name);
// The first running instance whose value equals Name; 0 when none.
quint64 RegisRead_Handle_FileName(const QString& SubKey, const QString& Name);
// Which result-list folder each instance shows (the folder taken with a trailing "/").
void RegisWrite_FSLDirShowing(const QString& Dir, quint64 Handle);
void RegisDelete_FSLDirShowing(const QString& Dir, quint64 Handle);
quint64 RegisRead_FSLDirShowing(const QString& Dir);

// ---- Counters and request payloads

// How many open documents use the individual work folder Dir.
int32_t RegisRead_IndWorkDir(const QString& Dir);
// Adds 1 (Increase) or takes 1 from the folder's counter, in one transaction; at 0 it is deleted.
void RegisWrite_IndWorkDir(const QString& Dir, bool Increase);
// Whether an open document uses the folder.
bool IsWorkDirUsing(const QString& Dir);
// The counter of untitled documents across instances.
int32_t RegisRead_FileNewCount();
void RegisWrite_FileNewCount(int32_t Count);
// The file another instance is asked to close (request 0x7401); an empty text deletes it.
QString RegisRead_CloseFileName();
void RegisWrite_CloseFileName(const QString& FileName);
// The file to show and the instance that is to show it (request 0x7402); an empty text or no
// handle deletes that value.
void RegisRead_Active_App_File(QString& FileName, quint64& Handle);
void RegisWrite_Active_App_File(const QString& FileName, quint64 Handle);
// The bookmark and file of a bookmark jump in another instance (request 0x7403).
void RegisRead_Jump_BookMark(QString& BookMark, QString& FileName);
void RegisWrite_Jump_BookMark(const QString& BookMark, const QString& FileName);
// The file whose busy state is asked (request 0x7405).
QString RegisRead_WorkingFileName();
void RegisWrite_WorkingFileName(const QString& FileName);
void RegisDelete_WorkingFileName();
// The memo-file folder whose setting an instance changes, and that instance; both are written only
// when both are given, else both are deleted.
void RegisRead_CurrentMemoFileDirSetting(QString& Dir, quint64& Handle);
void RegisWrite_CurrentMemoFileDirSetting(const QString& Dir, quint64 Handle);
// The target instance of an arrangement and its new bounds (request 0x741A); absent values read 0.
void RegisWrite_App_ArrangePosSize(quint64 Handle, int32_t Left, int32_t Top, int32_t Width, int32_t Height);
void RegisRead_App_ArrangePosSize(quint64& Handle, int32_t& Left, int32_t& Top, int32_t& Width,
                                  int32_t& Height);
void RegisDelete_App_ArrangePosSize();
// The word file a search-word editing instance just saved (value "0" search words, "1" replace
// words; requests 0x7423, 0x7424).
void RegisWrite_Search_Doing_SearchWord(const QString& FileName, bool SearchWord);
QString RegisRead_Search_Doing_SearchWord(bool SearchWord);

// ---- Flags

// A change flag of application-wide settings (value "0" of the sub-key); false deletes it.
bool RegisRead_Changed(const QString& SubKey);
void RegisWrite_Changed(const QString& SubKey, bool Changed);
bool RegisRead_WindowTabChanged();
void RegisWrite_WindowTabChanged(bool Changed);
bool RegisRead_WindowNameChanged();
void RegisWrite_WindowNameChanged(bool Changed);
bool RegisRead_OptionWindowNameChanged();
void RegisWrite_OptionWindowNameChanged(bool Changed);
bool RegisRead_EditProgressWindowNameChanged();
void RegisWrite_EditProgressWindowNameChanged(bool Changed);
bool RegisRead_FileTypeChanged();
void RegisWrite_FileTypeChanged(bool Changed);
// A flag of this instance (value named by its handle); false deletes it.
bool RegisRead_Doing(const QString& SubKey);
void RegisWrite_Doing(const QString& SubKey, bool Doing);
bool RegisRead_App_Deactive_Do();
void RegisWrite_App_Deactive_Do(bool Doing);

// ---- Lock tests: true (after the notice naming the holder's number) when the caller must not go on

// The file is in use by another running instance; with Take a free file becomes this instance's.
bool IsFileUsing(const QString& FileName, bool Take);
// The common work folder is in use by another running instance; with Take a free one is taken.
bool IsCommonWorkDirUsing(const QString& Dir, bool Take);
// The memo file is in use by another running instance; with Take a free one is taken.
bool IsMemoFileUsing(const QString& FileName, bool Take);
// Another running instance changes the setting of the memo-file folder Dir.
bool IsCurrentMemoFileDirSetting(const QString& Dir);
// The result-list folder is in use by a running instance (another one, when ExceptSelf).
bool IsFSLDirUsing(const QString& Dir, bool ExceptSelf);
// The result-list folder is shown by a running instance (another one, when ExceptSelf).
bool IsFSLDirShowing(const QString& Dir, bool ExceptSelf);
// The clipboard exchange is held by a running instance, this one included; with Take a free slot
// becomes this instance's in the same step.
bool IsClpbrdUsing(bool Take = false);
// The work-file folder operation is held by a running instance, this one included; with Take a
// free slot becomes this instance's.
bool IsWFFDialogUsing(bool Take = false);
// Another running instance shows the dialog of the slot; Label names it in the notice. With Take a
// free slot becomes this instance's.
bool IsDialogBoxOpening(const QString& Slot, const QString& Label, bool Take = false);

// ---- Lasting values under `Data`

// When the last replace over several files began; -1 when never.
double RegisRead_SearchBeginTime();
void RegisWrite_SearchBeginTime(double Time);
// The line-end code set last chosen for the work file Name; Default when none.
int32_t RegisRead_LineEndCodeSet_WorkFiles(const QString& Name, int32_t Default);
void RegisWrite_LineEndCodeSet_WorkFiles(const QString& Name, int32_t LineEndCodeSet);
// The fields of an output-name record under Key (a path as the registry object takes it).
void OtherFileName_RegisWrite(const QString& Key, const TOtherFileName_Infos& Info);
void OtherFileName_RegisRead(const QString& Key, TOtherFileName_Infos& Info);
