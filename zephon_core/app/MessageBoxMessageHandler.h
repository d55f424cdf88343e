#pragma once

// A MessageHandler that shows every message at once in a modal message box:
// the handler's title as window title, its text as the main text and the
// message as the informative text. The box's parent is the application's
// active window (none when no window is active), and the call returns when the
// user has closed the box, so the reporting operation waits inside a nested
// event loop.
//
// Thread: GUI only.
//
// Tests and scripted runs install a box hook (setBoxHook): the fully built box
// is then handed to the hook in place of being run, so the flow under a
// message is tested without a click and the box can be inspected.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/app/MessageHandler.h"

#include <QtCore/QString>

#include <functional>

class QMessageBox;

class ZEPHON_CORE_EXPORT MessageBoxMessageHandler : public MessageHandler
{
public:
    // Receives the box that message() built, in place of its exec(); the box
    // is destroyed when the hook returns.
    using BoxHook = std::function<void(QMessageBox &box)>;

    MessageBoxMessageHandler(const QString &title, const QString &text);
    ~MessageBoxMessageHandler() override;

    using MessageHandler::message;
    // Shows `informative` under the handler's text and waits for the user.
    void message(const QString &informative) override;

    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    // The main text of every box shown from now on.
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    // Installs `hook` for every handler of the process (an empty function
    // restores the real box) and returns the hook it replaces. GUI thread.
    static BoxHook setBoxHook(BoxHook hook);

private:
    QString m_title;
    QString m_text;
};
