/*
 * Gives the running instances of the editor one shared place, the registry, in which to find one
 * another, hold locks and pass requests, and keeps some lasting settings there as well. RegisOpen
 * has to run first: it makes the registry object, fills the paths and enters this instance in the
 * tables under `Work`; RegisClose takes the instance out and drops the object. In between, guarded
 * and guardedRead wrap the registry work, skipping it without that object and reporting failures.
 * An instance is known by its handle, and a lock whose holder no longer runs counts as free.
 * `Work` is reached by full path, while `Data` goes through TRegistry and its one shared current
 * key.
 */
#include "Mireza_Regis.h"

#include "M_FileNames.h"
#include "M_Files.h"
#include "M_Msgs.h"
#include "M_SysUtils.h"
#include "Mireza_Datas.h"
#include "Mireza_Utils.h"
#include "InstanceChannel.h"
#include "ProgramIdentity.h"
#include "Registry.h"

#include <algorithm>
#include <cstring>
#include <vector>

using plat::Registry;

namespace {
// Strips the backslashes at both ends and leaves those inside: "\Software\X\Work\" becomes
// "Software\X\Work". A string of nothing but backslashes ends up empty.
QString trimSlashes(QString p) {
    while (p.startsWith(u'\\')) p.remove(0, 1);
    while (p.endsWith(u'\\')) p.chop(1);
    return p;
}
// Being [[noreturn]], it lets the typed readers dereference their optional right after the test
// without an else branch.
[[noreturn]] void invalidType(const QString& name) {
    throw plat::ERegistryException(QStringLiteral("'%1' のデータ型が無効です。").arg(name));
}
}  // namespace

// A leading backslash makes Key absolute; otherwise it is taken below the current key, or from the
// root when no key is open. With "Software\X\Data" current, "Controls\" gives
// "Software\X\Data\Controls" and "\Software" gives "Software".
QString TRegistry::resolve(const QString& key) const {
    if (key.startsWith(u'\\') || current_.isEmpty()) return trimSlashes(key);
    const QString rel = trimSlashes(key);
    // An empty relative name stands for the current key itself, so KeyExists and DeleteKey with an
    // empty name act on that key and not on a child of it.
    return rel.isEmpty() ? current_ : current_ + u'\\' + rel;
}

// The current key moves only on success. After false the key opened before is still current, so a
// caller must stop there, or its reads would come from the wrong key.
bool TRegistry::OpenKey(const QString& Key, bool CanCreate) {
    const QString path = resolve(Key);
    if (!Registry::KeyExists(path)) {
        if (!CanCreate) return false;
        Registry::CreateKey(path);
    }
    current_ = path;
    return true;
}

// Afterwards relative names resolve from the root again, until the next OpenKey.
void TRegistry::CloseKey() { current_.clear(); }

bool TRegistry::KeyExists(const QString& Key) const { return Registry::KeyExists(resolve(Key)); }

bool TRegistry::ValueExists(const QString& Name) const { return Registry::ValueExists(current_, Name); }

// A missing value raises here as well, since it too arrives as an empty optional. Callers that
// want a default test ValueExists first or use IntegerRead.
int32_t TRegistry::ReadInteger(const QString& Name) const {
    const auto v = Registry::ReadInteger(current_, Name);
    if (!v) invalidType(Name);
    return *v;
}

bool TRegistry::ReadBool(const QString& Name) const { return ReadInteger(Name) != 0; }

// Accepts a binary value of exactly 8 bytes, the form WriteFloat stores; a missing value or
// another length raises.
double TRegistry::ReadFloat(const QString& Name) const {
    const auto v = Registry::ReadBinary(current_, Name);
    if (!v || v->size() != qsizetype(sizeof(double))) invalidType(Name);
    double d = 0;
    std::memcpy(&d, v->constData(), sizeof d);  // the platform's form: the double's 8 bytes, little endian
    return d;
}

// Unlike ReadInteger, a missing value does not raise but reads as an empty string, so the two
// cases look the same to the caller.
QString TRegistry::ReadString(const QString& Name) const { return Registry::ReadString(current_, Name).value_or(QString()); }

void TRegistry::WriteInteger(const QString& Name, int32_t Value) { Registry::WriteInteger(current_, Name, Value); }

