// The built program's command line as a new user meets it: the usage, bad
// options and values, and a game folder that is missing or holds no game
// data, each with its exit status and what is printed where.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs the program from `cwd` with the arguments, each quoted.
Outcome RunProgram(const fs::path& cwd, const std::vector<std::string>& args, const fs::path& scratch) {
    // The whole command goes through the shell, and the cd comes first so that the program's
    // working folder is cwd; the case without --dir depends on that.
    std::string command = "cd '" + cwd.string() + "' && '" + QV_GAME_EXE + "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    // Standard output and standard error go to two separate files in scratch, overwritten on each
    // run, so each stream can be checked on its own.
    command += " > '" + (scratch / "out.txt").string() + "' 2> '" + (scratch / "err.txt").string() + "'";
    Outcome o;
    int raw = std::system(command.c_str());
    // std::system returns a wait status. A run that ended by a signal becomes -1, which matches no
    // expected status.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = ReadAll(scratch / "out.txt");
    // A file that could not be read comes back as an empty string, because ReadAll's stream
    // iterator then starts at end-of-stream.
    o.err = ReadAll(scratch / "err.txt");
    return o;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Counts newline characters only, so a last line without a trailing newline is not counted: "a\nb"
// gives 1.
size_t Lines(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

TEST(ProgramCommandLine, AnswersAsANewUserNeeds) {
    // The process id in the name keeps concurrent runs apart. remove_all first clears anything an
    // earlier process with the same id left behind.
    const fs::path root = fs::temp_directory_path() / ("qv_cli_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scratch");
    fs::create_directories(root / "empty");
    // Only an upper-case RESOURCE folder is made here; the "Resource in any case" case expects the
    // program to accept it.
    fs::create_directories(root / "caps" / "RESOURCE");
    const std::string nowhere = (root / "nowhere").string();
    const std::string empty = (root / "empty").string();
    const std::string sample = QV_SAMPLE_DIR;
    // The start of the usage text. Finding it on standard error is how errUsage is judged; for
    // --help it must be on standard output instead.
    const std::string usage = "usage: quillvarn";

    struct Case {
        const char* name;
        fs::path cwd;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> outHas; // parts of standard output
        std::vector<std::string> errHas; // parts of the first line of standard error
        bool errUsage;                   // the usage follows the error line
        size_t errLines;                 // lines on standard error (0: any)
    };
    const std::vector<std::string> everyOption = {usage,    "--dir",     "--headless", "--frames", "--input",
                                                  "--seed", "--threads", "--hashes",   "--help"};
    // The folder nowhere is never created, so this log file's folder does not exist.
    const std::string unwritable = (root / "nowhere" / "hashes.txt").string();
    // Command-line errors expect status 2 with the usage after the error. Problems found after
    // parsing expect status 1 and exactly one error line, naming the folder or log and, for
    // folders, the sample folder too.
    const Case cases[] = {
        {"--help", root, {"--help"}, 0, everyOption, {}, false, 0},
        {"-h", root, {"-h"}, 0, {usage, "--threads"}, {}, false, 0},
        {"unknown option", root, {"--bogus"}, 2, {}, {"--bogus"}, true, 0},
        {"bad number", root, {"--frames", "12x"}, 2, {}, {"--frames", "12x"}, true, 0},
        {"missing value", root, {"--headless", "--threads"}, 2, {}, {"--threads"}, true, 0},
        {"empty hash log name", root, {"--hashes", ""}, 2, {}, {"--hashes"}, true, 0},
        {"hash log that cannot be written",
         root,
         {"--dir", sample, "--headless", "--frames", "1", "--hashes", unwritable},
         1,
         {},
         {"hash log", unwritable},
         false,
         1},
        {"folder that does not exist",
         root,
         {"--dir", nowhere, "--headless", "--frames", "1"},
         1,
         {},
         {nowhere, "does not exist", "--dir", sample},
         false,
         1},
        {"folder without game data",
         root,
         {"--dir", empty, "--headless", "--frames", "1"},
         1,
         {},
         {empty, "no Resource folder", "--dir", sample},
         false,
         1},
        {"no --dir, working folder without game data",
         root / "empty",
         {"--headless", "--frames", "1"},
         1,
         {},
         {empty, "no Resource folder", sample},
         false,
         1},
        {"Resource in any case",
         root,
         {"--dir", (root / "caps").string(), "--headless", "--frames", "2"},
         0,
         {},
         {},
         false,
         0},
        {"the sample set", root, {"--dir", sample, "--headless", "--frames", "2"}, 0, {}, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = RunProgram(c.cwd, c.args, root / "scratch");
        EXPECT_EQ(o.status, c.status) << o.err;
        for (const std::string& part : c.outHas)
            EXPECT_TRUE(Has(o.out, part)) << part << " in:\n" << o.out;
        // If standard error has no newline, find returns npos and substr keeps the whole text.
        std::string first = o.err.substr(0, o.err.find('\n'));
        for (const std::string& part : c.errHas)
            EXPECT_TRUE(Has(first, part)) << part << " in: " << first;
        // Any case that expects error text also expects standard output to be empty.
        if (!c.errHas.empty()) {
            EXPECT_TRUE(o.out.empty()) << "errors go to standard error";
        }
        // This is checked both ways: clean runs and --help must leave the usage off standard
        // error.
        EXPECT_EQ(Has(o.err, usage), c.errUsage) << o.err;
        // An errLines of 0 means any count, so the help and usage cases are not held to a line
        // count.
        if (c.errLines) {
            EXPECT_EQ(Lines(o.err), c.errLines) << o.err;
        }
    }
    // The loop uses only EXPECT checks, which never return early, so the folder is removed even
    // when cases fail.
    fs::remove_all(root);
}

} // namespace
