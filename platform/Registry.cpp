/*
 * Keeps registry roots as text files and gives typed access to their keys. A Registry works
 * through its State: reads go to a reader taken from the backend, while writes become Change
 * records that are stored at once or gathered. Storing goes through RegistryBackend::update, which
 * loads the bytes, moves foreign ones aside, lets the change build the new content and saves it;
 * the file backend wraps that in a lock. After a store the object drops its reader, so the next
 * read asks the backend afresh. A key has to be open before values are read or written.
 */
#include "platform/Registry.h"

#include "platform/FileLock.h"
#include "platform/FileReplacement.h"
#include "platform/RegFile.h"
#include "platform/RegularFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <utility>
#include <vector>

struct FilesText {
    Q_DECLARE_TR_FUNCTIONS(Files)
};

namespace {

// The name serves twice: as the file's name in fileOf() and as the first part of key paths in
// fullPath(). Changing it would leave existing files unfound.
QString rootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                              : QStringLiteral("HKEY_CURRENT_USER");
}

// The key path below the root, or nothing for a path no registry takes (an empty part between backslashes, a
// line break or a zero that the file could not carry).
std::optional<QString> keyPath(const QString& key) {
    QString path = key;
    // One leading backslash and all trailing ones go: "\Software\App\\" becomes "Software\App",
    // and "\" becomes the empty path, which stands for the root itself. "\\A" keeps its second
    // backslash and is refused below.
    if (path.startsWith('\\'))
        path.remove(0, 1);
    while (path.endsWith('\\'))
        path.chop(1);
    if (path.startsWith('\\') || path.contains(QStringLiteral("\\\\")) || path.contains('\r') || path.contains('\n') ||
        path.contains(QChar(0)))
        return std::nullopt;
    return path;
}

bool storableName(const QString& name) {
    return !name.contains('\r') && !name.contains('\n') && !name.contains(QChar(0));
}

} // namespace

namespace {
// A descriptor shared by the copies of a reader's way of reading, closed with the last of them.
struct Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    ~Descriptor() { ::close(fd); }
    // Copying is deleted because two owners would close the same number twice, the second time
    // perhaps closing a file opened since.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};
// The file's device, inode, size and change times (a save renames a new file over it); none for a file changed in the
// last two seconds: file times move in ticks of the kernel's clock, so such a file could change again with the same
// stamp.
std::optional<QByteArray> stampOf(const struct stat& status) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // With a change at second 100, a look at second 101 gives no stamp and one at 102 does. A file
    // time ahead of the clock makes the difference negative and so gives none either.
    if (now.tv_sec - status.st_mtim.tv_sec < 2 || now.tv_sec - status.st_ctim.tv_sec < 2)
        return std::nullopt;
    // Fields of one width leave no padding between them, so equal stamps are equal bytes: seven
    // fields of 8 bytes, 56 in all.
    const qint64 fields[] = {qint64(status.st_dev),          qint64(status.st_ino),
                             qint64(status.st_size),         qint64(status.st_mtim.tv_sec),
                             qint64(status.st_mtim.tv_nsec), qint64(status.st_ctim.tv_sec),
                             qint64(status.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char*>(fields), sizeof fields);
}
} // namespace

FileRegistryBackend::FileRegistryBackend(QString folder) : FileRegistryBackend(std::move(folder), systemFileSteps()) {}

// Only a reference to the steps is kept, so they have to outlive the backend.
FileRegistryBackend::FileRegistryBackend(QString folder, FileSteps& steps)
    : folder_(std::move(folder)), steps_(steps) {}

QString FileRegistryBackend::defaultFolder() {
    // The first variable names the folder itself, the second only its parent. A variable set to
    // empty text counts as unset.
    const QString own = qEnvironmentVariable("PLODVEX_REGISTRY");
    if (!own.isEmpty())
        return own;
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!config.isEmpty())
        return config + QStringLiteral("/Temarko");
    return QDir::homePath() + QStringLiteral("/.config/Temarko");
}

QString FileRegistryBackend::fileOf(RegistryRoot root) const {
    return folder_ + '/' + rootName(root) + ".reg";
}

