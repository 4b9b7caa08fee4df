// The judge over a million rows: an RK4 run of the flipping 1 x 2 x 3 box,
// 10^6 steps of 1e-4 with the attitude, as CSV (t, omega, q; %.17g, as a
// program of one's own would write it). CPU time of each part, over several
// rounds (median, least, most): reading the CSV, judging it, judging it
// and writing each row, the whole program on the file (with and without
// writing every row); beside the bare
// loop of the exact state at the same times, the floor under any judge.
// Usage: judge_bench PROGRAM [ROUNDS]   or   judge_bench exact [ROUNDS]
// (the bare loop alone, for the Python benchmark's baseline).
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "body.h"
#include "csv_run.h"
#include "exact_attitude.h"
#include "judge.h"
#include "judge_output.h"
#include "steppers.h"

namespace {

constexpr long kRows = 1000000;
const double kSides[3] = {1, 2, 3};
const double kOmega[3] = {0.01, 2, 0.01};

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double childSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

std::string runText() {
    const Body body = boxBody(kSides);
    RigidState s = startState(kOmega);
    std::string text = "t,omega1,omega2,omega3,qw,qx,qy,qz\n";
    char line[512];
    for (long n = 0; n < kRows; ++n) {
        if (n > 0) stepRk4(body, 1e-4, s);
        const int length =
            std::snprintf(line, sizeof line, "%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n",
                          static_cast<double>(n) * 1e-4, s.omega[0], s.omega[1], s.omega[2], s.q.w,
                          s.q.x, s.q.y, s.q.z);
        text.append(line, static_cast<size_t>(length));
    }
    return text;
}

// Median, least and most.
struct Spread {
    double median, least, most;
};
Spread spreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

void print(const char* name, const std::vector<double>& seconds) {
    const Spread s = spreadOf(seconds);
    std::printf("%-34s %8.3f s  (%.3f to %.3f)\n", name, s.median, s.least, s.most);
}

// The bare exact state at every row's time.
double bareExact(const CsvRun& run) {
    const ExactMotion exact = exactMotionFromSides(kSides, kOmega);
    const double start = cpuSeconds();
    double sum = 0.0;
    for (const double t : run.t) {
        double w[3];
        sum += exactStateAt(exact, t, w).w + w[0];
    }
    const double seconds = cpuSeconds() - start;
    if (sum == 0.125) std::puts("");  // keeps the loop's work
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: judge_bench PROGRAM|exact [ROUNDS]\n");
        return 2;
    }
    const std::string program = argv[1];
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string text = runText();
    const ExactMotion exact = exactMotionFromSides(kSides, kOmega);
    std::vector<double> reading, judging, writing, whole, wholeRows, bare;
    char path[] = "/tmp/judge-bench-XXXXXX";
    if (program != "exact") {
        const int fd = mkstemp(path);
        std::FILE* file = fdopen(fd, "w");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    for (int round = 0; round < rounds; ++round) {
        CsvRun run;
        CsvFault fault;
        double start = cpuSeconds();
        if (!readCsvRun(text, run, fault)) return 1;
        reading.push_back(cpuSeconds() - start);
        bare.push_back(bareExact(run));
        if (program == "exact") continue;
        start = cpuSeconds();
        const JudgeSummary s = judgeRun(exact, viewOf(run));
        judging.push_back(cpuSeconds() - start);
        std::FILE* sink = std::fopen("/dev/null", "w");
        start = cpuSeconds();
        judgeRun(exact, viewOf(run), {1, 10, 100},
                 [&](size_t row, const RowJudgement& r) { writeRow(sink, run.t[row], r, true); });
        writing.push_back(cpuSeconds() - start);
        std::fclose(sink);
        if (s.flips.flips != s.exactFlips.flips) std::puts("the flips differ");
        const std::string command = program + " --sides 1,2,3 " + path + " >/dev/null";
        start = childSeconds();
        if (std::system(command.c_str()) != 0) return 1;
        whole.push_back(childSeconds() - start);
        start = childSeconds();
        if (std::system((command + " --rows /dev/null").c_str()) != 0) return 1;
        wholeRows.push_back(childSeconds() - start);
    }
    if (program != "exact") std::remove(path);
    std::printf("a million rows (%.0f MB of CSV), CPU time over %d rounds:\n",
                static_cast<double>(text.size()) / 1e6, rounds);
    print("exact state alone, every row", bare);
    if (program == "exact") return 0;
    print("reading the CSV (std::from_chars)", reading);
    print("judging (summary only)", judging);
    print("judging and writing every row", writing);
    print("spinning-box-judge on the file", whole);
    print("  the same with --rows /dev/null", wholeRows);
    std::printf("judging / exact state alone: %.2f; reading / judging: %.2f\n",
                spreadOf(judging).median / spreadOf(bare).median,
                spreadOf(reading).median / spreadOf(judging).median);
    return 0;
}
