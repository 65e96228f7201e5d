/*
 * Judges the files of a folder on worker threads, reading small files whole to find their encoding
 * and whether their bytes can hold the word. Begin lays out one slot a file and raises the
 * generation; workers then claim slots in order, while Take claims a slot itself or waits for the
 * worker that has it. A slot's state is 0 unjudged, 1 with a worker, 2 judged by a worker, 3
 * claimed by Take, 4 filled with an earlier result still to be checked. The list is read without a
 * lock, so it changes only after Finish has seen no worker busy.
 */
#include "FolderScanPool.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include "M_CharCodes.h"
#include "M_Files.h"

namespace {
// Files of a folder below which the workers are not woken: the walk judges so few itself.
constexpr size_t kFewFiles = 4;
} // namespace

TFolderScanPool::TFolderScanPool(int Workers, const QString& Word, bool Fold) {
    for (const TCharacterCodeType c : {ccShift_JIS, ccUTF8, ccUTF8_BOM, ccUTF16LE, ccUTF16LE_BOM, ccUTF16BE, ccUTF16BE_BOM}) {
        TExternalByteScan scan(c, Word, Fold);
        if (scan.Usable()) scans_.emplace_back(c, std::move(scan));
    }
    // At least one thread starts even for Workers 0. The threads come after scans_ is filled,
    // since they read it without a lock.
    for (int i = 0; i < std::max(1, Workers); ++i)
        threads_.emplace_back([this] { Work(); });
}

TFolderScanPool::~TFolderScanPool() {
    Finish();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

int TFolderScanPool::DefaultWorkers() {
    // The processors this process may run on (fewer than the machine's under an affinity mask).
    cpu_set_t set;
    CPU_ZERO(&set);
    const int n = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : int(std::thread::hardware_concurrency());
    // One processor is left to the calling thread: 8 give 3 workers, 2 give 1, and 1 gives 0.
    return std::clamp(n - 1, 0, 3);
}

void TFolderScanPool::Start(const QStringList& Files, TCharacterCodeType Code) {
    Begin(Files, Code, nullptr, SIZE_MAX);
}

void TFolderScanPool::Start(const QStringList& Files, const std::vector<TCharacterCodeType>& Codes, size_t AheadFrom) {
    Begin(Files, ccAuto, &Codes, AheadFrom);
}

void TFolderScanPool::Begin(const QStringList& Files, TCharacterCodeType Code,
                            const std::vector<TCharacterCodeType>* Codes, size_t AheadFrom) {
    Finish();
    // The results judged ahead by the list that ends wait for a list that names their files.
    for (size_t i = aheadFrom_; i < count_; ++i)
        if (slots_[i].State.load(std::memory_order_relaxed) == 2 && slots_[i].Result.Whole)
            ahead_.insert(names_[i], TAhead{CodeOf(i), slots_[i].Result, slots_[i].Stamp});
    code_ = Code;
    if (Codes) codes_ = *Codes;
    else codes_.clear();
    count_ = size_t(Files.size());
    aheadFrom_ = std::min(AheadFrom, count_);
    names_.resize(count_);
    for (size_t i = 0; i < count_; ++i)
        names_[i] = QFile::encodeName(Files[qsizetype(i)]);
    if (count_ > capacity_) {
        capacity_ = std::max(count_, capacity_ * 2);
        slots_.reset(new TSlot[capacity_]);
    }
    for (size_t i = 0; i < count_; ++i) {
        int state = 0;
        if (!ahead_.isEmpty()) {
            const auto found = ahead_.constFind(names_[i]);
            // The code must agree too, because the result was worked out for that encoding.
            if (found != ahead_.cend() && found->Code == CodeOf(i)) {
                slots_[i].Result = found->Result;
                slots_[i].Stamp = found->Stamp;
                state = 4;
                ahead_.erase(found);
            }
        }
        slots_[i].State.store(state, std::memory_order_relaxed);
    }
    next_.store(0, std::memory_order_relaxed);
    // Published to the workers by the lock they take before they look at the list.
    {
        // Clearing cancel_ outside the lock could let a worker waking late for the former
        // generation start before the new list is published.
        std::lock_guard<std::mutex> lock(mutex_);
        cancel_.store(false, std::memory_order_relaxed);
        ++generation_;
    }
    if (count_ >= kFewFiles) wake_.notify_all();
}

// For one calling thread only, as ownHead_ is unguarded. When a worker wins the slot, the failed
// exchange loads its new state, so the loop below waits just while that is 1. The result stays
// valid until the next list begins.
const TFolderScan& TFolderScanPool::Take(size_t I) {
    TSlot& slot = slots_[I];
    int state = slot.State.load(std::memory_order_acquire);
    if ((state == 0 || state == 4) && slot.State.compare_exchange_strong(state, 3, std::memory_order_acq_rel)) {
        Settle(I, state, ownHead_);
        return slot.Result;
    }
    while (state == 1) {
        slot.State.wait(1, std::memory_order_acquire);
        state = slot.State.load(std::memory_order_acquire);
    }
    return slot.Result;
}

void TFolderScanPool::Finish() {
    // A worker completes the file it is on before it looks at cancel_, so no slot is left in state
    // 1.
    cancel_.store(true, std::memory_order_relaxed);
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return busy_ == 0; });
}

