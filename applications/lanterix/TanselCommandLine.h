#pragma once

// The command line of the design program: one positional project path and
// ten options, parsed with QCommandLineParser's default mode (long names take
// two dashes; "d" is the one-letter form of "developer"). Help texts are
// translated in the "TanselApp" context.
//
// Thread: GUI (translations), while the application object is constructed.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QString>
#include <QtCore/QStringList>

class LANTERIX_EXPORT TanselCommandLine
{
public:
    struct Options
    {
        // The first positional argument; later ones are ignored.
        QString projectPath;
        bool noSplash = false;
        bool developer = false;
        bool disableOpenCl = false;
        // Empty unless "theme_rcc" was given (its use needs developer).
        QString themeResourcePath;
        bool dumpToFile = false;
        // Centiseconds; read only with dumpToFile, 0 when absent or not an
        // unsigned decimal number.
        quint32 dumpLengthCs = 0;
        bool singleStep = false;
        bool noWaits = false;
        bool maximise = false;
    };

    // Builds the parser: the help option, "project", then the options in
    // the order of the help listing.
    TanselCommandLine();

    // Parses `arguments` (the program first). False on an unknown option or
    // a missing value, with the parser's message in errorText(). The help
    // option is not acted on here (see helpRequested()).
    [[nodiscard]] bool parse(const QStringList &arguments);
    [[nodiscard]] QString errorText() const { return m_parser.errorText(); }
    [[nodiscard]] bool helpRequested() const;
    // The options of the last successful parse.
    [[nodiscard]] Options options() const;

    // As QCommandLineParser::process: prints the help and ends the program
    // with code 0 when asked for; prints the error and ends it with code 1
    // on a bad command line; otherwise returns the options.
    Options process(const QStringList &arguments);

private:
    QCommandLineParser m_parser;
    QCommandLineOption m_helpOption;
};
