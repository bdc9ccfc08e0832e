// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// print: writes the puzzles as one PDF booklet, with their solutions and ratings when asked.
// The booklet writer lives in the print module, loaded only here, so that no other command
// loads the GUI libraries it needs. The puzzles are worked on as every command works on them;
// each comes back as one line, fields set apart by tabs: the puzzle and its solution in the
// one-line form (the solution empty when there is none to show), why there is none, and the
// line to print under the puzzle.

#include "commands.h"
#include "output.h"
#include "puzzlebatch.h"

#include "print/printmodule.h"
#include "search/search.h"
#include "text/lineform.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSaveFile>

#include <array>
#include <optional>
#include <span>

namespace {

constexpr int failedStatus = 2;

QByteArray errorLine(const QString& what) { return "velmoro2-cli: " + what.toUtf8() + '\n'; }

// The one solution of a puzzle that elimination does not solve, from the search; nothing, and
// why in note, when it has none, several, or none found within the budget.
std::optional<Board> searchedSolution(const Board& puzzle, std::uint64_t budget, QByteArray& note)
{
    const int side = puzzle.side();
    std::array<int, Board::maxSide * Board::maxSide> digits {};
    for (int cell = 0; cell < side * side; ++cell)
        digits[size_t(cell)] = cellcode::digitOf(puzzle.cells[size_t(cell)], side);
    const std::span<int> cells(digits.data(), size_t(side * side));
    const search::SolutionCount count = search::countSolutions(puzzle.base, cells, 2, budget);
    // With one solution known to exist, a fill that keeps the givens can only find that one.
    search::SearchRandom random;
    if (!count.exact
        || (count.solutions == 1
            && search::fillRandomly(puzzle.base, cells, random, budget)
                != search::FillResult::Filled)) {
        note = "no solution found within the search's budget";
        return std::nullopt;
    }
    if (count.solutions != 1) {
        note = count.solutions == 0 ? "no solution" : "more than one solution";
        return std::nullopt;
    }
    Board solution = puzzle;
    for (int cell = 0; cell < side * side; ++cell)
        solution.cells[size_t(cell)] = digits[size_t(cell)];
    return solution;
}

// The rating as rate gives it, the field after the puzzle: "2 hidden".
QByteArray ratingOf(const Options& options, const QByteArray& label, const InputItem& puzzle)
{
    QByteArray line;
    QByteArray unused;
    ratePuzzle(options, label, puzzle, line, unused);
    const QByteArray rating = line.split('\t').value(1);
    return rating.isEmpty() ? QByteArray("no rating: no solution") : "Rating: " + rating;
}

Outcome preparePuzzle(const Options& options, const QByteArray& label, const InputItem& puzzle,
    QByteArray& out, QByteArray& err)
{
    Outcome outcome = Outcome::Solvable;
    QByteArray solution;
    QByteArray note;
    if (options.solutions) {
        Board board = puzzle.board;
        const Judgement judgement = judge(options, true, puzzle.board, board);
        outcome = judgement.outcome;
        if (outcome == Outcome::Solvable || outcome == Outcome::Complete) {
            writeLineForm(board, solution);
        } else if (outcome == Outcome::NoSolution) {
            note = "no solution";
            err += placeOf(label, puzzle.line) + ": " + judgement.verdict + '\n';
        } else if (const std::optional<Board> found
            = searchedSolution(puzzle.board, options.budget, note)) {
            writeLineForm(*found, solution);
            outcome = Outcome::Solvable;
        } else {
            err += placeOf(label, puzzle.line) + ": " + note + '\n';
        }
    }
    writeLineForm(puzzle.board, out);
    out += '\t' + solution + '\t' + note + '\t';
    if (options.rate)
        out += ratingOf(options, label, puzzle);
    out += '\n';
    return outcome;
}

// The entries of the lines that preparePuzzle wrote.
void readEntries(const QByteArray& lines, std::vector<print::Entry>& entries)
{
    for (const QByteArray& line : lines.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 4)
            continue;
        print::Entry entry;
        readLineForm(fields[0], entry.puzzle);
        if (!fields[1].isEmpty()) {
            entry.solution.emplace();
            readLineForm(fields[1], *entry.solution);
        }
        entry.solutionNote = QString::fromUtf8(fields[2]);
        entry.caption = QString::fromUtf8(fields[3]);
        entries.push_back(entry);
    }
}

