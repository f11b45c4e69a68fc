// The comparer's document: the platform's document machinery needs one, but the two
// sides live in the view, so it holds nothing.
#pragma once

#include "CDocument.h"

class CTallowinDoc : public CDocument {
public:
    // Closing the window and a new document first offer to save the edits of each
    // side; false keeps everything as it is.
    BOOL SaveModified() override;
};
