// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/inputsource.h"

#include "text/printable.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One read of a regular file; a pipe or a terminal gives what it has, often less.
constexpr qsizetype pieceBytes = 65536;

// A file that is really called "-" can still be named as "./-".
bool isStandardInput(const QByteArray& argument) { return argument == "-"; }

QString cannotRead(int error)
{
    return QStringLiteral("cannot read: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
}

}

// Opens the input at once but reports nothing: a failure is kept in openError until the first
// read, which has the list of items to put it in.
InputSource::InputSource(const QByteArray& argument)
    : buffer(pieceBytes, Qt::Uninitialized)
{
    if (isStandardInput(argument)) {
        name = "<stdin>";
        descriptor = STDIN_FILENO;
        return;
    }
    name = printable(argument);
    descriptor = ::open(argument.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        openError = errno;
}

InputSource::~InputSource()
{
    // Standard input isn't this object's to close, and a failed open left a negative descriptor.
    if (descriptor > STDIN_FILENO)
        ::close(descriptor);
}

bool InputSource::read(InputReader::Items& items)
{
    // Once done is set, further calls add nothing, so a fault isn't repeated and reader.end runs
    // at most once.
    if (done)
        return false;
    if (openError != 0) {
        items.push_back(InputItem::fault(0, cannotRead(openError)));
        done = true;
        return false;
    }
    ssize_t count = 0;
    // A signal can interrupt the read before any byte arrives; that is no fault, so it is tried
    // again.
    do
        count = ::read(descriptor, buffer.data(), size_t(buffer.size()));
    while (count < 0 && errno == EINTR);
    if (count < 0) {
        // The reader isn't ended here, so a "no puzzle" fault can't follow the read error.
        items.push_back(InputItem::fault(0, cannotRead(errno)));
        done = true;
        return false;
    }
    if (count == 0) {
        // Zero bytes mean the end of the input. Ending the reader hands on a last line without a
        // line end and whatever the scanner reports only at the finish.
        reader.end(items);
        done = true;
        return false;
    }
    bytesRead += count;
    reader.feed(QByteArrayView(buffer.constData(), count), items);
    // The reader can stop before the input ends. The call then returns false although it may have
    // added items, so the caller must handle them before it stops reading.
    done = reader.stopped();
    return !done;
}

void InputReader::feed(QByteArrayView bytes, Items& items)
{
    splitter.feed(bytes, [&](const TextLine& line) { take(line, items); });
}

void InputReader::take(const TextLine& line, Items& items)
{
    // The splitter still delivers the lines left in a piece after the zero byte was found; they
    // are dropped here.
    if (binary)
        return;
    if (line.zeroByte) {
        // Comes before the fault is added, so that anything the scanner adds stands ahead of it.
        scanner.abandon(items);
        binary = true;
        items.push_back(InputItem::fault(line.number,
            anyPuzzleOrFault
                ? QStringLiteral("binary data (a zero byte), not puzzles: the rest of the input is "
                                 "skipped")
                : QStringLiteral("binary data (a zero byte), not puzzles: the input is skipped")));
        return;
    }
    // The list may hold items from earlier lines, so only those added from this index on are
    // looked at.
    const size_t before = items.size();
    scanner.take(line, items);
    notice(items, before);
}

void InputReader::notice(const Items& items, size_t from)
{
    for (size_t index = from; index < items.size(); ++index) {
        const InputItem::Kind kind = items[index].kind;
        anyPuzzleOrFault
            = anyPuzzleOrFault || kind == InputItem::Kind::Puzzle || kind == InputItem::Kind::Fault;
        anyText = anyText || kind == InputItem::Kind::Text;
    }
}

void InputReader::end(Items& items)
{
    const qint64 lineCount = splitter.finish([&](const TextLine& line) { take(line, items); });
    // Tested after the splitter's finish, whose last line can itself hold the zero byte. The fault
    // is then already in the list, and a "no puzzle" one would be a second for the same input.
    if (binary)
        return;
    const size_t before = items.size();
    scanner.finish(lineCount, items);
    // Must precede the test below, since an input's only puzzle may come out of scanner.finish.
    notice(items, before);
    if (!anyPuzzleOrFault) {
        items.push_back(InputItem::fault(firstLine,
            anyText ? QStringLiteral("no puzzle: the input holds only text")
                    : QStringLiteral("no puzzle: the input is empty")));
    }
}

qint64 inputSize(const QByteArray& argument)
{
    struct stat status
    {
    };
    // Standard input has no path, so it is asked by descriptor. A file redirected into it has a
    // size; a pipe, a terminal, a directory or a failed call gives -1.
    const int result = isStandardInput(argument) ? ::fstat(STDIN_FILENO, &status)
                                                 : ::stat(argument.constData(), &status);
    return result == 0 && S_ISREG(status.st_mode) ? qint64(status.st_size) : -1;
}

bool inputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }
