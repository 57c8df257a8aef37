/*
 * Writes one per-user registry value, and returns without writing when the key is absent or cannot
 * be opened.
 */
#include "output/NotepadPointSize.h"

#include "platform/Registry.h"

void SetNotepadPointSize(RegistryBackend& backend, int Points) {
    const QString key = QStringLiteral("\\Software\\Microsoft\\Notepad");
    Registry registry(backend);
    registry.setRoot(RegistryRoot::CurrentUser);
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    // Scaled to tenths: 8 points are stored as 80.
    registry.writeInteger(QStringLiteral("iPointSize"), Points * 10);
    registry.closeKey();
}