// Stores 1 or 0; ReadBool takes any non-zero number as true, so a value such as 2 also reads as
// true.
void TRegistry::WriteBool(const QString& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

// Copies the bytes of the double unchanged, so a value read back by ReadFloat is bit for bit the
// same. The buffer may start uninitialized because memcpy fills it completely.
void TRegistry::WriteFloat(const QString& Name, double Value) {
    QByteArray bytes(sizeof Value, Qt::Uninitialized);
    std::memcpy(bytes.data(), &Value, sizeof Value);
    Registry::WriteBinary(current_, Name, bytes);
}

void TRegistry::WriteString(const QString& Name, const QString& Value) { Registry::WriteString(current_, Name, Value); }

bool TRegistry::DeleteValue(const QString& Name) { return Registry::DeleteValue(current_, Name); }

QStringList TRegistry::GetValueNames() const { return Registry::ValueNames(current_); }

QStringList TRegistry::GetKeyNames() const { return Registry::SubKeyNames(current_); }

bool TRegistry::DeleteKey(const QString& Key) { return Registry::DeleteTree(resolve(Key)); }

// The one object of the process, built on the first call. Its paths are empty until RegisOpen
// fills them, and its AppRegistry pointer is null before RegisOpen and again after RegisClose.
TMirezaRegis& MirezaRegis() {
    static TMirezaRegis regis;
    return regis;
}

// A borrowed pointer that RegisClose invalidates. Fetch it again for each use, test it for null,
// and do not keep or delete it.
TRegistry* AppRegistry() { return MirezaRegis().AppRegistry.get(); }

// The typed reads look the value up once: missing gives the default, another kind raises.
int32_t IntegerRead(const QString& Name, int32_t Default) {
    // The value comes from whatever key was opened last, so the caller opens the right key just
    // before. Without a registry object the default is returned and nothing raises.
    TRegistry* reg = AppRegistry();
    return reg ? Registry::ReadInteger(reg->CurrentPath(), Name).value_or(Default) : Default;
}

bool BoolRead(const QString& Name, bool Default) {
    TRegistry* reg = AppRegistry();
    if (!reg) return Default;
    const std::optional<int32_t> v = Registry::ReadInteger(reg->CurrentPath(), Name);
    return v ? *v != 0 : Default;
}

// Colors lie in the registry as signed 32-bit numbers, so the cast undoes the one in ColorWrite:
// 0xFF000000 is stored as -16777216 and comes back as 0xFF000000. ValueExists is asked first
// because ReadInteger would raise on a missing value.
uint32_t ColorRead(const QString& Name, uint32_t Default) {
    TRegistry* reg = AppRegistry();
    return reg && reg->ValueExists(Name) ? static_cast<uint32_t>(reg->ReadInteger(Name)) : Default;
}

// The existence test gives the default for a missing value; one that exists but is not an 8-byte
// binary still raises in ReadFloat.
double FloatRead(const QString& Name, double Default) {
    TRegistry* reg = AppRegistry();
    return reg && reg->ValueExists(Name) ? reg->ReadFloat(Name) : Default;
}

// Default replaces a missing value, not an empty one: a stored empty string is handed back as
// empty. Without a registry object Value still gets Default, so it does not keep its old content.
void StringNameRead(const QString& Name, const QString& Default, QString& Value) {
    TRegistry* reg = AppRegistry();
    Value = reg ? Registry::ReadString(reg->CurrentPath(), Name).value_or(Default) : Default;
}

void ColorWrite(const QString& Name, uint32_t Color) {
    if (TRegistry* reg = AppRegistry()) reg->WriteInteger(Name, static_cast<int32_t>(Color));
}

// Reads the values named "0" to Count-1 of the key that is open now. Gaps and empty texts are left
// out, so a position in the result need not equal the value's number: with Count 3, "0" = a and
// "2" = c the list is a, c.
QStringList ReadNumberedList() {
    QStringList list;
    TRegistry* reg = AppRegistry();
    if (!reg) return list;
    // Only values the key holds are visited, so a damaged "Count" costs nothing.
    const int32_t n = IntegerRead(QStringLiteral("Count"), 0);
    std::vector<int32_t> numbers;
    for (const QString& name : reg->GetValueNames()) {
        bool ok = false;
        const int32_t i = name.toInt(&ok);
        // The comparison with the number's own text turns away other spellings of it, such as
        // "01". Without it "01" and "1" would both add 1, and that item would appear twice in the
        // list.
        if (ok && i >= 0 && i < n && name == QString::number(i)) numbers.push_back(i);
    }
    // The names may arrive in another order than the numeric one (as text "10" sorts before "2"),
    // so the numbers are sorted to restore the order in which the list was written.
    std::sort(numbers.begin(), numbers.end());
    for (int32_t i : numbers) {
        const QString v = reg->ReadString(QString::number(i));
        if (!v.isEmpty()) list << v;
    }
    return list;
}

// Writes into the key that is open now. When a shorter list follows a longer one, higher numbers
// may stay behind, but they lie beyond Count and ReadNumberedList passes over them: after 5 items
// and then 3, "3" and "4" are ignored. An empty list writes nothing, which reads back as empty in
// a key that holds no Count.
void WriteNumberedList(const QStringList& List) {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    for (qsizetype i = 0; i < List.size(); ++i) reg->WriteString(QString::number(i), List[i]);
    // Count goes in after the items, so a write that fails midway does not announce items that
    // were not stored.
    if (!List.isEmpty()) reg->WriteInteger(QStringLiteral("Count"), int32_t(List.size()));
}

// 0 stands for no handle: it is returned when there is no registry object or no such value.
uint64_t RegReadHandle(const QString& Name) {
    TRegistry* reg = AppRegistry();
    if (!reg || !reg->ValueExists(Name)) return 0;
    return StrToHandle(reg->ReadString(Name));
}

// Stores the handle as the text that RegReadHandle parses. A handle of 0 is written too, whereas
// writeHandle below deletes the value in that case.
void RegWriteHandle(const QString& Name, uint64_t Handle) {
    QString text;
    HandleToStr(static_cast<quintptr>(Handle), text);
    if (TRegistry* reg = AppRegistry()) reg->WriteString(Name, text);
}

// ---- Instances in `Work`

namespace {
using plat::RegValue;

const char* const kUnit = "Mireza_Regis";
const QString kCRLF = QStringLiteral("\r\n");

// The registry path (from the root, no leading "\") of a key below `Work`.
QString workKey(const QString& subKey) {
    // WorkPath already ends in a backslash, so subKey is appended without one: "\Software\X\Work\"
    // and "OpenFile" give "Software\X\Work\OpenFile".
    return trimSlashes(MirezaRegis().WorkPath + subKey);
}
// The whole shared area. The first instance deletes it in RegisOpen and the last one in
// RegisClose, so nothing under it may be expected to outlive a session.
QString workRoot() {
    return trimSlashes(MirezaRegis().WorkPath);
}

// The decimal text serves both as data and as the name of values keyed by instance. Writers and
// readers have to use the same form, or an entry could not be found or deleted again.
QString handleText(quint64 handle) {
    return QString::number(handle);
}

// The handle a stored value names: the decimal text of the convention, or an integer value.
quint64 handleOf(const std::optional<RegValue>& v) {
    if (!v) return 0;
    if (const auto* t = std::get_if<QString>(&*v)) return StrToHandle(*t);
    // Zero and negative numbers read as no handle. Cast directly, -1 would become
    // 18446744073709551615 and look like a real one.
    if (const auto* i = std::get_if<int32_t>(&*v)) return *i > 0 ? quint64(*i) : 0;
    if (const auto* l = std::get_if<int64_t>(&*v)) return *l > 0 ? quint64(*l) : 0;
    return 0;
}

// Runs body when the registry object exists, reporting a failure under the routine's name.
template <class Body> void guarded(const char* routine, Body&& body) {
    // Before RegisOpen and after RegisClose the body is skipped without a notice, so the writers
    // do nothing and the readers give their empty value.
    if (!AppRegistry()) return;
    ReportErrors(kUnit, routine, MirezaDatas().MainForm, std::forward<Body>(body));
}

// The value of body, or Empty without a registry object or after a reported failure.
template <class T, class Body> T guardedRead(const char* routine, T empty, Body&& body) {
    // The assignment happens after body has returned, so a failure inside it leaves empty in
    // place. T is taken from empty, not from body, which is why callers write quint64(0): a plain
    // 0 would make T int and cut a 64-bit handle short.
    T result = empty;
    guarded(routine, [&] { result = body(); });
    return result;
}

// No handle is stored as no value, so releasing a slot or a lock means writing 0. handleOf reads
// the missing value back as 0.
void writeHandle(const QString& path, const QString& name, quint64 handle) {
    if (handle == 0)
        plat::Registry::DeleteValue(path, name);
    else
        plat::Registry::WriteString(path, name, handleText(handle));
}

// The holder of the value; a holder that no longer runs is cleared (unless another instance
// rewrote the value meanwhile) and reads as none.
quint64 readLiveHolder(const QString& path, const QString& name) {
    // This first read is plain, as the usual case (free, or held by a running instance) needs no
    // change to the registry.
    const quint64 h = handleOf(plat::Registry::ReadValue(path, name));
    if (h == 0 || IsAppRunning(h)) return h;
    // Between the read above and this update another instance may have taken the lock, so the
    // value is compared with h once more inside the update. Returning nullopt removes the value;
    // returning v leaves it as it is.
    plat::Registry::Update(path, name, [h](const std::optional<RegValue>& v) -> std::optional<RegValue> {
        if (handleOf(v) == h) return std::nullopt;
        return v;
    });
    return 0;
}

// Test and take in one transaction: the value becomes the own handle unless a running instance
// holds it (another one, when OwnIsFree). Returns that holder, or 0 when the own instance took it.
quint64 takeOrHolder(const QString& path, const QString& name, bool ownIsFree = true) {
    // Reading the holder, judging it and writing the own handle have to be one step. If they were
    // separate, two instances could both find the lock free and both go on.
    const quint64 own = OwnAppHandle();
    quint64 holder = 0;
    const bool taken = plat::Registry::TakeIfFree(
        path, name,
        [&](const std::optional<RegValue>& v) {
            // The test also records whom it saw, so that after a refusal the handle returned below
            // is the one the decision was based on.
            holder = handleOf(v);
            // Free means no holder, a holder that has ended, or the own instance when ownIsFree is
            // set. With ownIsFree false an own hold is refused, because the own instance counts as
            // running, and the own handle is returned.
            return holder == 0 || (ownIsFree && holder == own) || !IsAppRunning(holder);
        },
        RegValue(handleText(own)));
    return taken ? 0 : holder;
}

// The holder of a lock, taking a free lock for the own instance when Take is set.
quint64 lockHolder(const QString& path, const QString& name, bool take) {
    // The own instance shows up differently in the two branches: taking a lock it already holds
    // gives 0, while just looking gives its own handle. Callers that let the own instance pass
    // therefore map that handle to 0 themselves.
    return take ? takeOrHolder(path, name) : readLiveHolder(path, name);
}

// The information notice of a refused lock test.
void lockNotice(const QString& text) {
    MessageDlgCenterPos(text, mtInformation, mbOKOnly, mbOK, MirezaDatas().MainForm);
}

// "ミレザエディタ No.n で操作が終了してから、" CR LF "再度このミレザエディタ No.m で<verb>してください。"
QString waitTail(int32_t n, const QString& endText, const QString& verb) {
    return QStringLiteral("ミレザエディタ No.") + QString::number(n) + endText + kCRLF +
           QStringLiteral("再度このミレザエディタ No.") + QString::number(MirezaDatas().AppNumber) + u' ' +
           verb;
}

// Brings folder names to one form. Writing and testing both go through it, since the names are
// compared as text and two spellings of one folder would otherwise miss each other.
QString withSlash(const QString& dir) {
    QString d;
    GetDirectoryName(dir, true, d);
    return d;
}

// The activation markers record events of instances that may have ended since; every other slot
// is a lock whose holder must still run.
bool isMarkerSlot(const QString& slot) {
    // A slot that is not in this list is treated as a lock, so a read clears it once its instance
    // has ended. A new slot that has to survive its writer must be added here.
    static const QStringList markers = {QStringLiteral("AppFirst"), QStringLiteral("AppChange"),
                                        QStringLiteral("AppClose"), QStringLiteral("AppActive"),
                                        QStringLiteral("AppDeactive")};
    return markers.contains(slot);
}

// Holds AppNumberMin and AppNumberMax, the range from which RegisOpen derives the next instance
// number.
const QString kAppKey = QStringLiteral("Mireza_App");
// From handle to number; kNumHnd is the way back. The instance with handle 4660 and number 2 has
// "4660" = 2 here and "2" = "4660" there. Both entries have to change together.
const QString kHndNum = QStringLiteral("App_Hnd_Num");
const QString kNumHnd = QStringLiteral("App_Num_Hnd");
// The value name is the instance handle and the data is its main window. kHndActive has the same
// layout for the active window.
const QString kHndMain = QStringLiteral("App_Hnd_Main");
const QString kHndActive = QStringLiteral("App_Hnd_Active");

// Message number of the request that enables or disables the commands across instances.
constexpr uint32_t kAppMenuItemEnabledRequest = 0x740F;

// Writes both directions of the handle and number tables. RegisDeleteAppInfo finds the number
// through the first entry, so an instance listed just in the second would not be cleaned up fully.
void writeOwnEntries(quint64 own, int32_t number) {
    plat::Registry::WriteInteger(workKey(kHndNum), handleText(own), number);
    plat::Registry::WriteString(workKey(kNumHnd), QString::number(number), handleText(own));
}

// Names that are not numbers are skipped. The result has no promised order and may include
// instances that have ended, so the callers search it for the least or greatest.
std::vector<int32_t> listedNumbers() {
    std::vector<int32_t> numbers;
    for (const QString& name : plat::Registry::ValueNames(workKey(kNumHnd))) {
        bool ok = false;
        const int32_t n = name.toInt(&ok);
        if (ok) numbers.push_back(n);
    }
    return numbers;
}
} // namespace

// The identity under which this instance appears in the tables and locks. Without a channel the
// static OwnHandle supplies it, so it can be used before the channel is set.
quint64 OwnAppHandle() {
    const plat::InstanceChannel* channel = MirezaDatas().AppChannel;
    return channel ? channel->Handle() : plat::InstanceChannel::OwnHandle();
}

// 0 means no instance and is not running. The own handle counts as running without asking
// WindowExists, so an instance does not mistake its own locks for abandoned ones.
bool IsAppRunning(quint64 Handle) {
    return Handle != 0 && (Handle == OwnAppHandle() || WindowExists(Handle));
}

// Enters this instance in `Work` and gives it the next number. AppNumber has to be 0 on entry for
// the first instance alone: with 0, `Work` is wiped, which would remove the entries and locks of
// instances still running.
void RegisOpen() {
    auto& r = MirezaRegis();
    // Has to come before guarded, which skips its body while there is no registry object.
    r.AppRegistry = std::make_unique<TRegistry>();
    const QString software = QStringLiteral("Software");
    const QString program = QStringLiteral("\\") + software + u'\\' + ProgramIdentity().InternalName;
    // The paths begin with a backslash so that TRegistry::OpenKey takes them as absolute whatever
    // key is current. The direct plat::Registry calls get them trimmed.
    r.AppPath = program + QStringLiteral("\\App\\");
    r.DataPath = program + QStringLiteral("\\Data\\");
    r.WorkPath = program + QStringLiteral("\\Work\\");
    r.ControlsPath = r.DataPath + QStringLiteral("Controls\\");
    r.CommonOptionPath = r.DataPath + QStringLiteral("CommonOption\\");
    auto& d = MirezaDatas();
    // Remembered now because AppNumber is overwritten further down.
    const bool first = d.AppNumber == 0;
    guarded("RegisOpen", [&] {
        using plat::Registry;
        if (first) {
            // Keys an earlier edition of the program left behind.
            const QString info = software + QStringLiteral("\\Mireza_Info");
            const QString old = software + QStringLiteral("\\Mireza");
            const bool hadInfo = Registry::DeleteTree(info);
            // The old tree is kept only if no Mireza_Info was deleted and it holds both App and
            // Data; otherwise it goes as a whole.
            if (hadInfo || !Registry::KeyExists(old + QStringLiteral("\\App")) ||
                !Registry::KeyExists(old + QStringLiteral("\\Data")))
                Registry::DeleteTree(old);
        }
        Registry::CreateKey(trimSlashes(program));
        const quint64 own = OwnAppHandle();
        if (first) {
            // Clears what a session that did not close properly may have left: stale locks,
            // handles and numbers. It has to precede the AppFirst marker and the entries below,
            // which it would otherwise delete.
            Registry::DeleteTree(workRoot());
            RegisWrite_AppFirst(own);
        }
        const QString app = workKey(kAppKey);
        Registry::CreateKey(app);
        if (first) Registry::WriteInteger(app, QStringLiteral("AppNumberMin"), 1);
        const int32_t max = Registry::ReadInteger(app, QStringLiteral("AppNumberMax")).value_or(0);
        // One above the highest number so far, counting a missing or negative maximum as 0. The
        // first instance gets 1, and with a maximum of 3 the next gets 4 even if number 2 has been
        // freed.
        d.AppNumber = std::max(max, 0) + 1;
        Registry::WriteInteger(app, QStringLiteral("AppNumberMax"), d.AppNumber);
        writeOwnEntries(own, d.AppNumber);
    });
}

// Takes the instance out of `Work`, or removes `Work` entirely when no other instance runs, and
// then drops the registry object. Locks and reads attempted after this have no effect.
void RegisClose() {
    auto& d = MirezaDatas();
    guarded("RegisClose", [&] {
        if (d.CanOpen) {
            const quint64 own = OwnAppHandle();
            const bool ownListed = plat::Registry::ValueExists(workKey(kHndNum), handleText(own));
            // GetAppCount includes the own instance while it is listed, so it is subtracted: with
            // 3 running entries, one of them its own, 2 others remain. The count also sweeps out
            // entries of instances that have ended, so those do not keep `Work` alive.
            const int32_t others = GetAppCount() - (ownListed ? 1 : 0);
            if (others > 0) {
                RegisWrite_AppActive(0);
                // The own entries have to go before the range is adjusted, because the new minimum
                // is searched among the numbers still listed.
                RegisDeleteAppInfo(own);
                const int32_t count = GetAppCount();
                // The range is touched only if the closing instance stood at its end. Closing 4 of
                // 1, 2 and 4 lowers the maximum to 2, so the next instance becomes 3; closing 2
                // changes nothing.
                if (GetAppNumberMax() == d.AppNumber && count > 0) ModifyAppNumberMax(d.AppNumber);
                if (GetAppNumberMin() == d.AppNumber && count > 0) ModifyAppNumberMin();
            } else {
                plat::Registry::DeleteTree(workRoot());
            }
        } else if (d.IsFirstRun) {
            // Only the user's very first start, cancelled before anything was stored, leaves
            // nothing behind; the settings of an existing user are never touched.
            plat::Registry::DeleteTree(trimSlashes(MirezaRegis().DataPath));
        }
    });
    // Stands outside guarded so that the object is dropped in the branches that stored nothing as
    // well. From here on AppRegistry() returns null.
    MirezaRegis().AppRegistry.reset();
}

// Counts the running instances, the own one included, and cleans up on the way: entries of ended
// instances are deleted, and IsEditorError tells afterwards whether there were some. It is thus
// not a pure read, and another call resets the flag.
int32_t GetAppCount() {
    auto& d = MirezaDatas();
    d.IsEditorError = false;
    return guardedRead("GetAppCount", 0, [&] {
        int32_t count = 0;
        for (const QString& name : plat::Registry::ValueNames(workKey(kHndNum))) {
            const quint64 h = StrToHandle(name);
            if (IsAppRunning(h)) {
                ++count;
            } else {
                // A name that is no handle gives 0, and RegisDeleteAppInfo(0) would look for a
                // value called "0" and miss it. Such an entry is deleted by its own name.
                if (h != 0)
                    RegisDeleteAppInfo(h);
                else
                    plat::Registry::DeleteValue(workKey(kHndNum), name);
                d.IsEditorError = true;
            }
        }
        return count;
    });
}

// 0 means that no minimum is stored or that the read failed; real numbers start at 1.
// GetAppNumberMax follows the same rule.
int32_t GetAppNumberMin() {
    return guardedRead("GetAppNumberMin", 0, [] {
        return plat::Registry::ReadInteger(workKey(kAppKey), QStringLiteral("AppNumberMin")).value_or(0);
    });
}

int32_t GetAppNumberMax() {
    return guardedRead("GetAppNumberMax", 0, [] {
        return plat::Registry::ReadInteger(workKey(kAppKey), QStringLiteral("AppNumberMax")).value_or(0);
    });
}

// Gives this instance the number 1 and makes 2 the next to be handed out. It fits an instance that
// is alone: another one listed as 1 would lose its entry in the number table to this one.
void ResetAppNumber() {
    auto& d = MirezaDatas();
    guarded("ResetAppNumber", [&] {
        const quint64 own = OwnAppHandle();
        plat::Registry::DeleteValue(workKey(kHndNum), handleText(own));
        // Needs the old number, so it has to run before AppNumber is set to 1. Afterwards the old
        // entry could no longer be named and would stay behind.
        plat::Registry::DeleteValue(workKey(kNumHnd), QString::number(d.AppNumber));
        d.AppNumber = 1;
        plat::Registry::WriteInteger(workKey(kAppKey), QStringLiteral("AppNumberMax"), 1);
        writeOwnEntries(own, 1);
    });
}

// Looks for the least number still listed and stores it when it lies below the maximum: after 1
// has closed and left 2 and 3, the minimum becomes 2. RegisClose adjusts the maximum first,
// because this search starts from it.
void ModifyAppNumberMin() {
    guarded("ModifyAppNumberMin", [] {
        const int32_t max = GetAppNumberMax();
        int32_t least = max;
        for (int32_t n : listedNumbers())
            least = std::min(least, n);
        if (least < max)
            plat::Registry::WriteInteger(workKey(kAppKey), QStringLiteral("AppNumberMin"), least);
    });
}

// Stores the greatest listed number below Number, or 1 when there is none above 1. For Number 4,
// listed 1 and 2 give 2, and 1 alone gives 1.
void ModifyAppNumberMax(int32_t Number) {
    guarded("ModifyAppNumberMax", [Number] {
        int32_t max = 1;
        for (int32_t n : listedNumbers())
            if (n < Number && n > 1) max = std::max(max, n);
        plat::Registry::WriteInteger(workKey(kAppKey), QStringLiteral("AppNumberMax"), max);
    });
}

// Removes an instance, running or ended, from the four tables keyed by handle or number. Its locks
// are not touched; they free themselves when a later test finds the holder gone.
void RegisDeleteAppInfo(quint64 Handle) {
    guarded("RegisDeleteAppInfo", [Handle] {
        using plat::Registry;
        const QString h = handleText(Handle);
        // Has to be read before the next line deletes it, being the only link from the handle to
        // its entry in the number table. That entry may belong to a newer instance by now, since
        // numbers are given out again once the maximum has dropped.
        const std::optional<int32_t> number = Registry::ReadInteger(workKey(kHndNum), h);
        Registry::DeleteValue(workKey(kHndNum), h);
        Registry::DeleteValue(workKey(kHndMain), h);
        Registry::DeleteValue(workKey(kHndActive), h);
        // The number's entry goes only while it still names this instance.
        if (number)
            Registry::Update(workKey(kNumHnd), QString::number(*number),
                             [Handle](const std::optional<RegValue>& v) -> std::optional<RegValue> {
                                 if (handleOf(v) == Handle) return std::nullopt;
                                 return v;
                             });
    });
}

int32_t RegisRead_AppNumber(quint64 Handle) {
    return guardedRead("RegisRead_AppNumber", 0, [Handle] {
        return plat::Registry::ReadInteger(workKey(kHndNum), handleText(Handle)).value_or(0);
    });
}

// The reverse of RegisRead_AppNumber. The handle is returned as stored, without a check that its
// instance still runs; 0 means the number is not listed.
quint64 RegisRead_AppHandle(int32_t Number) {
    return guardedRead("RegisRead_AppHandle", quint64(0), [Number] {
        return handleOf(plat::Registry::ReadValue(workKey(kNumHnd), QString::number(Number)));
    });
}

// Goes from the file to the instance that has it open and from there to its number.
// RegisRead_OpenFile drops a holder that has ended, so 0 means that no running instance holds the
// file.
int32_t RegisRead_AppNumberFrom(const QString& FileName) {
    const quint64 h = RegisRead_OpenFile(FileName);
    return h ? RegisRead_AppNumber(h) : 0;
}

// Lists the instances as entered, the own one included. Some may have ended, so a caller tests
// them with IsAppRunning before use.
QList<quint64> RegisRead_AppHandles() {
    return guardedRead("RegisRead_AppHandles", QList<quint64>(), [] {
        QList<quint64> handles;
        for (const QString& name : plat::Registry::ValueNames(workKey(kHndNum)))
            if (const quint64 h = StrToHandle(name)) handles.append(h);
        return handles;
    });
}

// The window is stored as a 64-bit integer, unlike the text used for the other handles. handleOf
// accepts both kinds, so RegisRead_AppMainHandle needs no case of its own.
void RegisWrite_AppMainHandle(quint64 MainWindow) {
    guarded("RegisWrite_AppMainHandle", [MainWindow] {
        plat::Registry::WriteInt64(workKey(kHndMain), handleText(OwnAppHandle()), int64_t(MainWindow));
    });
}

quint64 RegisRead_AppMainHandle(quint64 Handle) {
    return guardedRead("RegisRead_AppMainHandle", quint64(0), [Handle] {
        return handleOf(plat::Registry::ReadValue(workKey(kHndMain), handleText(Handle)));
    });
}

void SetAppMenuItem_Enabled(bool Enabled) {
    if (!AppRegistry()) return;
    const QList<quint64> handles = RegisRead_AppHandles();
    // A single entry means there is no other instance to tell. When there are more, the own
    // instance receives the request like the rest, as it is in the list too.
    if (handles.size() <= 1) return;
    for (quint64 h : handles)
        if (IsAppRunning(h)) Post_Msg(h, kAppMenuItemEnabledRequest, Enabled ? 1 : 0);
}

// While AppSetting is set, the window recorded before stays in place. A Window of 0 deletes the
// record, and RegisForegroundWindow then leaves the choice to the main window.
void RegisWrite_Active(quint64 Window) {
    if (MirezaDatas().AppSetting) return;
    guarded("RegisWrite_Active",
            [Window] { writeHandle(workKey(kHndActive), handleText(OwnAppHandle()), Window); });
}

quint64 GetActiveHandle(quint64 Handle) {
    return guardedRead("GetActiveHandle", quint64(0), [Handle] {
        return handleOf(plat::Registry::ReadValue(workKey(kHndActive), handleText(Handle)));
    });
}

void RegisForegroundWindow(quint64 Handle) {
    if (Handle == 0) return;
    plat::InstanceChannel* channel = MirezaDatas().AppChannel;
    if (!channel) return;
    // The instance raises its own window: the one recorded as active, else its main window.
    channel->Post(Handle, plat::RaiseWindowRequest, int64_t(GetActiveHandle(Handle)), 0);
}

// ---- Handle slots

quint64 RegisRead_Handle(const QString& Slot) {
    // A slot is a subkey of `Work` with its handle in the value "0". Reading a lock slot may also
    // clear it, while a marker is returned as it stands even if its instance has ended.
    return guardedRead("RegisRead_Handle", quint64(0), [&] {
        if (isMarkerSlot(Slot))
            return handleOf(plat::Registry::ReadValue(workKey(Slot), QStringLiteral("0")));
        return readLiveHolder(workKey(Slot), QStringLiteral("0"));
    });
}

// Overwrites whatever is there without looking at the holder, and 0 releases the slot. To claim a
// lock that others may hold, use the tests further down with Take set, which check and write in
// one step.
void RegisWrite_Handle(const QString& Slot, quint64 Handle) {
    guarded("RegisWrite_Handle", [&] { writeHandle(workKey(Slot), QStringLiteral("0"), Handle); });
}

quint64 RegisRead_AppFirst() {
    return RegisRead_Handle(QStringLiteral("AppFirst"));
}
void RegisWrite_AppFirst(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("AppFirst"), Handle);
}
quint64 RegisRead_AppChange() {
    return RegisRead_Handle(QStringLiteral("AppChange"));
}
void RegisWrite_AppChange(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("AppChange"), Handle);
}
quint64 RegisRead_AppClose() {
    return RegisRead_Handle(QStringLiteral("AppClose"));
}
void RegisWrite_AppClose(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("AppClose"), Handle);
}
quint64 RegisRead_AppActive() {
    return RegisRead_Handle(QStringLiteral("AppActive"));
}
void RegisWrite_AppActive(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("AppActive"), Handle);
}
quint64 RegisRead_AppDeactive() {
    return RegisRead_Handle(QStringLiteral("AppDeactive"));
}
void RegisWrite_AppDeactive(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("AppDeactive"), Handle);
}
quint64 RegisRead_ClpbrdUsing() {
    return RegisRead_Handle(QStringLiteral("ClpbrdUsing"));
}
// Writing 0 is the release that belongs to IsClpbrdUsing with Take. Both name the same slot; if
// the strings differed, the lock would stay held until its instance ends. The WFFDialogUsing pair
// works alike.
void RegisWrite_ClpbrdUsing(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("ClpbrdUsing"), Handle);
}
quint64 RegisRead_WFFDialogUsing() {
    return RegisRead_Handle(QStringLiteral("WFFDialogUsing"));
}
void RegisWrite_WFFDialogUsing(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("WFFDialogUsing"), Handle);
}
void RegisWrite_CloseApps(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("CloseApps"), Handle);
}
void RegisWrite_DiskSearchUsing(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("DiskSearchUsing"), Handle);
}
void RegisWrite_DefinedSearchFileUsing(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("DefinedSearchFileUsing"), Handle);
}
void RegisWrite_SearchFolderUsing(quint64 Handle) {
    RegisWrite_Handle(QStringLiteral("SearchFolderUsing"), Handle);
}

