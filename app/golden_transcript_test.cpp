// Every sample level autoplayed headless for ten seeds, compared line by
// line with the runs recorded in testdata/: the moves, scores, board digests,
// frame counts and results must not change when the simulation is made
// faster. A deliberate change of play regenerates the files with
//   grelm --device-profile app/testdata/golden_device.xml play --all --autoplay --headless --seed N
//         --transcript --data-dir <fresh>
// (stdout, then "-- stderr", the error stream, "-- exit status S"). The
// device is fixed: what the start-up finds of the machine sizes the screen.
// Its information lines go to the log file of the data directory, so the
// error stream holds only warnings and errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/testing/child_process.h"
#include "host/testing/temp_dir.h"

namespace {

using host::testing::ProcessResult;
using host::testing::RunProcess;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class GoldenTranscriptTest : public ::testing::TestWithParam<int> {};

TEST_P(GoldenTranscriptTest, EveryLevelPlaysAsRecorded) {
  const int seed = GetParam();
  const std::string golden =
      ReadFile(GRELM_SOURCE_DIR "/app/testdata/autoplay_seed" + std::to_string(seed) + ".txt");
  ASSERT_FALSE(golden.empty()) << "no recorded run for seed " << seed;

  host::testing::TempDir data;
  const ProcessResult run =
      RunProcess({GRELM_PROGRAM, "--device-profile", GRELM_SOURCE_DIR "/app/testdata/golden_device.xml", "play", "--all",
                  "--autoplay", "--headless", "--seed", std::to_string(seed), "--transcript", "--data-dir",
                  data.Path().string()},
                 {{"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"}}, std::chrono::minutes(5));
  ASSERT_TRUE(run.started) << run.error;
  ASSERT_FALSE(run.timedOut) << run.out << run.err;
  const std::string actual =
      run.out + "-- stderr\n" + run.err + "-- exit status " + std::to_string(run.exitCode) + "\n";
  // The first line that differs says more than two walls of text.
  const std::vector<std::string> want = Lines(golden);
  const std::vector<std::string> got = Lines(actual);
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string wanted = i < want.size() ? want[i] : "(end)";
    const std::string played = i < got.size() ? got[i] : "(end)";
    if (wanted != played) {
      ADD_FAILURE() << "seed " << seed << ", line " << i + 1 << ":\n  recorded: " << wanted
                    << "\n  played:   " << played;
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoldenTranscriptTest, ::testing::Range(1, 11));

}  // namespace
