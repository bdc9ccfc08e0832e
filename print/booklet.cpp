// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet.h"

#include "board/symbols.h"

#include <QBuffer>
#include <QFont>
#include <QHashSeed>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>

#ifdef __GLIBC__
#include <langinfo.h>
#endif

namespace {

using print::Entry;
using print::Layout;

// Sizes in points, the unit of type; a painter's device turns them into its own dots.
constexpr qreal margin = 40;
constexpr qreal titleSize = 14;
constexpr qreal headerHeight = 30; // the title's line and the space under it
constexpr qreal footerSize = 9;
constexpr qreal footerHeight = 24;
constexpr qreal gap = 18; // between the puzzles of a page
constexpr qreal labelSize = 11;
constexpr qreal solutionLabelSize = 8;
constexpr qreal captionSize = 9;

const QString typeface = QStringLiteral("DejaVu Sans");

// How many columns and rows of puzzles a page holds.
struct Grid
{
    int columns = 1;
    int rows = 1;
    int count() const { return columns * rows; }
};

Grid puzzleGrid(int perPage)
{
    switch (perPage) {
    case 1:
        return { 1, 1 };
    case 2:
        return { 1, 2 };
    case 6:
        return { 2, 3 };
    default:
        return { 2, 2 };
    }
}

// Solutions are for checking, not solving: as many as stay easy to read at the largest size.
Grid solutionGrid(const std::vector<Entry>& entries)
{
    int largest = 0;
    for (const Entry& entry : entries)
        largest = std::max(largest, entry.puzzle.side());
    if (largest >= 25)
        return { 2, 2 };
    if (largest >= 16)
        return { 2, 3 };
    return { 3, 4 };
}

qreal dotsPerPoint(const QPainter& painter) { return painter.device()->logicalDpiY() / 72.0; }

QFont fontOf(qreal dots, bool bold)
{
    QFont font(typeface);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, qRound(dots)));
    font.setBold(bold);
    return font;
}

QString symbolText(int digit) { return QString(QLatin1Char(symbolOf(digit))); }

struct DeterministicHashes
{
    DeterministicHashes() { QHashSeed::setDeterministicGlobalSeed(); }
    ~DeterministicHashes() { QHashSeed::resetRandomGlobalSeed(); }
    DeterministicHashes(const DeterministicHashes&) = delete;
    DeterministicHashes& operator=(const DeterministicHashes&) = delete;
};

class Pages
{
public:
    Pages(QPdfWriter& pdf, QPainter& onPage, int count)
        : writer(pdf)
        , painter(onPage)
        , pageCount(count)
        , point(dotsPerPoint(onPage))
        , page(0, 0, pdf.width(), pdf.height())
    { }

