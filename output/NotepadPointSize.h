#pragma once

class RegistryBackend;

// Sets the font size of the desktop's plain-text editor in the per-user store, in tenths of a point, when its
// key is there; the key is never created and failures are swallowed.
void SetNotepadPointSize(RegistryBackend& backend, int Points);
