// The file service's writer outlives every test: what one test leaves on
// record, holds or hooks would hold back or fail the next one's writes. After
// each test it is put back as a fresh program has it, whatever the test did.
#include <gtest/gtest.h>

#include "engine/file_writer.h"

namespace {

class ResetWriterAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::resetWriterForTesting(); }
};

const bool g_registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetWriterAfterEachTest);
    return true;
}();

}  // namespace
