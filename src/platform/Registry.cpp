#include "Registry.h"

#include "Places.h"
#include "WinErrors.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <mutex>
#include <type_traits>
#include <unordered_map>

namespace plat {

namespace {

// Waiting for another process's write transaction before giving up.
constexpr int BusyTimeoutMs = 15000;

// A key path split into names; `folded` holds the names as compared (upper case, as Windows does).
struct KeyPath {
    QStringList names;
    QStringList folded;
    bool isVolatile = false;

    qsizetype Depth() const { return names.size(); }
    // The compared form of the path of the first `depth` names ("" for the root).
    QString Folded(qsizetype depth) const { return folded.mid(0, depth).join(QLatin1Char('\\')); }
    // True for `Software\<program>`: the parent of a volatile `Work` key.
    bool IsProgramKey() const { return Depth() == 2 && folded[0] == QLatin1String("SOFTWARE"); }
    // True when this key is the root, `Software` or `Software\<program>`: a tree that may hold `Work`.
    bool MayHoldVolatile() const {
        return Depth() == 0 || (Depth() <= 2 && folded[0] == QLatin1String("SOFTWARE"));
    }
};

QString foldName(QStringView name) { return name.toString().toUpper(); }

KeyPath parseNew(QStringView path) {
    KeyPath kp;
    for (QStringView part : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        kp.names << part.toString();
        kp.folded << foldName(part);
    }
    kp.isVolatile = kp.Depth() >= 3 && kp.folded[0] == QLatin1String("SOFTWARE") &&
                    kp.folded[2] == QLatin1String("WORK");
    return kp;
}

// The key path split, remembering the last one: writes of many values go to one key in turn.
// Called under the registry's lock only.
KeyPath parse(QStringView path) {
    static QString lastPath;
    static KeyPath last;
    if (lastPath.isNull() || path != lastPath) {
        last = parseNew(path);
        lastPath = path.toString();
        if (lastPath.isNull()) lastPath = QLatin1String("");
    }
    return last;
}

QByteArray nameBytes(QStringView name) {
    return QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
}

QString nameFromBytes(const QByteArray& bytes) {
    return QStringView(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2).toString();
}

// Whether the last failure of db was a store that found no room on its disk.
bool diskFull(sqlite3* db) {
    if (!db) return false;
    const int err = sqlite3_system_errno(db);
    return sqlite3_errcode(db) == SQLITE_FULL || err == ENOSPC || err == EDQUOT;
}

ERegistryException failure(sqlite3* db, const QString& path) {
    if (diskFull(db)) {
        ERegistryException e(
            NoRoomMessage(QStringLiteral("レジストリ"), path, QStringLiteral("に書き込めません。")));
        e.DiskFull = true;
        return e;
    }
    QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    return ERegistryException(QStringLiteral("レジストリを読み書きできません。\n%1\n%2").arg(path, why));
}

[[noreturn]] void fail(sqlite3* db, const QString& path) { throw failure(db, path); }

[[noreturn]] void wrongType(QStringView name) {
    throw ERegistryException(QStringLiteral("レジストリ値 '%1' のデータ型が違います。").arg(name));
}

// One prepared statement; parameters are always bound, never pasted into the text.
class Stmt {
public:
    Stmt(sqlite3* db, const QString& dbPath, const char* sql) : db_(db), dbPath_(dbPath) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) fail(db_, dbPath_);
    }
    // A statement kept by its store: reset and handed back on destruction instead of finalised.
    Stmt(sqlite3* db, const QString& dbPath, sqlite3_stmt* kept, bool* inUse)
        : db_(db), dbPath_(dbPath), st_(kept), inUse_(inUse) {}
    ~Stmt() {
        if (!inUse_) {
            sqlite3_finalize(st_);
            return;
        }
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        *inUse_ = false;
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& Text(int i, const QString& s) {
        // Bound as UTF-8: SQLite reads a leading U+FEFF or U+FFFE of UTF-16 text as a byte-order mark.
        const QByteArray utf8 = s.toUtf8();
        check(sqlite3_bind_text(st_, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Stmt& Blob(int i, const QByteArray& b) {
        // An empty blob stays a blob (binding a null pointer would store NULL).
        check(b.isEmpty() ? sqlite3_bind_zeroblob(st_, i, 0)
                          : sqlite3_bind_blob(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Stmt& Int(int i, int64_t v) {
        check(sqlite3_bind_int64(st_, i, v));
        return *this;
    }
    // Steps once: true when a row is ready.
    bool Step() {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(db_, dbPath_);
    }
    int64_t ColInt(int i) { return sqlite3_column_int64(st_, i); }
    int ColType(int i) { return sqlite3_column_type(st_, i); }
    QString ColText(int i) {
        // Read as the UTF-8 it is stored in (SQLite's conversion to UTF-16 would turn U+FFFE into U+FFFD),
        // a leading U+FEFF kept as a character.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        int n = sqlite3_column_bytes(st_, i);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return utf8(QByteArrayView(p, n));
    }
    QByteArray ColBlob(int i) {
        const void* p = sqlite3_column_blob(st_, i);
        int n = sqlite3_column_bytes(st_, i);
        return p ? QByteArray(static_cast<const char*>(p), n) : QByteArray();
    }
    int Changes() { return sqlite3_changes(db_); }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail(db_, dbPath_);
    }
    sqlite3* db_;
    const QString& dbPath_;
    sqlite3_stmt* st_ = nullptr;
    bool* inUse_ = nullptr;
};

// How many Batch calls are running; while one is, writes join the store's open transaction.
int& batchDepth() {
    static int depth = 0;
    return depth;
}

// What the last ReplaceValues of this process left in one key: its values (names distinct, in the
// order given) with their row ids, and the store's data version then. It stands for what the store
// holds for as long as no other connection has committed and nothing else of this process has
// written to the key.
struct Replaced {
    QString folded;  // the key; empty when nothing is remembered
    std::vector<std::pair<QString, RegValue>> values;
    std::vector<int64_t> ids;
    QHash<QString, size_t> index;  // name -> place in values
    int64_t dataVersion = -1;

    void Clear() {
        folded.clear();
        values.clear();
        ids.clear();
        index.clear();
        dataVersion = -1;
    }
};

// Tests make the stores full (SetRegistryFullForTest).
bool& fullForTest() {
    static bool full = false;
    return full;
}

// Holds db at the pages it has now while a test wants the stores full, else lets it grow freely.
void applyFullForTest(sqlite3* db) {
    if (!db) return;
    const char* sql = fullForTest() ? "PRAGMA max_page_count=1" : "PRAGMA max_page_count=2147483646";
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// One database of the registry; reopened whenever the places move (MRZA_HOME changed).
class Store {
public:
    ~Store() { close(); }

    // The open connection for the database at `path`.
    sqlite3* At(const QString& path) {
        if (db_ && path_ == path) return db_;
        close();
        path_ = path;
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            ERegistryException e = failure(db_, path_);
            close();
            throw e;
        }
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        try {
            Exec("PRAGMA journal_mode=WAL");
            Exec("PRAGMA synchronous=NORMAL");
            // A store made before needs no write to find its tables.
            if (!HasTables()) Write([&] {
                Exec("CREATE TABLE IF NOT EXISTS keys(path TEXT PRIMARY KEY, parent TEXT NOT NULL,"
                     " name TEXT NOT NULL) WITHOUT ROWID");
                Exec("CREATE INDEX IF NOT EXISTS keys_parent ON keys(parent)");
                Exec("CREATE TABLE IF NOT EXISTS vals(id INTEGER PRIMARY KEY, key TEXT NOT NULL,"
                     " name BLOB NOT NULL, type INTEGER NOT NULL, data BLOB, UNIQUE(key, name))");
                return 0;
            });
            applyFullForTest(db_);
        } catch (...) {
            close();
            throw;
        }
        return db_;
    }

    const QString& Path() const { return path_; }
    sqlite3* Db() const { return db_; }
    // Whether the tables and the index of the keys are all there.
    bool HasTables() {
        Stmt q = Prepare("SELECT count(*) FROM sqlite_master WHERE name IN ('keys', 'keys_parent', 'vals')");
        return q.Step() && q.ColInt(0) == 3;
    }
    // Whether a batch's transaction is open on this store.
    bool InBatch() const { return inBatch_; }
    // Whether the open database file is no longer at its path (removed, or its folder removed).
    bool Moved() {
        int moved = 0;
        return db_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
    }
    void Close() { close(); }

    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_, path_);
    }

    // Runs f inside one IMMEDIATE transaction; rolls back when f throws. Inside a batch, f joins the
    // batch's transaction, which EndBatch ends.
    template <class F>
    std::invoke_result_t<F> Write(F f) {
        if (batchDepth() > 0) {
            if (!inBatch_) {
                Exec("BEGIN IMMEDIATE");
                inBatch_ = true;
            }
            return f();
        }
        Exec("BEGIN IMMEDIATE");
        try {
            auto result = f();
            Exec("COMMIT");
            return result;
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            replaced_.Clear();
            throw;
        }
    }

    // The last replaced key's values, while they are known to be what the store holds.
    Replaced& LastReplaced() { return replaced_; }
    // A write of this process to the values of the key at `folded`, or with `tree` to everything
    // at and below it: what the last replacement left there is no longer known.
    void Touched(const QString& folded, bool tree = false) {
        const QString& r = replaced_.folded;
        if (r.isEmpty()) return;
        if (r == folded || (tree && (folded.isEmpty() || r.startsWith(folded + QLatin1Char('\\')))))
            replaced_.Clear();
    }
    // The number that changes when another connection commits to the database.
    int64_t DataVersion() {
        Stmt q = Prepare("PRAGMA data_version");
        if (!q.Step()) fail(db_, path_);
        return q.ColInt(0);
    }

    // The statement for sql: prepared once per connection and kept; a fresh one while it is in use.
    Stmt Prepare(const char* sql) {
        Kept& k = kept_[sql];
        if (k.inUse) return Stmt(db_, path_, sql);
        if (!k.st && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &k.st, nullptr) != SQLITE_OK)
            fail(db_, path_);
        k.inUse = true;
        return Stmt(db_, path_, k.st, &k.inUse);
    }

    // Inside a batch: whether the key at `folded` and its parents are known to exist.
    bool KnownInBatch(const QString& folded) const { return inBatch_ && batchKeys_.contains(folded); }
    // Inside a batch: notes that the key at `folded` and its parents exist.
    void NoteInBatch(const QString& folded) {
        if (inBatch_) batchKeys_.insert(folded);
    }
    // A delete may remove keys the batch noted.
    void ForgetBatchKeys() { batchKeys_.clear(); }

    // Ends the batch's transaction, if this store has one: commits it, or rolls it back.
    void EndBatch(bool commit) {
        if (!inBatch_) return;
        inBatch_ = false;
        batchKeys_.clear();
        if (commit) {
            if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
            const ERegistryException e = failure(db_, path_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            replaced_.Clear();
            throw e;
        }
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        replaced_.Clear();
    }

private:
    void close() {
        if (inBatch_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        inBatch_ = false;
        replaced_.Clear();
        batchKeys_.clear();
        for (auto& [sql, k] : kept_) sqlite3_finalize(k.st);
        kept_.clear();
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        path_.clear();
    }
    struct Kept {
        sqlite3_stmt* st = nullptr;
        bool inUse = false;
    };
    sqlite3* db_ = nullptr;
    QString path_;
    bool inBatch_ = false;
    QSet<QString> batchKeys_;
    std::unordered_map<const char*, Kept> kept_;
    Replaced replaced_;
};

std::recursive_mutex& gate() {
    static std::recursive_mutex m;
    return m;
}

Store& storeOf(bool isVolatile) {
    static Store lasting, work;
    return isVolatile ? work : lasting;
}

// The database path of a store for the current places. Worked out (and its folder made, owner-only)
// when the places are first seen or change, and again when `remake` asks for it; otherwise taken
// from memory, without touching the disk.
const QString& storePath(bool isVolatile, bool remake) {
    struct Known {
        QByteArray places;
        QString path;
    };
    static Known known[2];
    QByteArray places = qgetenv("MRZA_HOME");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "HOME"}) places += '\0' + qgetenv(name);
    Known& k = known[isVolatile ? 1 : 0];
    if (remake || k.path.isEmpty() || k.places != places) {
        k.path = isVolatile ? Registry::VolatileStorePath() : Registry::LastingStorePath();
        k.places = std::move(places);
    }
    return k.path;
}

// The open store. A database whose file has gone since it was opened is opened anew (outside a
// batch, whose transaction holds it), and a store that cannot be opened gets its folder made again
// before a second try, so that a removed folder comes back.
Store& storeFor(bool isVolatile) {
    Store& s = storeOf(isVolatile);
    const QString path = storePath(isVolatile, false);
    if (s.Db() && s.Path() == path && !s.InBatch() && s.Moved()) s.Close();
    try {
        s.At(path);
    } catch (const ERegistryException&) {
        s.At(storePath(isVolatile, true));
    }
    return s;
}

bool keyIn(Store& s, const QString& folded) {
    if (folded.isEmpty()) return true;
    Stmt q = s.Prepare("SELECT 1 FROM keys WHERE path = ?1");
    return q.Text(1, folded).Step();
}

// Inside a write transaction: inserts the first `depth` keys of kp that are missing.
void insertKeys(Store& s, const KeyPath& kp, qsizetype depth) {
    const QString full = kp.Folded(depth);
    if (s.KnownInBatch(full)) return;
    for (qsizetype i = 1; i <= depth; ++i) {
        Stmt q = s.Prepare("INSERT OR IGNORE INTO keys(path, parent, name) VALUES(?1, ?2, ?3)");
        q.Text(1, kp.Folded(i)).Text(2, kp.Folded(i - 1)).Text(3, kp.names[i - 1]).Step();
    }
    s.NoteInBatch(full);
}

// A volatile key's parents (`Software\<program>`) belong to the lasting tree, as on Windows.
void ensureLastingParents(const KeyPath& kp) {
    if (!kp.isVolatile) return;
    Store& s = storeFor(false);
    if (keyIn(s, kp.Folded(2))) return;
    s.Write([&] {
        insertKeys(s, kp, 2);
        return 0;
    });
}

// The value in columns Type and Type + 1 of q (its kind and its data), read as value `name`.
RegValue valueAt(Stmt& q, int Type, QStringView name) {
    switch (RegType(q.ColInt(Type))) {
    case RegType::Integer: return RegValue(int32_t(q.ColInt(Type + 1)));
    case RegType::Int64: return RegValue(int64_t(q.ColInt(Type + 1)));
    case RegType::String: {
        QString text = nameFromBytes(q.ColBlob(Type + 1));
        if (text.isNull()) text = QLatin1String("");
        return RegValue(text);
    }
    case RegType::Binary: return RegValue(q.ColBlob(Type + 1));
    }
    wrongType(name);
}

std::optional<RegValue> readIn(Store& s, const KeyPath& kp, QStringView name) {
    Stmt q = s.Prepare("SELECT type, data FROM vals WHERE key = ?1 AND name = ?2");
    q.Text(1, kp.Folded(kp.Depth())).Blob(2, nameBytes(name));
    if (!q.Step()) return std::nullopt;
    return valueAt(q, 0, name);
}

// Binds the value's data as it is stored: integers as integers, texts as UTF-16 bytes.
void bindData(Stmt& q, int i, const RegValue& value) {
    if (auto* n = std::get_if<int32_t>(&value)) q.Int(i, *n);
    else if (auto* l = std::get_if<int64_t>(&value)) q.Int(i, *l);
    else if (auto* t = std::get_if<QString>(&value)) q.Blob(i, nameBytes(*t));
    else q.Blob(i, std::get<QByteArray>(value));
}

void writeIn(Store& s, const KeyPath& kp, QStringView name, const RegValue& value) {
    insertKeys(s, kp, kp.Depth());
    s.Touched(kp.Folded(kp.Depth()));
    Stmt q = s.Prepare("INSERT INTO vals(key, name, type, data) VALUES(?1, ?2, ?3, ?4)"
                       " ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, data = excluded.data");
    q.Text(1, kp.Folded(kp.Depth())).Blob(2, nameBytes(name)).Int(3, int64_t(TypeOf(value)));
    bindData(q, 4, value);
    q.Step();
}

// A value as the store holds it.
struct Held {
    int64_t id = 0;
    int64_t type = 0;
    int column = SQLITE_NULL;  // the SQLite type of the data
    int64_t number = 0;
    QByteArray bytes;
    bool kept = false;
};

// Whether the stored value is byte for byte what writing `value` would store.
bool sameAs(const Held& h, const RegValue& value) {
    if (h.type != int64_t(TypeOf(value))) return false;
    if (auto* n = std::get_if<int32_t>(&value)) return h.column == SQLITE_INTEGER && h.number == *n;
    if (auto* l = std::get_if<int64_t>(&value)) return h.column == SQLITE_INTEGER && h.number == *l;
    if (h.column != SQLITE_BLOB) return false;
    if (auto* t = std::get_if<QString>(&value)) return h.bytes == nameBytes(*t);
    return h.bytes == std::get<QByteArray>(value);
}

// Removes the key at `folded` and everything below it; true when the key itself was there.
bool deleteTreeIn(Store& s, const QString& folded) {
    s.ForgetBatchKeys();
    s.Touched(folded, true);
    return s.Write([&] {
        const QString lo = folded + QLatin1Char('\\'), hi = folded + QLatin1Char(']');
        Stmt v = s.Prepare("DELETE FROM vals WHERE key = ?1 OR (key >= ?2 AND key < ?3)");
        v.Text(1, folded).Text(2, lo).Text(3, hi).Step();
        Stmt k = s.Prepare("DELETE FROM keys WHERE path = ?1");
        k.Text(1, folded).Step();
        bool existed = k.Changes() > 0;
        Stmt below = s.Prepare("DELETE FROM keys WHERE path >= ?1 AND path < ?2");
        below.Text(1, lo).Text(2, hi).Step();
        return existed;
    });
}

// Inside a write transaction: adds a value to the key, giving its row id.
int64_t insertValue(Store& s, const QString& folded, const QByteArray& name, const RegValue& value) {
    Stmt q = s.Prepare("INSERT INTO vals(key, name, type, data) VALUES(?1, ?2, ?3, ?4)");
    q.Text(1, folded).Blob(2, name).Int(3, int64_t(TypeOf(value)));
    bindData(q, 4, value);
    q.Step();
    return sqlite3_last_insert_rowid(s.Db());
}

// Inside a write transaction: gives the value at row `id` a new kind and data; it keeps its place.
void updateValue(Store& s, int64_t id, const RegValue& value) {
    Stmt q = s.Prepare("UPDATE vals SET type = ?2, data = ?3 WHERE id = ?1");
    q.Int(1, id).Int(2, int64_t(TypeOf(value)));
    bindData(q, 3, value);
    q.Step();
}

void deleteValue(Store& s, int64_t id) {
    Stmt q = s.Prepare("DELETE FROM vals WHERE id = ?1");
    q.Int(1, id).Step();
}

// Inside ReplaceValues' transaction, when the key still holds what the last replacement left
// (`known`) and `values` names the same values at the same places, only with more names after them
// or fewer: writes just the values that differ, adds the new names and deletes the dropped ones,
// which leaves what the full replacement would. Returns false, having written nothing, when that
// does not apply.
bool replaceKnown(Store& s, Replaced& known, const QString& folded,
                  const std::vector<std::pair<QString, RegValue>>& values) {
    if (known.folded != folded || known.dataVersion != s.DataVersion()) return false;
    const size_t common = std::min(values.size(), known.values.size());
    for (size_t i = 0; i < common; ++i)
        if (values[i].first != known.values[i].first) return false;
    // The added names must be new and given once.
    QSet<QString> added;
    for (size_t i = common; i < values.size(); ++i) {
        if (known.index.contains(values[i].first) || added.contains(values[i].first)) return false;
        added.insert(values[i].first);
    }
    for (size_t i = 0; i < common; ++i) {
        if (values[i].second == known.values[i].second) continue;
        updateValue(s, known.ids[i], values[i].second);
        known.values[i].second = values[i].second;
    }
    for (size_t i = common; i < values.size(); ++i) {
        known.ids.push_back(insertValue(s, folded, nameBytes(values[i].first), values[i].second));
        known.index.insert(values[i].first, known.values.size());
        known.values.push_back(values[i]);
    }
    for (size_t i = values.size(); i < known.values.size(); ++i) {
        deleteValue(s, known.ids[i]);
        known.index.remove(known.values[i].first);
    }
    known.values.resize(values.size());
    known.ids.resize(values.size());
    return true;
}

void replaceValues(QStringView path, const std::vector<std::pair<QString, RegValue>>& values, bool afresh);

template <class T>
std::optional<T> readAs(QStringView path, QStringView name) {
    std::optional<RegValue> v = Registry::ReadValue(path, name);
    if (!v) return std::nullopt;
    if (const T* t = std::get_if<T>(&*v)) return *t;
    wrongType(name);
}

}  // namespace

RegType TypeOf(const RegValue& value) {
    switch (value.index()) {
    case 0: return RegType::Integer;
    case 1: return RegType::Int64;
    case 2: return RegType::String;
    default: return RegType::Binary;
    }
}

void Registry::Batch(const std::function<void()>& writes) {
    std::lock_guard lock(gate());
    if (batchDepth() > 0) {
        writes();
        return;
    }
    ++batchDepth();
    try {
        writes();
    } catch (...) {
        batchDepth() = 0;
        storeOf(false).EndBatch(false);
        storeOf(true).EndBatch(false);
        throw;
    }
    batchDepth() = 0;
    // The volatile store's part is committed even when the lasting one fails, as separate writes would be.
    std::exception_ptr failed;
    for (bool isVolatile : {false, true}) {
        try {
            storeOf(isVolatile).EndBatch(true);
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (failed) std::rethrow_exception(failed);
}

QString Registry::LastingStorePath() { return PrivateDir(ConfigDir()) + QStringLiteral("/registry.db"); }

QString Registry::VolatileStorePath() { return PrivateDir(RuntimeDir()) + QStringLiteral("/registry-work.db"); }

void SetRegistryFullForTest(bool full) {
    std::lock_guard lock(gate());
    fullForTest() = full;
    for (bool isVolatile : {false, true})
        applyFullForTest(storeOf(isVolatile).Db());
}

bool Registry::KeyExists(QStringView path) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    return keyIn(storeFor(kp.isVolatile), kp.Folded(kp.Depth()));
}

void Registry::CreateKey(QStringView path) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    ensureLastingParents(kp);
    Store& s = storeFor(kp.isVolatile);
    s.Write([&] {
        insertKeys(s, kp, kp.Depth());
        return 0;
    });
}

QStringList Registry::SubKeyNames(QStringView path) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    QStringList result;
    Store& s = storeFor(kp.isVolatile);
    Stmt q = s.Prepare("SELECT name FROM keys WHERE parent = ?1");
    q.Text(1, kp.Folded(kp.Depth()));
    while (q.Step()) result << q.ColText(0);
    if (kp.IsProgramKey() && keyIn(s, kp.Folded(2))) {
        Store& work = storeFor(true);
        Stmt w = work.Prepare("SELECT name FROM keys WHERE path = ?1");
        w.Text(1, kp.Folded(2) + QStringLiteral("\\WORK"));
        if (w.Step()) result << w.ColText(0);
    }
    std::sort(result.begin(), result.end(),
              [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    return result;
}

QStringList Registry::ValueNames(QStringView path) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    QStringList result;
    Stmt q = storeFor(kp.isVolatile).Prepare("SELECT name FROM vals WHERE key = ?1 ORDER BY id");
    q.Text(1, kp.Folded(kp.Depth()));
    while (q.Step()) result << nameFromBytes(q.ColBlob(0));
    return result;
}

bool Registry::DeleteKey(QStringView path) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    if (kp.Depth() == 0 || !SubKeyNames(path).isEmpty()) return false;
    Store& s = storeFor(kp.isVolatile);
    s.ForgetBatchKeys();
    return s.Write([&] {
        const QString folded = kp.Folded(kp.Depth());
        Stmt k = s.Prepare("DELETE FROM keys WHERE path = ?1 AND NOT EXISTS"
                           " (SELECT 1 FROM keys WHERE parent = ?1)");
        k.Text(1, folded).Step();
        if (k.Changes() == 0) return false;
        s.Touched(folded);
        Stmt v = s.Prepare("DELETE FROM vals WHERE key = ?1");
        v.Text(1, folded).Step();
        return true;
    });
}

bool Registry::DeleteTree(QStringView path) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    if (kp.Depth() == 0) return false;
    const QString folded = kp.Folded(kp.Depth());
    if (!kp.isVolatile && kp.MayHoldVolatile()) deleteTreeIn(storeFor(true), folded);
    return deleteTreeIn(storeFor(kp.isVolatile), folded);
}

