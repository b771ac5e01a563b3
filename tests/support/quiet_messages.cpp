/*
 * Drops messages containing one fixed phrase and passes the others to the handler it replaced;
 * installing twice would make quietHandler call itself endlessly.
 */
#include "quiet_messages.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support raise()"))) return;
    defaultHandler(type, context, message);
}

}  // namespace

void installQuietMessageHandler() { defaultHandler = qInstallMessageHandler(quietHandler); }
