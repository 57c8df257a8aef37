#pragma once
// The journal the window shows, held in memory between panel openings and actions: the table's rows and the pair
// list, with the version of the file they were read from. The file is read again only when that version changed
// on disk (another window or program wrote it); the window's own appends and removals change the rows and pairs
// in place. A journal loads in slices on the event loop, so the window answers input while one of any size is
// read; the rows and pairs appear as they arrive.

#include "journal/JournalFile.h"

#include <QObject>
#include <QTimer>
#include <chrono>

class JournalTableModel;

class HeldJournal : public QObject {
    Q_OBJECT
public:
    HeldJournal(JournalTableModel& model, QObject* parent = nullptr);
    ~HeldJournal() override;

    // Starts reading `fileName` in slices, the first one at once; the rows held before are dropped. Throws
    // JournalError when the journal cannot be opened (nothing is held then).
    void load(const QString& fileName);
    // Makes the rows those of `fileName` as it is now: when they are not, a load starts as load() starts it, and the
    // answer is true. A load of the same journal under way goes on.
    bool refresh(const QString& fileName);
    // Reads what is left of a load now, for an action that needs the whole journal. A failure ends the load as
    // `failed` does, and is thrown.
    void finishLoading();
    bool isLoading() const;
    // How long one slice of a load may hold the event loop; a slice reads at least one block.
    void setSliceTime(std::chrono::milliseconds time) { sliceTime_ = time; }
    // How much of the journal a load under way has read, from 0 to 99.
    int loadedPercent() const;

    // The window's own changes. True when the rows and pairs followed in place; false when the rows held were not
    // those of the file just before the change, and a refresh must read it.
    bool appended(const QString& fileName, const JournalChange& change, const JournalRecord& record);
    bool removed(const QString& fileName, const JournalChange& change, int row);
    // Whole records put back before row `row` (as restoreRecords answers it).
    bool restored(const QString& fileName, const JournalChange& change, int row, QByteArrayView records);
    // The journal is gone: no rows.
    void deleted(const QString& fileName);

    // The rows as a removal must know them; call finishLoading() first.
    ShownJournal shown() const;
    const QStringList& pairs() const { return pairs_.pairs(); }
    const QString& fileName() const { return fileName_; }

signals:
    // Rows arrived; the pairs from `firstNewPair` on are new.
    void progressed(int firstNewPair);
    void loaded();
    void failed(const QString& message);

private:
    void readSlice();
    void readBlock();
    void endLoad();
    void hold(const QString& fileName, const JournalVersion& version);
    // Whether the rows held are those of `fileName` in version `version`.
    bool holds(const QString& fileName, const JournalVersion& version) const;
    void rebuildPairs();

    JournalTableModel& model_;
    JournalPairs pairs_;
    QString fileName_;
    JournalVersion version_;
    bool known_ = false; // the rows are those of fileName_ in version_ (or are being loaded from it)
    std::unique_ptr<JournalReading> reading_;
    QTimer nextSlice_;
    std::chrono::milliseconds sliceTime_{10};
};