std::optional<RegType> Registry::ValueType(QStringView path, QStringView name) {
    std::optional<RegValue> v = ReadValue(path, name);
    return v ? std::optional<RegType>(TypeOf(*v)) : std::nullopt;
}

bool Registry::ValueExists(QStringView path, QStringView name) { return ReadValue(path, name).has_value(); }

std::optional<RegValue> Registry::ReadValue(QStringView path, QStringView name) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    return readIn(storeFor(kp.isVolatile), kp, name);
}

std::vector<std::pair<QString, RegValue>> Registry::ReadValues(QStringView path) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    std::vector<std::pair<QString, RegValue>> result;
    Stmt q = storeFor(kp.isVolatile).Prepare("SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id");
    q.Text(1, kp.Folded(kp.Depth()));
    while (q.Step()) {
        QString name = nameFromBytes(q.ColBlob(0));
        RegValue value = valueAt(q, 1, name);
        result.emplace_back(std::move(name), std::move(value));
    }
    return result;
}

std::optional<int32_t> Registry::ReadInteger(QStringView path, QStringView name) {
    return readAs<int32_t>(path, name);
}
std::optional<int64_t> Registry::ReadInt64(QStringView path, QStringView name) {
    return readAs<int64_t>(path, name);
}
std::optional<QString> Registry::ReadString(QStringView path, QStringView name) {
    return readAs<QString>(path, name);
}
std::optional<QByteArray> Registry::ReadBinary(QStringView path, QStringView name) {
    return readAs<QByteArray>(path, name);
}

