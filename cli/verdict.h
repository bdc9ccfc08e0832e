// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct Command;
struct Options;

// What became of one puzzle.
enum class Outcome {
    BadInput, // it could not be read, or its board could not be printed
    NotSolvable, // elimination fails on it; for count, none, several or unknown
    NoSolution, // its givens clash, or elimination runs into a contradiction; never for count
    Solvable, // elimination resolves every open cell; for count, exactly one solution
    Complete, // it had no open cell, and every unit holds each digit once; never for count
};

// The outcome of an engine result: 2, 1 or 0 (and -1, which a call without a selected cell
// never gives, as not solvable).
Outcome outcomeOf(int result);

// The verdict's words as the command says them; empty for BadInput.
const char* verdictWords(const Command& command, Outcome outcome);

// Where a puzzle that elimination does not solve has no solution, in words, as "no solution:"
// goes on to say: two givens that clash, or a contradiction that elimination with every rule
// runs into. worked is the board that a solve with every rule left, or nothing to solve it here.
// Nothing when the puzzle may have a solution.
std::optional<QString> noSolutionWhere(const Board& given, const Board* worked = nullptr);

// "no solution: WHERE", as every command says it.
QByteArray noSolutionWords(const QString& where);

struct Judgement
{
    Outcome outcome = Outcome::NotSolvable;
    QByteArray verdict; // the verdict's words, and where a puzzle without solution fails
};

// Runs the engine on board, which it leaves solved (solving) or pruned at the options' level,
// and judges the puzzle given, with its number of solutions for check --unique.
Judgement judge(const Options& options, bool solving, const Board& given, Board& board);