std::optional<QByteArray> FileRegistryBackend::load(RegistryRoot root) {
    RegularFile file(fileOf(root));
    if (!file.openRegular(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool FileRegistryBackend::failWith(RegistryRoot root, const QString& reason) {
    failure_ = QStringLiteral("«%1»: %2").arg(QDir::toNativeSeparators(fileOf(root)), reason);
    return false;
}

bool FileRegistryBackend::save(RegistryRoot root, const QByteArray& content) {
    failure_.clear();
    if (!QDir().mkpath(folder_))
        return failWith(root, FilesText::tr("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(folder_)));
    FileReplacement file(fileOf(root), steps_);
    if (!file.open() || !file.write(content.constData(), content.size()) || !file.commit())
        return failWith(root, file.errorString());
    return true;
}

bool FileRegistryBackend::update(RegistryRoot root, const Change& change) {
    failure_.clear();
    // The lock file lies in this folder, so the folder has to exist before the lock is taken.
    if (!QDir().mkpath(folder_))
        return failWith(root, FilesText::tr("не удалось создать папку «%1»").arg(QDir::toNativeSeparators(folder_)));
    const ChangeLock lock(fileOf(root), lockWait);
    if (!lock.held())
        return failWith(root, lock.failure());
    // `lock` is a local and outlives this call, so the load, the change, a possible keepAside()
    // and the save all run under it.
    return RegistryBackend::update(root, change);
}

std::optional<QString> FileRegistryBackend::keepAside(RegistryRoot root) {
    const QByteArray file = QFile::encodeName(fileOf(root));
    const QString base = fileOf(root) + QStringLiteral(".unreadable-") + QDate::currentDate().toString(Qt::ISODate);
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString name = attempt == 1 ? base : base + '-' + QString::number(attempt);
        const QByteArray to = QFile::encodeName(name);
        // The kernel refuses a taken name in the same step as the rename, so a file kept earlier
        // is not overwritten even if it appears at this very moment. EEXIST leads to the next
        // number; after 1000 taken names the answer is nothing.
        if (renameat2(AT_FDCWD, file.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        // A file system without the no-replace rename: under the store's lock, a check before the rename will do.
        if (errno != EINVAL && errno != ENOSYS)
            return std::nullopt;
        if (QFileInfo::exists(name))
            continue;
        return ::rename(file.constData(), to.constData()) == 0 ? std::optional(name) : std::nullopt;
    }
    return std::nullopt;
}

void FileRegistryBackend::removeStaleTemporaryFiles() {
    for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser})
        removeStaleReplacements(fileOf(root));
}

bool RegistryBackend::update(RegistryRoot root, const Change& change) {
    std::optional<QByteArray> content = load(root);
    if (content && regfile::isForeign(*content)) {
        // Foreign bytes need their new name before `change` runs, since save() would replace them.
        // After the move `change` is given nothing, as for a root never written.
        const auto keptAs = keepAside(root);
        setAside_ = SetAside{nameOf(root), keptAs.value_or(QString())};
        if (!keptAs)
            return false;
        content.reset();
    }
    const auto next = change(content);
    return next && save(root, *next);
}

std::optional<RegistryBackend::SetAside> RegistryBackend::setAsideForeign(RegistryRoot root) {
    // The change below answers nothing, so update() saves nothing and returns false whatever
    // happened; the result comes through setAside_ instead. It is cleared first so that an earlier
    // update's record is not reported, and taken out afterwards so that it is reported once.
    setAside_.reset();
    update(root, [](const std::optional<QByteArray>&) { return std::optional<QByteArray>(); });
    return std::exchange(setAside_, std::nullopt);
}

std::optional<QString> RegistryBackend::keepAside(RegistryRoot) {
    return std::nullopt;
}

QString RegistryBackend::nameOf(RegistryRoot root) const {
    return rootName(root) + ".reg";
}

std::shared_ptr<const regfile::KeyReader> RegistryBackend::reader(RegistryRoot root) {
    Kept& kept = readers_[root == RegistryRoot::LocalMachine ? 0 : 1];
    // Replacing the kept reader does not disturb objects that still hold the old one: their shared
    // pointers keep it alive.
    kept = current(root, kept);
    return kept.reader;
}

RegistryBackend::Kept RegistryBackend::current(RegistryRoot root, const Kept& last) {
    const QByteArray bytes = load(root).value_or(QByteArray());
    // With no stamp to go by, the whole content is compared. A root that cannot be loaded counts
    // as empty bytes.
    if (last.reader && last.reader->content() == bytes)
        return last;
    return {std::make_shared<const regfile::KeyReader>(bytes), std::nullopt};
}

RegistryBackend::Kept FileRegistryBackend::current(RegistryRoot root, const Kept& last) {
    struct stat status {};
    const int fd = openRegularFile(fileOf(root), O_RDONLY, nullptr, 0666, &status);
    // An empty reader without a stamp cannot pass the check below next time, so the next call
    // tries the file anew.
    if (fd < 0)
        return {std::make_shared<const regfile::KeyReader>(QByteArray()), std::nullopt};
    // The stamp of the file that is open, not of whatever the name leads to a moment later.
    std::optional<QByteArray> now = stampOf(status);
    // Both stamps must be there: two missing ones would compare equal, yet prove nothing. The new
    // descriptor is closed because the kept reader does not use it.
    if (last.reader && now && last.stamp == now) {
        ::close(fd);
        return last;
    }
    const auto descriptor = std::make_shared<const Descriptor>(fd);
    auto reader = std::make_shared<const regfile::KeyReader>(
        [descriptor](qint64 offset, char* into, qsizetype size) {
            for (;;) {
                // pread takes the offset with each call and leaves the descriptor's position
                // alone, so pieces can be read in any order. A read interrupted by a signal is
                // repeated; another error goes back as -1, the end of the file as 0.
                const ssize_t got = ::pread(descriptor->fd, into, std::size_t(size), off_t(offset));
                if (got >= 0 || errno != EINTR)
                    return qsizetype(got);
            }
        },
        qint64(status.st_size));
    return {std::move(reader), std::move(now)};
}

struct Registry::State {
    explicit State(RegistryBackend& b) : backend(b) {}

    // A value to set, or with no value a key to create. A string's data is made in the encoding of the file it goes
    // into (see regfile::Document::utf8).
    struct Change {
        QString path;
        std::optional<regfile::Value> value;
        std::optional<QString> text;
    };

    RegistryBackend& backend;
    // The default root of a Windows registry object.
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::optional<QString> openKey; // below the root
    std::shared_ptr<const regfile::KeyReader> reader;
    std::optional<const regfile::Section*> section; // the open key's, once looked up
    bool gathering = false;
    std::vector<Change> gathered;

    QString fullPath(const QString& path) const {
        return path.isEmpty() ? rootName(root) : rootName(root) + '\\' + path;
    }

    const regfile::KeyReader& keys() {
        if (!reader)
            reader = backend.reader(root);
        return *reader;
    }

    // The open key's section in the reader, looked up once for the values read from it.
    const regfile::Section* openSection() {
        // An empty optional means not looked up yet; a null pointer inside it means looked up and
        // not found, so a missing key is not searched for again at each value.
        if (!section)
            section = keys().find(fullPath(*openKey));
        return *section;
    }

    std::optional<regfile::Value> read(const QString& name) {
        if (!openKey)
            return std::nullopt;
        const regfile::Section* section = openSection();
        if (!section)
            return std::nullopt;
        const regfile::Value* value = section->find(name);
        return value ? std::optional(*value) : std::nullopt;
    }

    // The changes go onto the root as it is stored at this moment, so values that others stored since this object
    // read it stay.
    bool store(const std::vector<Change>& changes) {
        QStringList paths;
        // Paths that differ only in case name one key and are listed once: of "A\B" and "a\b" the
        // first spelling stays.
        for (const Change& change : changes)
            if (!paths.contains(change.path, Qt::CaseInsensitive))
                paths.append(change.path);
        const bool stored = backend.update(root, [&](const std::optional<QByteArray>& content) {
            return std::optional(
                regfile::editSections(content.value_or(QByteArray()), paths,
                                      [&](regfile::Document& document) { applyTo(document, changes); }));
        });
        // Done after a failed store too, so the next read starts from what is stored then. The
        // section was found in the old reader, so the two are dropped together.
        reader.reset();
        section.reset();
        return stored;
    }

    static void applyTo(regfile::Document& document, const std::vector<Change>& changes) {
        for (const Change& change : changes) {
            regfile::Section& section = document.section(change.path);
            if (!change.value)
                continue;
            // Text is encoded only here, because the encoding belongs to the document: "ab"
            // becomes the bytes 61 62 00, closing zero included. The changes are const, so a copy
            // is filled in.
            regfile::Value value = *change.value;
            if (change.text)
                value.data = document.encode(*change.text) + '\0';
            section.set(value);
        }
    }

    bool change(Change change) {
        if (!gathering)
            return store({std::move(change)});
        // While gathering, true only means that the change was queued; a failure to store it comes
        // out of storeGathered().
        gathered.push_back(std::move(change));
        return true;
    }

    bool write(const QString& name, quint32 type, const QByteArray& data, std::optional<QString> text = {}) {
        if (!openKey || !storableName(name))
            return false;
        return change({fullPath(*openKey), regfile::Value{name, type, data}, std::move(text)});
    }
};

Registry::Registry(RegistryBackend& backend) : state_(std::make_unique<State>(backend)) {}

Registry::~Registry() = default;

bool Registry::rootIsForeign() {
    return state_->keys().foreign();
}

void Registry::setRoot(RegistryRoot root) {
    state_->root = root;
    state_->openKey.reset();
    state_->reader.reset();
    // Gathered changes carry full paths under the old root, while store() updates the current one;
    // kept, they would land in the wrong root.
    state_->gathered.clear();
}

bool Registry::keyExists(const QString& key) {
    const auto path = keyPath(key);
    if (!path)
        return false;
    // The root itself exists even when nothing is stored. A key that is only gathered so far is
    // not found.
    return path->isEmpty() || state_->keys().contains(state_->fullPath(*path));
}

bool Registry::openKey(const QString& key, bool canCreate) {
    // Forgotten first, so that a failed open leaves no key open and later writes are refused.
    state_->openKey.reset();
    state_->section.reset();
    const auto path = keyPath(key);
    if (!path)
        return false;
    const QString full = state_->fullPath(*path);
    if (path->isEmpty() || state_->keys().contains(full)) {
        state_->openKey = *path;
        return true;
    }
    // While gathering, the creation is queued and the key counts as open at once, so values can be
    // written under it; reads find nothing there until the changes are stored.
    if (!canCreate || !state_->change({full, std::nullopt, std::nullopt}))
        return false;
    state_->openKey = *path;
    return true;
}

void Registry::closeKey() {
    // The section may stay behind: read() checks for an open key first, and openKey() clears the
    // section before it opens another.
    state_->openKey.reset();
}

void Registry::gatherWrites() {
    state_->gathering = true;
}

bool Registry::storeGathered() {
    state_->gathering = false;
    // The list is emptied before the store, so a failed store does not leave the changes for
    // another try. With nothing gathered the answer is true and the backend is not touched.
    const std::vector<State::Change> changes = std::exchange(state_->gathered, {});
    return changes.empty() || state_->store(changes);
}

QString Registry::failure() const {
    return state_->backend.failure();
}

std::optional<bool> Registry::readBool(const QString& name) {
    const auto number = readInteger(name);
    // Any number but 0 is true, so 2 and -1 count as well as the 1 that writeBool() stores.
    return number ? std::optional(*number != 0) : std::nullopt;
}

std::optional<qint32> Registry::readInteger(const QString& name) {
    const auto value = state_->read(name);
    if (!value || value->type != regfile::RegDword || value->data.size() != 4)
        return std::nullopt;
    // Lowest byte first on any machine: 02 01 00 00 reads as 258, FF FF FF FF as -1. The size
    // check above keeps the read inside the data.
    return qFromLittleEndian<qint32>(value->data.constData());
}

std::optional<QString> Registry::readString(const QString& name) {
    // read() answers nothing both for no open key and for a missing value; checking the key first
    // lets only the missing value become empty text.
    if (!state_->openKey)
        return std::nullopt;
    const auto value = state_->read(name);
    if (!value)
        return QString();
    if (value->type != regfile::RegSz && value->type != regfile::RegExpandSz)
        return std::nullopt;
    return state_->keys().decodeData(*value);
}

std::optional<DateValue> Registry::readDate(const QString& name) {
    const auto value = state_->read(name);
    if (!value || value->type != regfile::RegBinary || value->data.size() != 8)
        return std::nullopt;
    // The same byte order as for integers: 00 00 00 00 00 00 F0 3F reads as 1.0.
    return qFromLittleEndian<double>(value->data.constData());
}

bool Registry::writeBool(const QString& name, bool value) {
    return writeInteger(name, value ? 1 : 0);
}

bool Registry::writeInteger(const QString& name, qint32 value) {
    QByteArray data(4, '\0');
    qToLittleEndian(value, data.data());
    return state_->write(name, regfile::RegDword, data);
}

bool Registry::writeString(const QString& name, const QString& value) {
    // The data is left empty: applyTo() fills it from the text once the file's encoding is known.
    return state_->write(name, regfile::RegSz, {}, value);
}

bool Registry::writeDate(const QString& name, DateValue value) {
    QByteArray data(8, '\0');
    qToLittleEndian(value, data.data());
    return state_->write(name, regfile::RegBinary, data);
}