void Registry::WriteValue(QStringView path, QStringView name, const RegValue& value) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    ensureLastingParents(kp);
    Store& s = storeFor(kp.isVolatile);
    s.Write([&] {
        writeIn(s, kp, name, value);
        return 0;
    });
}

void Registry::WriteInteger(QStringView path, QStringView name, int32_t value) {
    WriteValue(path, name, RegValue(value));
}
void Registry::WriteInt64(QStringView path, QStringView name, int64_t value) {
    WriteValue(path, name, RegValue(value));
}
void Registry::WriteString(QStringView path, QStringView name, const QString& value) {
    WriteValue(path, name, RegValue(value));
}
void Registry::WriteBinary(QStringView path, QStringView name, const QByteArray& value) {
    WriteValue(path, name, RegValue(value));
}

void Registry::ReplaceValues(QStringView path, const std::vector<std::pair<QString, RegValue>>& values) {
    replaceValues(path, values, false);
}

void Registry::RewriteValues(QStringView path, const std::vector<std::pair<QString, RegValue>>& values) {
    replaceValues(path, values, true);
}

namespace {

// ReplaceValues, or with `afresh` RewriteValues: the key's values are deleted first, so that all
// of them are inserted again in the order given.
void replaceValues(QStringView path, const std::vector<std::pair<QString, RegValue>>& values, bool afresh) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    if (kp.Depth() == 0) throw ERegistryException(QStringLiteral("ルートキーの値は置き換えられません。"));
    ensureLastingParents(kp);
    const QString folded = kp.Folded(kp.Depth());
    if (!kp.isVolatile && kp.MayHoldVolatile()) deleteTreeIn(storeFor(true), folded);
    Store& s = storeFor(kp.isVolatile);
    s.ForgetBatchKeys();
    s.Write([&] {
        // No sub-keys stay.
        const QString lo = folded + QLatin1Char('\\'), hi = folded + QLatin1Char(']');
        Stmt v = s.Prepare("DELETE FROM vals WHERE key >= ?1 AND key < ?2");
        v.Text(1, lo).Text(2, hi).Step();
        Stmt k = s.Prepare("DELETE FROM keys WHERE path >= ?1 AND path < ?2");
        k.Text(1, lo).Text(2, hi).Step();
        insertKeys(s, kp, kp.Depth());
        Replaced& known = s.LastReplaced();
        try {
            if (!afresh && replaceKnown(s, known, folded, values)) return 0;
        } catch (...) {
            known.Clear();
            throw;
        }
        known.Clear();

        QHash<QByteArray, Held> held;
        if (afresh) {
            Stmt d = s.Prepare("DELETE FROM vals WHERE key = ?1");
            d.Text(1, folded).Step();
        } else {
            Stmt q = s.Prepare("SELECT id, name, type, data FROM vals WHERE key = ?1");
            q.Text(1, folded);
            while (q.Step()) {
                Held h;
                h.id = q.ColInt(0);
                h.type = q.ColInt(2);
                h.column = q.ColType(3);
                if (h.column == SQLITE_INTEGER) h.number = q.ColInt(3);
                else if (h.column == SQLITE_BLOB) h.bytes = q.ColBlob(3);
                held.insert(q.ColBlob(1), std::move(h));
            }
        }
        // The last value given for each name.
        QHash<QByteArray, size_t> last;
        last.reserve(qsizetype(values.size()));
        std::vector<QByteArray> names;
        names.reserve(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            names.push_back(nameBytes(values[i].first));
            last.insert(names.back(), i);
        }
        Replaced now;
        for (size_t i = 0; i < values.size(); ++i) {
            auto it = held.find(names[i]);
            if (it != held.end() && it->kept) continue;
            const RegValue& value = values[last.value(names[i])].second;
            now.index.insert(values[i].first, now.values.size());
            now.values.emplace_back(values[i].first, value);
            if (it == held.end()) {
                Held h;
                h.id = insertValue(s, folded, names[i], value);
                h.kept = true;
                now.ids.push_back(h.id);
                held.insert(names[i], std::move(h));
                continue;
            }
            it->kept = true;
            now.ids.push_back(it->id);
            if (!sameAs(*it, value)) updateValue(s, it->id, value);
        }
        for (const Held& h : std::as_const(held)) {
            if (!h.kept) deleteValue(s, h.id);
        }
        now.folded = folded;
        now.dataVersion = s.DataVersion();
        known = std::move(now);
        return 0;
    });
}

}  // namespace

