#pragma once
// A registry in the manner of Windows: roots holding keys holding typed values. Each root is kept by a
// RegistryBackend; FileRegistryBackend keeps it as a REGEDIT4 text file in Windows-1251.

#include "engine/DateValue.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class FileSteps;
namespace regfile {
class KeyReader;
}

enum class RegistryRoot { LocalMachine, CurrentUser };

class RegistryBackend {
public:
    virtual ~RegistryBackend() = default;
    // The stored bytes of a root; nothing when the root has never been written.
    virtual std::optional<QByteArray> load(RegistryRoot root) = 0;
    // Replaces the root atomically; false when it cannot be written.
    virtual bool save(RegistryRoot root, const QByteArray& content) = 0;
    // One read-modify-write: `change` gets the stored bytes (nothing for a root never written) and answers the
    // new content, or nothing to leave the root alone. A backend shared between processes runs it under a lock
    // that keeps every other update out from the read to the replacement. False when nothing was stored.
    using Change = std::function<std::optional<QByteArray>(const std::optional<QByteArray>&)>;
    virtual bool update(RegistryRoot root, const Change& change);
    // Why the last save or update stored nothing, for the user, naming the file; empty when that is not known.
    virtual QString failure() const { return {}; }

    // The reader of the root's keys. The last one of each root is kept and used again while the stored bytes are
    // the same (while the stamp is, when the backend gives one), so that several readers of one start read a big
    // store once and each of its keys once.
    std::shared_ptr<const regfile::KeyReader> reader(RegistryRoot root);

    // A root whose bytes are not a store (regfile::isForeign) is never written over: an update first gives them
    // another name beside them, and fails when they cannot be moved. `file` is the root's name for the user,
    // `keptAs` where its bytes are now, empty when they could not be moved.
    struct SetAside {
        QString file;
        QString keptAs;
    };
    // Moves foreign bytes out of the way now, as an update would; nothing when the root holds a store or nothing.
    std::optional<SetAside> setAsideForeign(RegistryRoot root);

protected:
    struct Kept {
        std::shared_ptr<const regfile::KeyReader> reader;
        std::optional<QByteArray> stamp;
    };
    // The reader of the root as it is stored now and its stamp: `last` again while the stamp is the same. The default
    // has no stamp: it loads the bytes and gives `last` again when they are its bytes.
    virtual Kept current(RegistryRoot root, const Kept& last);
    // Gives the root's stored bytes a new name; that name, or nothing when they cannot be moved (the default: a
    // backend that cannot keep them never writes over them).
    virtual std::optional<QString> keepAside(RegistryRoot root);
    virtual QString nameOf(RegistryRoot root) const;

private:
    Kept readers_[2];
    std::optional<SetAside> setAside_; // what the last update moved out of the way
};

// Folder: $PLODVEX_REGISTRY, else $XDG_CONFIG_HOME/Temarko, else ~/.config/Temarko.
class FileRegistryBackend : public RegistryBackend {
public:
    explicit FileRegistryBackend(QString folder = defaultFolder());
    // `steps` are the system calls of a save; tests hand in failing ones.
    FileRegistryBackend(QString folder, FileSteps& steps);
    static QString defaultFolder();
    QString fileOf(RegistryRoot root) const;
    std::optional<QByteArray> load(RegistryRoot root) override;
    // Writes, syncs and renames a temporary file over the root's file, checking every step; on any failure the
    // old file stays as it was and the answer is false.
    bool save(RegistryRoot root, const QByteArray& content) override;
    // Under an exclusive advisory lock (flock) on "<file>.lock" beside the root's file (the file itself is renamed
    // over at every save, so it cannot carry the lock), held from the read to the rename; false when the lock is
    // not had within `lockWait`.
    bool update(RegistryRoot root, const Change& change) override;
    QString failure() const override { return failure_; }
    static inline std::chrono::milliseconds lockWait = std::chrono::seconds(10);
    // Deletes what saves of killed processes left beside the store files; the store files stay untouched.
    void removeStaleTemporaryFiles();

protected:
    // Renamed to "<file>.unreadable-<yyyy-MM-dd>" beside it (with "-2", "-3"... when that name is taken).
    std::optional<QString> keepAside(RegistryRoot root) override;
    QString nameOf(RegistryRoot root) const override { return fileOf(root); }
    // Opens the file and takes the stamp of what was opened (see stampOf() in Registry.cpp); a new reader reads the
    // file in pieces, when a key is asked for, from that descriptor: it keeps the version of the file it started with
    // and none of its bytes.
    Kept current(RegistryRoot root, const Kept& last) override;

private:
    bool failWith(RegistryRoot root, const QString& reason);

    QString folder_;
    FileSteps& steps_;
    QString failure_;
};

// One object per operation: set the root, open a key, read or write values, close. Key paths with a leading
// backslash start at the root. The object reads its root once and looks its keys up in that. Each write is one
// update of the root (re-read under the backend's lock, so that values others stored meanwhile stay); between
// gatherWrites() and storeGathered() the writes and key creations are kept instead and stored together, in one
// update: a reader then sees all of them or none. Failures: reading a boolean, integer or date fails (nothing) when the
// value is missing or of another type; a missing string reads as empty text, a string of another type fails; opening
// without creating fails for a missing key; every write fails when no key is open or the root cannot be saved.
class Registry {
public:
    explicit Registry(RegistryBackend& backend);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    void setRoot(RegistryRoot root);
    // The root's file holds something that is not a store; it reads as holding no keys.
    bool rootIsForeign();
    bool keyExists(const QString& key);
    bool openKey(const QString& key, bool canCreate);
    void closeKey();

    std::optional<bool> readBool(const QString& name);
    std::optional<qint32> readInteger(const QString& name);
    std::optional<QString> readString(const QString& name);
    std::optional<DateValue> readDate(const QString& name); // REG_BINARY of exactly 8 bytes

    bool writeBool(const QString& name, bool value);
    bool writeInteger(const QString& name, qint32 value);
    bool writeString(const QString& name, const QString& value);
    bool writeDate(const QString& name, DateValue value);

    void gatherWrites();
    // Stores what was gathered in one update; false when it could not be stored (nothing of it is then).
    bool storeGathered();
    // Why the last write or store failed, from the backend; empty when that is not known.
    QString failure() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
