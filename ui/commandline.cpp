// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

const char* const keys = R"(
Keys, besides typing a digit and clicking the next cell:
  Arrow keys     move to the neighbouring cell, as a click on it does.
  Tab, Enter     move to the next cell, row by row, as a click on it does;
  Shift+Tab      to the previous one. At either end of the board Tab and
                 Shift+Tab go on to the buttons below it.
  Backspace      clear the cell being edited; so does Delete.
  Ctrl+V         load a whole puzzle from the clipboard: 81 cells on one line,
                 nine lines of nine (spaces, |, - and + are ignored), or a
                 puzzle file's text; "." or "0" is an open cell.
  Ctrl+C         copy the board as one line of 81 cells, "." for an open cell.
  Ctrl+H         point at the cell where elimination places its next digit, and
                 tell by which rule and in which row, column or block.
  Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Q
                 Nuovo, Apri, Salva and Esci, as in the File menu.
  F1             the About box.
A puzzle file dropped on the window opens as "Apri" opens it.
)";

struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;

    Parser()
        : help({ QStringLiteral("h"), QStringLiteral("help") },
            QStringLiteral("Displays help on commandline options."))
        , version({ QStringLiteral("v"), QStringLiteral("version") },
              QStringLiteral("Displays version information."))
    {
        // Not the parser's own help option, which also offers a list of the toolkit's options
        // that only an application object with a display can give.
        parser.addOptions({ help, version });
        // Toolkit options are single words behind one dash (-style, -reverse); read as
        // clusters of letters, -reverse would ask for the version and -platformtheme for help.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Solves Sudoku puzzles by elimination alone, never by guessing. Type\n"
                           "the givens of a 9 x 9 puzzle into the window, or open a puzzle file;\n"
                           "the window shows the candidates left in every open cell and, as a\n"
                           "face, whether elimination can solve the board.\n\n"
                           "The toolkit's standard options work as well, such as -style NAME,\n"
                           "-platform NAME or -reverse."));
        parser.addPositionalArgument(QStringLiteral("file"),
            QStringLiteral("A puzzle file to open at start, as \"Apri\" opens it."),
            QStringLiteral("[file]"));
    }

    void parse(const QStringList& arguments)
    {
        // An unknown option is not refused: it may be a toolkit option, read later.
        parser.parse(arguments);
    }
};

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

}

std::optional<QByteArray> answerWithoutWindow(int& argc, char** argv)
{
    Parser command;
    command.parse(argumentsOf(argc, argv));
    if (command.parser.isSet(command.help)) {
        // The core application object needs no display; the help takes the program's name in
        // its usage line from it.
        const QCoreApplication application(argc, argv);
        return command.parser.helpText().toUtf8() + keys;
    }
    if (command.parser.isSet(command.version))
        return QByteArray("velmoro2 " VELMORO2_VERSION "\n");
    return std::nullopt;
}

QString namedPuzzleFile(const QStringList& arguments)
{
    Parser command;
    command.parse(arguments);
    const QStringList files = command.parser.positionalArguments();
    return files.isEmpty() ? QString() : files.constFirst();
}
