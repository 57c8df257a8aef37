/*
 * Keeps the journal's rows, its pair list and the version of its file in step. load() empties them
 * and reads block after block, either in timed slices that a timer chains on the event loop or,
 * through finishLoading(), all at once. The window's own changes first complete a load, then
 * compare the version before the change with the one held; only on a match are they applied in
 * place. A failed read leaves the rows visible but marks them as unknown, so the next refresh
 * reads the file again.
 */
#include "journal/HeldJournal.h"

#include "journal/JournalTableModel.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace {
// Records read at a time within a slice: a few hundred kilobytes, read and added in about a millisecond.
constexpr qint64 sliceBlockRecords = 2048;
} // namespace

HeldJournal::HeldJournal(JournalTableModel& model, QObject* parent) : QObject(parent), model_(model) {
    // With a single shot at interval 0 the next slice waits only for the event loop to come round,
    // so pending input gets its turn between slices.
    nextSlice_.setSingleShot(true);
    nextSlice_.setInterval(0);
    connect(&nextSlice_, &QTimer::timeout, this, &HeldJournal::readSlice);
}

HeldJournal::~HeldJournal() = default;

void HeldJournal::load(const QString& fileName) {
    endLoad();
    // Cleared before the file is opened, because opening may throw: then nothing is held and no
    // old version can match.
    known_ = false;
    model_.clear();
    pairs_ = JournalPairs();
    reading_ = std::make_unique<JournalReading>(fileName);
    hold(fileName, reading_->version());
    model_.reserveRecords(reading_->recordCount());
    // Runs at once, so progressed, loaded or failed can be emitted before load() returns.
    readSlice();
}

void HeldJournal::readSlice() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + sliceTime_;
    const int firstNewPair = static_cast<int>(pairs_.pairs().size());
    std::optional<QString> failure;
    try {
        do
            readBlock();
        while (!reading_->atEnd() && Clock::now() < deadline);
    } catch (const JournalError& error) {
        failure = error.message();
    }
    // The rows of a slice arrive together: the views do work for each arrival.
    model_.showReadRecords();
    if (failure) {
        endLoad();
        known_ = false; // the rows read so far are shown, but they are not the journal
        emit progressed(firstNewPair);
        emit failed(*failure);
        return;
    }
    emit progressed(firstNewPair);
    if (reading_->atEnd()) {
        endLoad();
        emit loaded();
    } else {
        nextSlice_.start();
    }
}

void HeldJournal::readBlock() {
    const qsizetype added = model_.readRecords(*reading_, sliceBlockRecords);
    // The records just read are the last ones in the model, so the pair list grows by the same
    // records.
    pairs_.addJournal(QByteArrayView(model_.journalBytes()).last(added * JournalRecordSize));
}

void HeldJournal::finishLoading() {
    if (!reading_)
        return;
    nextSlice_.stop();
    const int firstNewPair = static_cast<int>(pairs_.pairs().size());
    // The error is kept until the rows are shown and the load is closed, then thrown; this path
    // does not emit failed.
    std::exception_ptr failure;
    try {
        while (!reading_->atEnd())
            readBlock();
    } catch (const JournalError&) {
        failure = std::current_exception();
    }
    model_.showReadRecords();
    endLoad();
    if (failure)
        known_ = false;
    emit progressed(firstNewPair);
    if (failure)
        std::rethrow_exception(failure);
    emit loaded();
}

bool HeldJournal::isLoading() const {
    return reading_ != nullptr;
}

int HeldJournal::loadedPercent() const {
    if (!reading_ || reading_->recordCount() == 0)
        return 0;
    // Rounded down and held at 99: with 5000 records, 2048 read give 40.
    return static_cast<int>(std::min<qint64>(99, reading_->recordsRead() * 100 / reading_->recordCount()));
}

void HeldJournal::endLoad() {
    nextSlice_.stop();
    reading_.reset();
}

bool HeldJournal::refresh(const QString& fileName) {
    if (reading_ && fileName == fileName_)
        return false;
    const std::optional<JournalVersion> now = journalVersion(fileName);
    // A version that can't be determined counts as a change and starts a load.
    if (!reading_ && now && holds(fileName, *now))
        return false;
    load(fileName);
    return true;
}

bool HeldJournal::appended(const QString& fileName, const JournalChange& change, const JournalRecord& record) {
    finishLoading();
    if (!holds(fileName, change.before))
        return false;
    const QByteArray bytes = encodeRecord(record);
    model_.appendJournalBytes(bytes);
    pairs_.add(bytes.constData());
    version_ = change.after;
    return true;
}

bool HeldJournal::removed(const QString& fileName, const JournalChange& change, int row) {
    finishLoading();
    if (!holds(fileName, change.before))
        return false;
    if (change.changed) {
        model_.removeRecord(row);
        // The removed record may have been the first of its pair, which then moves or leaves the list.
        rebuildPairs();
        version_ = change.after;
    }
    return true;
}

bool HeldJournal::restored(const QString& fileName, const JournalChange& change, int row, QByteArrayView records) {
    finishLoading();
    if (!holds(fileName, change.before))
        return false;
    if (change.changed) {
        model_.insertJournalBytes(row, records);
        // Pairs are listed by first appearance, so records put back in the middle can change the
        // order, while add() only appends.
        rebuildPairs();
        version_ = change.after;
    }
    return true;
}

ShownJournal HeldJournal::shown() const {
    // A version goes out only for a wholly read journal; without it, a removal has to compare the
    // records themselves.
    if (known_ && !reading_)
        return {version_, model_.journalBytes()};
    return {std::nullopt, model_.journalBytes()};
}

void HeldJournal::deleted(const QString& fileName) {
    endLoad();
    model_.clear();
    pairs_ = JournalPairs();
    // The empty version is what journalVersion() answers for a missing file, so a refresh that
    // still finds none reads nothing.
    hold(fileName, JournalVersion{});
}

void HeldJournal::hold(const QString& fileName, const JournalVersion& version) {
    fileName_ = fileName;
    version_ = version;
    known_ = true;
}

bool HeldJournal::holds(const QString& fileName, const JournalVersion& version) const {
    if (!known_ || fileName != fileName_)
        return false;
    if (version == version_)
        return true;
    // A missing journal, an empty one and one with a rest shorter than a record all have no rows.
    return model_.rowCount() == 0 && version_.size < JournalRecordSize && version.size < JournalRecordSize;
}

void HeldJournal::rebuildPairs() {
    pairs_ = JournalPairs();
    pairs_.addJournal(model_.journalBytes());
}
