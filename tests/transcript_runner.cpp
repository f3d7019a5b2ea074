// transcript_runner.cpp - runs transcript cases against the interpreter.
//
// Usage: transcript_runner PROGRAM FILE.t [--banner FIRST-LINE] [--wrap "COMMAND ..."]
//        transcript_runner PROGRAM --example NAME.lisp NAME.out [--banner FIRST-LINE]
//                          [--setup "COMMAND ..."]
//        transcript_runner PROGRAM --inputs DIR...
//        transcript_runner --extract-inputs DIR FILE.t...
//
// The second form runs one program: NAME.lisp is typed on standard input
// as it is, and NAME.out holds the exact output after the banner's two
// lines, followed by one line feed (the end of the file's last line).
// --setup runs the command with sh in the program's directory first (to
// write the files the program reads).
// --wrap runs the program under the given command (valgrind, for example),
// skips the cases marked native-only and allows each case twenty times its
// time.  --inputs feeds every file of the directories to the program as
// typed text and only asks that it end by itself, with status 0 or 1 and
// nothing on standard error.  --extract-inputs writes the typed text of
// every case into the directory, one file per case (a seed corpus for
// fuzzing).
//
// A transcript file is a list of cases.  Lines before the first case are
// comments.  A case starts with "=== name" and holds sections, each
// introduced by a header line starting with "--- ":
//
//   --- in [esc] [noeol]     the text typed on standard input (a final line
//                            feed is added unless noeol)
//   --- out [esc] [raw]      the exact standard output after the banner's two
//                            lines (raw: the whole output, banner included)
//   --- status N             the expected exit status (default 0)
//   --- args WORD...         command-line arguments for the program
//   --- err [esc]            the exact standard error, a final line feed added
//                            (without this section it must stay empty)
//   --- file NAME [esc]      a file created in the case's directory first
//   --- expect-file NAME [esc]  the exact bytes a file must hold afterwards
//   --- env NAME=VALUE       an environment variable for the program
//   --- setup                its text is run with sh in the case's directory
//                            before the program
//   --- timeout SECONDS      how long the program may run (default 120)
//   --- native-only [REASON] skipped under --wrap (too slow there, or the
//                            wrapper computes differently)
//
// A section's text is its lines joined by line feeds (the line feed before
// the next header is not part of it).  With esc, the text understands \n \r
// \t \0 \\ \xHH and \{N:text} (text repeated N times; write } as \x7d).
// Standard error must stay empty unless the case gives it.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Section {
    std::string kind;
    std::vector<std::string> words;   // the header's words after the kind
    std::string text;
};

struct Case {
    std::string name;
    int line = 0;
    std::vector<Section> sections;
};

bool hasWord(const Section& s, const char* w) {
    for (const auto& x : s.words) {
        if (x == w) return true;
    }
    return false;
}

std::vector<std::string> splitWords(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        switch (c) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case '\\': out += '\\'; break;
            case 'x': {
                int a = i + 2 < s.size() ? hexDigit(s[i + 1]) : -1;
                int b = a >= 0 ? hexDigit(s[i + 2]) : -1;
                if (a < 0 || b < 0) {
                    out += "\\x";
                    break;
                }
                out += static_cast<char>(a * 16 + b);
                i += 2;
                break;
            }
            case '{': {
                size_t colon = s.find(':', i);
                size_t close = s.find('}', i);
                if (colon == std::string::npos || close == std::string::npos || close < colon) {
                    out += "\\{";
                    break;
                }
                long n = std::strtol(s.substr(i + 1, colon - i - 1).c_str(), nullptr, 10);
                std::string piece = unescape(s.substr(colon + 1, close - colon - 1));
                for (long k = 0; k < n; ++k) out += piece;
                i = close;
                break;
            }
            default:
                out += '\\';
                out += c;
        }
    }
    return out;
}

std::vector<Case> parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        std::exit(2);
    }
    std::vector<Case> cases;
    Section* current = nullptr;
    std::vector<std::string> lines;
    auto flush = [&]() {
        if (current) {
            std::string text;
            for (size_t i = 0; i < lines.size(); ++i) {
                if (i) text += '\n';
                text += lines[i];
            }
            current->text = hasWord(*current, "esc") ? unescape(text) : text;
        }
        lines.clear();
        current = nullptr;
    };
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("=== ", 0) == 0) {
            flush();
            cases.push_back(Case{line.substr(4), number, {}});
        } else if (line.rfind("--- ", 0) == 0 && !cases.empty()) {
            flush();
            std::vector<std::string> words = splitWords(line.substr(4));
            if (words.empty()) continue;
            Section s;
            s.kind = words[0];
            s.words.assign(words.begin() + 1, words.end());
            cases.back().sections.push_back(s);
            current = &cases.back().sections.back();
        } else if (current) {
            lines.push_back(line);
        }
    }
    flush();
    return cases;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The one case of an example program and its expected output.
