// What the judge writes: each row judged as CSV, and the summaries.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "judge.h"

// The rows' CSV, a row at a time, every number as the shortest text that
// reads back as the same double (std::to_chars).
void writeRowsHeader(std::FILE* out, bool attitude);
void writeRow(std::FILE* out, double t, const RowJudgement& r, bool attitude);

// One run's summary, times shown from the first row's t0.
void printSummary(const std::string& file, double t0, bool attitude, const JudgeSummary& s);

// Several runs: each one's worst errors up to the span all of them cover,
// and the local orders.
void printOrders(const std::vector<std::string>& files, const std::vector<RunOfStep>& runs,
                 bool attitude, const std::vector<LocalOrder>& orders);
