// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board.h"
#include "inputfault.h"
#include "inputformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// One file, or standard input, read whole.
struct Input
{
    QByteArray label; // the name that messages give, UTF-8: the file name, or "<stdin>"
    QByteArray bytes;
    InputFormat format = InputFormat::File;
    Board board; // a puzzle file's puzzle
    std::optional<InputFault> fault; // set when the input is refused as a whole
};

// One puzzle to work on: a line of a one-line input, or a whole puzzle file, or the fault that
// refused an input, so that its message comes out in its place in the batch.
struct Task
{
    int input = 0; // index in the list of inputs
    int line = 1; // where the puzzle, or the fault, is
    QByteArrayView text; // a one-line puzzle, trimmed; it points into the input's bytes
};

// Reads a file, or standard input for "-", and tells what it holds; a puzzle file is read at
// once.
Input readInput(const QString& argument);

// Appends the tasks of an input: one per puzzle line, or one for the whole input.
void addTasks(const Input& input, int index, std::vector<Task>& tasks);