    // The area for puzzles on a fresh page, under its title and over its number.
    QRectF begin(const QString& heading)
    {
        if (pageNumber > 0)
            writer.newPage();
        ++pageNumber;
        const QRectF inside
            = page.adjusted(margin * point, margin * point, -margin * point, -margin * point);
        QRectF body = inside.adjusted(0, 0, 0, -footerHeight * point);
        if (!heading.isEmpty()) {
            painter.setFont(fontOf(titleSize * point, true));
            painter.drawText(
                QRectF(inside.left(), inside.top(), inside.width(), headerHeight * point),
                Qt::AlignHCenter | Qt::AlignTop, heading);
            body.setTop(body.top() + headerHeight * point);
        }
        painter.setFont(fontOf(footerSize * point, false));
        painter.drawText(QRectF(inside.left(), inside.bottom() - footerSize * 2 * point,
                             inside.width(), footerSize * 2 * point),
            Qt::AlignHCenter | Qt::AlignBottom,
            QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pageCount));
        return body;
    }

    // The place of each of grid's cells in body, row by row.
    std::vector<QRectF> placesOn(const QRectF& body, Grid grid) const
    {
        const qreal width = (body.width() - (grid.columns - 1) * gap * point) / grid.columns;
        const qreal height = (body.height() - (grid.rows - 1) * gap * point) / grid.rows;
        std::vector<QRectF> places;
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                places.emplace_back(body.left() + column * (width + gap * point),
                    body.top() + row * (height + gap * point), width, height);
            }
        }
        return places;
    }

    // A board under its label, with a line under it when caption is not empty; the lines are
    // kept even when empty, so that every board of a page has one size.
    void drawEntry(const QRectF& slot, const QString& label, qreal labelPoints, const Board& board,
        const Board* givens, const QString& caption, bool withCaption)
    {
        const qreal labelHeight = labelPoints * 1.6 * point;
        const qreal captionHeight = withCaption ? captionSize * 1.8 * point : 0;
        const qreal side = std::min(slot.width(), slot.height() - labelHeight - captionHeight);
        if (side <= 0)
            return;
        const QRectF square(
            slot.left() + (slot.width() - side) / 2, slot.top() + labelHeight, side, side);
        painter.setFont(fontOf(labelPoints * point, true));
        painter.drawText(QRectF(square.left(), slot.top(), side, labelHeight),
            Qt::AlignLeft | Qt::AlignVCenter, label);
        print::drawBoard(painter, square, board, givens);
        if (!caption.isEmpty()) {
            painter.setFont(fontOf(captionSize * point, false));
            painter.drawText(QRectF(square.left(), square.bottom(), side, captionHeight),
                Qt::AlignLeft | Qt::AlignVCenter, caption);
        }
    }

    // A note where a board would be.
    void drawNote(const QRectF& slot, const QString& label, qreal labelPoints, const QString& note)
    {
        const qreal labelHeight = labelPoints * 1.6 * point;
        painter.setFont(fontOf(labelPoints * point, true));
        painter.drawText(QRectF(slot.left(), slot.top(), slot.width(), labelHeight),
            Qt::AlignLeft | Qt::AlignVCenter, label);
        painter.setFont(fontOf(captionSize * point, false));
        painter.drawText(
            QRectF(slot.left(), slot.top() + labelHeight, slot.width(), captionSize * 2 * point),
            Qt::AlignLeft | Qt::AlignVCenter, note);
    }

private:
    QPdfWriter& writer;
    QPainter& painter;
    const int pageCount;
    const qreal point;
    const QRectF page;
    int pageNumber = 0;
};

int pagesFor(size_t entries, int perPage)
{
    return int((entries + size_t(perPage) - 1) / size_t(perPage));
}

// The one line of the writer's document information that holds the clock's time.
const QByteArray creationKey = QByteArrayLiteral("\n/CreationDate (D:");

}

