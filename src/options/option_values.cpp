// Strict readers for the options' values.
#include "option_values.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "integrator_table.h"
#include "steppers.h"

namespace {

// One finite number, the whole of `field`, which is part of `text`.
std::string readNumber(const std::string& field, const std::string& text, double& value) {
    // end stays null for an empty field or one starting with white space, which strtod would skip,
    // so " 1" fails as not a number.
    char* end = nullptr;
    value = field.empty() || std::isspace(static_cast<unsigned char>(field[0])) != 0
                ? 0.0
                : std::strtod(field.c_str(), &end);
    // Text left after the number, as in "1x", makes the field fail as not a number.
    if (end == nullptr || *end != '\0') {
        return quote(text) + " has " + quote(field) + ", which is not a number";
    }
    // strtod reads "inf" and "nan" and a value too large for a double as infinite; these are
    // refused here.
    if (!std::isfinite(value)) {
        return quote(text) + " has " + quote(field) + ", which is not finite";
    }
    return "";
}

}  // namespace

// Bytes from 0x20 up are kept, except 0x7f, including those above 0x7f; newline, tab and carriage
// return become \n, \t and \r, and any other control byte becomes \x and two hex digits, byte 1 as
// \x01.
std::string oneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code != 0x7f) {
            line += c;
        } else if (c == '\n' || c == '\t' || c == '\r') {
            line += c == '\n' ? "\\n" : c == '\t' ? "\\t" : "\\r";
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", code);
            line += escape;
        }
    }
    return line;
}

std::string quote(const std::string& text) { return "'" + oneLine(text) + "'"; }

std::string shortNumber(double value) {
    char text[32];
    // Three significant digits: 0.001 prints as "0.001" and 1024 as "1.02e+03".
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// An optional sign, then only decimal digits; "+7" reads as 7 and an empty text or a lone sign is
// not a whole number.
std::string readCount(const std::string& text, long minimum, long& value) {
    const char* digits = text.c_str();
    const bool negative = *digits == '-';
    if (negative || *digits == '+') {
        ++digits;
    }
    if (*digits == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits)) {
        return quote(text) + " is not a whole number";
    }
    // A minus sign before zeros only, as in "-0", is read as zero and is then held to the minimum
    // like any other value.
    if (negative && std::strspn(digits, "0") != std::strlen(digits)) {
        return quote(text) + " is negative";
    }
    // errno is cleared first so that an ERANGE seen after strtoll comes from this call.
    errno = 0;
    const long long parsed = std::strtoll(digits, nullptr, 10);
    // A value past the range of long long comes back with ERANGE and is refused with the same
    // message as one above kMaxCount.
    if (errno == ERANGE || parsed > kMaxCount) {
        return quote(text) + " is past the limit of " + std::to_string(kMaxCount);
    }
    if (parsed < minimum) {
        return quote(text) + " must be at least " + std::to_string(minimum);
    }
    // value is written only when every check has passed.
    value = static_cast<long>(parsed);
    return "";
}

// Spaces and tabs around each number are read as none: "1, 2, 3" is 1,2,3.
std::string readTriple(const std::string& text, double values[3]) {
    // fields starts with one empty field and each comma adds one, so n commas give n + 1 fields:
    // "1,2" gives two and "" gives one empty field.
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // A field of spaces and tabs only becomes empty, which readNumber then refuses as not a
    // number.
    for (std::string& field : fields) {
        const size_t first = field.find_first_not_of(" \t");
        const size_t last = field.find_last_not_of(" \t");
        field = first == std::string::npos ? "" : field.substr(first, last - first + 1);
    }
    // The count is checked before any number is read, so "1,x" fails on its two fields, not on the
    // x.
    if (fields.size() != 3) {
        return quote(text) + " needs three comma-separated numbers, not " +
               std::to_string(fields.size());
    }
    for (size_t i = 0; i < 3; ++i) {
        std::string fault = readNumber(fields[i], text, values[i]);
        if (!fault.empty()) {
            return fault;
        }
    }
    return "";
}

std::string readSides(const std::string& text, double sides[3]) {
    std::string fault = readTriple(text, sides);
    if (!fault.empty()) {
        return fault;
    }
    for (int i = 0; i < 3; ++i) {
        // Zero or less gets its own message before the range test.
        if (sides[i] <= 0.0) {
            return quote(text) + " has a side that is not positive";
        }
        if (sides[i] < kMinSide || sides[i] > kMaxSide) {
            return quote(text) + " has a side outside " + shortNumber(kMinSide) + " to " +
                   shortNumber(kMaxSide);
        }
    }
    // The exact motion forms each moment b^2 + c^2 in 106 bits; in a needle
    // whose moments are further apart than this, what it rounds away is a
    // visible share of the difference of its two largest moments.
    double smallest = kMaxSide * kMaxSide * 2.0;
    double largest = 0.0;
    // The moment about axis i comes from the other two sides: sides 1, 2, 3 give moments 13, 10
    // and 5, so largest is 13 and smallest is 5.
    for (int i = 0; i < 3; ++i) {
        const double b = sides[(i + 1) % 3];
        const double c = sides[(i + 2) % 3];
        smallest = std::fmin(smallest, b * b + c * c);
        largest = std::fmax(largest, b * b + c * c);
    }
    if (largest > kMaxMomentRatio * smallest) {
        return quote(text) + " is too thin a needle: its moments are more than " +
               shortNumber(kMaxMomentRatio) +
               " apart, past what the exact motion holds; give the moments instead";
    }
    return "";
}

