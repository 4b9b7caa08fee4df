// The commands that have keys, in one table: both shells' keyboards look a
// key up here, and --help and the page's help are written from it.
#include <string>
#include <utility>
#include <vector>

#include "explorer.h"

namespace {

// Each instantiation is a plain function with its preset index built in, so the table can hold it
// as an ordinary function pointer.
template <int index>
void preset(Explorer& e) {
    choosePreset(e, index);
}

// A key of 0 means the command has no key ("step" is reached only by its name). Rows with empty
// keys text stay out of the help because the row before covers them, as "z / x" covers 'x'. The
// '1' row's help ends in "presets: " so that helpRows can append the preset names.
const KeyCommand kKeys[] = {
    {'z', "run", "z / x", "run / stop", runMotion},
    {'x', "stop", "", "", stopMotion},
    {0, "step", "", "", stepOnce},
    {'+', "faster", "+ / -", "double / halve the speed", faster},
    {'-', "slower", "", "", slower},
    {'1', "preset1", "1 to 6", "presets: ", preset<0>},
    {'2', "preset2", "", "", preset<1>},
    {'3', "preset3", "", "", preset<2>},
    {'4', "preset4", "", "", preset<3>},
    {'5', "preset5", "", "", preset<4>},
    {'6', "preset6", "", "", preset<5>},
    {'g', "outline", "g", "show or hide the exact attitude's outline (the ghost)", toggleOutline},
    {'p', "construction", "p", "Poinsot's construction instead of the box, and back",
     toggleConstruction},
    {'b', "bigInset", "b", "the inset larger (a third of the picture), and back", toggleBigInset},
    {'r', "reset", "r", "back to the start", restartMotion},
    {'i', "nextIntegrator", "i", "the next integrator, from the start", nextIntegrator},
    {'l', "nextLesson", "l",
     "a lesson: one box spun about its largest, smallest and middle axes, then without "
     "the gyroscopic term; l again for the next",
     nextLesson},
};

// The pointer's part, after the keys.
const char* const kPointer[][2] = {
    {"right button", "one step"},
    {"drag, left button", "turn the camera about the centre"},
    {"left button on the sphere (corner)", "start again with L pointing there, as large as it was"},
    {"wheel", "nearer, farther"},
};

// "  keys                what it does", wrapped at 78 columns under the
// second column.
std::string line(const std::string& keys, const std::string& help) {
    // The keys are padded to column 22. For example, "  z / x" is 7 characters and gets 15 spaces.
    // When the keys reach column 22, the help starts on the next line under that column instead.
    constexpr size_t kColumn = 22;
    std::string out = "  " + keys;
    out += out.size() < kColumn ? std::string(kColumn - out.size(), ' ')
                                : "\n" + std::string(kColumn, ' ');
    size_t width = kColumn;
    size_t from = 0;
    while (from < help.size()) {
        size_t to = help.find(' ', from);
        if (to == std::string::npos) {
            to = help.size();
        }
        const std::string word = help.substr(from, to - from);
        // A width above kColumn means a word is already on this line. A first word is never
        // wrapped, so one longer than 56 characters runs past 78 instead of wrapping forever.
        if (width > kColumn && width + 1 + word.size() > 78) {
            out += "\n" + std::string(kColumn, ' ');
            width = kColumn;
        } else if (width > kColumn) {
            out += ' ';
            ++width;
        }
        out += word;
        width += word.size();
        from = to + 1;
    }
    return out + "\n";
}

}  // namespace

// count must not be null, since the table's length is written through it.
const KeyCommand* keyCommands(int* count) {
    *count = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);
    return kKeys;
}

const KeyCommand* commandOfKey(unsigned char key) {
    for (const KeyCommand& k : kKeys) {
        // Without the key != 0 test, a lookup of 0 would match the keyless "step" row.
        if (k.key == key && key != 0) {
            return &k;
        }
    }
    return nullptr;
}

const KeyCommand* commandNamed(const std::string& name) {
    for (const KeyCommand& k : kKeys) {
        if (name == k.name) {
            return &k;
        }
    }
    return nullptr;
}

// Only these three names are recognised. Any other name leaves the view unchanged and returns
// false.
bool showPart(Explorer& e, const std::string& name, bool shown) {
    bool* part = name == "outline"        ? &e.view.ghost
                 : name == "construction" ? &e.view.construction
                 : name == "bigInset"     ? &e.view.bigInset
                                          : nullptr;
    if (part != nullptr) {
        *part = shown;
    }
    return part != nullptr;
}

namespace {

// Each line of the help as (keys, what they do): the quit keys when asked
// for, the table's keys with the presets named, then the pointer's part
// when asked for.
std::vector<std::pair<std::string, std::string>> helpRows(bool withQuit, bool withPointer) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (withQuit) {
        rows.emplace_back("Escape, q, Q", "quit");
    }
    for (const KeyCommand& k : kKeys) {
        if (k.keys[0] == '\0') {
            continue;
        }
        std::string help = k.help;
        // For two presets this gives "presets: 1 <first>, 2 <second>", with no comma after the
        // last.
        if (k.key == '1') {
            for (int i = 0; i < presetCount(); ++i) {
                help += std::to_string(i + 1) + " " + presetName(i) +
                        (i + 1 < presetCount() ? ", " : "");
            }
        }
        rows.emplace_back(k.keys, help);
    }
    if (withPointer) {
        for (const auto& pointer : kPointer) {
            rows.emplace_back(pointer[0], pointer[1]);
        }
    }
    return rows;
}

// "Escape, q, Q" as `Escape`, `q`, `Q`: each key in code type, the words
// between and the pointer's names as they are.
std::string markedKeys(const std::string& keys) {
    std::string out;
    size_t from = 0;
    // The test is <= so that empty keys still go round once. After the last word, from becomes
    // size + 1 and the loop ends. For example, "Escape, q, Q" gives "`Escape`, `q`, `Q`", and "1
    // to 6" gives "`1` to `6`".
    while (from <= keys.size()) {
        size_t to = keys.find(' ', from);
        if (to == std::string::npos) {
            to = keys.size();
        }
        std::string word = keys.substr(from, to - from);
        const bool comma = !word.empty() && word.back() == ',' && word.size() > 1;
        if (comma) {
            word.pop_back();
        }
        // Any single character except "/" counts as a key, so "+ / -" is marked as "`+` / `-`".
        // Longer words such as "drag" stay plain.
        const bool key = (word.size() == 1 && word != "/") || word == "Escape";
        out += (from > 0 ? " " : "") + (key ? "`" + word + "`" : word) + (comma ? "," : "");
        from = to + 1;
    }
    return out;
}

}  // namespace

std::string keysHelp(bool withQuit) {
    std::string out = "Controls:\n";
    for (const auto& [keys, help] : helpRows(withQuit, true)) {
        out += line(keys, help);
    }
    return out;
}

// The Markdown table always includes the quit and pointer rows, unlike keysSentence.
std::string keysTable() {
    std::string out = "| Input | Action |\n|---|---|\n";
    for (const auto& [keys, help] : helpRows(true, true)) {
        out += "| " + markedKeys(keys) + " | " + help + " |\n";
    }
    return out;
}

// Only the table's own keys appear, joined by "; " and ending in a full stop.
std::string keysSentence() {
    std::string out;
    for (const auto& [keys, help] : helpRows(false, false)) {
        out += out.empty() ? "" : "; ";
        out += keys;
        out += ": ";
        out += help;
    }
    return out + ".";
}