namespace print {

QByteArray booklet(
    const std::vector<Entry>& entries, const Layout& layout, std::optional<QDateTime> created)
{
    const Grid puzzles = puzzleGrid(layout.perPage);
    const Grid solutions = solutionGrid(entries);
    const int puzzlePages = std::max(1, pagesFor(entries.size(), puzzles.count()));
    const int solutionPages = layout.solutions ? pagesFor(entries.size(), solutions.count()) : 0;
    const bool captions = std::any_of(entries.begin(), entries.end(),
        [](const Entry& entry) { return !entry.caption.isEmpty(); });

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer embeds its fonts in the order of a hash, which a random seed shuffles from
        // one run to the next; each hash takes the seed when it is made, so a fixed one while
        // the writer works gives the same bytes without touching the hashes of the rest.
        const DeterministicHashes deterministic;
        QPdfWriter writer(&buffer);
        writer.setTitle(layout.title.isEmpty() ? QStringLiteral("Sudoku") : layout.title);
        writer.setCreator(QStringLiteral("Velmoro2"));
        writer.setPageLayout(QPageLayout(
            QPageSize((layout.paper == Paper::local ? localPaper() : layout.paper) == Paper::letter
                    ? QPageSize::Letter
                    : QPageSize::A4),
            QPageLayout::Portrait, {}));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        Pages pages(writer, painter, puzzlePages + solutionPages);

        for (int first = 0; first == 0 || size_t(first) < entries.size();
             first += puzzles.count()) {
            const std::vector<QRectF> places = pages.placesOn(pages.begin(layout.title), puzzles);
            for (int index = first;
                 index < first + puzzles.count() && size_t(index) < entries.size(); ++index) {
                const Entry& entry = entries[size_t(index)];
                pages.drawEntry(places[size_t(index - first)],
                    QStringLiteral("Puzzle %1").arg(index + 1), labelSize, entry.puzzle, nullptr,
                    entry.caption, captions);
            }
        }
        const QString heading = layout.title.isEmpty()
            ? QStringLiteral("Solutions")
            : QStringLiteral("%1: solutions").arg(layout.title);
        for (int first = 0;
             first < solutionPages * solutions.count() && size_t(first) < entries.size();
             first += solutions.count()) {
            const std::vector<QRectF> places = pages.placesOn(pages.begin(heading), solutions);
            for (int index = first;
                 index < first + solutions.count() && size_t(index) < entries.size(); ++index) {
                const Entry& entry = entries[size_t(index)];
                const QString label = QStringLiteral("Solution %1").arg(index + 1);
                const QRectF& slot = places[size_t(index - first)];
                if (entry.solution)
                    pages.drawEntry(slot, label, solutionLabelSize, *entry.solution, &entry.puzzle,
                        QString(), false);
                else
                    pages.drawNote(slot, label, solutionLabelSize, entry.solutionNote);
            }
        }
        if (!painter.end())
            return {};
    }
    QByteArray pdf = buffer.data();
    if (!setCreationDate(pdf, created))
        return {};
    return pdf;
}

void drawBoard(QPainter& painter, const QRectF& square, const Board& board, const Board* givens)
{
    const qreal point = dotsPerPoint(painter);
    const int side = board.side();
    const qreal cell = square.width() / side;
    // Lines grow with the cells, within what still prints and still looks like a line.
    const qreal thin = std::clamp(cell * 0.02, 0.3 * point, 0.8 * point);
    const qreal thick = std::clamp(cell * 0.07, 1.0 * point, 2.5 * point);

    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Thin lines first, so that the thick ones of the blocks cover where they cross.
    for (const bool blockLines : { false, true }) {
        painter.setPen(
            QPen(Qt::black, blockLines ? thick : thin, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        for (int line = 1; line < side; ++line) {
            if ((line % board.base == 0) != blockLines)
                continue;
            const qreal offset = line * cell;
            painter.drawLine(QLineF(
                square.left() + offset, square.top(), square.left() + offset, square.bottom()));
            painter.drawLine(QLineF(
                square.left(), square.top() + offset, square.right(), square.top() + offset));
        }
    }
    painter.drawRect(square);

    const QFont bold = fontOf(cell * 0.62, true);
    const QFont regular = fontOf(cell * 0.62, false);
    bool boldSet = false;
    painter.setFont(regular);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int digit = cellcode::digitOf(board.at(row, column), side);
            if (digit < 1 || digit > side)
                continue;
            const bool given = !givens || cellcode::digitOf(givens->at(row, column), side) == digit;
            if (given != boldSet) {
                painter.setFont(given ? bold : regular);
                boldSet = given;
            }
            painter.drawText(
                QRectF(square.left() + column * cell, square.top() + row * cell, cell, cell),
                Qt::AlignCenter, symbolText(digit));
        }
    }
    painter.restore();
}