// A box with sides a, b, c has moments b^2 + c^2, a^2 + c^2, a^2 + b^2, so
// a^2 = (I2 + I3 - I1) / 2 and so on: positive exactly when each moment is
// less than the sum of the other two.
std::string readMoments(const std::string& text, double moments[3], double sides[3]) {
    std::string fault = readTriple(text, moments);
    if (!fault.empty()) {
        return fault;
    }
    for (int i = 0; i < 3; ++i) {
        if (moments[i] <= 0.0) {
            return quote(text) + " has a moment that is not positive";
        }
    }
    // Each moment must be less than the sum of the other two, which keeps the excess below
    // positive before its square root is taken.
    for (int i = 0; i < 3; ++i) {
        const double others = moments[(i + 1) % 3] + moments[(i + 2) % 3];
        if (moments[i] >= others) {
            return quote(text) + " is not a real body: " + shortNumber(moments[i]) +
                   " is not less than " + shortNumber(moments[(i + 1) % 3]) + " + " +
                   shortNumber(moments[(i + 2) % 3]) +
                   ", and each moment of a body is less than the sum of the other two";
        }
    }
    // Moments 13, 10, 5 give excesses 2, 8 and 18, and so sides 1, 2 and 3.
    for (int i = 0; i < 3; ++i) {
        const double excess = moments[(i + 1) % 3] + moments[(i + 2) % 3] - moments[i];
        sides[i] = std::sqrt(0.5 * excess);
        // Written as a negated range test so that a side that is NaN is refused as well.
        if (!(sides[i] >= kMinSide && sides[i] <= kMaxSide)) {
            return quote(text) + " makes a box with a side outside " + shortNumber(kMinSide) +
                   " to " + shortNumber(kMaxSide);
        }
    }
    return "";
}

std::string readOmega(const std::string& text, double omega[3]) {
    std::string fault = readTriple(text, omega);
    if (!fault.empty()) {
        return fault;
    }
    for (int i = 0; i < 3; ++i) {
        // Each of the three rates is bounded in size by kMaxRate; zero and either sign are
        // allowed.
        if (std::fabs(omega[i]) > kMaxRate) {
            return quote(text) + " has a rate beyond " + shortNumber(kMaxRate) + " in size";
        }
    }
    return "";
}

std::string readStep(const std::string& text, double& step) {
    std::string fault = readNumber(text, text, step);
    if (!fault.empty()) {
        return fault;
    }
    // readNumber has already made sure the step is finite, so only its sign and its upper limit
    // are left to check.
    if (step <= 0.0) {
        return quote(text) + " is not positive";
    }
    if (step > kMaxStep) {
        return quote(text) + " is past the limit of " + shortNumber(kMaxStep);
    }
    return "";
}

std::string readSpeed(const std::string& text, double& speed) {
    double value = 0.0;
    std::string fault = readNumber(text, text, value);
    if (!fault.empty()) {
        return fault;
    }
    // speed keeps its old value unless the new one is in range.
    if (value < kMinSpeed || value > kMaxSpeed) {
        return quote(text) + " is outside 1/1024 to 1024";
    }
    speed = value;
    return "";
}

std::string readNumberWithin(const std::string& text, double lowest, double highest,
                             double& value) {
    // The same strict reading as readNumber, but text that is not finite gets the same message as
    // text that is not a number.
    char* end = nullptr;
    const double parsed = text.empty() || std::isspace(static_cast<unsigned char>(text[0])) != 0
                              ? 0.0
                              : std::strtod(text.c_str(), &end);
    if (end == nullptr || *end != '\0' || !std::isfinite(parsed)) {
        return quote(text) + " is not a number";
    }
    if (parsed < lowest || parsed > highest) {
        return quote(text) + " is outside " + shortNumber(lowest) + " to " + shortNumber(highest);
    }
    value = parsed;
    return "";
}

// The integrators' names and titles, one a line.
std::string integratorList() {
    int count = 0;
    const Integrator* all = integrators(&count);
    // width is the longest name, and each name is padded to width + 2, so the titles line up; with
    // the names "a" and "abc", "a" gets four spaces.
    size_t width = 0;
    for (int i = 0; i < count; ++i) {
        width = std::max(width, std::string(all[i].name).size());
    }
    std::string list;
    for (int i = 0; i < count; ++i) {
        const std::string name = all[i].name;
        list += "  " + name + std::string(width + 2 - name.size(), ' ') + all[i].title + "\n";
    }
    return list;
}

std::string readIntegrator(const std::string& text, const Integrator*& integrator) {
    integrator = findIntegrator(text.c_str());
    if (integrator != nullptr) {
        return "";
    }
    int count = 0;
    const Integrator* all = integrators(&count);
    std::string names;
    // An unknown name is answered with every name in the table, in table order, separated by
    // commas.
    for (int i = 0; i < count; ++i) {
        names += (i == 0 ? "" : ", ") + std::string(all[i].name);
    }
    return quote(text) + " is not an integrator; one of " + names;
}