// ---- Tables keyed by a file or folder name

quint64 RegisRead_FileName_Handle(const QString& SubKey, const QString& Name) {
    // The file or folder name is the value name, so one name has one holder. Names are matched as
    // passed in, with no conversion here, so writer and reader have to spell them alike. An ended
    // holder is cleared and reads as 0.
    return guardedRead("RegisRead_FileName_Handle", quint64(0),
                       [&] { return readLiveHolder(workKey(SubKey), Name); });
}

// Replaces an existing holder without a test; a Handle of 0 removes the entry.
void RegisWrite_FileName_Handle(const QString& SubKey, const QString& Name, quint64 Handle) {
    guarded("RegisWrite_FileName_Handle", [&] { writeHandle(workKey(SubKey), Name, Handle); });
}

quint64 RegisRead_OpenFile(const QString& FileName) {
    return RegisRead_FileName_Handle(QStringLiteral("OpenFile"), FileName);
}
void RegisWrite_OpenFile(const QString& FileName, quint64 Handle) {
    RegisWrite_FileName_Handle(QStringLiteral("OpenFile"), FileName, Handle);
}
quint64 RegisRead_FileUsing(const QString& FileName) {
    return RegisRead_FileName_Handle(QStringLiteral("FileUsing"), FileName);
}
void RegisWrite_FileUsing(const QString& FileName, quint64 Handle) {
    RegisWrite_FileName_Handle(QStringLiteral("FileUsing"), FileName, Handle);
}
quint64 RegisRead_CommonWorkDirUsing(const QString& Dir) {
    return RegisRead_FileName_Handle(QStringLiteral("CommonWorkDirUsing"), Dir);
}
void RegisWrite_CommonWorkDirUsing(const QString& Dir, quint64 Handle) {
    RegisWrite_FileName_Handle(QStringLiteral("CommonWorkDirUsing"), Dir, Handle);
}
// The table behind this is MemoFileOperating, the same one that IsMemoFileUsing tests and takes.
quint64 RegisRead_MemoFileUsing(const QString& FileName) {
    return RegisRead_FileName_Handle(QStringLiteral("MemoFileOperating"), FileName);
}
void RegisWrite_MemoFileUsing(const QString& FileName, quint64 Handle) {
    RegisWrite_FileName_Handle(QStringLiteral("MemoFileOperating"), FileName, Handle);
}
quint64 RegisRead_MemoFileDirUsing(const QString& Dir) {
    return RegisRead_FileName_Handle(QStringLiteral("MemoFileDirOperating"), Dir);
}
void RegisWrite_MemoFileDirUsing(const QString& Dir, quint64 Handle) {
    RegisWrite_FileName_Handle(QStringLiteral("MemoFileDirOperating"), Dir, Handle);
}
quint64 RegisRead_FSLDirUsing(const QString& Dir) {
    return RegisRead_FileName_Handle(QStringLiteral("FSLDirUsing"), withSlash(Dir));
}
void RegisWrite_FSLDirUsing(const QString& Dir, quint64 Handle) {
    RegisWrite_FileName_Handle(QStringLiteral("FSLDirUsing"), withSlash(Dir), Handle);
}

