/*
 * Sets XDG_RUNTIME_DIR only where it is unset or empty; dir_ holding a value tells the destructor
 * that the variable must be unset again.
 */
#include "private_runtime_dir.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

PrivateRuntimeDir::PrivateRuntimeDir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    dir_.emplace(QDir::tempPath() + QStringLiteral("/kalvorin-runtime-XXXXXX"));  // mode 0700
    if (dir_->isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_->path()));
    else
        dir_.reset();
}

PrivateRuntimeDir::~PrivateRuntimeDir() {
    if (dir_) qunsetenv("XDG_RUNTIME_DIR");
}