void TFolderScanPool::Work() {
    QByteArray head;
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            // Noted before the cancel check, so a worker that skips a cancelled list sleeps again
            // instead of spinning.
            seen = generation_;
            if (cancel_.load(std::memory_order_relaxed)) continue;
            ++busy_;
        }
        while (!cancel_.load(std::memory_order_relaxed)) {
            const size_t i = next_.fetch_add(1, std::memory_order_relaxed);
            if (i >= count_) break;
            TSlot& slot = slots_[i];
            int state = slot.State.load(std::memory_order_acquire);
            // The counter keeps workers apart, but Take may have claimed this slot already. After
            // the exchange, state still holds the old value, which tells Settle whether there is a
            // result to check.
            if ((state != 0 && state != 4) || !slot.State.compare_exchange_strong(state, 1, std::memory_order_acq_rel))
                continue;
            Settle(i, state, head);
            slot.State.store(2, std::memory_order_release);
            slot.State.notify_all();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

TFolderScanPool::TStamp TFolderScanPool::StampOf(const struct stat& St) {
    // The change time also shows a file rewritten with its modification time set back, and the
    // inode one replaced under the same name.
    return TStamp{uint64_t(St.st_dev), uint64_t(St.st_ino), int64_t(St.st_size),
                  int64_t(St.st_mtim.tv_sec) * 1000000000 + St.st_mtim.tv_nsec,
                  int64_t(St.st_ctim.tv_sec) * 1000000000 + St.st_ctim.tv_nsec};
}

void TFolderScanPool::Settle(size_t I, int State, QByteArray& Head) {
    TSlot& slot = slots_[I];
    if (State == 4) {
        struct stat st {};
        if (::stat(names_[I].constData(), &st) == 0 && S_ISREG(st.st_mode) && StampOf(st) == slot.Stamp) return;
    }
    Judge(I, slot.Result, slot.Stamp, Head);
}

void TFolderScanPool::Judge(size_t I, TFolderScan& Out, TStamp& Stamp, QByteArray& Head) const {
    // Reset first, so each early return below leaves Whole at its default and the file counts as
    // not judged.
    Out = TFolderScan();
    const TCharacterCodeType code = CodeOf(I);
    // Without waiting on a pipe: anything but a regular file is left to the walk.
    const int fd = ::open(names_[I].constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct TClose {
        int fd;
        ~TClose() { ::close(fd); }
    } close{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > CHARCODE_SAMPLE_SIZE) return;
    const qsizetype want = qsizetype(st.st_size);
    Head.resize(want);
    if (ReadAllFd(fd, Head.data(), want) != want) return;
    // Taken from the status before the read, so a later change of size or times makes the stamps
    // differ and Settle judges the file again.
    Stamp = StampOf(st);
    Out.Size = int64_t(st.st_size);
    Out.WriteMs = int64_t(st.st_mtim.tv_sec) * 1000 + int64_t(st.st_mtim.tv_nsec) / 1000000;
    Out.Code = code != ccAuto ? code : want < 2 ? ccShift_JIS : GetCharCodeFromSample(Head);
    Out.Whole = true;
    if (want == 0) return;
    for (const auto& [c, proto] : scans_) {
        if (c != Out.Code) continue;
        // A copy for each file, since feeding changes the scan and the workers share the
        // prototype.
        TExternalByteScan scan = proto;
        const qsizetype at = ByteOrderMarkSize(c);
        // A UTF-8 file of just its 3-byte mark feeds nothing and ends as no hit with 0 line ends.
        if (at < want) scan.Feed(QByteArrayView(Head).sliced(at));
        Out.NoHit = !scan.Found();
        if (Out.NoHit) Out.LineEnds = scan.LineEnds();
        break;
    }
}
