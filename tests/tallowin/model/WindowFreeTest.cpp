// The model is window-free by its build: this program, which links the model and the
// records, imports no window library and no log library.
#include "ImportTable.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFree, TheModelProgramImportsNoWindowOrLogLibrary) { twtest::ExpectNoWindowOrLogLibraryImported(); }

} // namespace