// ---- Table keyed by instance

namespace {
// The first running instance (other than the own one when ExceptSelf) whose value equals Name.
quint64 firstHandleWithName(const QString& subKey, const QString& name, bool exceptSelf) {
    // Here the instance is the value name and the folder or file name the data, the reverse of the
    // tables above. Several instances can therefore have the same name at once, and finding it
    // means walking through the entries.
    const QString path = workKey(subKey);
    const quint64 own = OwnAppHandle();
    for (const QString& valueName : plat::Registry::ValueNames(path)) {
        const quint64 h = StrToHandle(valueName);
        if (h == 0 || (exceptSelf && h == own)) continue;
        const std::optional<RegValue> v = plat::Registry::ReadValue(path, valueName);
        const QString* text = v ? std::get_if<QString>(&*v) : nullptr;
        // The name is compared before the instance is checked, so entries of ended instances with
        // another name stay until someone asks for that name.
        if (!text || *text != name) continue;
        if (IsAppRunning(h)) return h;
        plat::Registry::DeleteValue(path, valueName); // only that instance ever writes its value
    }
    return 0;
}
} // namespace

// An instance has one value per SubKey, so a second name replaces the first. A Handle of 0 is
// ignored, as there is no instance to file it under.
void RegisWrite_Handle_FileName(const QString& SubKey, quint64 Handle, const QString& Name) {
    guarded("RegisWrite_Handle_FileName", [&] {
        if (Handle) plat::Registry::WriteString(workKey(SubKey), handleText(Handle), Name);
    });
}