// The module that holds the booklet writer: beside the program in the build tree, or where it
// is installed, found from the program's own folder so that a moved installation still finds it.
print::WriteBooklet loadBookletWriter(QString& error)
{
    const QString programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const QString& folder :
        { programFolder, programFolder + QStringLiteral("/" VELMORO2_PRINT_MODULE_DIR) }) {
        QLibrary module(folder + QLatin1Char('/') + QLatin1String(print::moduleName));
        if (!module.load()) {
            error = module.errorString();
            continue;
        }
        if (const auto write
            = reinterpret_cast<print::WriteBooklet>(module.resolve(print::writeBookletName)))
            return write;
        error = module.errorString();
    }
    return nullptr;
}

// Where the booklet goes. A regular file is written through QSaveFile, which writes a file
// beside it and renames that over the target only once every byte is there, so that a failed
// write leaves nothing behind; standard output, a device or a named pipe is written directly,
// since renaming a file over it would replace it (as root, even /dev/full).
class Output
{
public:
    explicit Output(const QString& path)
        : name(path)
        , standard(path == QLatin1String("-"))
    {
        const QFileInfo info(path);
        if (!standard && info.exists() && !info.isFile() && !info.isDir())
            direct.emplace(path);
        else if (!standard)
            file.emplace(path);
    }

    // Opens the output; the error line when it cannot be opened.
    std::optional<QByteArray> open()
    {
        QFileDevice* device = direct ? static_cast<QFileDevice*>(&*direct)
            : file                   ? &*file
                                     : nullptr;
        if (!device || device->open(QIODevice::WriteOnly))
            return std::nullopt;
        return failure(device->errorString());
    }

    // Writes the bytes and closes the output; the error line when they did not all get there.
    // A failure on standard output is told by finalStatus, as for every command.
    std::optional<QByteArray> write(const QByteArray& bytes)
    {
        if (standard) {
            writeAll(Stream::Out, bytes);
            return std::nullopt;
        }
        if (direct) {
            if (direct->write(bytes) == bytes.size() && direct->flush())
                return std::nullopt;
            return failure(direct->errorString());
        }
        if (file->write(bytes) == bytes.size() && file->commit())
            return std::nullopt;
        return failure(file->errorString());
    }

private:
    QByteArray failure(const QString& why) const
    {
        return errorLine(QStringLiteral("cannot write %1: %2").arg(name, why));
    }

    const QString name;
    const bool standard;
    std::optional<QSaveFile> file;
    std::optional<QFile> direct;
};

}

int printCommand(const Options& options)
{
    // The output is opened first, so that a place that cannot be written to fails before the
    // work.
    Output output(options.output);
    if (const std::optional<QByteArray> error = output.open()) {
        writeAll(Stream::Err, *error);
        return finalStatus(failedStatus);
    }
    std::vector<print::Entry> entries;
    const int status = runOnPuzzles(options, preparePuzzle,
        [&entries](const QByteArray& lines) { readEntries(lines, entries); });
    // A failed write has been told already; when every input was bad, a booklet of no puzzle
    // would help no one.
    if (outputFailed())
        return status;
    if (entries.empty())
        return failedStatus;

    QString error;
    const print::WriteBooklet write = loadBookletWriter(error);
    if (!write) {
        writeAll(
            Stream::Err, errorLine(QStringLiteral("cannot load the print module: %1").arg(error)));
        return finalStatus(failedStatus);
    }
    print::Layout layout;
    layout.perPage = options.perPage;
    layout.paper = options.paper;
    layout.title = options.title;
    layout.solutions = options.solutions;
    const QByteArray pdf = write(entries, layout);
    if (pdf.isEmpty()) {
        writeAll(Stream::Err, errorLine(QStringLiteral("the PDF writer failed")));
        return finalStatus(failedStatus);
    }
    if (const std::optional<QByteArray> failed = output.write(pdf)) {
        writeAll(Stream::Err, *failed);
        return finalStatus(failedStatus);
    }
    return finalStatus(status);
}
