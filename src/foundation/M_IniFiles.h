// The program's in-memory ini file: every settings and information file is UTF-16LE text that
// begins with the byte-order mark FF FE and ends its lines in CR LF. The whole file is read when
// the object is made and written only by UpdateFile. Invariant: sections and names compare without
// regard to letter case, keep their order and their case, and the first occurrence of a name wins.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class TM_MemIniFile {
public:
    // While the object lives, UpdateFile on its thread keeps the bytes instead of writing them, and
    // a TM_MemIniFile made on that thread reads the kept bytes of its file. Commit then writes each
    // kept file once, durably, in the order the files were first kept, so that a run of updates to
    // one file costs one synced write. A batch made inside another adds to the outer one.
    class WriteBatch {
    public:
        WriteBatch();
        // Writes what is still kept and reports nothing: Commit is the way to learn of a failure.
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;
        // Writes every kept file and ends the batch; raises EFileError for the first file that
        // could not be written, after trying the others.
        void Commit();

    private:
        friend class TM_MemIniFile;
        bool active_;
        std::vector<std::pair<QString, QByteArray>> kept_;
    };

    // Reads FileName whole (a missing file gives an empty ini); raises EFileError when it cannot be read.
    explicit TM_MemIniFile(const QString& FileName);

    const QString& FileName() const { return fileName_; }

    // The stored text of Ident, or Default when the section or the name is missing.
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    // Sets Ident to Value (the first occurrence when the name repeats), adding section and name as needed.
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    // Adds Ident=Value after the last name of Section (made when missing) without looking for Ident:
    // for a writer that knows the name is not there yet, as WriteString would then add it.
    void AppendString(const QString& Section, const QString& Ident, const QString& Value);
    // The stored decimal (or $/0x hexadecimal) integer; Default when missing or not a 32-bit number.
    int32_t ReadInteger(const QString& Section, const QString& Ident, int32_t Default) const;
    // Writes Value as decimal text.
    void WriteInteger(const QString& Section, const QString& Ident, int32_t Value);
    // A stored integer other than 0 is true; Default when missing or not a number.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    // Writes "1" or "0".
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    // The stored number with "." as the decimal point; Default when missing or not a number.
    double ReadFloat(const QString& Section, const QString& Ident, double Default) const;
    // Writes Value with "." and at most 15 significant digits.
    void WriteFloat(const QString& Section, const QString& Ident, double Value);

    // Writes "{" + Value + "}", so that blanks at either end survive.
    void WriteStringEx(const QString& Section, const QString& Ident, const QString& Value);
    // The stored text without its one pair of enclosing braces; Default when the name is missing.
    void ReadStringEx(const QString& Section, const QString& Ident, const QString& Default, QString& Value) const;
    // Writes Value as signed decimal text.
    void WriteInt64(const QString& Section, const QString& Ident, int64_t Value);
    // Default for a missing or empty value; raises EConvertError for a text that is no decimal Int64.
    int64_t ReadInt64(const QString& Section, const QString& Ident, int64_t Default) const;

    // Whether the section exists.
    bool SectionExists(const QString& Section) const;
    // Whether the name exists in the section.
    bool ValueExists(const QString& Section, const QString& Ident) const;
    // The names of the section, in file order.
    QStringList ReadSection(const QString& Section) const;
    // The section names, in file order.
    QStringList ReadSections() const;
    // The "Name=Value" lines of the section, in file order.
    QStringList ReadSectionValues(const QString& Section) const;
    // Removes the section with all its names.
    void EraseSection(const QString& Section);
    // Removes the first occurrence of the name from the section.
    void DeleteKey(const QString& Section, const QString& Ident);
    // Empties the whole ini in memory.
    void Clear();
    // The ini as lines: "[Section]", its "Name=Value" lines and one empty line per section.
    QStringList GetStrings() const;
    // Replaces the ini in memory by the parsed lines.
    void SetStrings(const QStringList& Lines);
    // Names another file; with Reload its content replaces the ini in memory.
    void Rename(const QString& NewFileName, bool Reload);
    // Writes the whole ini to the file (FF FE, UTF-16LE, CR LF) through a temporary file; raises
    // EFileError on failure. Without Durable the rename does not wait for the disk (settings that
    // a crash may only age, never break). A durable rewrite is skipped when the file is still the
    // one this process last wrote durably and already holds the same bytes. Inside a WriteBatch
    // the bytes are kept for the batch's Commit.
    void UpdateFile(bool Durable = true) const;

private:
    struct Entry {
        QString Name;
        QString Value;
        bool HasEquals;  // a line without "=" is kept as it stands but never found by name
    };
    // Positions of named items (sections, or the entries of a section) found by name without
    // regard to case: an open table of positions placed by a hash of the case-folded name, each
    // hit confirmed by the case-blind comparison. The first item of a name holds its place.
    class NameIndex {
    public:
        void clear();
        // Adds item At named Name unless an earlier item has the name.
        template <typename NameOf> void add(const QString& Name, size_t At, NameOf&& NameAt);
        // The position of the first item named Name, or SIZE_MAX.
        template <typename NameOf> size_t find(QStringView Name, NameOf&& NameAt) const;

    private:
        struct Slot {
            uint32_t Hash = 0;
            uint32_t At = 0; // the position + 1; 0: free
        };
        void grow();
        std::vector<Slot> slots_;
        size_t used_ = 0;
    };
    struct Section {
        QString Name;
        std::vector<Entry> Entries;
        NameIndex Index; // the entries with "="
        void add(Entry e);
        void reindex();
        const Entry* find(const QString& name) const;
    };
    const Section* findSection(const QString& name) const;
    Section& sectionForWrite(const QString& name);
    void clearSections();
    void reindexSections();
    void addLine(QStringView Line, Section*& Current);
    void setText(QStringView Text);
    void loadFile();

    QString fileName_;
    std::vector<Section> sections_;
    NameIndex sectionIndex_; // the sections by name
};

// The settings files' number text: "." as the decimal point, at most 15 significant digits.
QString FloatToText(double Value);
// Reads a number written with "." (and an optional exponent); false when Text is none.
bool TextToFloat(const QString& Text, double& Value);
