// support.cpp - the storage every unit test runs on, and shared helpers.
#include "tests/unit/support.h"

#include <cstdio>
#include <cstring>

namespace {

class CoreEnvironment : public testing::Environment {
public:
    // Storage must exist before anything is pushed or interned; a failed ASSERT_TRUE returns at
    // once, so the later calls are not reached.
    void SetUp() override {
        ASSERT_TRUE(AllocMemory());
        IncCellStack(nullptr);
        IncLocStack(nullptr, 0);
        SetKeyword();
    }
};

// Registered during static initialization, so SetUp runs before the first test; googletest owns
// and deletes the object.
[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new CoreEnvironment);

}  // namespace

GcReport collect() {
    GcReport r;
    r.line = stdoutOf([] { gc(); });
    const char* prefix = "gc: 使用中のセル数は ";
    if (r.line.rfind(prefix, 0) != 0 || r.line.size() < 3) {
        ADD_FAILURE() << "not a report line: " << r.line;
        return r;
    }
    if (sscanf(r.line.c_str() + strlen(prefix), "%d 使用中の浮動小数点数の数は %d 使用中の整数の数は %d",
               &r.cells, &r.floats, &r.ints) != 3) {
        ADD_FAILURE() << "not a report line: " << r.line;
        return r;
    }
    // The line ends in a line feed, so the character before it is at size - 2.
    r.wrap = r.line[r.line.size() - 2];
    char expected[256];
    // sscanf ignores whatever follows the third number and is lax about spacing; rebuilding the
    // line and comparing it catches both.
    snprintf(expected, sizeof expected,
             "gc: 使用中のセル数は %d 使用中の浮動小数点数の数は %d 使用中の整数の数は %d %c\n",
             r.cells, r.floats, r.ints, r.wrap);
    EXPECT_EQ(r.line, expected);
    return r;
}

Cell* evalText(const std::string& text) {
    strcpy(lineStr, text.c_str());
    Cell* form = parseLineBuffer();
    if (!form) return nullptr;
    Protect p(form);
    return eval(form, TOP_SCOPE);
}

// One counter serves every prefix, and numbers whose name is already interned are skipped. The
// name itself is not interned here.
std::string freshName(const char* prefix) {
    static int counter;
    for (;;) {
        std::string name = prefix;
        name += std::to_string(++counter);
        if (!CheckStringCell(name.c_str())) return name;
    }
}
