#include "applications/common/appengine/CustomFixtureUrlHandler.h"

#include <QtGui/QDesktopServices>

#include <memory>

namespace {

std::unique_ptr<CustomFixtureUrlHandler> s_handler;

} // namespace

CustomFixtureUrlHandler::CustomFixtureUrlHandler(QObject *parent)
    : QObject(parent)
{
}

CustomFixtureUrlHandler::~CustomFixtureUrlHandler() = default;

QUrl CustomFixtureUrlHandler::fileUrl(const QUrl &url)
{
    QUrl file(url);
    file.setScheme(QStringLiteral("file"));
    return file;
}

void CustomFixtureUrlHandler::openCustomFixtureFile(const QUrl &url)
{
    QDesktopServices::openUrl(fileUrl(url));
}

CustomFixtureUrlHandler *customFixtureUrlHandler()
{
    if (!s_handler)
        s_handler = std::make_unique<CustomFixtureUrlHandler>();
    return s_handler.get();
}

void deleteCustomFixtureUrlHandler()
{
    s_handler.reset();
}
