// macro.cpp - calling macros and MACROEXPAND.
//
// A macro's parameters are bound to the argument forms themselves; its body
// runs in a frame of those parameters followed by copies of the caller's
// frame, and the expansion it yields is evaluated in the caller's frame.
#include "core/code.h"
#include "core/code_prelude.h"
#include "core/core.h"

int initTemplocForMacro(Binding* frame, int32_t n, Cell* params, Cell* argForms) {
    int32_t restPosition = bindParameterNames(frame, n, params, true);
    if (restPosition == -2) return 0;
    int32_t count = restPosition >= 0 ? n - 1 : n;
    Cell* args = argForms;
    for (int32_t i = 0; i < count; ++i) {
        if (i == restPosition) {
            frame[i].value = args;
            args = NILCell;
        } else {
            if (!isCons(args)) return 0;
            frame[i].value = car(args);
            args = cdr(args);
        }
    }
    if (restPosition < 0) return isSymbol(args);
    frame[n - 1].symbol = nullptr;
    return 1;
}

namespace {

// Binds the macro's parameters and runs its body's first form with the
// given mark, yielding the expansion; *noBody is set for a macro without
// body forms, whose call yields NIL.
Cell* expand(Cell* argForms, Binding* entry, Scope caller, bool negativeMark, bool* noBody) {
    *noBody = false;
    if (codeEnabled) {
        nativeLoopRun = {};
        Cell* expansion = expandAlone(argForms, entry, caller.size);
        if (expansion != DECLINED) return expansion;
    }
    Cell* params = car(entry->value);
    int32_t n = tlength(params);
    int32_t size = n + caller.size;
    Binding* frame = nullptr;
    if (size != 0) {
        frame = newFrame(size);
        if (!frame) {
            puts("エラー: ローカル変数領域の確保に失敗しました");
            return nullptr;
        }
    }
    if (!initTemplocForMacro(frame, n, params, argForms)) {
        puts("エラー: 引数の数が違います");
        releaseFrame(frame);
        return nullptr;
    }
    copyRecords(frame + n, caller.frame, caller.size);
    Cell* body = cdr(entry->value);
    if (!isCons(body)) {
        releaseFrame(frame);
        *noBody = true;
        return NILCell;
    }
    IncLocStack(frame, size);
    Scope inner{frame, size, negativeMark ? -(n + 1) : caller.mark};
    Cell* expansion = codeEnabled ? expandWithCode(entry, car(body), inner) : eval(car(body), inner);
    nativeLoopRun = {};   // what the body's own macro calls made is not this expansion
    PopLocStack();
    releaseFrame(frame);
    return expansion;
}

}  // namespace

Cell* MacroExec(Cell* argForms, Binding* entry, Scope caller, const Node* call) {
    bool noBody;
    Cell* expansion = expand(argForms, entry, caller, true, &noBody);
    if (!expansion || noBody) return expansion;
    Protect protect(expansion);
    if (codeEnabled) noteExpansion(argForms, expansion);
    Scope sc{caller.frame, caller.size, 0};
    if (call) return evalExpansion(call, expansion, sc);
    return eval(expansion, sc);
}

Cell* MacroExec2(Cell* argForms, Binding* entry, Scope caller) {
    bool noBody;
    return expand(argForms, entry, caller, false, &noBody);
}