std::vector<Case> exampleCase(const std::string& program, const std::string& expected,
                              const std::string& setup) {
    for (const std::string& path : {program, expected}) {
        if (!std::ifstream(path)) {
            std::cerr << "cannot read " << path << "\n";
            std::exit(2);
        }
    }
    std::string out = readAll(expected);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    Case c{program, 1, {}};
    c.sections.push_back(Section{"in", {"noeol"}, readAll(program)});
    c.sections.push_back(Section{"out", {}, out});
    if (!setup.empty()) c.sections.push_back(Section{"setup", {}, setup});
    return {c};
}

void writeAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary);
    out << data;
}

std::string visible(const std::string& s, size_t from, size_t count) {
    std::string out;
    for (size_t i = from; i < s.size() && i < from + count; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n') {
            out += "\\n\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string describeDifference(const std::string& expected, const std::string& actual) {
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    size_t from = i > 200 ? i - 200 : 0;
    std::ostringstream out;
    out << "  first difference at byte " << i << " (expected " << expected.size()
        << " bytes, got " << actual.size() << ")\n";
    out << "  --- expected (from byte " << from << "):\n" << visible(expected, from, 600) << "\n";
    out << "  --- actual (from byte " << from << "):\n" << visible(actual, from, 600) << "\n";
    return out.str();
}

struct Result {
    int status = -1;
    bool timedOut = false;
    std::string out, err;
};

Result runProgram(const std::vector<std::string>& command, const std::string& dir,
                  const std::string& input,
                  const std::vector<std::pair<std::string, std::string>>& env, int timeout) {
    std::string inPath = dir + "/.stdin", outPath = dir + "/.stdout", errPath = dir + "/.stderr";
    writeAll(inPath, input);
    Result r;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        int in = open(inPath.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
    int wstatus = 0;
    for (;;) {
        pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(wstatus)) {
        r.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        r.status = 128 + WTERMSIG(wstatus);
    }
    r.out = readAll(outPath);
    r.err = readAll(errPath);
    unlink(inPath.c_str());
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    return r;
}

void removeTree(const std::string& dir) {
    std::string command = "rm -rf '" + dir + "'";
    if (std::system(command.c_str()) != 0) std::cerr << "could not remove " << dir << "\n";
}

std::string makeCaseDir() {
    const char* tmp = getenv("TMPDIR");
    std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/tanpopo-case-XXXXXX";
    std::vector<char> tmpl(base.begin(), base.end());
    tmpl.push_back('\0');
    if (!mkdtemp(tmpl.data())) {
        std::cerr << "mkdtemp failed: " << strerror(errno) << "\n";
        std::exit(2);
    }
    return tmpl.data();
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string caseInput(const Case& c) {
    for (const Section& s : c.sections) {
        if (s.kind == "in") return hasWord(s, "noeol") ? s.text : s.text + '\n';
    }
    return "";
}

int extractInputs(const std::string& dir, const std::vector<std::string>& files) {
    int count = 0;
    for (const std::string& file : files) {
        int n = 0;
        for (const Case& c : parseFile(file)) {
            writeAll(dir + "/" + baseName(file) + "-" + std::to_string(++n), caseInput(c));
            ++count;
        }
    }
    std::cout << count << " inputs written to " << dir << "\n";
    return 0;
}

// Every file of the directories as typed text: the program must end by
// itself with status 0 or 1, without a signal and with nothing on standard
// error.
int runInputs(const std::string& program, const std::vector<std::string>& dirs) {
    int total = 0, failures = 0;
    for (const std::string& d : dirs) {
        DIR* dir = opendir(d.c_str());
        if (!dir) {
            std::cerr << "cannot read " << d << "\n";
            return 2;
        }
        std::vector<std::string> names;
        while (dirent* e = readdir(dir)) {
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            std::string work = makeCaseDir();
            Result r = runProgram({program}, work, readAll(d + "/" + name), {}, 60);
            ++total;
            std::ostringstream problems;
            if (r.timedOut) problems << "  timed out\n";
            if (r.status != 0 && r.status != 1) problems << "  exit status " << r.status << "\n";
            if (!r.err.empty()) problems << "  standard error:\n" << visible(r.err, 0, 4000) << "\n";
            if (!problems.str().empty()) {
                ++failures;
                std::cout << "FAIL " << d << "/" << name << "\n" << problems.str();
            }
            removeTree(work);
        }
    }
    std::cout << (total - failures) << " of " << total << " inputs passed\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--extract-inputs") {
        return extractInputs(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    }
    if (argc >= 4 && std::string(argv[2]) == "--inputs") {
        return runInputs(absolute(argv[1]), std::vector<std::string>(argv + 3, argv + argc));
    }
    bool example = argc >= 3 && std::string(argv[2]) == "--example";
    if (argc < 3 || (example && argc < 5)) {
        std::cerr << "usage: transcript_runner PROGRAM FILE.t [--banner FIRST-LINE] [--wrap CMD]\n"
                     "       transcript_runner PROGRAM --example NAME.lisp NAME.out"
                     " [--banner FIRST-LINE] [--setup COMMAND]\n";
        return 2;
    }
    std::string program = absolute(argv[1]);
    std::string file = example ? argv[3] : argv[2];
    std::string bannerFirst = "tanpopo Kotorin for Linux vesion1.02";
    std::vector<std::string> wrapper;
    std::string setup;
    for (int i = example ? 5 : 3; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--banner") bannerFirst = argv[i + 1];
        if (std::string(argv[i]) == "--wrap") wrapper = splitWords(argv[i + 1]);
        if (std::string(argv[i]) == "--setup") setup = argv[i + 1];
    }
    std::vector<std::string> command = wrapper;
    command.push_back(program);

    std::vector<Case> cases = example ? exampleCase(file, argv[4], setup) : parseFile(file);
    int failures = 0, skipped = 0;
    for (const Case& c : cases) {
        bool nativeOnly = false;
        for (const Section& s : c.sections) nativeOnly = nativeOnly || s.kind == "native-only";
        if (nativeOnly && !wrapper.empty()) {
            ++skipped;
            continue;
        }
        std::string dir = makeCaseDir();
        std::string input, expectedOut, expectedErr;
        bool haveOut = false, raw = false;
        std::vector<std::string> caseCommand = command;
        int expectedStatus = 0, timeout = 120;
        std::vector<std::pair<std::string, std::string>> env, expectFiles;
        std::ostringstream problems;
        for (const Section& s : c.sections) {
            if (s.kind == "in") {
                input = s.text;
                if (!hasWord(s, "noeol")) input += '\n';
            } else if (s.kind == "out") {
                expectedOut = s.text;
                haveOut = true;
                raw = hasWord(s, "raw");
            } else if (s.kind == "args") {
                caseCommand.insert(caseCommand.end(), s.words.begin(), s.words.end());
            } else if (s.kind == "err") {
                expectedErr = s.text;
                if (!expectedErr.empty()) expectedErr += '\n';
            } else if (s.kind == "status") {
                expectedStatus = s.words.empty() ? 0 : std::atoi(s.words[0].c_str());
            } else if (s.kind == "timeout") {
                timeout = s.words.empty() ? timeout : std::atoi(s.words[0].c_str());
            } else if (s.kind == "env" && !s.words.empty()) {
                size_t eq = s.words[0].find('=');
                env.emplace_back(s.words[0].substr(0, eq),
                                 eq == std::string::npos ? "" : s.words[0].substr(eq + 1));
            } else if (s.kind == "file" && !s.words.empty()) {
                writeAll(dir + "/" + s.words[0], s.text);
            } else if (s.kind == "expect-file" && !s.words.empty()) {
                expectFiles.emplace_back(s.words[0], s.text);
            } else if (s.kind == "setup") {
                std::string command = "cd '" + dir + "' && " + s.text;
                if (std::system(command.c_str()) != 0) problems << "  setup failed: " << s.text << "\n";
            }
        }
        if (!wrapper.empty()) timeout *= 20;
        Result r = runProgram(caseCommand, dir, input, env, timeout);
        std::string out = r.out;
        if (!raw) {
            size_t first = out.find('\n');
            size_t second = first == std::string::npos ? first : out.find('\n', first + 1);
            if (first == std::string::npos || out.substr(0, first) != bannerFirst ||
                second == std::string::npos) {
                problems << "  the output does not start with the banner\n";
            } else {
                out = out.substr(second + 1);
            }
        }
        if (r.timedOut) problems << "  timed out after " << timeout << " s\n";
        if (r.status != expectedStatus) {
            problems << "  exit status " << r.status << ", expected " << expectedStatus << "\n";
        }
        if (haveOut && out != expectedOut) problems << describeDifference(expectedOut, out);
        if (r.err != expectedErr) {
            problems << "  standard error:\n" << describeDifference(expectedErr, r.err);
        }
        for (const auto& [name, bytes] : expectFiles) {
            struct stat st;
            std::string path = dir + "/" + name;
            if (stat(path.c_str(), &st) != 0) {
                problems << "  file " << name << " was not written\n";
                continue;
            }
            std::string actual = readAll(path);
            if (actual != bytes) {
                problems << "  file " << name << " differs:\n" << describeDifference(bytes, actual);
            }
        }
        std::string report = problems.str();
        if (!report.empty()) {
            ++failures;
            std::cout << "FAIL " << file << ":" << c.line << " " << c.name << "\n" << report;
        }
        removeTree(dir);
    }
    std::cout << (cases.size() - skipped - failures) << " of " << cases.size() << " cases passed in "
              << file;
    if (skipped) std::cout << " (" << skipped << " native-only skipped)";
    std::cout << "\n";
    return failures == 0 ? 0 : 1;
}
