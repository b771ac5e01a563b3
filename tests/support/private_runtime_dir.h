#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <optional>

/// A runtime folder of the process's own where its environment has none (su, ssh, a chroot,
/// CI): while this lives, XDG_RUNTIME_DIR names a fresh private folder, which goes with it.
/// Where XDG_RUNTIME_DIR is set already, it changes nothing.
class PrivateRuntimeDir {
public:
    PrivateRuntimeDir();
    ~PrivateRuntimeDir();
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

private:
    std::optional<QTemporaryDir> dir_;
};
