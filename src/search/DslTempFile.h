// The result-list entries of a backward replace-all, kept in "TempForDSL.wrk" in the document's work
// folder while the run goes from the end of the text to its start, and read back from the file's end,
// which gives them in text order. Every text is followed by its length in characters, so that an
// entry can be read from its end. Invariant: an entry handed back was read whole, with every length
// inside the file and in text order after the one handed back before it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/FileWriter.h"

// One replaced hit as the result list shows it: the hit in the text before the run, and the
// replacement by its distance from the end of the text (which the replacements made earlier in the
// text leave as it is).
struct TDslTempEntry {
    int64_t Line = 0;       // logical line of the hit, from 0
    int32_t Column = 0;     // column of the hit in its line, from 0
    int64_t CharIndex = 0;  // document offset of the hit
    QString Searched;       // the matched text
    int32_t SearchedEnds = 0;  // line ends in it
    QString Before, After;  // the hit's line before and after the hit
    QString Replaced;       // the replacement (entries of a file that keeps replacements)
    int32_t ReplacedEnds = 0;  // line ends in it
    int64_t Distance = 0;   // the document's last offset minus the replacement's offset, after the run
};

class TDslTempFile {
  public:
    // Creates the file Path emptied and readable by its owner only; WithReplacement: the entries keep
    // the replacement too. Raises EFileError when the file cannot be made.
    TDslTempFile(const QString& Path, bool WithReplacement);
    // Closes and deletes the file.
    ~TDslTempFile();
    TDslTempFile(const TDslTempFile&) = delete;
    TDslTempFile& operator=(const TDslTempFile&) = delete;

    // Appends an entry; false once a write failed (the entries written before it stay readable).
    bool Add(const TDslTempEntry& AEntry);
    // True when an entry could not be written.
    bool WriteFailed() const { return failed_; }
    // Entries added so far.
    int64_t Count() const { return count_; }
    // Hands the entries to Take from the last added to the first, until Take returns false; false when
    // an entry could not be read whole or breaks the text order (the file is damaged).
    bool ReadBack(const std::function<bool(const TDslTempEntry&)>& Take);
    const QString& Path() const { return path_; }

    // Test support: called with the file's path just before it is read back.
    static std::function<void(const QString&)>& BeforeReadBack();

  private:
    void Flush();

    QString path_;
    bool withReplacement_;
    plat::FileWriter file_;
    QByteArray pending_;
    int64_t written_ = 0;  // bytes of whole entries on disk
    int64_t count_ = 0;
    bool failed_ = false;
};
