// The whole run under valgrind's memcheck, Enter at every pause on a
// terminal: no invalid access, no use of an undefined value, no leak of any
// kind. Memcheck reports through its exit status (99) and standard error,
// which the harness counts as a failure too.
#include <chrono>

#include "harness.hpp"
#include "tutorial.hpp"

namespace {

TEST(Memcheck, WholeRunHasNoError) {
  screens::Options options = tutorial::options();
  options.program = VALGRIND_PROGRAM;
  options.arguments = {"-q", "--error-exitcode=99", "--leak-check=full",
                       "--errors-for-leak-kinds=all", AES_TUTORIAL_BINARY};
  // Memcheck starts slowly and runs each screen many times slower.
  options.timeout = std::chrono::seconds(120);
  screens::Session session;
  ASSERT_TRUE(session.start(options));
  const screens::RunResult run = screens::runToEnd(session);
  EXPECT_EQ(static_cast<int>(run.screens.size()), tutorial::kPauses);
  EXPECT_TRUE(tutorial::completed(run.status, run.transcript, run.penIsDefault));
}

}  // namespace
