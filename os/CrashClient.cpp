#include "os/CrashClient.h"

#include "os/CrashNoteHandler.h"
#include "os/DebugOutput.h"

#include <QtCore/QDir>

CrashClient::CrashClient(const QString &monitorFolder, const QString &monitorFile,
                         const QString &serviceName, const NoteSettings &noteSettings)
    : m_monitorFolder(monitorFolder), m_monitorFile(monitorFile), m_serviceName(serviceName)
{
    CrashNoteHandler::Settings settings;
    settings.folder = noteSettings.folder.isEmpty() ? defaultNoteFolder() : noteSettings.folder;
    settings.programName = noteSettings.programName;
    settings.versionText = noteSettings.versionText;
    m_handler = std::make_unique<CrashNoteHandler>(settings);
    if (m_handler->writesFiles())
        m_noteFolder = QDir::cleanPath(QDir(settings.folder).absolutePath());
    debugPrintf("Internal crash dump generation\n");
}

CrashClient::~CrashClient()
{
    m_handler.reset();
}

QString CrashClient::defaultNoteFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Quelby Duzirire/crashes");
}
