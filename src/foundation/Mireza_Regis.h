// The instance's one registry object (AppRegistry) on the user's registry, with its current key,
// and the typed reads that never fail on a missing value: they give the caller's default. Key
// paths use "\"; a path that begins with "\" is taken from the root, any other from the current key.
// Invariant: without a registry object every read gives its default and every write does nothing.
#pragma once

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

// Creates the registry object and sets the key paths.
void RegisOpen();
// Frees the registry object.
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
// The window handle stored as unsigned decimal text; 0 when missing, empty or not a number.
uint64_t RegReadHandle(const QString& Name);
// Writes the handle as unsigned decimal text.
void RegWriteHandle(const QString& Name, uint64_t Handle);
