// backquote.cpp - filling in backquote templates.
//
// The reader leaves "," and "@" as marker symbols standing in the template's
// lists in front of the expression they mark.  Every list of the template is
// rebuilt from new cells and every spliced value is copied, so the result
// shares no list cell with the template or with a spliced value.
#include <vector>

#include "core/core.h"

namespace {

inline bool isSplice(const Cell* p) {
    return isCons(p) && car(p) == COMMA && isCons(cdr(p)) && car(cdr(p)) == AST;
}

inline bool isUnquote(const Cell* p) { return isCons(p) && car(p) == COMMA; }

Cell* noValueAfterComma() {
    puts("エラー: ,の後に値がありません。");
    return nullptr;
}

}  // namespace

Cell* LastCell(Cell* c) {
    while (isCons(cdr(c))) c = cdr(c);
    return c;
}

Cell* copyChain(Cell* list, int32_t n, Cell* tail, bool clearElements) {
    Cell* last;
    // (Held in a full register, so that each step of the walk is a load
    // addressed by the last one, with nothing in between.)
    uint64_t at = offsetIn(cl, list);
    Cell* head = takeList(n, tail ? tail : NILCell, [&at, clearElements](const char* base) {
        const Cell* from = reinterpret_cast<const Cell*>(base + at);
        uint32_t element = from->car.cell.off;
        if (clearElements) clearValues(reinterpret_cast<Cell*>(const_cast<char*>(base) + element));
        at = from->cdr.cell.off;
        return element;
    }, &last);
    list = reinterpret_cast<Cell*>(reinterpret_cast<char*>(cl) + at);
    if (tail) return head;
    if (!last) return list;
    last->cdr.cell = list;
    return head;
}

// The whole tree of list cells under c, copied with an explicit work list so
// that neither long nor deep structure needs native stack.
namespace {

template <typename Take>
Cell* copyTree(Cell* c, Take take) {
    if (!isCons(c)) return c;
    struct Pending {
        Cell* from;
        Cell* to;
    };
    // One work list for every call: taking cells cannot call back.
    static std::vector<Pending>& work = *new std::vector<Pending>;
    Cell* root = take();
    work.assign(1, {c, root});
    while (!work.empty()) {
        Pending w = work.back();
        work.pop_back();
        Cell* from = w.from;
        Cell* to = w.to;
        for (;;) {
            Cell* a = car(from);
            if (isCons(a)) {
                Cell* copy = take();
                to->car.cell = copy;
                work.push_back({a, copy});
            } else {
                to->car.cell = a;
            }
            Cell* d = cdr(from);
            if (!isCons(d)) {
                to->cdr.cell = d;
                break;
            }
            Cell* next = take();
            to->cdr.cell = next;
            to = next;
            from = d;
        }
    }
    return root;
}

}  // namespace

Cell* Copy(Cell* c) {
    return copyTree(c, [] { return takeCell(); });
}

Cell* Copy(Cell* c, CellSupply& cells) {
    return copyTree(c, [&cells] { return cells.take(); });
}

// Walks the template along its cdr chain; nested lists recurse.
Cell* backquote2(Cell* templ, Scope sc) {
    Cell* head = nullptr;
    Cell* last = nullptr;
    Protect protect(templ);
    auto link = [&](Cell* piece) {
        if (last) {
            last->cdr.cell = piece;
        } else {
            head = piece;
            protect.add(head);
        }
    };
    Cell* p = templ;
    for (;;) {
        if (isSplice(p)) {
            Cell* rest = cdr(cdr(p));
            if (!isCons(rest)) return noValueAfterComma();
            Cell* value = eval(car(rest), sc);
            if (!value) return nullptr;
            p = cdr(rest);
            if (value == NILCell) continue;
            // A circular list would be copied without end.
            if (!isCons(value) || isCircular(value)) {
                puts("エラー: リストでないものは連結できません。");
                return nullptr;
            }
            Cell* copy = Copy(value);
            link(copy);
            last = LastCell(copy);
            continue;
        }
        if (isUnquote(p)) {
            if (!isCons(cdr(p))) return noValueAfterComma();
            Cell* cell = getCell();
            link(cell);
            last = cell;
            Cell* value = eval(car(cdr(p)), sc);
            if (!value) return nullptr;
            cell->car.cell = value;
            p = cdr(cdr(p));
            continue;
        }
        if (!isCons(p)) {
            link(p);
            return head;
        }
        Cell* cell = getCell();
        link(cell);
        last = cell;
        Cell* element = backquote2(car(p), sc);
        if (!element) return nullptr;
        cell->car.cell = element;
        p = cdr(p);
    }
}

Cell* backquote(Cell* tail, Scope sc) {
    if (isSplice(tail)) return grammarError();
    if (isUnquote(tail) && isCons(cdr(tail)) && !isCons(cdr(cdr(tail)))) {
        return eval(car(cdr(tail)), sc);
    }
    if (!isCons(tail)) return grammarError();
    return backquote2(car(tail), sc);
}
