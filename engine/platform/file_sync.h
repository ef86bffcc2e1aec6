// Lasting storage for files the program wrote. In a browser the file system lives in memory
// and reaches the browser's storage (IndexedDB) only when handed over; on other platforms the
// files are already on disk and this does nothing.
#pragma once

namespace engine {

// Hands every file written so far to lasting storage, in the background; calls that arrive
// while a hand-over is under way are gathered into one more.
void PersistFiles();

}  // namespace engine
