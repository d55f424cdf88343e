#pragma once

// The sink through which a long operation (opening, saving, committing or
// migrating a project, loading definitions) reports problems to the user
// without knowing how they are shown: in a message box, collected into a list
// for later display, and so on. Sinks derive from this class.
//
// Thread: whoever runs the operation; each sink states its own. A sink is
// borrowed by the operation it is handed to and must outlive it.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class ZEPHON_CORE_EXPORT MessageHandler
{
public:
    MessageHandler() = default;
    MessageHandler(const MessageHandler &) = default;
    MessageHandler &operator=(const MessageHandler &) = default;
    virtual ~MessageHandler();

    // One message for the user; `text` is already translated.
    virtual void message(const QString &text) = 0;

    // A message with an annotation in front of it (for instance where in a
    // file the problem lies). This base drops the annotation and passes the
    // text to message(text); sinks that keep annotations override it.
    virtual void message(const QVariant &annotation, const QString &text);
};
