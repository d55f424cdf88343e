#include "zephon_core/app/MessageHandler.h"

MessageHandler::~MessageHandler() = default;

void MessageHandler::message(const QVariant &annotation, const QString &text)
{
    Q_UNUSED(annotation);
    message(text);
}