bool Registry::DeleteValue(QStringView path, QStringView name) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    Store& s = storeFor(kp.isVolatile);
    s.Touched(kp.Folded(kp.Depth()));
    return s.Write([&] {
        Stmt q = s.Prepare("DELETE FROM vals WHERE key = ?1 AND name = ?2");
        q.Text(1, kp.Folded(kp.Depth())).Blob(2, nameBytes(name)).Step();
        return q.Changes() > 0;
    });
}

std::optional<RegValue>
Registry::Update(QStringView path, QStringView name,
                 const std::function<std::optional<RegValue>(const std::optional<RegValue>&)>& change) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    ensureLastingParents(kp);
    Store& s = storeFor(kp.isVolatile);
    return s.Write([&] {
        std::optional<RegValue> next = change(readIn(s, kp, name));
        s.Touched(kp.Folded(kp.Depth()));
        if (next) {
            writeIn(s, kp, name, *next);
        } else {
            Stmt q = s.Prepare("DELETE FROM vals WHERE key = ?1 AND name = ?2");
            q.Text(1, kp.Folded(kp.Depth())).Blob(2, nameBytes(name)).Step();
        }
        return next;
    });
}

bool Registry::TakeIfFree(QStringView path, QStringView name,
                          const std::function<bool(const std::optional<RegValue>&)>& isFree,
                          const RegValue& value) {
    std::lock_guard lock(gate());
    KeyPath kp = parse(path);
    ensureLastingParents(kp);
    Store& s = storeFor(kp.isVolatile);
    return s.Write([&] {
        if (!isFree(readIn(s, kp, name))) return false;
        writeIn(s, kp, name, value);
        return true;
    });
}

}  // namespace plat
