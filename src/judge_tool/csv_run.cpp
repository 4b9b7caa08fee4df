// The CSV reader: the whole file in memory, one pass over it, only the
// judge's columns read as numbers (std::from_chars, which neither allocates
// nor looks at the locale).
#include "csv_run.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "option_values.h"

namespace {

// The four the judge needs, then the short attitude names; an index here is the same index into
// run.column.
const char* const kNames[8] = {"t", "omega1", "omega2", "omega3", "qw", "qx", "qy", "qz"};
// The trace tool's attitude names, taken in place of qw to qz when any one of them is in the
// header.
const char* const kTraceAttitude[4] = {"attitude_w", "attitude_x", "attitude_y", "attitude_z"};

// The text of a field without the spaces, tabs and carriage return around it.
std::string_view trimmed(const char* begin, const char* end) {
    while (begin < end && (*begin == ' ' || *begin == '\t')) {
        ++begin;
    }
    // A trailing carriage return is dropped, so a file with CRLF line ends reads as one with LF.
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r')) {
        --end;
    }
    return {begin, static_cast<size_t>(end - begin)};
}

// The fields of one line, into `fields`.
void splitFields(const char* begin, const char* end, std::vector<std::string_view>& fields) {
    fields.clear();
    for (const char* from = begin;;) {
        const char* comma = std::find(from, end, ',');
        fields.push_back(trimmed(from, comma));
        if (comma == end) {
            return;
        }
        from = comma + 1;
    }
}

// The index of the first equal name, or -1 when there is none.
int find(const std::vector<std::string>& names, const char* name) {
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

// How many single-character edits take a to b (case aside), for a
// misspelt name.
size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the edit-distance table kept at a time; `diagonal` holds the previous row's entry
    // at j - 1. For example "omgea1" against "omega1" is 2, two substitutions, and "Omega1"
    // against "omega1" is 0.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const bool same = std::tolower(a[i - 1]) == std::tolower(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A header name the judge already reads is never offered as a misspelling of another.
bool known(const std::string& name) {
    return std::find(kNames, kNames + 8, name) != kNames + 8 ||
           std::find(kTraceAttitude, kTraceAttitude + 4, name) != kTraceAttitude + 4;
}

// A missing column, and the header's name (none the judge knows) that may
// be it misspelt.
CsvFault missing(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i) {
        // Besides being within two edits, a candidate needs fewer edits than the name has
        // characters: for "t", a one-letter column "x" is 1 edit away, not fewer than 1, so it is
        // not offered.
        if (!known(names[i]) && editDistance(names[i], name) <= 2 &&
            editDistance(names[i], name) < name.size()) {
            return {1, static_cast<int>(i) + 1,
                    "no column '" + name + "': is " + quote(names[i]) + " it misspelt?"};
        }
    }
    return {1, 1, "no column '" + name + "'"};
}

// The header: the judge's columns found, or the fault.
bool readHeader(std::string_view line, CsvRun& run, CsvFault& fault) {
    std::vector<std::string_view> fields;
    splitFields(line.data(), line.data() + line.size(), fields);
    for (const std::string_view name : fields) {
        const std::string text(name);
        const int before = find(run.names, text.c_str());
        // Empty names may repeat; only a second non-empty name is refused, with its own 1-based
        // position as the column.
        if (before >= 0 && !text.empty()) {
            fault = {1, static_cast<int>(run.names.size()) + 1,
                     "column " + quote(text) + " given twice (also column " +
                         std::to_string(before + 1) + ")"};
            return false;
        }
        run.names.push_back(text);
    }
    // t and omega1 to omega3 must all be there; the first one missing is the fault.
    for (int i = 0; i < 4; ++i) {
        run.column[i] = find(run.names, kNames[i]);
        if (run.column[i] < 0) {
            fault = missing(run.names, kNames[i]);
            return false;
        }
    }
    // The attitude by the trace tool's names, else by the short ones.
    const bool traceNames =
        find(run.names, kTraceAttitude[0]) >= 0 || find(run.names, kTraceAttitude[1]) >= 0 ||
        find(run.names, kTraceAttitude[2]) >= 0 || find(run.names, kTraceAttitude[3]) >= 0;
    // With traceNames set, all four trace names are looked for, even if the header also has some
    // of qw to qz.
    int present = 0;
    for (int i = 0; i < 4; ++i) {
        run.column[4 + i] = find(run.names, traceNames ? kTraceAttitude[i] : kNames[4 + i]);
        present += run.column[4 + i] >= 0 ? 1 : 0;
    }
    // Some but not all of the four is refused, naming the first one missing; none at all means a
    // run without an attitude.
    for (int i = 0; i < 4 && present > 0 && present < 4; ++i) {
        if (run.column[4 + i] < 0) {
            fault = missing(run.names, traceNames ? kTraceAttitude[i] : kNames[4 + i]);
            fault.reason += " (the attitude needs all four of its columns)";
            return false;
        }
    }
    if (present == 0) {
        for (int i = 4; i < 8; ++i) {
            run.column[i] = -1;
        }
    }
    return true;
}

