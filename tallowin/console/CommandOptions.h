// The options compare and matrix share, and the sources they are given.
#pragma once

#include "ConsoleCommands.h"
#include "NamePatterns.h"

struct CommandOptions {
    std::vector<CString> sources;
    NamePatterns ignore;
    bool expand = false;
    bool quiet = false;
    CString report;
    // matrix only
    CString baseline;
    bool majority = false;

    // Takes "--name VALUE" or "--name=VALUE" options anywhere among the sources; a
    // lone "--" ends the options. False with the reason in error on an unknown option
    // or a missing value; the matrix options are known only with matrix.
    bool Parse(const Arguments& arguments, bool matrix, CString& error);
    // What the options ask for can be done: the report's kind is known.
    bool Check(CString& error) const;
};
