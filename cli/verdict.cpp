// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdict.h"

Outcome outcomeOf(int result)
{
    switch (result) {
    case 2:
        return Outcome::Complete;
    case 1:
        return Outcome::Solvable;
    default:
        return Outcome::NotSolvable;
    }
}

const char* verdictWords(Command command, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Complete:
        return "complete";
    case Outcome::Solvable:
        if (command == Command::Count)
            return "one solution";
        return command == Command::Solve ? "solved" : "solvable";
    case Outcome::NotSolvable:
        return command == Command::Count ? "none, several or unknown"
                                         : "not solvable by elimination";
    case Outcome::BadInput:
        break;
    }
    return "";
}