// The handle alone identifies the entry, so it goes whatever name it holds at the moment.
void RegisDelete_Handle_FileName(const QString& SubKey, quint64 Handle, const QString& /*Name*/) {
    guarded("RegisDelete_Handle_FileName",
            [&] { plat::Registry::DeleteValue(workKey(SubKey), handleText(Handle)); });
}

quint64 RegisRead_Handle_FileName(const QString& SubKey, const QString& Name) {
    return guardedRead("RegisRead_Handle_FileName", quint64(0),
                       [&] { return firstHandleWithName(SubKey, Name, false); });
}

void RegisWrite_FSLDirShowing(const QString& Dir, quint64 Handle) {
    RegisWrite_Handle_FileName(QStringLiteral("FSLDirShowing"), Handle, withSlash(Dir));
}
void RegisDelete_FSLDirShowing(const QString& Dir, quint64 Handle) {
    RegisDelete_Handle_FileName(QStringLiteral("FSLDirShowing"), Handle, withSlash(Dir));
}
quint64 RegisRead_FSLDirShowing(const QString& Dir) {
    return RegisRead_Handle_FileName(QStringLiteral("FSLDirShowing"), withSlash(Dir));
}

// ---- Counters and request payloads

int32_t RegisRead_IndWorkDir(const QString& Dir) {
    // A missing, negative or non-integer value counts as 0, so IsWorkDirUsing then says the folder
    // is not in use.
    return guardedRead("RegisRead_IndWorkDir", 0, [&] {
        const std::optional<RegValue> v =
            plat::Registry::ReadValue(workKey(QStringLiteral("IndWorkDir")), Dir);
        const auto* n = v ? std::get_if<int32_t>(&*v) : nullptr;
        return n ? std::max(*n, 0) : 0;
    });
}

void RegisWrite_IndWorkDir(const QString& Dir, bool Increase) {
    guarded("RegisWrite_IndWorkDir", [&] {
        // One transaction, so that two instances opening or closing documents at once lose no count.
        plat::Registry::Update(workKey(QStringLiteral("IndWorkDir")), Dir,
                               [Increase](const std::optional<RegValue>& v) -> std::optional<RegValue> {
                                   const auto* n = v ? std::get_if<int32_t>(&*v) : nullptr;
                                   // Counts from 0 when nothing usable is stored. Increasing a
                                   // missing value gives 1 and decreasing 2 gives 1.
                                   const int32_t next = (n ? std::max(*n, 0) : 0) + (Increase ? 1 : -1);
                                   // The value exists only while the count is positive. Decreasing
                                   // 1 removes it, and a decrease too many (0 - 1 = -1) leaves no
                                   // value instead of a negative count that would swallow the next
                                   // increase.
                                   if (next <= 0) return std::nullopt;
                                   return RegValue(next);
                               });
    });
}

bool IsWorkDirUsing(const QString& Dir) {
    return RegisRead_IndWorkDir(Dir) > 0;
}

namespace {
QString readText(const char* routine, const QString& subKey, const QString& name) {
    return guardedRead(routine, QString(),
                       [&] { return plat::Registry::ReadString(workKey(subKey), name).value_or(QString()); });
}
// Writes the text, or deletes the value for an empty text.
void writeText(const QString& subKey, const QString& name, const QString& text) {
    if (text.isEmpty())
        plat::Registry::DeleteValue(workKey(subKey), name);
    else
        plat::Registry::WriteString(workKey(subKey), name, text);
}
} // namespace

int32_t RegisRead_FileNewCount() {
    return guardedRead("RegisRead_FileNewCount", 0, [] {
        return plat::Registry::ReadInteger(workKey(QStringLiteral("FileNewCount")), QStringLiteral("0"))
            .value_or(0);
    });
}

