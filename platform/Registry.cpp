#include "platform/Registry.h"

#include "platform/Cp1251.h"
#include "platform/FileReplacement.h"
#include "platform/RegFile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {

QString rootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                              : QStringLiteral("HKEY_CURRENT_USER");
}

// The key path below the root, or nothing for a path no registry takes (an empty part between backslashes, a
// line break or a zero that the file could not carry).
std::optional<QString> keyPath(const QString& key) {
    QString path = key;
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

FileRegistryBackend::FileRegistryBackend(QString folder) : FileRegistryBackend(std::move(folder), systemFileSteps()) {}

FileRegistryBackend::FileRegistryBackend(QString folder, FileSteps& steps) : folder_(std::move(folder)), steps_(steps) {}

QString FileRegistryBackend::defaultFolder() {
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
    QFile file(fileOf(root));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool FileRegistryBackend::save(RegistryRoot root, const QByteArray& content) {
    if (!QDir().mkpath(folder_))
        return false;
    FileReplacement file(fileOf(root), steps_);
    return file.open() && file.write(content.constData(), content.size()) && file.commit();
}

void FileRegistryBackend::removeStaleTemporaryFiles() {
    for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser})
        removeStaleReplacements(fileOf(root));
}

struct Registry::State {
    explicit State(RegistryBackend& b) : backend(b) {}

    RegistryBackend& backend;
    // The default root of a Windows registry object.
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::optional<QString> openKey; // below the root

    QString fullPath(const QString& path) const {
        return path.isEmpty() ? rootName(root) : rootName(root) + '\\' + path;
    }

    // The file is read afresh for every step, so two registry objects never overwrite each other's values.
    regfile::Document load() const {
        const auto content = backend.load(root);
        return content ? regfile::parse(*content) : regfile::Document{};
    }

    bool save(const regfile::Document& document) { return backend.save(root, regfile::format(document)); }

    std::optional<regfile::Value> read(const QString& name) const {
        if (!openKey)
            return std::nullopt;
        regfile::Document document = load();
        regfile::Section* section = document.find(fullPath(*openKey));
        if (!section)
            return std::nullopt;
        const regfile::Value* value = section->find(name);
        return value ? std::optional(*value) : std::nullopt;
    }

    bool write(const QString& name, quint32 type, const QByteArray& data) {
        if (!openKey || !storableName(name))
            return false;
        regfile::Document document = load();
        const QString path = fullPath(*openKey);
        regfile::Section* section = document.find(path);
        if (!section) {
            document.sections.append(regfile::Section{path, {}});
            section = &document.sections.back();
        }
        if (regfile::Value* value = section->find(name)) {
            value->type = type;
            value->data = data;
        } else {
            section->values.append(regfile::Value{name, type, data});
        }
        return save(document);
    }
};

Registry::Registry(RegistryBackend& backend) : state_(std::make_unique<State>(backend)) {}

Registry::~Registry() = default;

void Registry::setRoot(RegistryRoot root) {
    state_->root = root;
    state_->openKey.reset();
}

bool Registry::keyExists(const QString& key) {
    const auto path = keyPath(key);
    if (!path)
        return false;
    return path->isEmpty() || state_->load().contains(state_->fullPath(*path));
}

bool Registry::openKey(const QString& key, bool canCreate) {
    state_->openKey.reset();
    const auto path = keyPath(key);
    if (!path)
        return false;
    regfile::Document document = state_->load();
    const QString full = state_->fullPath(*path);
    if (path->isEmpty() || document.contains(full)) {
        state_->openKey = *path;
        return true;
    }
    if (!canCreate)
        return false;
    document.sections.append(regfile::Section{full, {}});
    if (!state_->save(document))
        return false;
    state_->openKey = *path;
    return true;
}

void Registry::closeKey() {
    state_->openKey.reset();
}

std::optional<bool> Registry::readBool(const QString& name) {
    const auto number = readInteger(name);
    return number ? std::optional(*number != 0) : std::nullopt;
}

std::optional<qint32> Registry::readInteger(const QString& name) {
    const auto value = state_->read(name);
    if (!value || value->type != regfile::RegDword || value->data.size() != 4)
        return std::nullopt;
    return qFromLittleEndian<qint32>(value->data.constData());
}

std::optional<QString> Registry::readString(const QString& name) {
    if (!state_->openKey)
        return std::nullopt;
    const auto value = state_->read(name);
    if (!value)
        return QString();
    if (value->type != regfile::RegSz && value->type != regfile::RegExpandSz)
        return std::nullopt;
    // The text ends at its terminating zero; data without one is taken whole.
    const qsizetype end = value->data.indexOf('\0');
    return cp1251::decode(end < 0 ? value->data : value->data.left(end));
}

std::optional<DateValue> Registry::readDate(const QString& name) {
    const auto value = state_->read(name);
    if (!value || value->type != regfile::RegBinary || value->data.size() != 8)
        return std::nullopt;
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
    return state_->write(name, regfile::RegSz, cp1251::encode(value) + '\0');
}

bool Registry::writeDate(const QString& name, DateValue value) {
    QByteArray data(8, '\0');
    qToLittleEndian(value, data.data());
    return state_->write(name, regfile::RegBinary, data);
}
