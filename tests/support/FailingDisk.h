// SQLite's own hook for faults of the disk: a VFS, made the default while it lives, that passes
// everything to the real one but answers writes with "disk full" (SQLITE_FULL) while failing()
// is set. Stores opened while it lives use real files through it.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

// Puts a thin layer between SQLite and the real VFS. Open opens the real file in the space behind
// its own File record, then hands SQLite a method table whose entries step from the outer record
// to the inner one and call the real method there. The real VFS pointer, the table and the failing
// flag are static, so only one instance may live at a time. Connections opened through it must
// close before it is destroyed, because SQLite keeps using m_vfs for them.
class FailingDisk {
public:
    FailingDisk() {
        s_real = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps the real VFS's other entries, such as delete and access; only
        // the name, record size and open differ.
        m_vfs = *s_real;
        m_vfs.zName = "daybrew-failing-disk";
        // SQLite allocates this many bytes per open file. With an 8-byte File and a real record of
        // 120 bytes it sets aside 128, and real() points at byte 8.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
        m_vfs.xOpen = &Open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FailingDisk() {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(s_real, 1);
        // The flag is static and would otherwise carry over into the next instance.
        s_failing = false;
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    static void SetFailing(bool failing) { s_failing = failing; }

private:
    // Our file record, with the real VFS's file record right behind it.
    struct File {
        sqlite3_file base;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
        File* file = Of(f);
        std::memset(file, 0, sizeof(File));
        const int rc = s_real->xOpen(s_real, name, file->real(), flags, out);
        // A null table means there is nothing to close. The memset left base.pMethods null too, so
        // SQLite will not call xClose on this record.
        if (file->real()->pMethods == nullptr) return rc;
        s_methods = *file->real()->pMethods;
        s_methods.xClose = [](sqlite3_file* g) {
            return Of(g)->real()->pMethods->xClose(Of(g)->real());
        };
        s_methods.xRead = [](sqlite3_file* g, void* buf, int n, sqlite3_int64 at) {
            return Of(g)->real()->pMethods->xRead(Of(g)->real(), buf, n, at);
        };
        s_methods.xWrite = [](sqlite3_file* g, const void* buf, int n, sqlite3_int64 at) {
            // Checked on each write, so SetFailing also affects files that are already open.
            // Nothing of the buffer reaches the file.
            if (s_failing) return SQLITE_FULL;
            return Of(g)->real()->pMethods->xWrite(Of(g)->real(), buf, n, at);
        };
        s_methods.xTruncate = [](sqlite3_file* g, sqlite3_int64 size) {
            return Of(g)->real()->pMethods->xTruncate(Of(g)->real(), size);
        };
        s_methods.xSync = [](sqlite3_file* g, int flags) {
            return Of(g)->real()->pMethods->xSync(Of(g)->real(), flags);
        };
        s_methods.xFileSize = [](sqlite3_file* g, sqlite3_int64* size) {
            return Of(g)->real()->pMethods->xFileSize(Of(g)->real(), size);
        };
        s_methods.xLock = [](sqlite3_file* g, int level) {
            return Of(g)->real()->pMethods->xLock(Of(g)->real(), level);
        };
        s_methods.xUnlock = [](sqlite3_file* g, int level) {
            return Of(g)->real()->pMethods->xUnlock(Of(g)->real(), level);
        };
        s_methods.xCheckReservedLock = [](sqlite3_file* g, int* out) {
            return Of(g)->real()->pMethods->xCheckReservedLock(Of(g)->real(), out);
        };
        s_methods.xFileControl = [](sqlite3_file* g, int op, void* arg) {
            return Of(g)->real()->pMethods->xFileControl(Of(g)->real(), op, arg);
        };
        s_methods.xSectorSize = [](sqlite3_file* g) {
            return Of(g)->real()->pMethods->xSectorSize(Of(g)->real());
        };
        s_methods.xDeviceCharacteristics = [](sqlite3_file* g) {
            return Of(g)->real()->pMethods->xDeviceCharacteristics(Of(g)->real());
        };
        s_methods.xShmMap = [](sqlite3_file* g, int page, int size, int extend, void volatile** p) {
            return Of(g)->real()->pMethods->xShmMap(Of(g)->real(), page, size, extend, p);
        };
        s_methods.xShmLock = [](sqlite3_file* g, int offset, int n, int flags) {
            return Of(g)->real()->pMethods->xShmLock(Of(g)->real(), offset, n, flags);
        };
        s_methods.xShmBarrier = [](sqlite3_file* g) {
            Of(g)->real()->pMethods->xShmBarrier(Of(g)->real());
        };
        s_methods.xShmUnmap = [](sqlite3_file* g, int del) {
            return Of(g)->real()->pMethods->xShmUnmap(Of(g)->real(), del);
        };
        // Memory mapping would let reads and writes bypass the methods above.
        s_methods.iVersion = 2;
        // These two belong to version 3 of the table; version 2 still includes the shared-memory
        // methods that WAL uses.
        s_methods.xFetch = nullptr;
        s_methods.xUnfetch = nullptr;
        file->base.pMethods = &s_methods;
        return rc;
    }

    sqlite3_vfs m_vfs{};
    // Static because the callbacks are plain function pointers and cannot capture an instance.
    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_io_methods s_methods{};
    static inline std::atomic<bool> s_failing{false};
};