// A count of 0 is stored as a value, unlike the handles and flags, and reads back the same as a
// missing one.
void RegisWrite_FileNewCount(int32_t Count) {
    guarded("RegisWrite_FileNewCount", [Count] {
        plat::Registry::WriteInteger(workKey(QStringLiteral("FileNewCount")), QStringLiteral("0"), Count);
    });
}

QString RegisRead_CloseFileName() {
    return readText("RegisRead_CloseFileName", QStringLiteral("CloseFileName"), QStringLiteral("0"));
}

void RegisWrite_CloseFileName(const QString& FileName) {
    guarded("RegisWrite_CloseFileName",
            [&] { writeText(QStringLiteral("CloseFileName"), QStringLiteral("0"), FileName); });
}

void RegisRead_Active_App_File(QString& FileName, quint64& Handle) {
    // Both results are cleared outside guarded, so they are defined even when its body is skipped.
    // The other readers with reference parameters do the same.
    FileName.clear();
    Handle = 0;
    guarded("RegisRead_Active_App_File", [&] {
        const QString key = workKey(QStringLiteral("Active_App_File"));
        FileName = plat::Registry::ReadString(key, QStringLiteral("0")).value_or(QString());
        Handle = handleOf(plat::Registry::ReadValue(key, QStringLiteral("1")));
    });
}

// The file name is value "0" and the handle value "1". Each part is removed separately when empty,
// so one can be present without the other.
void RegisWrite_Active_App_File(const QString& FileName, quint64 Handle) {
    guarded("RegisWrite_Active_App_File", [&] {
        writeText(QStringLiteral("Active_App_File"), QStringLiteral("0"), FileName);
        writeHandle(workKey(QStringLiteral("Active_App_File")), QStringLiteral("1"), Handle);
    });
}

void RegisRead_Jump_BookMark(QString& BookMark, QString& FileName) {
    BookMark.clear();
    FileName.clear();
    guarded("RegisRead_Jump_BookMark", [&] {
        const QString key = workKey(QStringLiteral("Jump_BookMark"));
        BookMark = plat::Registry::ReadString(key, QStringLiteral("0")).value_or(QString());
        FileName = plat::Registry::ReadString(key, QStringLiteral("1")).value_or(QString());
    });
}

void RegisWrite_Jump_BookMark(const QString& BookMark, const QString& FileName) {
    guarded("RegisWrite_Jump_BookMark", [&] {
        const QString key = workKey(QStringLiteral("Jump_BookMark"));
        plat::Registry::WriteString(key, QStringLiteral("0"), BookMark);
        plat::Registry::WriteString(key, QStringLiteral("1"), FileName);
    });
}

QString RegisRead_WorkingFileName() {
    return readText("RegisRead_WorkingFileName", QStringLiteral("WorkingFileName"), QStringLiteral("0"));
}

void RegisWrite_WorkingFileName(const QString& FileName) {
    guarded("RegisWrite_WorkingFileName", [&] {
        plat::Registry::WriteString(workKey(QStringLiteral("WorkingFileName")), QStringLiteral("0"),
                                    FileName);
    });
}

// After this RegisRead_WorkingFileName gives an empty string.
void RegisDelete_WorkingFileName() {
    guarded("RegisDelete_WorkingFileName",
            [] { plat::Registry::DeleteTree(workKey(QStringLiteral("WorkingFileName"))); });
}

// Hands out the pair as stored, including a handle whose instance has ended.
// IsCurrentMemoFileDirSetting is the call that checks and tidies it.
void RegisRead_CurrentMemoFileDirSetting(QString& Dir, quint64& Handle) {
    Dir.clear();
    Handle = 0;
    guarded("RegisRead_CurrentMemoFileDirSetting", [&] {
        const QString key = workKey(QStringLiteral("CurrentMemoFileDirSetting"));
        Dir = plat::Registry::ReadString(key, QStringLiteral("0")).value_or(QString());
        Handle = handleOf(plat::Registry::ReadValue(key, QStringLiteral("1")));
    });
}

void RegisWrite_CurrentMemoFileDirSetting(const QString& Dir, quint64 Handle) {
    guarded("RegisWrite_CurrentMemoFileDirSetting", [&] {
        const QString key = workKey(QStringLiteral("CurrentMemoFileDirSetting"));
        // Folder and handle make sense only together, so if one is missing both are removed.
        // Calling with an empty Dir or a Handle of 0 is thus the way to end the setting.
        if (!Dir.isEmpty() && Handle != 0) {
            plat::Registry::WriteString(key, QStringLiteral("0"), Dir);
            plat::Registry::WriteString(key, QStringLiteral("1"), handleText(Handle));
        } else {
            plat::Registry::DeleteValue(key, QStringLiteral("0"));
            plat::Registry::DeleteValue(key, QStringLiteral("1"));
        }
    });
}

void RegisWrite_App_ArrangePosSize(quint64 Handle, int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
    guarded("RegisWrite_App_ArrangePosSize", [&] {
        const QString key = workKey(QStringLiteral("App_ArrangePosSize"));
        writeHandle(key, QStringLiteral("Hnd"), Handle);
        plat::Registry::WriteInteger(key, QStringLiteral("L"), Left);
        plat::Registry::WriteInteger(key, QStringLiteral("T"), Top);
        plat::Registry::WriteInteger(key, QStringLiteral("W"), Width);
        plat::Registry::WriteInteger(key, QStringLiteral("H"), Height);
    });
}

// A missing number reads as 0, which is also a valid position. Handle tells the cases apart: it is
// 0 when no record with a handle is stored.
void RegisRead_App_ArrangePosSize(quint64& Handle, int32_t& Left, int32_t& Top, int32_t& Width,
                                  int32_t& Height) {
    Handle = 0;
    Left = Top = Width = Height = 0;
    guarded("RegisRead_App_ArrangePosSize", [&] {
        const QString key = workKey(QStringLiteral("App_ArrangePosSize"));
        Handle = handleOf(plat::Registry::ReadValue(key, QStringLiteral("Hnd")));
        Left = plat::Registry::ReadInteger(key, QStringLiteral("L")).value_or(0);
        Top = plat::Registry::ReadInteger(key, QStringLiteral("T")).value_or(0);
        Width = plat::Registry::ReadInteger(key, QStringLiteral("W")).value_or(0);
        Height = plat::Registry::ReadInteger(key, QStringLiteral("H")).value_or(0);
    });
}

void RegisDelete_App_ArrangePosSize() {
    guarded("RegisDelete_App_ArrangePosSize",
            [] { plat::Registry::DeleteTree(workKey(QStringLiteral("App_ArrangePosSize"))); });
}

// The two kinds of search have a value each, "0" for true and "1" for false, so one does not
// overwrite the file name of the other. The reader below has to use the same mapping.
void RegisWrite_Search_Doing_SearchWord(const QString& FileName, bool SearchWord) {
    guarded("RegisWrite_Search_Doing_SearchWord", [&] {
        plat::Registry::WriteString(workKey(QStringLiteral("Search_Doing_SearchWord")),
                                    SearchWord ? QStringLiteral("0") : QStringLiteral("1"), FileName);
    });
}

QString RegisRead_Search_Doing_SearchWord(bool SearchWord) {
    return readText("RegisRead_Search_Doing_SearchWord", QStringLiteral("Search_Doing_SearchWord"),
                    SearchWord ? QStringLiteral("0") : QStringLiteral("1"));
}

// ---- Flags

namespace {
// Only a 32-bit integer other than 0 counts as set. A missing value or one of another kind reads
// as false and does not raise.
bool readFlag(const char* routine, const QString& subKey, const QString& name) {
    return guardedRead(routine, false, [&] {
        const std::optional<RegValue> v = plat::Registry::ReadValue(workKey(subKey), name);
        const auto* n = v ? std::get_if<int32_t>(&*v) : nullptr;
        return n && *n != 0;
    });
}
// Clearing deletes the value instead of storing 0, so a flag that is off leaves no entry behind.
void writeFlag(const char* routine, const QString& subKey, const QString& name, bool flag) {
    guarded(routine, [&] {
        if (flag)
            plat::Registry::WriteInteger(workKey(subKey), name, 1);
        else
            plat::Registry::DeleteValue(workKey(subKey), name);
    });
}
} // namespace

