#pragma once

// Opens the links of custom fixture files: a link with the scheme
// "customfixture" names a fixture file on disk and is opened as the same
// link with the scheme "file". Registered once for the whole program with
// QDesktopServices::setUrlHandler.
//
// Thread: GUI. The process-wide object is made by customFixtureUrlHandler()
// and deleted by deleteCustomFixtureUrlHandler() (the application's teardown).

#include "applications/common/CommonGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>

inline constexpr char kCustomFixtureUrlScheme[] = "customfixture";

class QUELBY_COMMON_EXPORT CustomFixtureUrlHandler : public QObject
{
    Q_OBJECT

public:
    explicit CustomFixtureUrlHandler(QObject *parent = nullptr);
    ~CustomFixtureUrlHandler() override;

    // `url` with the scheme "file" and everything else kept.
    [[nodiscard]] static QUrl fileUrl(const QUrl &url);

public Q_SLOTS:
    // Opens fileUrl(url) with the desktop's handler for files.
    void openCustomFixtureFile(const QUrl &url);
};

// The process-wide handler, made on the first call.
QUELBY_COMMON_EXPORT CustomFixtureUrlHandler *customFixtureUrlHandler();
// Deletes the process-wide handler; the next customFixtureUrlHandler() makes a new one.
QUELBY_COMMON_EXPORT void deleteCustomFixtureUrlHandler();
