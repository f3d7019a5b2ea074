// arrays.cpp - SET-ARRAY, ARRAY-CAR and ARRAY-CDR.
//
// An array is a list cell whose kind has been changed to 'a': its car is the
// dimension count, its cdr the list (element-type . elements).  SET-ARRAY
// converts in place; nothing checks the layout until it is used.
#include "array/array.h"

namespace {

Cell* notAnArray() {
    puts("配列ではありません");
    return nullptr;
}

}  // namespace

Cell* SetArray(Cell* form, Scope sc) {
    Cell* tail = cdr(form);
    Cell* value = isCons(tail) ? eval(car(tail), sc) : nullptr;
    if (!value || !isCons(value)) {
        puts("エラー: 配列型に設定できません。");
        return nullptr;
    }
    setKind(value, 'a');
    return value;
}

Cell* ArrayCar(Cell* value) { return value->kind == 'a' ? car(value) : notAnArray(); }

Cell* ArrayCdr(Cell* value) { return value->kind == 'a' ? cdr(value) : notAnArray(); }