// One flag for all instances, in the value "0": what one instance sets the others see, and
// clearing it clears it for them too. The Doing flags below are kept per instance instead.
bool RegisRead_Changed(const QString& SubKey) {
    return readFlag("RegisRead_Changed", SubKey, QStringLiteral("0"));
}
void RegisWrite_Changed(const QString& SubKey, bool Changed) {
    writeFlag("RegisWrite_Changed", SubKey, QStringLiteral("0"), Changed);
}
bool RegisRead_WindowTabChanged() {
    return RegisRead_Changed(QStringLiteral("WindowTabChanged"));
}
void RegisWrite_WindowTabChanged(bool Changed) {
    RegisWrite_Changed(QStringLiteral("WindowTabChanged"), Changed);
}
bool RegisRead_WindowNameChanged() {
    return RegisRead_Changed(QStringLiteral("WindowNameChanged"));
}
void RegisWrite_WindowNameChanged(bool Changed) {
    RegisWrite_Changed(QStringLiteral("WindowNameChanged"), Changed);
}
bool RegisRead_OptionWindowNameChanged() {
    return RegisRead_Changed(QStringLiteral("OptionWindowNameChanged"));
}
void RegisWrite_OptionWindowNameChanged(bool Changed) {
    RegisWrite_Changed(QStringLiteral("OptionWindowNameChanged"), Changed);
}
bool RegisRead_EditProgressWindowNameChanged() {
    return RegisRead_Changed(QStringLiteral("EditProgressWindowNameChanged"));
}
void RegisWrite_EditProgressWindowNameChanged(bool Changed) {
    RegisWrite_Changed(QStringLiteral("EditProgressWindowNameChanged"), Changed);
}
bool RegisRead_FileTypeChanged() {
    return RegisRead_Changed(QStringLiteral("FileTypeChanged"));
}
void RegisWrite_FileTypeChanged(bool Changed) {
    RegisWrite_Changed(QStringLiteral("FileTypeChanged"), Changed);
}

// The own handle is the value name, so this reads the flag of this instance alone and the
// instances do not disturb one another.
bool RegisRead_Doing(const QString& SubKey) {
    return readFlag("RegisRead_Doing", SubKey, handleText(OwnAppHandle()));
}
void RegisWrite_Doing(const QString& SubKey, bool Doing) {
    writeFlag("RegisWrite_Doing", SubKey, handleText(OwnAppHandle()), Doing);
}
bool RegisRead_App_Deactive_Do() {
    return RegisRead_Doing(QStringLiteral("App_Deactive_Do"));
}
void RegisWrite_App_Deactive_Do(bool Doing) {
    RegisWrite_Doing(QStringLiteral("App_Deactive_Do"), Doing);
}

// ---- Lock tests

namespace {
// A name-keyed lock test: the other running holder (0 when the caller may go on), taking a free
// lock when Take.
quint64 otherHolder(const char* routine, const QString& subKey, const QString& name, bool take) {
    return guardedRead(routine, quint64(0), [&] {
        const quint64 h = lockHolder(workKey(subKey), name, take);
        // When just looking, a lock held by the own instance comes back as the own handle. It is
        // mapped to 0 so that the instance does not block itself.
        return h == OwnAppHandle() ? quint64(0) : h;
    });
}
// Gives "0" when the holder has already left the number table.
QString numberOf(quint64 holder) {
    return QString::number(RegisRead_AppNumber(holder));
}
} // namespace

// True means that another instance holds the file and the user has been told, so the caller has
// only to stop. False with Take means the lock is now the own one, to be released by
// RegisWrite_FileUsing with 0. The other name-keyed tests below follow the same pattern.
bool IsFileUsing(const QString& FileName, bool Take) {
    const quint64 holder = otherHolder("IsFileUsing", QStringLiteral("FileUsing"), FileName, Take);
    if (!holder) return false;
    const QString n = numberOf(holder);
    lockNotice(GetMsg_Dir_FileName(FileName) + kCRLF + QStringLiteral("は、他のミレザエディタ No.") + n +
               QStringLiteral(" で操作中です。") + kCRLF + kCRLF +
               waitTail(n.toInt(), QStringLiteral(" で操作が終了してから、"),
                        QStringLiteral("で操作してください。")));
    return true;
}

bool IsCommonWorkDirUsing(const QString& Dir, bool Take) {
    const quint64 holder =
        otherHolder("IsCommonWorkDirUsing", QStringLiteral("CommonWorkDirUsing"), Dir, Take);
    if (!holder) return false;
    const QString n = numberOf(holder);
    lockNotice(QStringLiteral("共用ワークフォルダ") + kCRLF + Dir + kCRLF +
               QStringLiteral("は、他のミレザエディタ No.") + n + QStringLiteral(" で操作中です。") + kCRLF +
               kCRLF +
               waitTail(n.toInt(), QStringLiteral(" で操作が終了してから、"),
                        QStringLiteral("で操作してください。")) +
               kCRLF + kCRLF + QStringLiteral("または他の共用ワークフォルダを指定してください。"));
    return true;
}

// With Take, the release is RegisWrite_MemoFileUsing with 0.
bool IsMemoFileUsing(const QString& FileName, bool Take) {
    const quint64 holder =
        otherHolder("IsMemoFileUsing", QStringLiteral("MemoFileOperating"), FileName, Take);
    if (!holder) return false;
    const QString n = numberOf(holder);
    lockNotice(QStringLiteral("メモファイル：") + kCRLF + GetMsg_Dir_FileName(FileName) + kCRLF +
               QStringLiteral("は今、他のミレザエディタ No.") + n + QStringLiteral(" で操作中です。") +
               kCRLF + kCRLF +
               waitTail(n.toInt(), QStringLiteral(" で操作が終了してから、"),
                        QStringLiteral("で実行してください。")));
    return true;
}

bool IsCurrentMemoFileDirSetting(const QString& Dir) {
    const quint64 holder = guardedRead("IsCurrentMemoFileDirSetting", quint64(0), [&] {
        const QString key = workKey(QStringLiteral("CurrentMemoFileDirSetting"));
        const QString dir = plat::Registry::ReadString(key, QStringLiteral("0")).value_or(QString());
        // The folder is compared first, in normalized form on both sides. A setting for another
        // folder gives no refusal, and its record is not cleaned up here.
        if (dir.isEmpty() || withSlash(dir) != withSlash(Dir)) return quint64(0);
        const quint64 h = readLiveHolder(key, QStringLiteral("1"));
        if (h == 0) plat::Registry::DeleteValue(key, QStringLiteral("0")); // its setter has ended
        return h == OwnAppHandle() ? quint64(0) : h;
    });
    if (!holder) return false;
    const QString n = numberOf(holder);
    lockNotice(QStringLiteral("メモファイルフォルダ") + kCRLF + withSlash(Dir) + kCRLF +
               QStringLiteral("は、他のミレザエディタ No.") + n + QStringLiteral(" で設定しています。") +
               kCRLF + kCRLF +
               waitTail(n.toInt(), QStringLiteral(" で設定が終了してから、"),
                        QStringLiteral("で操作してください。")) +
               kCRLF + kCRLF + QStringLiteral("または他のメモファイルフォルダで操作を実行してください。"));
    return true;
}

namespace {
// Shared by the tests for using and showing a folder, which differ in doing and ending. The
// sentence from waitTail is left open and goes on in the last line, which offers choosing another
// folder.
void fslNotice(const QString& dir, quint64 holder, const QString& doing, const QString& ending) {
    const QString n = numberOf(holder);
    lockNotice(QStringLiteral("ディスク検索リストフォルダ") + kCRLF + dir + kCRLF +
               QStringLiteral("は今、他のミレザエディタ No.") + n + doing + kCRLF + kCRLF +
               waitTail(n.toInt(), ending, QStringLiteral("で実行するか")) + kCRLF +
               QStringLiteral("他のフォルダを選択して実行してください。"));
}
} // namespace

// Just looks and takes nothing; the entry is made by RegisWrite_FSLDirUsing. With ExceptSelf false
// a hold of the own instance gives true as well.
bool IsFSLDirUsing(const QString& Dir, bool ExceptSelf) {
    const quint64 holder = guardedRead("IsFSLDirUsing", quint64(0), [&] {
        const quint64 h = readLiveHolder(workKey(QStringLiteral("FSLDirUsing")), withSlash(Dir));
        return ExceptSelf && h == OwnAppHandle() ? quint64(0) : h;
    });
    if (!holder) return false;
    fslNotice(Dir, holder, QStringLiteral(" で操作中です。"), QStringLiteral(" で操作が終了してから、"));
    return true;
}

// Searches the table keyed by instance, since several instances may show one folder. The notice
// names the first running one found.
bool IsFSLDirShowing(const QString& Dir, bool ExceptSelf) {
    const quint64 holder = guardedRead("IsFSLDirShowing", quint64(0), [&] {
        return firstHandleWithName(QStringLiteral("FSLDirShowing"), withSlash(Dir), ExceptSelf);
    });
    if (!holder) return false;
    fslNotice(Dir, holder, QStringLiteral(" で表示中です。"), QStringLiteral(" で表示を終了してから、"));
    return true;
}

