// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "input.h"

#include "contentlines.h"
#include "fileform.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

// Reads an input whole, settles its form, and splits it into tasks. The checks in readInput return
// at the first fault, so a refused input keeps its label but no usable puzzle, and addTasks then
// makes a single task of that fault. The tasks of a one-line input are views into input.bytes, so
// the Input has to outlive them with its bytes unchanged.
Input readInput(const QString& argument)
{
    Input input;
    QFile file;
    bool opened = false;
    if (argument == QLatin1String("-")) {
        input.label = "<stdin>";
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        input.label = argument.toUtf8();
        file.setFileName(argument);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (opened)
        input.bytes = file.readAll();
    // readAll has no failure result of its own, so the file's error state is asked afterwards; a
    // read that breaks off midway is refused as a whole.
    if (!opened || file.error() != QFileDevice::NoError) {
        input.fault = InputFault { 0, QStringLiteral("cannot read: %1").arg(file.errorString()) };
        return input;
    }

    if (const std::optional<int> line = zeroByteLine(input.bytes)) {
        input.fault = InputFault { *line,
            QStringLiteral("binary data (a zero byte), not puzzles: the input is skipped") };
        return input;
    }
    const std::optional<InputFormat> format = detectFormat(input.bytes);
    if (!format) {
        input.fault = InputFault { 1, QStringLiteral("no puzzle: the input is empty") };
        return input;
    }
    input.format = *format;
    if (input.format == InputFormat::File)
        input.fault = readPuzzleFile(input.bytes, input.board);
    return input;
}

void addTasks(const Input& input, int index, std::vector<Task>& tasks)
{
    if (input.fault) {
        tasks.push_back({ index, input.fault->line, {} });
        return;
    }
    if (input.format == InputFormat::File) {
        tasks.push_back({ index, 1, {} });
        return;
    }
    // Growing by the line count alone would copy the list once per input.
    const size_t needed = tasks.size() + size_t(input.bytes.count('\n')) + 1;
    // At least doubling keeps the copying rare: with 100 tasks in a full list and an input of 5
    // line feeds, 106 are needed and 200 are reserved.
    if (needed > tasks.capacity())
        tasks.reserve(std::max(needed, 2 * tasks.capacity()));
    forEachContentLine(input.bytes, [&](int line, QByteArrayView text) {
        tasks.push_back({ index, line, text });
        return true;
    });
}
