// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"
#include "output.h"

// Runs the command that the arguments name and returns its exit status, or, when parsing already
// ends the run, prints the text it gave and returns its status.
int main(int argc, char* argv[])
{
    const std::variant<Options, EarlyExit> parsed = parseOptions(argc, argv);
    if (const auto* early = std::get_if<EarlyExit>(&parsed)) {
        writeAll(Stream::Out, early->out);
        writeAll(Stream::Err, early->err);
        return finalStatus(early->status);
    }
    const Options& options = std::get<Options>(parsed);
    return options.command->run(options);
}