// One number, the whole of the field.
bool readNumber(std::string_view field, double& value, std::string& reason) {
    const char* begin = field.data();
    const char* end = begin + field.size();
    // A leading '+' is stepped over, since from_chars does not accept one.
    if (begin < end && *begin == '+') {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (field.empty() || (error != std::errc() && error != std::errc::result_out_of_range) ||
        stop != end) {
        reason = quote(std::string(field)) + " is not a number";
        return false;
    }
    // The text "inf" or "nan" parses and is caught by isfinite; a magnitude such as "1e400" comes
    // back out of range and is refused the same way.
    if (error == std::errc::result_out_of_range || !std::isfinite(value)) {
        reason = quote(std::string(field)) + " is not a finite number";
        return false;
    }
    return true;
}

// The lines up to the header: a byte-order mark, as some spreadsheets
// write, and comment lines ('#') are skipped, the comments counted in
// run.headerLine; then the header is read. `at` and `lineEnd` end on the
// header's line.
bool readTop(const std::string& text, const char*& at, const char*& lineEnd, CsvRun& run,
             CsvFault& fault) {
    const char* const end = text.data() + text.size();
    // compare is safe on a text shorter than three bytes; it simply does not match.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        at += 3;
    }
    lineEnd = std::find(at, end, '\n');
    run.headerLine = 1;
    // A comment line is skipped only when a newline follows it, so a file that ends on a comment
    // stops on that line and is refused below. With two comment lines headerLine ends at 3.
    while (at < end && *at == '#' && lineEnd < end) {
        at = lineEnd + 1;
        lineEnd = std::find(at, end, '\n');
        ++run.headerLine;
    }
    // Refused when the header's line is blank or is still a comment.
    if (trimmed(at, lineEnd).empty() || *at == '#') {
        fault = {run.headerLine, 1,
                 text.empty()          ? "the file is empty"
                 : run.headerLine == 1 ? "the first line has no header"
                                       : "no header after the comment lines"};
        return false;
    }
    if (!readHeader({at, static_cast<size_t>(lineEnd - at)}, run, fault)) {
        fault.line = run.headerLine;
        return false;
    }
    return true;
}

}  // namespace

// Between rows `at` rests on the newline that ends the last line read. A header with no newline
// after it gives a run of zero rows and true; findRunFault then refuses it.
bool readCsvRun(const std::string& text, CsvRun& run, CsvFault& fault) {
    const char* at = text.data();
    const char* const end = at + text.size();
    const char* lineEnd = nullptr;
    if (!readTop(text, at, lineEnd, run, fault)) {
        return false;
    }
    const bool attitude = run.column[4] >= 0;
    // Which value each field fills: -1 for the columns the judge ignores.
    std::vector<int> slot(run.names.size(), -1);
    // Each wanted column's field index points at its place in `values`: 0 for t, 1 to 3 for omega,
    // 4 to 7 for the attitude.
    for (int i = 0; i < (attitude ? 8 : 4); ++i) {
        slot[static_cast<size_t>(run.column[i])] = i;
    }
    double values[8];
    long line = run.headerLine;
    std::vector<std::string_view> fields;
    for (at = lineEnd; at < end;) {
        ++at;
        ++line;
        lineEnd = std::find(at, end, '\n');
        // Blank lines end the reading only when nothing but whitespace follows them, so trailing
        // newlines pass and a blank line between rows is refused.
        if (trimmed(at, lineEnd).empty()) {
            if (std::all_of(at, end, [](char c) { return std::isspace(c) != 0; })) {
                break;
            }
            fault = {line, 1, "an empty line before the end of the file"};
            return false;
        }
        splitFields(at, lineEnd, fields);
        if (fields.size() != run.names.size()) {
            // The column given is one past the shorter of the two counts.
            fault = {line, static_cast<int>(std::min(fields.size(), run.names.size())) + 1,
                     "the row has " + std::to_string(fields.size()) + " fields, the header " +
                         std::to_string(run.names.size())};
            return false;
        }
        for (size_t k = 0; k < fields.size(); ++k) {
            // Only the judge's columns are parsed; the others may hold any text. readNumber writes
            // its reason straight into the fault.
            if (slot[k] >= 0 && !readNumber(fields[k], values[slot[k]], fault.reason)) {
                fault.line = line;
                fault.column = static_cast<int>(k) + 1;
                return false;
            }
        }
        // Each slot is filled once per row, so `values` holds only this row's numbers.
        run.t.push_back(values[0]);
        run.omega.insert(run.omega.end(), values + 1, values + 4);
        if (attitude) {
            run.q.insert(run.q.end(), values + 4, values + 8);
        }
        at = lineEnd;
    }
    return true;
}

RunView viewOf(const CsvRun& run) {
    // q is null when no row had an attitude, which the judge reads as a run without one.
    return {run.t.size(), run.t.data(), run.omega.data(), run.q.empty() ? nullptr : run.q.data()};
}

CsvFault placeFault(const CsvRun& run, const RunFault& fault) {
    // The RunFault names its column by the short names; an attitude read from the trace names
    // still maps through run.column to the file's own position. A name not found is reported as
    // column 1.
    const int index = find({kNames, kNames + 8}, fault.column.c_str());
    const int column = index < 0 ? 0 : run.column[index];
    if (run.t.empty()) {
        return {run.headerLine + 1, 1, fault.reason};
    }
    return {static_cast<long>(fault.row) + run.headerLine + 1, column + 1, fault.reason};
}
