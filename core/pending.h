// pending.h - placeholder for operations not built yet.
#pragma once
#include <cstdio>
#include "core/core.h"

inline Cell* notImplemented(const char* name) {
    printf("エラー: %s は未実装です\n", name);
    return nullptr;
}
