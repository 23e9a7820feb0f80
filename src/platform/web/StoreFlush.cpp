// The settings store on the browser's persistent file system. The page keeps the data folder in
// IndexedDB, which sees a file only when the page copies its memory there; a file system
// write-through at every commit is what keeps "closing the tab loses nothing that was saved".
// SQLite syncs its journal at each commit (synchronous FULL), so a thin layer over its file
// system that starts the copy after every sync serves the store unchanged.
#include <emscripten.h>
#include <sqlite3.h>

namespace {

// clang-format off
EM_JS(void, daybrew_flush_store, (), {
    if (Module.daybrewFlushStore) Module.daybrewFlushStore();
});
// clang-format on

// The file handle of the layer: SQLite's own handle right behind it, in the same allocation
// (aligned for the 64-bit fields of SQLite's).
struct alignas(8) FlushFile {
    sqlite3_file base;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_vfs*& Underneath() {
    static sqlite3_vfs* real = nullptr;
    return real;
}

sqlite3_file* RealOf(sqlite3_file* f) {
    return reinterpret_cast<FlushFile*>(f)->Real();
}

int Close(sqlite3_file* f) {
    return RealOf(f)->pMethods->xClose(RealOf(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return RealOf(f)->pMethods->xRead(RealOf(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return RealOf(f)->pMethods->xWrite(RealOf(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    const int rc = RealOf(f)->pMethods->xSync(RealOf(f), flags);
    if (rc == SQLITE_OK) daybrew_flush_store();
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return RealOf(f)->pMethods->xLock(RealOf(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return RealOf(f)->pMethods->xUnlock(RealOf(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return RealOf(f)->pMethods->xSectorSize(RealOf(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
}

// Version 1 of the methods: without shared memory SQLite keeps a WAL's index in the heap, which
// it does in exclusive locking mode (the library is built with it as the default).
const sqlite3_io_methods kMethods = {1,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* layer = reinterpret_cast<FlushFile*>(file);
    layer->base.pMethods = nullptr;
    sqlite3_vfs* real = Underneath();
    const int rc = real->xOpen(real, name, layer->Real(), flags, outFlags);
    if (layer->Real()->pMethods) layer->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = Underneath()->xDelete(Underneath(), name, syncDir);
    // A journal deleted at a commit is part of the commit.
    if (rc == SQLITE_OK) daybrew_flush_store();
    return rc;
}

}  // namespace

// Installs the layer as the default file system before the program's main runs, so the store
// opens through it without knowing. (Exported, so that the linker keeps it: nothing calls it.)
extern "C" EMSCRIPTEN_KEEPALIVE __attribute__((constructor)) void daybrew_install_flush_layer() {
    sqlite3_initialize();
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    if (!real) return;
    Underneath() = real;
    static sqlite3_vfs layer = *real;
    layer.zName = "daybrew-flush";
    layer.szOsFile = static_cast<int>(sizeof(FlushFile)) + real->szOsFile;
    layer.xOpen = Open;
    layer.xDelete = Delete;
    sqlite3_vfs_register(&layer, 1);
}