void drawBoardPage(QPainter& painter, const QRectF& page, const Board& board, const QString& title)
{
    const qreal point = dotsPerPoint(painter);
    QRectF body = page.adjusted(margin * point, margin * point, -margin * point, -margin * point);
    if (!title.isEmpty()) {
        painter.save();
        painter.setFont(fontOf(titleSize * point, true));
        painter.drawText(QRectF(body.left(), body.top(), body.width(), headerHeight * point),
            Qt::AlignHCenter | Qt::AlignTop, title);
        painter.restore();
        body.setTop(body.top() + headerHeight * point);
    }
    const qreal side = std::min(body.width(), body.height());
    if (side <= 0)
        return;
    drawBoard(
        painter, QRectF(body.left() + (body.width() - side) / 2, body.top(), side, side), board);
}

Paper localPaper()
{
#ifdef __GLIBC__
    // The paper of LC_PAPER, which the other locale categories say nothing about; the program
    // reads no other category, so setting it from the environment changes nothing else.
    if (std::setlocale(LC_PAPER, "")) {
        const auto width = reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH));
        const auto height = reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT));
        if (width == 216 && height == 279)
            return Paper::letter;
    }
#endif
    return Paper::a4;
}

std::optional<QDateTime> sourceDateEpoch()
{
    bool valid = false;
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&valid);
    if (!valid || seconds < 0)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

bool setCreationDate(QByteArray& pdf, const std::optional<QDateTime>& created)
{
    // The writer puts its document information first, with the date as its last entry, and
    // ends with one cross-reference section of fixed-width offsets; the date's length varies
    // with the time zone, so every offset past it moves by the difference.
    const qsizetype start = pdf.indexOf(creationKey);
    const qsizetype infoEnd = pdf.indexOf("endobj", 0);
    if (start < 0 || infoEnd < 0 || start > infoEnd)
        return false;
    const qsizetype end = pdf.indexOf(')', start + creationKey.size());
    if (end < 0 || end > infoEnd)
        return false;
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype startxref = pdf.lastIndexOf("\nstartxref\n");
    if (xref < 0 || startxref < xref)
        return false;

    QByteArray date;
    if (created) {
        date = QByteArrayLiteral("\n/CreationDate (D:")
            + created->toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
    }
    const qsizetype removed = end + 1 - start;
    const qsizetype shift = date.size() - removed;

    // The section: "xref", then "0 N", then N entries of 20 bytes: a 10-digit offset, a space,
    // a 5-digit generation, a space, "n" or "f", and two bytes of line end.
    qsizetype at = xref + 6;
    const qsizetype countLineEnd = pdf.indexOf('\n', at);
    if (countLineEnd < 0)
        return false;
    const QList<QByteArray> header = pdf.mid(at, countLineEnd - at).split(' ');
    bool countValid = false;
    const qsizetype count = header.size() == 2 ? header[1].toLongLong(&countValid) : 0;
    at = countLineEnd + 1;
    if (!countValid || header[0] != "0" || at + count * 20 > startxref)
        return false;
    QByteArray moved = pdf;
    for (qsizetype entry = 0; entry < count; ++entry, at += 20) {
        if (moved[at + 17] != 'n')
            continue;
        bool offsetValid = false;
        const qint64 offset = moved.mid(at, 10).toLongLong(&offsetValid);
        if (!offsetValid)
            return false;
        if (offset > start)
            moved.replace(at, 10, QByteArray::number(offset + shift).rightJustified(10, '0'));
    }
    const qsizetype numberAt = startxref + 11;
    qsizetype numberEnd = numberAt;
    while (numberEnd < moved.size() && moved[numberEnd] >= '0' && moved[numberEnd] <= '9')
        ++numberEnd;
    bool startValid = false;
    const qint64 xrefOffset = moved.mid(numberAt, numberEnd - numberAt).toLongLong(&startValid);
    if (!startValid)
        return false;
    moved.replace(numberAt, numberEnd - numberAt, QByteArray::number(xrefOffset + shift));
    moved.replace(start, removed, date);
    pdf = moved;
    return true;
}

}
