// A run read from CSV: a header of names, then one row of numbers a line.
// Lines starting with '#' before the header are comments (what the run is
// of), skipped but counted in the lines a fault names.
// The judge takes the columns t, omega1, omega2, omega3 and, if present, the
// attitude as attitude_w, attitude_x, attitude_y, attitude_z (the trace
// tool's names) or qw, qx, qy, qz; in any order, others ignored.
#pragma once

#include <string>
#include <vector>

#include "judge.h"

struct CsvRun {
    std::vector<double> t;
    std::vector<double> omega;  // rows x 3
    std::vector<double> q;      // rows x 4, or empty: no attitude
    // The header's names and where the judge's columns are (from 0):
    // t, omega1, omega2, omega3, then the attitude's four.
    std::vector<std::string> names;
    int column[8];
    long headerLine = 1;  // the header's line, from 1, after any comments
};

// Where a file is wrong: line and column from 1 (0: the whole file).
struct CsvFault {
    long line = 0;
    int column = 0;
    std::string reason;
};

// Reads the text of one file into `run`; false, with `fault`, when it
// cannot. Numbers are read with std::from_chars; the first row is the start.
bool readCsvRun(const std::string& text, CsvRun& run, CsvFault& fault);

// The run as the judge takes it.
RunView viewOf(const CsvRun& run);

// A fault the judge found in a run, placed in its file: the row's line and
// the column's number.
CsvFault placeFault(const CsvRun& run, const RunFault& fault);
