#pragma once

// A message sink that is also the list of what it was told: every message
// is appended to the end of the list, a caller may put a text in front, and
// joined() gives the whole list as one text without separators (each message
// carries its own line feed when it wants one). Annotations are dropped.
//
// Thread: that of the operation it is handed to; not locked. The list lives
// and dies with the handler.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/app/MessageHandler.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class LX_ENGINE_EXPORT ConcatenatingMessageHandler : public MessageHandler
{
public:
    using MessageHandler::message;

    void message(const QString &text) override;

    // Puts `text` before the first message.
    void prepend(const QString &text) { m_texts.prepend(text); }
    const QStringList &texts() const { return m_texts; }
    bool isEmpty() const { return m_texts.isEmpty(); }
    // Every text in order, with nothing between them.
    QString joined() const { return m_texts.join(QString()); }

private:
    QStringList m_texts;
};
