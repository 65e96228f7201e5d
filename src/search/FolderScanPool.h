// TFolderScanPool: judges the files of one folder of a walk ahead of it on a few worker threads. For a
// file that fits in the detection sample it opens, reads and judges the encoding once and looks at its
// bytes for a plain word (TExternalByteScan); the walk takes each file's result in its own order and
// searches a file in full only when its bytes hold the word. A file no worker has taken yet when the
// walk reaches it is judged on the walk's own thread, so a pool is never slower than its walk by more
// than one file's wait. Workers wake once a folder and take files one after another without sleeping.
// Invariant: a result reports what the file's bytes held when it was read; every field but Whole is
// meaningful only when Whole is true. Workers touch no state of the search and no Qt object but the
// byte arrays the pool copied for them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ExternalByteScan.h"
#include "M_Types.h"

struct TFolderScan {
    // The file was a regular file read whole (its size at most the detection sample): the rest holds.
    bool Whole = false;
    TCharacterCodeType Code = ccNone;
    int64_t Size = 0, WriteMs = 0;
    // The word's bytes were looked for (the encoding allows it) and are not in the file.
    bool NoHit = false;
    // The file's line ends, when NoHit.
    int64_t LineEnds = 0;
};

class TFolderScanPool {
  public:
    // Workers: threads besides the walk's own (at least 1). Word and Fold as TExternalByteScan takes them.
    TFolderScanPool(int Workers, const QString& Word, bool Fold);
    ~TFolderScanPool();
    TFolderScanPool(const TFolderScanPool&) = delete;
    TFolderScanPool& operator=(const TFolderScanPool&) = delete;

    // The workers a run starts by default: one fewer than the processors, at most three.
    static int DefaultWorkers();

    // Starts on the files of one folder (full names) in walk order, each read in Code (ccAuto: judged
    // from its bytes); the list before is finished first.
    void Start(const QStringList& Files, TCharacterCodeType Code);
    // The same with an encoding of its own for each file (Codes holds one for each of Files). The files
    // from AheadFrom on are judged ahead for lists still to come: a later Start takes over the result of
    // such a file for the same name and encoding, once a look at the file shows it unchanged since.
    void Start(const QStringList& Files, const std::vector<TCharacterCodeType>& Codes, size_t AheadFrom = SIZE_MAX);
    // The result for file I of the list, waiting for a worker that has it in hand.
    const TFolderScan& Take(size_t I);
    // Stops the workers on the list and returns when none touches it any more.
    void Finish();

  private:
    // What tells a file's bytes unchanged: the file itself, its size and its last write and change.
    struct TStamp {
        uint64_t Device = 0, Inode = 0;
        int64_t Size = 0, WriteNs = 0, ChangeNs = 0;
        bool operator==(const TStamp&) const = default;
    };
    struct TSlot {
        // 0 waiting, 1 a worker judges it, 2 done, 3 taken by the walk, 4 judged ahead and to be confirmed.
        std::atomic<int> State{0};
        TFolderScan Result;
        TStamp Stamp;
    };
    // A result judged ahead, kept for the list that names its file.
    struct TAhead {
        TCharacterCodeType Code;
        TFolderScan Result;
        TStamp Stamp;
    };
    // Start's work: Codes, when given, holds each file's encoding in place of Code.
    void Begin(const QStringList& Files, TCharacterCodeType Code, const std::vector<TCharacterCodeType>* Codes,
               size_t AheadFrom);
    void Work();
    // Judges file I (state 0) or confirms its result judged ahead (state 4), judging it anew when changed.
    void Settle(size_t I, int State, QByteArray& Head);
    void Judge(size_t I, TFolderScan& Out, TStamp& Stamp, QByteArray& Head) const;
    TCharacterCodeType CodeOf(size_t I) const { return I < codes_.size() ? codes_[I] : code_; }
    static TStamp StampOf(const struct stat& St);

    TCharacterCodeType code_ = ccAuto;
    // The encoding of each file when the list gives one per file (else empty: code_ for all).
    std::vector<TCharacterCodeType> codes_;
    // Prototypes of the byte scan per encoding (copied per file: their word bytes are shared, not rebuilt).
    std::vector<std::pair<TCharacterCodeType, TExternalByteScan>> scans_;
    std::vector<QByteArray> names_;
    // The list's files from this index on are judged ahead; their results wait in ahead_ when it ends.
    size_t aheadFrom_ = 0;
    QHash<QByteArray, TAhead> ahead_;
    std::unique_ptr<TSlot[]> slots_;
    size_t capacity_ = 0, count_ = 0;
    std::atomic<size_t> next_{0};
    std::atomic<bool> cancel_{false};
    QByteArray ownHead_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    uint64_t generation_ = 0;
    int busy_ = 0;
    bool quit_ = false;
    std::vector<std::thread> threads_;
};
