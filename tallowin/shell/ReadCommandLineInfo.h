// The comparer's command line: every parameter (a flag without its "/" or "-") is
// collected in order, none opens a document, and after the last one the whole list
// goes to the command-line comparison thread.
#pragma once

#include "CCommandLineInfo.h"
#include "CStringArray.h"

class ReadCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const wchar_t* param, BOOL flag, BOOL last) override;

    const CStringArray& GetParams() const { return m_params; }

private:
    CStringArray m_params;
};
