#include "zephon_core/app/MessageBoxMessageHandler.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <utility>

namespace {

MessageBoxMessageHandler::BoxHook &boxHook()
{
    static MessageBoxMessageHandler::BoxHook hook;
    return hook;
}

} // namespace

MessageBoxMessageHandler::MessageBoxMessageHandler(const QString &title, const QString &text)
    : m_title(title), m_text(text)
{
}

MessageBoxMessageHandler::~MessageBoxMessageHandler() = default;

void MessageBoxMessageHandler::message(const QString &informative)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m_title);
    box.setText(m_text);
    box.setInformativeText(informative);
    // The box would add Ok itself when shown; adding it here lets a hook see
    // the box exactly as the user does.
    box.setStandardButtons(QMessageBox::Ok);

    // Copied, so that a hook that replaces itself stays alive while it runs.
    const BoxHook hook = boxHook();
    if (hook)
        hook(box);
    else
        box.exec();
}

MessageBoxMessageHandler::BoxHook MessageBoxMessageHandler::setBoxHook(BoxHook hook)
{
    return std::exchange(boxHook(), std::move(hook));
}
