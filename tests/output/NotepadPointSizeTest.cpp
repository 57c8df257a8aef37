/*
 * Runs SetNotepadPointSize against a settings store kept in a temporary folder, so the real one
 * stays untouched. createUserKey lays down the starting state, the call under test works on the
 * same store, and pointSize or a raw load shows what it left behind.
 */
#include "output/NotepadPointSize.h"
#include "platform/Registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString NotepadKey = QStringLiteral("\\Software\\Microsoft\\Notepad");

// Opens the key without asking for its creation, so that looking cannot add what the tests expect
// to be missing. The result is nullopt when the key cannot be opened.
std::optional<qint32> pointSize(RegistryBackend& backend) {
    Registry registry(backend);
    registry.setRoot(RegistryRoot::CurrentUser);
    if (!registry.openKey(NotepadKey, false))
        return std::nullopt;
    return registry.readInteger(QStringLiteral("iPointSize"));
}

// Makes `key` in the per-user store, with the integer value `name` when one is named.
void createUserKey(RegistryBackend& backend, const QString& key, const QString& name = {}, qint32 value = 0) {
    Registry registry(backend);
    registry.setRoot(RegistryRoot::CurrentUser);
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(registry.openKey(key, true));
    if (!name.isEmpty()) {
        ASSERT_TRUE(registry.writeInteger(name, value));
    }
}
} // namespace

TEST(SetNotepadPointSize, WritesTenthsOfAPointIntoTheExistingKey) {
    QTemporaryDir folder;
    FileRegistryBackend backend(folder.path());
    // Starts from 120, so the 80 below (8 points times 10) can only come from the call.
    createUserKey(backend, NotepadKey, QStringLiteral("iPointSize"), 120);
    SetNotepadPointSize(backend, 8);
    EXPECT_EQ(pointSize(backend), 80);
}

TEST(SetNotepadPointSize, NeverCreatesTheKey) {
    QTemporaryDir folder;
    FileRegistryBackend backend(folder.path());
    SetNotepadPointSize(backend, 8);
    EXPECT_FALSE(backend.load(RegistryRoot::CurrentUser).has_value());

    // Another key of the same root stays as it was, and Notepad's key is still missing.
    createUserKey(backend, QStringLiteral("\\Software\\Microsoft"), QStringLiteral("other"), 1);
    const auto before = backend.load(RegistryRoot::CurrentUser);
    SetNotepadPointSize(backend, 8);
    EXPECT_EQ(backend.load(RegistryRoot::CurrentUser), before);
    EXPECT_EQ(pointSize(backend), std::nullopt);
}

TEST(SetNotepadPointSize, AStoreThatCannotBeWrittenIsSwallowed) {
    QTemporaryDir folder;
    FileRegistryBackend writable(folder.path());
    createUserKey(writable, NotepadKey);
    // The same store behind a backend whose every save fails.
    class ReadOnlyBackend : public RegistryBackend {
    public:
        explicit ReadOnlyBackend(RegistryBackend& inner) : inner_(inner) {}
        // Loading still works, so the existing key is found and only the storing fails.
        std::optional<QByteArray> load(RegistryRoot root) override { return inner_.load(root); }
        bool save(RegistryRoot, const QByteArray&) override { return false; }

    private:
        RegistryBackend& inner_;
    } failing(writable);
    SetNotepadPointSize(failing, 8);
    // Read through the writable store; the key was made without a value, so nullopt means nothing
    // was written.
    EXPECT_EQ(pointSize(writable), std::nullopt);
}
