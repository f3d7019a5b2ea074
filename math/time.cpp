// time.cpp - NOW, LOCAL-TIME and MAKE-TIME.
//
// A time travels as a time pair (h . s) standing for h * 3600 + s seconds
// since the epoch.  Inside, a time is a time_t (64 bits), so nothing wraps
// in 2038; the pair keeps its form.  The process's local time zone applies.
#include <ctime>

#include "math/math_module.h"

namespace {

const char* const LOCAL_TIME_ERROR = "エラー: LOCAL-TIMEの引数にエラーがあります。";
const char* const MAKE_TIME_ERROR = "エラー: MAKE-TIMEの引数にエラーがあります。";

constexpr time_t HOUR = 3600;

// Whether t can be written as a time pair of two 32-bit integers.
bool fitsPair(time_t t) { return t / HOUR >= INT32_MIN && t / HOUR <= INT32_MAX; }

Cell* timePair(time_t t) {
    Cell* pair = getCell();
    time_t h = t / HOUR;
    pair->car.cell = IntToCell(static_cast<int32_t>(h));
    pair->cdr.cell = IntToCell(static_cast<int32_t>(t - h * HOUR));
    return pair;
}

}  // namespace

Cell* now() { return timePair(time(nullptr)); }

Cell* LocalTime(Cell* argForm, Scope sc) {
    Cell* v = eval(argForm, sc);
    if (!v) return nullptr;
    if (!isCons(v) || !isInteger(car(v)) || !isInteger(cdr(v))) return numberError(LOCAL_TIME_ERROR);
    time_t t = static_cast<time_t>(intValue(car(v))) * HOUR + intValue(cdr(v));
    const struct tm* tm = localtime(&t);
    if (!tm) return numberError(LOCAL_TIME_ERROR);
    Cell* second = IntToCell(tm->tm_sec);
    Cell* minute = IntToCell(tm->tm_min);
    Cell* hour = IntToCell(tm->tm_hour);
    Cell* day = IntToCell(tm->tm_mday);
    Cell* month = IntToCell(tm->tm_mon + 1);
    Cell* year = IntToCell(tm->tm_year + 1900);
    Cell* weekday = IntToCell(tm->tm_wday);
    Cell* list = cons(year, weekday);
    list = cons(month, list);
    list = cons(day, list);
    list = cons(hour, list);
    list = cons(minute, list);
    return cons(second, list);
}

Cell* MakeTime(Cell* argForm, Scope sc) {
    Cell* v = eval(argForm, sc);
    if (!v) return nullptr;
    int64_t field[6];   // seconds, minutes, hours, day, month, year
    for (int64_t& f : field) {
        if (!isCons(v) || !isInteger(car(v))) return numberError(MAKE_TIME_ERROR);
        f = intValue(car(v));
        v = cdr(v);
    }
    // A month or year field whose library form does not fit an int is
    // refused like the fields mktime cannot place.
    int64_t month = field[4] - 1, year = field[5] - 1900;
    if (month < INT32_MIN || year < INT32_MIN) return numberError(MAKE_TIME_ERROR);
    struct tm tm {};
    tm.tm_sec = static_cast<int>(field[0]);
    tm.tm_min = static_cast<int>(field[1]);
    tm.tm_hour = static_cast<int>(field[2]);
    tm.tm_mday = static_cast<int>(field[3]);
    tm.tm_mon = static_cast<int>(month);
    tm.tm_year = static_cast<int>(year);
    tm.tm_isdst = -1;
    time_t t = mktime(&tm);
    if (t == -1 || !fitsPair(t)) return numberError(MAKE_TIME_ERROR);
    return timePair(t);
}
