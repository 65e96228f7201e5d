// The user's registry (HKEY_CURRENT_USER) kept in two SQLite databases: the lasting tree under the
// configuration folder, and the volatile tree (`Software\<program>\Work` and below) under the runtime
// folder, so that it vanishes with the session. Key paths use `\` and are relative to the root.
// Invariant: every write is one IMMEDIATE transaction (the writes of a Batch share one), so many
// processes may share the stores at once.
#pragma once

#include "Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

// The failure of a registry operation: a value of another type than expected, or a store that
// cannot be opened or written.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
    bool DiskFull = false; // the store's disk had no room for the write
};

// The kinds of value, numbered as Windows numbers them.
enum class RegType : int32_t { String = 1, Binary = 3, Integer = 4, Int64 = 11 };

// One typed value: REG_DWORD, REG_QWORD, REG_SZ or REG_BINARY.
using RegValue = std::variant<int32_t, int64_t, QString, QByteArray>;

// The kind of a value.
RegType TypeOf(const RegValue& value);

// Key names compare without regard to case and keep the case they were created with; value names
// compare exactly. Sub-keys enumerate in case-insensitive order, values in the order first written.
class Registry {
public:
    // True when the key exists (the root always does).
    static bool KeyExists(QStringView path);
    // Creates the key and every missing parent.
    static void CreateKey(QStringView path);
    // The names of the key's sub-keys, case-insensitively sorted; empty when the key is missing.
    static QStringList SubKeyNames(QStringView path);
    // The names of the key's values in the order they were first written; empty when missing.
    static QStringList ValueNames(QStringView path);
    // Deletes a key that has no sub-keys, with its values; false when missing or it has sub-keys.
    static bool DeleteKey(QStringView path);
    // Deletes the key, its values and everything below it; false when it did not exist.
    static bool DeleteTree(QStringView path);

    // The kind of the value, or nothing when the value (or its key) is missing.
    static std::optional<RegType> ValueType(QStringView path, QStringView name);
    // True when the value exists.
    static bool ValueExists(QStringView path, QStringView name);
    // The value of any kind, or nothing when missing.
    static std::optional<RegValue> ReadValue(QStringView path, QStringView name);
    // Every value of the key in the order first written, read at once; empty when the key is
    // missing. A value of an unknown kind raises ERegistryException, as reading it by name does.
    static std::vector<std::pair<QString, RegValue>> ReadValues(QStringView path);
    // Typed reads: nothing when missing; ERegistryException when the value is of another kind.
    static std::optional<int32_t> ReadInteger(QStringView path, QStringView name);
    static std::optional<int64_t> ReadInt64(QStringView path, QStringView name);
    static std::optional<QString> ReadString(QStringView path, QStringView name);
    static std::optional<QByteArray> ReadBinary(QStringView path, QStringView name);

    // Writes the value (creating the key and its parents); a rewritten value keeps its place.
    static void WriteValue(QStringView path, QStringView name, const RegValue& value);
    static void WriteInteger(QStringView path, QStringView name, int32_t value);
    static void WriteInt64(QStringView path, QStringView name, int64_t value);
    static void WriteString(QStringView path, QStringView name, const QString& value);
    static void WriteBinary(QStringView path, QStringView name, const QByteArray& value);
    // Deletes the value; false when it did not exist.
    static bool DeleteValue(QStringView path, QStringView name);
    // In one transaction: the key (created with its parents, never the root) afterwards holds
    // exactly `values` and no sub-keys, as DeleteTree followed by writing them in order would leave
    // it (a name given twice keeps its last value). Values already stored with the same kind and
    // data are not written again; like rewritten ones, they keep their place among the key's
    // values, and new names follow them.
    static void ReplaceValues(QStringView path, const std::vector<std::pair<QString, RegValue>>& values);
    // As ReplaceValues, but every value is stored anew in the order given, so that values given
    // next to one another lie next to one another in the store: later replacements that change
    // such a run of values then write few pages. Costs a write of the whole key.
    static void RewriteValues(QStringView path, const std::vector<std::pair<QString, RegValue>>& values);

    // In one transaction: when isFree(current value, or nothing) says so, writes value and returns
    // true; otherwise changes nothing and returns false. isFree must not write to the registry.
    static bool TakeIfFree(QStringView path, QStringView name,
                           const std::function<bool(const std::optional<RegValue>&)>& isFree,
                           const RegValue& value);
    // In one transaction: change(current value, or nothing) gives the new value, which is written,
    // or nothing, which deletes the value. Returns what change gave. change must not write to the
    // registry.
    static std::optional<RegValue>
    Update(QStringView path, QStringView name,
           const std::function<std::optional<RegValue>(const std::optional<RegValue>&)>& change);

    // Runs `writes` with all their registry writes in one transaction per store, committed at the
    // end, so other processes see all of them or none; an exception rolls them all back and passes
    // on. A Batch inside a Batch joins the outer one.
    static void Batch(const std::function<void()>& writes);

    // The database files of the lasting and of the volatile tree for the current places.
    static QString LastingStorePath();
    static QString VolatileStorePath();
};

// Test support: from now on both stores may grow by no page beyond the size they have when opened or
// now (a write that needs room fails as on a full disk); false ends the limit.
void SetRegistryFullForTest(bool full);

}  // namespace plat