namespace {
// The notice of a held slot lock: its first line, then the holder and the own number.
bool slotNotice(quint64 holder, const QString& head) {
    if (!holder) return false;
    const QString n = numberOf(holder);
    lockNotice(head + kCRLF + QStringLiteral("他のミレザエディタ No.") + n +
               QStringLiteral(" で操作中です。") + kCRLF + kCRLF +
               waitTail(n.toInt(), QStringLiteral(" で操作が終了してから、"),
                        QStringLiteral("で操作してください。")));
    return true;
}
// The holder of a slot lock, own included; Take makes a free slot the own instance's.
quint64 slotLockHolder(const char* routine, const QString& slot, bool take) {
    return guardedRead(routine, quint64(0), [&] {
        // The false makes the own hold count as taken, so this lock cannot be nested: a second
        // request by the same instance is refused until the slot has been released. The name-keyed
        // locks let their own holder pass.
        return take ? takeOrHolder(workKey(slot), QStringLiteral("0"), false)
                    : readLiveHolder(workKey(slot), QStringLiteral("0"));
    });
}
} // namespace

// With Take, two calls in a row without RegisWrite_ClpbrdUsing(0) between them give false and then
// true, even within one instance.
bool IsClpbrdUsing(bool Take) {
    return slotNotice(slotLockHolder("IsClpbrdUsing", QStringLiteral("ClpbrdUsing"), Take),
                      QStringLiteral("クリップボードは今、"));
}

bool IsWFFDialogUsing(bool Take) {
    return slotNotice(slotLockHolder("IsWFFDialogUsing", QStringLiteral("WFFDialogUsing"), Take),
                      QStringLiteral("[ワークファイルフォルダ操作]ダイアログボックスは今、"));
}

// The own instance may ask again while it holds the slot and gets false. With Take the slot stays
// held until RegisWrite_Handle writes 0 to it, so the caller has to do that when the dialog
// closes.
bool IsDialogBoxOpening(const QString& Slot, const QString& Label, bool Take) {
    const quint64 holder = guardedRead("IsDialogBoxOpening", quint64(0), [&] {
        const quint64 h = lockHolder(workKey(Slot), QStringLiteral("0"), Take);
        return h == OwnAppHandle() ? quint64(0) : h;
    });
    if (!holder) return false;
    const QString n = numberOf(holder);
    lockNotice(QStringLiteral("ミレザエディタ No.") + n + QStringLiteral(" でただ今、") + kCRLF + Label +
               QStringLiteral("ダイアログボックスを表示しています。") + kCRLF + kCRLF +
               QStringLiteral("複数のミレザエディタで同時に") + kCRLF + Label +
               QStringLiteral("ダイアログボックスを表示することはできません。") + kCRLF +
               QStringLiteral("ミレザエディタ No.") + n +
               QStringLiteral(" で設定を終了してダイアログボックスを閉じた後、") + kCRLF +
               QStringLiteral("このミレザエディタ No.") + QString::number(MirezaDatas().AppNumber) +
               QStringLiteral("で再び実行してください。"));
    return true;
}

// ---- Lasting values under `Data`

double RegisRead_SearchBeginTime() {
    // -1.0 stands for no stored time, whether the key or the value is missing or the read failed.
    return guardedRead("RegisRead_SearchBeginTime", -1.0, [] {
        TRegistry* reg = AppRegistry();
        // The key is opened without creating it, so a mere read leaves no empty key behind. It
        // stays the current key afterwards, so later reads must open their own.
        if (!reg->OpenKey(MirezaRegis().DataPath + QStringLiteral("SearchBeginTime"), false)) return -1.0;
        return FloatRead(QStringLiteral("SearchBeginTime"), -1.0);
    });
}

void RegisWrite_SearchBeginTime(double Time) {
    guarded("RegisWrite_SearchBeginTime", [Time] {
        TRegistry* reg = AppRegistry();
        if (reg->OpenKey(MirezaRegis().DataPath + QStringLiteral("SearchBeginTime"), true))
            reg->WriteFloat(QStringLiteral("SearchBeginTime"), Time);
    });
}

// Name is a subkey of its own below LineEndCodeSet. Default is returned if the key or the value is
// missing, and also after a reported failure.
int32_t RegisRead_LineEndCodeSet_WorkFiles(const QString& Name, int32_t Default) {
    return guardedRead("RegisRead_LineEndCodeSet_WorkFiles", Default, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("LineEndCodeSet\\") + Name, false))
            return Default;
        return IntegerRead(QStringLiteral("LineEndCodeSet"), Default);
    });
}

void RegisWrite_LineEndCodeSet_WorkFiles(const QString& Name, int32_t LineEndCodeSet) {
    guarded("RegisWrite_LineEndCodeSet_WorkFiles", [&] {
        TRegistry* reg = AppRegistry();
        if (reg->OpenKey(MirezaRegis().ControlsPath + QStringLiteral("LineEndCodeSet\\") + Name, true))
            reg->WriteInteger(QStringLiteral("LineEndCodeSet"), LineEndCodeSet);
    });
}

// A Key without a leading backslash is taken relative to the key that is open at the moment. The
// options are stored as one raw number, which OtherFileName_RegisRead turns back into the set.
void OtherFileName_RegisWrite(const QString& Key, const TOtherFileName_Infos& Info) {
    guarded("OtherFileName_RegisWrite", [&] {
        TRegistry* reg = AppRegistry();
        if (!reg->OpenKey(Key, true)) return;
        reg->WriteString(QStringLiteral("OFNO_Dir"), Info.OtherFileName_Dir);
        reg->WriteString(QStringLiteral("OFNO_FileName"), Info.OtherFileName_FileName);
        reg->WriteString(QStringLiteral("OFNO_ForwardStr"), Info.OtherFileName_ForwardStr);
        reg->WriteString(QStringLiteral("OFNO_BackwardStr"), Info.OtherFileName_BackwardStr);
        reg->WriteString(QStringLiteral("OFNO_AlphabetStr"), Info.OtherFileName_AlphabetStr);
        reg->WriteString(QStringLiteral("OFNO_NumberStr"), Info.OtherFileName_NumberStr);
        reg->WriteString(QStringLiteral("OFNO_ExtStr"), Info.OtherFileName_ExtStr);
        reg->WriteInteger(QStringLiteral("OFNO_Option"), Info.OtherFileName_Option.ToRaw());
    });
}

void OtherFileName_RegisRead(const QString& Key, TOtherFileName_Infos& Info) {
    // The defaults are set first, so Info is complete even if the key does not exist or there is
    // no registry object. They repeat the ones passed to the reads below, and the two sets have to
    // be changed together.
    Info.OtherFileName_Dir.clear();
    Info.OtherFileName_FileName.clear();
    Info.OtherFileName_ForwardStr.clear();
    Info.OtherFileName_BackwardStr.clear();
    Info.OtherFileName_AlphabetStr = QStringLiteral("A");
    Info.OtherFileName_NumberStr = QStringLiteral("0");
    Info.OtherFileName_ExtStr.clear();
    Info.OtherFileName_Option = TOtherFileName_Options::FromRaw(1);
    guarded("OtherFileName_RegisRead", [&] {
        TRegistry* reg = AppRegistry();
        if (!reg->OpenKey(Key, false)) return;
        StringNameRead(QStringLiteral("OFNO_Dir"), QString(), Info.OtherFileName_Dir);
        StringNameRead(QStringLiteral("OFNO_FileName"), QString(), Info.OtherFileName_FileName);
        StringNameRead(QStringLiteral("OFNO_ForwardStr"), QString(), Info.OtherFileName_ForwardStr);
        StringNameRead(QStringLiteral("OFNO_BackwardStr"), QString(), Info.OtherFileName_BackwardStr);
        StringNameRead(QStringLiteral("OFNO_AlphabetStr"), QStringLiteral("A"),
                       Info.OtherFileName_AlphabetStr);
        StringNameRead(QStringLiteral("OFNO_NumberStr"), QStringLiteral("0"), Info.OtherFileName_NumberStr);
        StringNameRead(QStringLiteral("OFNO_ExtStr"), QString(), Info.OtherFileName_ExtStr);
        const int32_t option = IntegerRead(QStringLiteral("OFNO_Option"), 1);
        // Keeps the low 8 bits, the size FromRaw is given, so a larger stored number cannot spill
        // over: 257 is read as 1.
        Info.OtherFileName_Option = TOtherFileName_Options::FromRaw(static_cast<uint8_t>(option & 0xFF));
    });
}
