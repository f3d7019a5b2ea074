// length.cpp - LENGTH of a list or a one-dimensional array.
#include "core/chain_notes.h"
#include "core/core.h"

// A list or a string whose cdr chain runs into a cycle has no length: it
// fails as what is not a list, or as a broken array, instead of counting on
// for ever.
Cell* jlength(Cell* value) {
    bool cycle = false;
    if (value->kind == 'l' || value == NILCell) {
        int32_t n = notedChainCells(value, &cycle);
        if (cycle) {
            puts("エラー: 対象はリストか文字列でなくてはなりません。");
            return nullptr;
        }
        return newIntCell(n);
    }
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
        int32_t n = header->kind == 'l' ? notedChainCells(cdr(header), &cycle) : 0;
        if (header->kind != 'l' || cycle) {
            puts("エラー: 配列が壊れています");
            return nullptr;
        }
        return newIntCell(n);
    }
    puts("エラー: 対象はリストか文字列でなくてはなりません。");
    return nullptr;
}
