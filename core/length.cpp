// length.cpp - LENGTH of a list or a one-dimensional array.
#include "core/core.h"

Cell* jlength(Cell* value) {
    if (value->kind == 'l' || value == NILCell) return newIntCell(tlength(value));
    if (value->kind == 'a') {
        Cell* dim = car(value);
        if (dim->kind != 'i') {
            puts("エラー: 配列が壊れています");
            return nullptr;
        }
        if (intValue(dim) != 1) {
            puts("エラー: 一次元配列ではありません");
            return nullptr;
        }
        Cell* header = cdr(value);
        if (header->kind != 'l') {
            puts("エラー: 配列が壊れています");
            return nullptr;
        }
        return newIntCell(tlength(cdr(header)));
    }
    puts("エラー: 対象はリストか文字列でなくてはなりません。");
    return nullptr;
}
