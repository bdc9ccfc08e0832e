// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TESTS_EXACTNESS_LIBRARYCHECKS_H
#define TESTS_EXACTNESS_LIBRARYCHECKS_H

#include "board/board.h"
#include "board/rulesets.h"
#include "generator/generator.h"

#include <cstdint>
#include <string>
#include <vector>

// What the search and the generator promise, checked in plain C++ so that a build without Qt,
// for another processor too, checks them as the QtTest tests do. Each returns an empty text when
// the promise holds, and otherwise what broke it.

namespace exactness {

// The search's counts of the puzzles in qqwing-counts.csv of the folder, against qqwing's.
std::string compareCountsWithQqwing(const std::string& folder);

// A generated puzzle: one solution; elimination with the rules solves it and with the set
// before them does not; its givens keep the symmetry; and emptying any group of givens that
// the symmetry ties together leaves a board that the rules no longer solve.
std::string checkGeneratedPuzzle(const Board& puzzle, RuleSet rules, generator::Symmetry symmetry);

struct GeneratorRequest
{
    generator::Request request;
    std::uint64_t seed;
};

// A few requests on small boards, each with a seed.
const std::vector<GeneratorRequest>& generatorRequests();
std::string nameOf(const GeneratorRequest& request);

// Makes a puzzle twice from the request's seed, and checks that both are the same and that the
// puzzle keeps checkGeneratedPuzzle's promises.
std::string checkGenerator(const GeneratorRequest& request);

}

#endif
