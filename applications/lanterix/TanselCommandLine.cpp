#include "applications/lanterix/TanselCommandLine.h"

#include <QtCore/QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TanselApp", text);
}

const QString kNoSplash = QStringLiteral("nosplash");
const QString kNoHighDpiScaling = QStringLiteral("nohighdpiscaling");
const QString kDeveloper = QStringLiteral("developer");
const QString kDisableOpenCl = QStringLiteral("disable_opencl");
const QString kThemeRcc = QStringLiteral("theme_rcc");
const QString kDumpToFile = QStringLiteral("pbtest_dump2file");
const QString kDumpLength = QStringLiteral("pbtest_dumpLen");
const QString kSingleStep = QStringLiteral("pbtest_single_step");
const QString kNoWaits = QStringLiteral("pbtest_no_waits");
const QString kMaximise = QStringLiteral("maximise");

} // namespace

TanselCommandLine::TanselCommandLine()
    : m_helpOption(m_parser.addHelpOption())
{
    m_parser.addPositionalArgument(QStringLiteral("project"), tr("Project file to open"));
    m_parser.addOptions({
        {kNoSplash, tr("Suppress the splash screen")},
        {kNoHighDpiScaling, tr("Suppress high DPI scaling")},
        {{QStringLiteral("d"), kDeveloper}, tr("Enable developer mode")},
        {kDisableOpenCl, tr("Disable OpenCL")},
        {kThemeRcc, tr("Path to theme resources"), QStringLiteral("path")},
        {kDumpToFile, tr("Playback test - dump output data to csv")},
        {kDumpLength, tr("Playback test - how many centisecs to dump"), QStringLiteral("cs")},
        {kSingleStep, tr("Playback test - single step playback engine")},
        {kNoWaits, tr("Playback test - run with no waits")},
        {kMaximise, tr("Open main window maximised")},
    });
}

bool TanselCommandLine::parse(const QStringList &arguments)
{
    return m_parser.parse(arguments);
}

bool TanselCommandLine::helpRequested() const
{
    return m_parser.isSet(m_helpOption);
}

TanselCommandLine::Options TanselCommandLine::options() const
{
    Options options;
    const QStringList positional = m_parser.positionalArguments();
    if (!positional.isEmpty())
        options.projectPath = positional.first();
    options.noSplash = m_parser.isSet(kNoSplash);
    options.developer = m_parser.isSet(kDeveloper);
    options.disableOpenCl = m_parser.isSet(kDisableOpenCl);
    options.themeResourcePath = m_parser.value(kThemeRcc);
    options.dumpToFile = m_parser.isSet(kDumpToFile);
    if (options.dumpToFile) {
        bool ok = false;
        const uint length = m_parser.value(kDumpLength).toUInt(&ok, 10);
        options.dumpLengthCs = ok ? length : 0;
    }
    options.singleStep = m_parser.isSet(kSingleStep);
    options.noWaits = m_parser.isSet(kNoWaits);
    options.maximise = m_parser.isSet(kMaximise);
    return options;
}

TanselCommandLine::Options TanselCommandLine::process(const QStringList &arguments)
{
    m_parser.process(arguments);
    return options();
}
